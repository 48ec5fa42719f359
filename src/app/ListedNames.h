// The names one listing of a folder found, for telling which names the folder certainly lacks: the
// host is then asked only about names that may be there, instead of about every name, each missing
// one costing it a look through the folder.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class ListedNames {
public:
    // A name that will be asked about. Once one is given, only those will be, and entries of none of
    // their lengths need not be kept.
    void WillAsk(std::string_view Name) { FAskedLengths.push_back(Name.size()); }
    // The folder was listed, whatever the listing found.
    void Listed() { FListed = true; }
    // An entry the listing found.
    void Add(const std::string& Name);
    // A name just given to an entry of the folder.
    void Given(const std::string& Name);
    // False only when the folder holds nothing of that name in any letter case a file system folds:
    // the folder was listed, its listing showed no entry of that name, and the name has no other
    // spelling.
    bool MayHold(const std::string& Name) const;

private:
    bool FListed = false;
    std::vector<std::size_t> FAskedLengths;
    std::unordered_set<std::string> FNames;
    std::vector<std::string> FShownWithGaps;
};
