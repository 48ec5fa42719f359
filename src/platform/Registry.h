// The class library's registry reader over the platform's registry: a root key, one key opened
// read-only, its value names in the registry's order, string values.
#pragma once

#include "platform/Platform.h"

namespace platform {

class ERegistryException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TRegistry {
public:
    HKEY RootKey = HKEY::CURRENT_USER;
    bool OpenKeyReadOnly(const std::string& Key);
    void CloseKey();
    void GetValueNames(std::vector<std::string>& Names) const;
    // A string value (also an expandable one, unexpanded); ERegistryException for another type
    // or a missing value, as the class library raises it.
    std::string ReadString(const std::string& Name) const;

private:
    std::optional<std::vector<RegValue>> FValues;
};

}  // namespace platform
