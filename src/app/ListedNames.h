// The names one listing of a folder found, for telling which names the folder certainly lacks: the
// host is then asked only about names that may be there, instead of about every name, each missing
// one costing it a look through the folder.
#pragma once

#include <cstddef>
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
    // An entry the listing found; copied only when it is kept.
    void Add(std::string_view Name);
    void Add(std::string&& Name);
    // A name just given to an entry of the folder.
    void Given(std::string Name);
    // False only when the folder holds nothing of that name in any letter case a file system folds:
    // the folder was listed, its listing showed no entry of that name, and the name has no other
    // spelling.
    bool MayHold(std::string_view Name) const;

private:
    bool Kept(std::string_view Name) const;
    void Keep(std::string&& Name);

    // Names equal but for the letter case of ASCII letters, the one folding every file system does.
    struct FoldedHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view Name) const;
    };
    struct FoldedEqual {
        using is_transparent = void;
        bool operator()(std::string_view A, std::string_view B) const;
    };

    bool FListed = false;
    std::vector<std::size_t> FAskedLengths;
    std::unordered_set<std::string, FoldedHash, FoldedEqual> FNames;
    std::vector<std::string> FShownWithGaps;
};
