// The phone's side of the host bridge: each call resolves a static method of the host
// activity by name and signature through JNI and calls it on the calling thread.
#pragma once

#include "framework/HostPlatform.h"

#include <jni.h>

namespace oxakit {

class AndroidHost : public HostPlatform {
  public:
    // The activity class whose static methods are called.
    static constexpr const char* kActivityClass = "com/velbrook/rovanel/MainActivity";

    // Keeps the VM and a global reference to the activity class (from JNI_OnLoad, whose
    // class loader can see the application's classes).
    static void attachVM(JavaVM* vm);

    bool callVoid(const std::string& method) override;
    bool callWithInt(const std::string& method, int argument) override;
    bool callWithString(const std::string& method, const std::string& argument) override;
    std::optional<bool> askWithString(const std::string& method, const std::string& argument) override;
    std::optional<int> askInt(const std::string& method) override;
};

} // namespace oxakit
