// The names one listing of a folder found, for telling which names the folder certainly lacks: the
// host is then asked only about names that may be there, instead of about every name, each missing
// one costing it a look through the folder.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

class ListedNames {
public:
    // The folder was listed, whatever the listing found.
    void Listed() { FListed = true; }
    // An entry the listing found.
    void Add(const std::string& Name);
    // A name just given to an entry of the folder.
    void Given(const std::string& Name);
    // False only when the folder holds nothing of that name in any letter case a file system folds:
    // the listing found entries, none of that name, and the name has no other spelling.
    bool MayHold(const std::string& Name) const;

private:
    bool FListed = false;
    std::unordered_set<std::string> FNames;
    std::vector<std::string> FShownWithGaps;
};
