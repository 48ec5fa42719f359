// The package files of Resources, Maps and DSLOA: the lists filled from disk, and the one place
// where the disk is made to follow the lists' check marks.
#include <string_view>

#include "QuorvelUnit1.h"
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

// Each rename is tried once and its outcome ignored: a file whose wanted name is taken, or that
// is in use, stays as it is, and the others still follow their marks.
void ApplyPackageStates(const std::string& FolderName, vcl::TCheckListBox& List) {
    const vcl::TStrings& Items = List.Items();
    if (Items.Count() == 0) return;
    Form1->Memo1->Lines().Add(FolderName);
    platform::IFileSystem& Files = platform::FileSystem();
    for (int I = 0; I < Items.Count(); ++I) {
        const std::string Active = Form1->DSPath->Text() + FolderName + "\\" + Items[I];
        const std::string Inactive = Active + ".off";
        if (List.Checked(I)) {
            if (Files.FileExists(Inactive)) Files.RenameFile(Inactive, Active);
        } else {
            if (Files.FileExists(Active)) Files.RenameFile(Active, Inactive);
        }
    }
}
