// Wine's registry files as text. The Linux host reads the prefix's registry from them; the tests
// write the same text into a real registry on Windows.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {

// A key path taken apart at its backslashes, empty parts dropped, and put together again from
// part From on.
std::vector<std::string> SplitKeyPath(const std::string& KeyPath);
std::string JoinKeyPath(const std::vector<std::string>& Parts, std::size_t From = 0);

// One file of Wine's registry text ("WINE REGISTRY Version 2").
class RegistryFile {
public:
    static RegistryFile Parse(const std::string& Text);

    bool HasKey(const std::string& KeyPath) const;
    // Values in the file's order; nullptr when the key is absent.
    const std::vector<RegValue>* Values(const std::string& KeyPath) const;
    // Every key the file names, spelt as it first names it, with its values.
    struct Entry {
        std::string Path;
        std::vector<RegValue> Values;
    };
    const std::map<std::string, Entry>& Keys() const { return FKeys; }

private:
    static std::string KeyId(const std::string& KeyPath);
    std::map<std::string, Entry> FKeys;  // by KeyId
    std::set<std::string> FKnown;        // every key and all its parents
    void AddKey(const std::string& Id, const std::string& Path);
    friend class RegistryParser;
};

}  // namespace platform
