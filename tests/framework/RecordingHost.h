// A host application that records every call the bridge makes ("method shape argument")
// and answers from a table; methods it does not know are "not resolved".
#pragma once

#include "framework/HostPlatform.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class RecordingHost : public oxakit::HostPlatform {
  public:
    // Shared with the test, which keeps a pointer while the bridge owns the host.
    std::vector<std::string> calls;
    std::set<std::string> missing; // methods that do not resolve
    std::map<std::string, bool> boolAnswers;
    std::map<std::string, int> intAnswers;

    bool callVoid(const std::string& method) override { return record(method + " ()V"); }
    bool callWithInt(const std::string& method, int argument) override {
        return record(method + " (I)V " + std::to_string(argument));
    }
    bool callWithString(const std::string& method, const std::string& argument) override {
        return record(method + " (Ljava/lang/String;)V " + argument);
    }
    std::optional<bool> askWithString(const std::string& method, const std::string& argument) override {
        if (!record(method + " (Ljava/lang/String;)Z " + argument))
            return std::nullopt;
        return boolAnswers[method];
    }
    std::optional<int> askInt(const std::string& method) override {
        if (!record(method + " ()I"))
            return std::nullopt;
        return intAnswers[method];
    }

  private:
    bool record(const std::string& call) {
        std::string method = call.substr(0, call.find(' '));
        if (missing.count(method))
            return false;
        calls.push_back(call);
        return true;
    }
};
