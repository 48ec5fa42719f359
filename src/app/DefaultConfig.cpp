// The text of a new configuration file: fixed settings, the form's own configuration, the game's
// and the expansion's defaults and the mods found installed.
#include "DefaultConfig.h"

#include <initializer_list>

#include "EntryText.h"
#include "QuorvelUnit1.h"
#include "TextRoutines.h"
#include "UnitState.h"
#include "platform/Platform.h"

namespace {

// Names are appended to Folder as they stand, so Folder must already end in a backslash. The first
// missing file ends the search, and an empty list of names counts as all present.
bool AllFilesExist(const std::string& Folder, std::initializer_list<const char*> Names) {
    for (const char* Name : Names)
        if (!platform::FileSystem().FileExists(Folder + Name)) return false;
    return true;
}

}  // namespace

std::string BuildDefaultConfigText() {
    TForm1& F = *Form1;
    const std::string GameHome = F.DSPath->Text();
    // The homes and the shortcut folder on screen, not one user's fixed folders: the new file is read
    // back at once, and its values then replace those found at start-up. The program names are
    // the game's own.
    const auto Value = [](const vcl::TEdit* Edit) { return BlockValue(Edit->Text()); };
    std::string Text =
        "[config]\n{\n"
        "selected = \xB7"
        "Custom;\n";
    Text += "dungeon_siege_path = " + Value(F.DSPath) + ";\n";
    Text += "dungeon_siege_exe = DungeonSiege.exe;\n";
    Text += "legends_of_aranna_exe = DSLOA.exe;\n";
    Text += "tool_kit_path = " + Value(F.ToolkitPath) + ";\n";
    Text += "tool_kit_ds_exe = DSMod.exe;\n";
    Text += "tool_kit_loa_exe = DSLOAMod.exe;\n";
    Text += "flags = 1;\n[shortcuts]\n{\nflags = 1001100011;\n";
    Text += "lococation_here = " + BlockValue(RemoveSyntaxChars(F.LnkLocPath->Text())) + ";\n";
    Text +=
        "into_folders = Games\\Dungeon Siege;\n"
        "name_prefix = Dungeon Siege - ;\n"
        "}\n}\n"
        "[entries]\n{\n";

    Text += WrapEntryBlock(
        "\xB7"
        "Custom",
        EntryTextFromForm("\n", "\t"));
    Text += WrapEntryBlock(
        "\xB7"
        "Dungeon Siege Defaults",
        DefaultEntryText("", false, false, HasSiegeEditorExtras, false, false));
    if (platform::FileSystem().FileExists(GameHome + F.DSLOAExe->Text()))
        Text += WrapEntryBlock(
            "\xB7"
            "Legends of Aranna Defaults",
            DefaultEntryText("", false, false, HasSiegeEditorExtras, false, true));
    if (HasCopperhead)
        Text += WrapEntryBlock("Copperhead Retaliation",
                               DefaultEntryText("", false, false, HasSiegeEditorExtras, true, false));

    const vcl::TStrings& Packages = F.Packages->Items();
    for (int I = 0; I < Packages.Count(); ++I) {
        const std::string& Folder = Packages[I];
        const std::string Base = GameHome + Folder + "\\";
        if (AllFilesExist(Base, {"Copperhead - Retaliation.dsres"}))
            Text +=
                WrapEntryBlock("Copperhead Retaliation",
                               DefaultEntryText(Folder, false, false, HasSiegeEditorExtras, false, false));
        if (AllFilesExist(Base,
                          {"xaa_hyperborea.dsres", "xaa_hyperborea_intro_movie.dsres", "Hyperborea.dsmap"}))
            Text +=
                WrapEntryBlock("Lands of Hyperborea",
                               DefaultEntryText(Folder, false, false, HasSiegeEditorExtras, false, false));
        if (AllFilesExist(Base, {"Yesterhaven.dsres", "Yesterhaven.dsmap"}))
            Text += WrapEntryBlock("Yesterhaven",
                                   DefaultEntryText(Folder, false, true, HasSiegeEditorExtras, false, false));
    }
    Text += "}\n";
    return Text;
}
