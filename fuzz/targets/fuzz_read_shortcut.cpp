// Any bytes as a shortcut file: ReadShortCut gives False with a cleared record, or fields that a
// link written from them gives back unchanged.
#include <map>
#include <memory>
#include <string>

#include "platform/ShellLink.h"
#include "support/FuzzApp.h"
#include "utility/Ovra_ShortCut.h"

namespace {

// Files in memory, so that each input costs no disk access.
class MemoryFiles : public platform::IFileSystem {
public:
    // Keys are compared byte for byte: "C:\IN.LNK" would not find a file stored as "C:\in.lnk", so
    // a path must be spelled the same way when it is stored and when it is read.
    std::map<std::string, std::string> Files;
    bool FileExists(const std::string& Path) override { return Files.count(Path) > 0; }
    bool DirectoryExists(const std::string& Path) override { return Path == "C:\\" || Path == "C:"; }
    std::vector<platform::TSearchRec> FindFiles(const std::string&, std::uint32_t) override { return {}; }
    bool RenameFile(const std::string&, const std::string&) override { return false; }
    bool DeleteFile(const std::string& Path) override { return Files.erase(Path) > 0; }
    bool CreateDir(const std::string&) override { return false; }
    // Looks the path up with find, because operator[] would add an empty file under a missing
    // path. A missing file throws, while a stored file of zero bytes comes back as an empty
    // string.
    std::string ReadFile(const std::string& Path) override {
        const auto It = Files.find(Path);
        if (It == Files.end()) throw platform::EInOutError("cannot read " + Path);
        return It->second;
    }
    void WriteFile(const std::string& Path, const std::string& Data) override { Files[Path] = Data; }
};

// The returned pointer and the installed service share one object, so bytes the target puts
// straight into the map are what code going through the platform services reads.
std::shared_ptr<MemoryFiles> Install() {
    auto Files = std::make_shared<MemoryFiles>();
    platform::Services S;
    S.FileSystem = Files;
    S.ShellLinks = platform::MakeShellLinkFiles();
    platform::SetServices(S);
    return Files;
}

std::string Describe(const TOvraShortCut& S) {
    return "path " + Printable(S.Path) + "\nshort path " + Printable(S.ShortPath) + "\narguments " +
           Printable(S.Arguments) + "\nworking folder " + Printable(S.WorkingDirectory) + "\nhot key " +
           std::to_string(S.HotKey) + "\nshow " + std::to_string(S.ShowCmd) + "\ndescription " +
           Printable(S.Description) + "\nicon " + Printable(S.IconLocation.Path) + "," +
           std::to_string(S.IconLocation.Index) + "\nlink file " + Printable(S.LinkFile);
}

// LinkFile is left out on purpose: the two links compared at the end are read from different
// paths, so it has to be checked separately.
bool SameFields(const TOvraShortCut& A, const TOvraShortCut& B) {
    return A.Path == B.Path && A.ShortPath == B.ShortPath && A.Arguments == B.Arguments &&
           A.WorkingDirectory == B.WorkingDirectory && A.HotKey == B.HotKey && A.ShowCmd == B.ShowCmd &&
           A.Description == B.Description && A.IconLocation.Path == B.IconLocation.Path &&
           A.IconLocation.Index == B.IconLocation.Index;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    // Installed on the first input only and kept for the whole process. The map therefore outlives
    // each run and must be emptied, or the previous input's files would still be there.
    static const std::shared_ptr<MemoryFiles> Files = Install();
    Files->Files.clear();
    const std::string Input = AsString(Data, Size);
    const std::string Link = "C:\\in.lnk";
    Files->Files[Link] = Input;

    TOvraShortCut Read;
    // A value set beforehand shows whether a failed reading really clears the record; with a fresh
    // record, a reading that touched nothing could pass unnoticed.
    Read.Description = "left over";
    const bool Ok = ReadShortCut(Link, Read);
    TOvraShortCut Cleared;
    ClearShortCut(Cleared);
    if (!Ok) {
        FUZZ_CHECK(SameFields(Read, Cleared) && Read.LinkFile.empty(),
                   "a failed reading left fields:\n" + Describe(Read));
        return 0;
    }
    FUZZ_CHECK(Read.LinkFile == Link, "the link file is " + Printable(Read.LinkFile));
    FUZZ_CHECK(Read.ShortPath == Read.Path, "the short path differs:\n" + Describe(Read));
    // A text of exactly 260 bytes passes and one of 261 fails. ShortPath needs no entry here, as
    // it was just found equal to Path.
    for (const std::string* Text :
         {&Read.Path, &Read.Arguments, &Read.WorkingDirectory, &Read.Description, &Read.IconLocation.Path})
        FUZZ_CHECK(Text->size() <= 260 && Text->find('\0') == std::string::npos,
                   "a field longer than its buffer or with a NUL:\n" + Describe(Read));

    const std::optional<std::string> Bytes = platform::EncodeShellLink(ShellLinkFieldsOf(Read));
    FUZZ_CHECK(Bytes.has_value(), "the fields read cannot be written:\n" + Describe(Read));
    const std::string Copy = "C:\\copy.lnk";
    Files->Files[Copy] = *Bytes;
    TOvraShortCut Again;
    FUZZ_CHECK(ReadShortCut(Copy, Again),
               "a link written from the fields read does not read:\n" + Describe(Read));
    // Fields are compared, not bytes: the encoded link may differ from the input as long as both
    // read the same.
    FUZZ_CHECK(SameFields(Again, Read),
               "the fields read back differ:\n" + Describe(Read) + "\n---\n" + Describe(Again));
    return 0;
}
