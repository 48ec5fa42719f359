// Wine's registry files as text. The Linux host reads the prefix's registry from them; the tests
// write the same text into a real registry on Windows.
#pragma once

#include <map>
#include <optional>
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

    // A key named by a section of its own or only by the sections below it; links are not followed.
    bool HasKey(const std::string& KeyPath) const;
    // Values in the file's order; nullptr when the key has no section of its own.
    const std::vector<RegValue>* Values(const std::string& KeyPath) const;
    // Every key the file names, spelt as it first names it, with its values. A link key ("#link")
    // holds no values: LinkTarget is the key it stands for, a full path ("\Registry\Machine\...").
    struct Entry {
        std::string Path;
        std::vector<RegValue> Values;
        bool IsLink = false;
        std::string LinkTarget;
    };
    const std::map<std::string, Entry>& Keys() const { return FKeys; }
    // The key the path leads to, every link on the way followed, as Windows opens it; nothing when a
    // link leads outside this file (or round in circles).
    std::optional<std::string> Resolve(const std::string& KeyPath) const;

private:
    static std::string KeyId(const std::string& KeyPath);
    std::optional<std::vector<std::string>> KeyOfTarget(const std::string& Target) const;
    std::map<std::string, Entry> FKeys;  // by KeyId
    std::set<std::string> FKnown;        // every key and all its parents
    std::vector<std::string> FRoot;      // where the file's keys lie: "Machine" or "User", "S-1-..."
    void AddKey(const std::string& Id, const std::string& Path);
    friend class RegistryParser;
};

}  // namespace platform
