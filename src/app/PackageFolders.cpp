// Package folders below the game home and the Packages page.
#include <functional>
#include <string_view>
#include <unordered_set>

#include "QuorvelUnit1.h"
#include "utility/Ovra_MainUnit.h"

namespace {

std::string FolderListing(const std::string& Folder) {
    return ListFolderSorted(Folder + "*.*", platform::faAnyFile, *Form1->ListBox1, true, true);
}

// Whether a folder's listing holds a file whose last extension begins with "ds".
bool FolderHasPackages(std::string_view Listing) {
    SortedDirEntry Entry;
    while (NextDirEntry(Listing, Entry)) {
        if (Entry.Attr & platform::faDirectory) continue;
        const int Point = LastPos(".", Entry.Name);
        if (ConvertCase(true, Entry.Name.substr(static_cast<std::size_t>(Point), 2)) == "ds") return true;
    }
    return false;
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

    // One listing of each folder serves both the test for packages and the walk below it.
    std::function<void(const std::string&)> AddPackageFolders = [&](const std::string& RelName) {
        const std::string Listing = FolderListing(Home + RelName + "\\");
        std::string_view Rest(Listing);
        SortedDirEntry Entry;
        const bool HasPackages = FolderHasPackages(Listing);
        const bool HasFolders = NextDirEntry(Rest, Entry) && (Entry.Attr & platform::faDirectory);
        if (!HasPackages && !HasFolders) return;
        if (!FirstVisit(Home + RelName)) return;
        if (HasPackages) List.AddItem(RelName, false);
        for (Rest = Listing; NextDirEntry(Rest, Entry);) {
            if (!(Entry.Attr & platform::faDirectory)) break;  // folders come first
            AddPackageFolders(RelName + "\\" + Entry.Name);
        }
    };

    const std::string Listing = FolderListing(Home);
    std::string_view Rest(Listing);
    SortedDirEntry Entry;
    while (NextDirEntry(Rest, Entry)) {
        if (!(Entry.Attr & platform::faDirectory)) break;
        const std::string Lower = ConvertCase(true, Entry.Name);
        if (Lower == "maps" || Lower == "resources" || Lower == "dsloa") continue;
        AddPackageFolders(Entry.Name);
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
