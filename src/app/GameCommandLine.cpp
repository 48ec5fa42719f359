// The game's parameter string, built anew from the option controls at every start.
#include "GameCommandLine.h"

#include "QuorvelUnit1.h"
#include "TextRoutines.h"

namespace {

// A disabled box keeps its mark but chooses nothing.
bool ToolKitInUse() {
    return Form1->UseToolkit->Enabled() && Form1->UseToolkit->Checked();
}

}  // namespace

std::string BuildGameCommandLine() {
    TForm1& F = *Form1;
    // The game reads these as numbers; whatever else was typed would make it ignore them.
    F.ResWidth->SetText(KeepChars(F.ResWidth->Text()));
    F.ResHeight->SetText(KeepChars(F.ResHeight->Text()));
    F.ResDepth->SetText(KeepChars(F.ResDepth->Text()));
    F.MaxFPSValue->SetText(KeepChars(F.MaxFPSValue->Text()));

    std::string CommandLine;
    const auto AppendParam = [&CommandLine](const std::string& Token) {
        if (!CommandLine.empty()) CommandLine += ' ';
        CommandLine += Token;
    };

    // Paths go in quotes exactly as typed: the game takes folder names with spaces that way.
    const std::pair<const char*, vcl::TEdit*> PathTokens[] = {
        {"res_paths=", F.ResPaths},   {"map_paths=", F.MapPaths},   {"mod_paths=", F.ModPaths},
        {"dsdll_path=", F.DsdllPath}, {"user_path=", F.UserPath},   {"key_path=", F.KeysPath},
        {"save_path=", F.SavePath},   {"shots_path=", F.ShotsPath},
    };
    for (const auto& [Key, Edit] : PathTokens)
        if (!Edit->Text().empty()) AppendParam(Key + ("\"" + Edit->Text() + "\""));

    if (F.AntiAliasScreenShots->Checked()) AppendParam("aa_screenshots=true");
    if (F.NoIntro->Checked()) AppendParam("nointro=true");
    // The tool-kit programs know no ZoneMatch start; skipping the intro is the part they can do.
    if (F.ZoneMatch->Checked()) AppendParam(ToolKitInUse() ? "nointro=true" : "zonematch=true");
    if (F.NoSound->Checked()) AppendParam("nosound=true");
    if (F.Windowed->Checked()) AppendParam("fullscreen=false");
    if (F.ForceResolution->Checked()) {
        if (!F.ResWidth->Text().empty()) AppendParam("width=" + F.ResWidth->Text());
        if (!F.ResHeight->Text().empty()) AppendParam("height=" + F.ResHeight->Text());
        if (!F.ResDepth->Text().empty()) AppendParam("bpp=" + F.ResDepth->Text());
    }
    if (F.FPSLog->Checked()) AppendParam("fpslog=true");
    if (F.MaxFPS->Checked() && !F.MaxFPSValue->Text().empty()) AppendParam("maxfps=" + F.MaxFPSValue->Text());
    if (F.NoAsynchronousCursor->Checked()) AppendParam("asynccursor=false");
    if (F.SimpleRenderingMode->Checked()) AppendParam("simplerender=true");
    if (F.VideoSyncronization->Checked()) AppendParam("vsync=true");
    if (F.BLTMode->Checked()) AppendParam("bltonly=true");
    if (F.NoSpaceCheck->Checked()) AppendParam("nospacecheck=true");
    if (F.VerifyData->Checked()) AppendParam("verifydata=true");
    if (F.NoAltTab->Checked()) AppendParam("noalttab=true");
    if (F.NoWinKeys->Checked()) AppendParam("nowinkeys=true");
    // The game's switch is named for what it turns on, the box for the default it gives up.
    if (F.NoTurtle->Checked()) AppendParam("turtle=true");
    return CommandLine;
}
