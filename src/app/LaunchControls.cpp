// The start panel and the Folders menu follow what a start would do.
#include "LaunchControls.h"

#include "QuorvelUnit1.h"
#include "UnitState.h"
#include "utility/Ovra_MainUnit.h"

namespace {

// A disabled box keeps its mark but chooses nothing.
bool ExpansionChosen() {
    return Form1->LaunchLOA->Enabled() && Form1->LaunchLOA->Checked();
}
bool ToolKitInUse() {
    return Form1->UseToolkit->Enabled() && Form1->UseToolkit->Checked();
}

}  // namespace

// CheckInstallPaths runs this twice for a valid game home; the second run picks up the tool-kit
// flags examined after the first.
void UpdateLaunchControls() {
    TForm1& F = *Form1;
    const std::string GameHome = F.DSPath->Text();
    F.OpenDSHomepath1->SetCaption("Open " + StripChar(1, '\\', GameHome));
    F.OpenResources1->SetCaption("Open " + GameHome + "Resources");
    F.OpenMaps1->SetCaption("Open " + GameHome + "Maps");
    F.OpenDSLOA1->SetCaption("Open " + GameHome + "DSLOA");
    F.OpenQuorvelhomepath1->SetCaption("Open " + StripChar(1, '\\', ExeFolder));
    // Follows whether the expansion was found, not whether its box is marked.
    F.OpenDSLOA1->SetEnabled(F.LaunchLOA->Enabled());

    if (ExpansionChosen()) {
        // StartGame and LaunchGame reuse this caption in their messages.
        F.StartDS->SetCaption("Legends of Aranna");
        F.UseToolkit->SetEnabled(ToolKitLOAExeFound);
    } else {
        F.StartDS->SetCaption("Dungeon Siege");
        F.UseToolkit->SetEnabled(ToolKitDSExeFound);
    }

    // Must come after UseToolkit is enabled or disabled above: with the expansion chosen and
    // ToolKitLOAExeFound false, a marked box counts as unused and Image1 shows.
    const bool ToolKit = ToolKitInUse();
    F.Image2->SetVisible(ToolKit);
    F.Image1->SetVisible(!ToolKit);
}

void TForm1::LaunchLOAClick(vcl::TObject*) {
    UpdateLaunchControls();
}

void TForm1::UseToolkitClick(vcl::TObject*) {
    UpdateLaunchControls();
}
