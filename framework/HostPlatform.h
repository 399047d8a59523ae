// What the host application offers the game: static methods resolved by name, in the
// five call shapes the bridge uses. Each call answers nullopt / false when the host has
// no method of that name, so the bridge can treat it as "not resolved".
#pragma once

#include <optional>
#include <string>

namespace oxakit {

class HostPlatform {
  public:
    virtual ~HostPlatform() = default;

    virtual bool callVoid(const std::string& method) = 0;                  // ()V
    virtual bool callWithInt(const std::string& method, int argument) = 0; // (I)V
    virtual bool callWithString(const std::string& method,
                                const std::string& argument) = 0; // (Ljava/lang/String;)V
    virtual std::optional<bool> askWithString(const std::string& method,
                                              const std::string& arg) = 0; // (Ljava/lang/String;)Z
    virtual std::optional<int> askInt(const std::string& method) = 0;      // ()I
};

} // namespace oxakit
