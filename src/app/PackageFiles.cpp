// The package files of Resources, Maps and DSLOA: the lists filled from disk, and the one place
// where the disk is made to follow the lists' check marks.
#include "PackageFiles.h"

#include <string_view>

#include "ListedNames.h"
#include "QuorvelUnit1.h"
#include "UnitState.h"
#include "utility/Ovra_MainUnit.h"

namespace {

// The package name a file stands for, when it is a package file at all. Any last extension
// beginning with "off" marks an inactive file, so that hand-made names such as x.dsres.OFF or
// x.dsres.offline still count as the package x.dsres.
bool PackageNameOf(const std::string& FileName, std::string& PackageName, bool& Active) {
    std::string Name = FileName;
    std::string Lower = ConvertCase(true, Name);
    int Point = LastPos(".", Lower);
    Active = Lower.compare(static_cast<std::size_t>(Point), 3, "off") != 0;
    if (!Active) {
        Name.erase(static_cast<std::size_t>(Point - 1));
        Lower.erase(static_cast<std::size_t>(Point - 1));
        Point = LastPos(".", Lower);
    }
    if (Lower.compare(static_cast<std::size_t>(Point), 2, "ds") != 0) return false;
    PackageName = std::move(Name);
    return true;
}

// After a failed rename, whether the game sees the item's package as marked all the same: a checked
// one whose active file is there (a package listed twice keeps one active and one inactive file,
// whatever the marks), or an unchecked one whose active file is that of a checked item of its name.
bool GameSeesAsMarked(const vcl::TCheckListBox& List, int Index, const std::string& ActiveFile) {
    if (List.Checked(Index)) return platform::FileSystem().FileExists(ActiveFile);
    const vcl::TStrings& Items = List.Items();
    const std::string Name = ConvertCase(true, Items[Index]);
    for (int I = 0; I < Items.Count(); ++I)
        if (I != Index && List.Checked(I) && ConvertCase(true, Items[I]) == Name) return true;
    return false;
}

std::string RenameFailureReason(std::uint32_t Error) {
    switch (Error) {
        case platform::errAccessDenied:
            return "Access was denied.";
        case platform::errWriteProtect:
            return "The disk is write-protected.";
        case platform::errSharingViolation:
            return "The file is in use by another program.";
        case platform::errFileExists:
        case platform::errAlreadyExists:
            return "A file or folder of the new name exists already.";
        case platform::errFilenameTooLong:
            return "The new name is too long.";
        case platform::errDiskFull:
            return "The disk is full.";
        default:
            return "The system reported error " + std::to_string(Error) + ".";
    }
}

}  // namespace

void FillPackageFileList(const std::string& FolderName, vcl::TCheckListBox& List) {
    List.Clear();
    List.SetSorted(false);

    const auto ScanPackageFiles = [&FolderName, &List]() {
        const std::string Folder = Form1->DSPath->Text() + FolderName;
        if (!platform::FileSystem().DirectoryExists(Folder)) return;
        const std::string Listing =
            ListFolderSorted(Folder + "\\*.*", platform::faAnyFile, *Form1->ListBox1, true, true);
        const bool InResources = ConvertCase(true, FolderName) == "resources";
        std::string_view Rest(Listing);
        SortedDirEntry Entry;
        std::string PackageName;
        bool Active = false;
        while (NextDirEntry(Rest, Entry)) {
            if (Entry.Attr & platform::faDirectory) continue;
            if (!PackageNameOf(Entry.Name, PackageName, Active)) continue;
            List.AddItem(PackageName, Active);
            if (InResources) {
                const std::string Lower = ConvertCase(true, PackageName);
                if (Lower == "siegeeditorextras.dsres") HasSiegeEditorExtras = true;
                if (Lower == "copperhead - retaliation.dsres") HasCopperhead = true;
            }
        }
    };
    ScanPackageFiles();

    List.SetSorted(true);
}

// Each rename is tried once: a file whose wanted name is taken, or that is in use, stays as it is,
// and the others still follow their marks. Only the start looks at what is left over.
std::string ApplyPackageStates(const std::string& FolderName, vcl::TCheckListBox& List) {
    const vcl::TStrings& Items = List.Items();
    if (Items.Count() == 0) return {};
    Form1->Memo1->Lines().Add(FolderName);
    platform::IFileSystem& Files = platform::FileSystem();
    const std::string Folder = Form1->DSPath->Text() + FolderName;
    // One listing of the folder: most items need no rename, and only files may be renamed.
    ListedNames Listed;
    for (platform::FolderEntry& Entry : Files.FindNames(Folder + "\\*.*"))
        if (!Entry.Folder) Listed.Add(std::move(Entry.Name));
    std::string Failures, FromName;
    for (int I = 0; I < Items.Count(); ++I) {
        const bool Wanted = List.Checked(I);
        FromName.assign(Items[I]);
        if (Wanted) FromName += ".off";
        if (!Listed.MayHold(FromName)) continue;
        const std::string Active = Folder + "\\" + Items[I];
        const std::string Inactive = Active + ".off";
        const std::string& From = Wanted ? Inactive : Active;
        const std::string& To = Wanted ? Active : Inactive;
        if (!Files.FileExists(From)) continue;
        const std::uint32_t Error = Files.RenameFileError(From, To);
        if (Error == 0) Listed.Given(Wanted ? Items[I] : Items[I] + ".off");
        // A file gone since the scan is passed over, as one gone before the test above.
        if (Error == 0 || Error == platform::errFileNotFound || Error == platform::errPathNotFound) continue;
        if (GameSeesAsMarked(List, I, Active)) continue;
        const std::string Line = "   " + Items[I] + (Wanted ? ".off -> " : " -> ") + Items[I] +
                                 (Wanted ? "" : ".off") + ": " + RenameFailureReason(Error) + "\r\n";
        // Both items of a name found active and inactive can fail alike.
        if (Failures.find(Line) == std::string::npos) Failures += Line;
    }
    return Failures;
}
