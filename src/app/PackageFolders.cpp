// Package folders below the game home and the Packages page.
#include <string_view>
#include <unordered_set>
#include <vector>

#include "QuorvelUnit1.h"
#include "utility/Ovra_MainUnit.h"

namespace {

std::string FolderListing(const std::string& Folder) {
    return ListFolderSorted(Folder + "*.*", platform::faAnyFile, *Form1->ListBox1, true, true);
}

// Whether a file is a package: its last extension begins with "ds".
bool IsPackageFile(const SortedDirEntry& Entry) {
    const int Point = LastPos(".", Entry.Name);
    return ConvertCase(true, Entry.Name.substr(static_cast<std::size_t>(Point), 2)) == "ds";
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
        Path += "\\*.*";
        // One listing of each folder serves both the test for packages and the walk below it, and
        // one reading of it: the sub-folders come first, and the first package settles the rest.
        const std::string Listing = ListFolderSorted(Path, platform::faAnyFile, *Form1->ListBox1, true, true);
        Path.resize(End);
        std::vector<std::string_view> SubFolders;  // within Listing
        bool HasPackages = false;
        std::string_view Rest(Listing);
        SortedDirEntry Entry;
        for (std::size_t At = 0; NextDirEntry(Rest, Entry); At = Listing.size() - Rest.size()) {
            if (Entry.Attr & platform::faDirectory) {
                SubFolders.push_back(std::string_view(Listing).substr(At, Entry.Name.size()));
            } else if (IsPackageFile(Entry)) {
                HasPackages = true;
                break;
            }
        }
        if (!HasPackages && SubFolders.empty()) return;
        if (!FirstVisit(Path)) return;
        if (HasPackages) List.AddItem(Path.substr(Home.size()), false);
        for (const std::string_view Name : SubFolders) {
            Path += '\\';
            Path += Name;
            Self(Self);
            Path.resize(End);
        }
    };

    const std::string Listing = FolderListing(Home);
    std::string_view Rest(Listing);
    SortedDirEntry Entry;
    while (NextDirEntry(Rest, Entry)) {
        if (!(Entry.Attr & platform::faDirectory)) break;
        const std::string Lower = ConvertCase(true, Entry.Name);
        if (Lower == "maps" || Lower == "resources" || Lower == "dsloa") continue;
        Path.resize(Home.size());
        Path += Entry.Name;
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
