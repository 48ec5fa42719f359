// Package folders below the game home and the Packages page.
#include "PackageFolders.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "QuorvelUnit1.h"
#include "utility/Ovra_MainUnit.h"

namespace {

// Whether a file is a package: its last extension begins with "ds".
bool IsPackageFile(const std::string& Name) {
    const int Point = LastPos(".", Name);
    return ConvertCase(true, Name.substr(static_cast<std::size_t>(Point), 2)) == "ds";
}

// The sub-folders of one folder in the order of its sorted listing (by name, letter case ignored),
// and whether it directly holds a package. The walk reads nothing of an entry but its name and
// folder bit, so it asks the host for no more than that: listing sizes and times would cost a
// look at every entry.
struct FolderContents {
    std::vector<std::string> SubFolders;
    bool HasPackages = false;
};

FolderContents ReadFolder(platform::IFileSystem& Files, const std::string& Mask) {
    FolderContents C;
    for (platform::FolderEntry& Entry : Files.FindNames(Mask)) {
        if (Entry.Folder)
            C.SubFolders.push_back(std::move(Entry.Name));
        else if (!C.HasPackages)
            C.HasPackages = IsPackageFile(Entry.Name);
    }
    std::stable_sort(
        C.SubFolders.begin(), C.SubFolders.end(),
        [](const std::string& A, const std::string& B) { return vcl::AnsiCompareText(A, B) < 0; });
    return C;
}

}  // namespace

void FillPackagesList() {
    vcl::TCheckListBox& List = *Form1->Packages;
    List.Clear();
    List.SetSorted(false);

    const std::string Home = Form1->DSPath->Text();
    platform::IFileSystem& Files = platform::FileSystem();
    // The search follows links to folders. Each folder is entered once, under the first name it is
    // met by, so that a link back up the tree cannot lead the walk round in circles and a folder
    // linked from two places is offered once. Only a folder that holds sub-folders or packages can
    // matter, so only those are asked for who they are.
    std::unordered_set<std::string> Entered;
    const auto FirstVisit = [&](const std::string& Folder) {
        const std::string Identity = Files.FolderIdentity(Folder);
        return Identity.empty() || Entered.insert(Identity).second;
    };
    FirstVisit(Home);

    // Path is the game home and the relative name of the folder at hand; it grows and shrinks with
    // the walk instead of each step making its own copy.
    std::string Path = Home;
    const auto AddPackageFolders = [&](const auto& Self) -> void {
        const std::size_t End = Path.size();
        // One listing of each folder serves both the test for packages and the walk below it.
        Path += "\\*.*";
        const FolderContents Contents = ReadFolder(Files, Path);
        Path.resize(End);
        if (!Contents.HasPackages && Contents.SubFolders.empty()) return;
        if (!FirstVisit(Path)) return;
        if (Contents.HasPackages) List.AddItem(Path.substr(Home.size()), false);
        for (const std::string& Name : Contents.SubFolders) {
            Path += '\\';
            Path += Name;
            Self(Self);
            Path.resize(End);
        }
    };

    for (const std::string& Name : ReadFolder(Files, Home + "*.*").SubFolders) {
        const std::string Lower = ConvertCase(true, Name);
        if (Lower == "maps" || Lower == "resources" || Lower == "dsloa") continue;
        Path.resize(Home.size());
        Path += Name;
        AddPackageFolders(AddPackageFolders);
    }

    List.SetSorted(true);
}

void UpdatePackagePaths() {
    const vcl::TCheckListBox& List = *Form1->Packages;
    for (int I = 0; I < List.Items().Count(); ++I) {
        if (!List.Checked(I)) continue;
        const std::string Folder = List.Items()[I];
        Form1->ResPaths->SetText((Form1->IgnoreResources->Checked() ? "!" : "") + Folder);
        Form1->MapPaths->SetText((Form1->IgnoreMaps->Checked() ? "!" : "") + Folder);
        return;
    }
    Form1->ResPaths->SetText("");
    Form1->MapPaths->SetText("");
}

// Only one package folder is meant to be checked: choosing an item drops the marks of all others.
void TForm1::PackagesClick(vcl::TObject*) {
    const int Selected = Packages->ItemIndex();
    for (int I = 0; I < Packages->Items().Count(); ++I)
        if (I != Selected) Packages->SetChecked(I, false);
    UpdatePackagePaths();
}

void TForm1::PackagesExit(vcl::TObject*) {
    UpdatePackagePaths();
}

void TForm1::PackagesKeyPress(vcl::TObject*, char&) {
    UpdatePackagePaths();
}

void TForm1::IgnoreResourcesClick(vcl::TObject*) {
    UpdatePackagePaths();
}

void TForm1::IgnoreMapsClick(vcl::TObject*) {
    UpdatePackagePaths();
}
