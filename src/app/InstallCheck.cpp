// The installation check, the two views of the window and the Setup page's buttons.
#include "InstallCheck.h"

#include <initializer_list>

#include "LaunchControls.h"
#include "MainView.h"
#include "QuorvelUnit1.h"
#include "Search.h"
#include "UnitState.h"
#include "platform/Platform.h"

namespace {

bool FileExists(const std::string& Path) {
    return platform::FileSystem().FileExists(Path);
}
bool DirectoryExists(const std::string& Path) {
    return platform::FileSystem().DirectoryExists(Path);
}

vcl::TColor FoundColor(bool Found) {
    return Found ? clPathFound : clPathMissing;
}

std::uint64_t ChecksRun = 0;

}  // namespace

// The fixed program names, not the Setup page's: a home is recognised by what it must hold.
bool IsGameHome(const std::string& Folder) {
    return DirectoryExists(Folder + "Resources") && DirectoryExists(Folder + "Maps") &&
           FileExists(Folder + "DungeonSiege.exe");
}

bool IsToolKitHome(const std::string& Folder) {
    return FileExists(Folder + "DSMod.exe") && FileExists(Folder + "DSLOAMod.exe");
}

void CheckInstallPaths(bool DisableOK) {
    ++ChecksRun;
    TForm1& F = *Form1;
    const std::string GameHome = F.DSPath->Text();
    GameHomeValid = IsGameHome(GameHome);
    if (GameHomeValid) {
        F.DSPath->SetColor(clPathFound);
        F.DSExe->SetColor(FoundColor(FileExists(GameHome + F.DSExe->Text())));
        const bool HasExpansion =
            FileExists(GameHome + F.DSLOAExe->Text()) && DirectoryExists(GameHome + "DSLOA");
        F.DSLOAExe->SetColor(FoundColor(HasExpansion));
        F.LaunchLOA->SetEnabled(HasExpansion);
        UpdateLaunchControls();
        for (vcl::TControl* C : std::initializer_list<vcl::TControl*>{
                 F.DSLOA, F.DSLOAAll, F.DSLOAClear, F.DSLOAToggle, F.DSLOAAdd, F.DSLOAAddComboBox})
            C->SetEnabled(HasExpansion);
        F.OK->SetEnabled(FileExists(GameHome + F.DSExe->Text()) && !DisableOK);
    } else {
        // The expansion's controls keep their state: nothing about it is known.
        F.DSPath->SetColor(clPathMissing);
        F.DSExe->SetColor(clPathNotExamined);
        F.DSLOAExe->SetColor(clPathNotExamined);
        F.OK->SetEnabled(false);
    }

    const std::string ToolKitHome = F.ToolkitPath->Text();
    ToolKitHomeValid = IsToolKitHome(ToolKitHome);
    if (ToolKitHomeValid) {
        F.ToolkitPath->SetColor(clPathFound);
        ToolKitDSExeFound = FileExists(ToolKitHome + F.ToolkitDSExe->Text());
        F.ToolkitDSExe->SetColor(FoundColor(ToolKitDSExeFound));
        ToolKitLOAExeFound = FileExists(ToolKitHome + F.ToolkitDSLOAExe->Text());
        F.ToolkitDSLOAExe->SetColor(FoundColor(ToolKitLOAExeFound));
    } else {
        // The found flags keep their last values; only a valid home re-examines them.
        F.ToolkitPath->SetColor(clPathMissing);
        F.ToolkitDSExe->SetColor(clPathNotExamined);
        F.ToolkitDSLOAExe->SetColor(clPathNotExamined);
    }
    UpdateLaunchControls();
}

std::uint64_t InstallChecksRun() {
    return ChecksRun;
}

void ArrangeMainView(bool GoToFirstPage) {
    CheckInstallPaths(false);
    TForm1& F = *Form1;
    for (vcl::TMenuItem* Item : {F.Saveqvlcfgfileas1, F.Edit1, F.Folders1}) Item->SetEnabled(GameHomeValid);
    if (GameHomeValid) {
        F.PageControl1->SetAlign(vcl::TAlign::alRight);
        F.PageControl1->SetWidth(380);
        // Left of the page control, so that it docks between the panel and the pages.
        F.Splitter1->SetLeft(F.PageControl1->Left() - F.Splitter1->Width());
        F.Panel1->SetAlign(vcl::TAlign::alClient);
        F.Panel1->SetVisible(true);
        F.Panel2->SetVisible(true);
        F.Splitter1->SetVisible(true);
        if (GoToFirstPage) F.PageControl1->SetActivePageIndex(0);
        F.OK->SetEnabled(false);
        F.OK->SetVisible(false);
    } else {
        F.Panel1->SetAlign(vcl::TAlign::alLeft);
        F.Panel1->SetVisible(false);
        F.Panel2->SetVisible(false);
        F.Splitter1->SetVisible(false);
        F.PageControl1->SetAlign(vcl::TAlign::alClient);
        F.PageControl1->SetActivePageIndex(F.TabSheet7->PageIndex());
        F.OK->SetEnabled(false);
        F.OK->SetVisible(true);
    }
    for (vcl::TControl* C : std::initializer_list<vcl::TControl*>{
             F.Panel1, F.Panel2, F.Packages2, F.Paths, F.Resources, F.ResourcesPanel, F.Maps, F.MapsPanel,
             F.StartingDS, F.Performance, F.System})
        C->SetEnabled(GameHomeValid);
}

void TForm1::PageControl1Change(vcl::TObject*) {
    if (!GameHomeValid) PageControl1->SetActivePageIndex(TabSheet7->PageIndex());
}

// The view stays as it is: only a rebuild rearranges the window.
void TForm1::DSPathChange(vcl::TObject*) {
    CheckInstallPaths(false);
}

void TForm1::OKClick(vcl::TObject*) {
    // The search holds OK disabled, but an edit can enable it between two of its folders.
    if (DeferWhileSearching([this] { OKClick(this); })) return;
    KeepSetupPaths = true;
    RebuildMainView(true);
}

void TForm1::DSHomeDefaultsClick(vcl::TObject*) {
    DSExe->SetText("DungeonSiege.exe");
    DSLOAExe->SetText("DSLOA.exe");
}

void TForm1::ToolkitHomeDefaultsClick(vcl::TObject*) {
    ToolkitDSExe->SetText("DSMod.exe");
    ToolkitDSLOAExe->SetText("DSLOAMod.exe");
}
