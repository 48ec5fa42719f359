// The entry text: its three writers, its reader with the full load and the block merge, and the
// values that block text carries only between double quotes or not at all.
#include "StoreFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/EntryText.h"
#include "app/QuorvelUnit1.h"
#include "app/TextRoutines.h"

namespace {

// Drives the functions that turn the window's controls into entry text and back, by setting
// controls, calling a function and comparing strings or control states. The functions take no
// window argument, so the window that SetUp starts is the state they share with the tests. A round
// trip writes with EntryTextFromForm, clears the controls with ResetEntryControls and loads the
// text with LoadEntryIntoForm. The later tests feed tables of texts and seeded random pieces to
// EntryTextForFile and AppendEntryBlock, and hold the results against what the reader or a re-flow
// of the whole text makes of them.
class EntryText : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The window is started once the base fixture stands; the tests change it through F while
        // the writers and the reader find it by themselves.
        F = &StartWithGameHome();
    }
    // Points to the window that StartWithGameHome returned. The tests here do not delete it.
    TForm1* F = nullptr;
};

// Ends every line with a break, the last one too, because the writers close their last line as
// well: {"a", "b"} gives "a\nb\n", and no lines give an empty string.
std::string Joined(const std::vector<std::string>& Lines) {
    std::string T;
    for (const std::string& L : Lines) T += L + "\n";
    return T;
}

TEST_F(EntryText, FormWriterWorkedExample) {
    // The string has one character for each of the 22 boxes. Here positions 1, 3 and 18, counted
    // from 0, are checked, and the flags line has to repeat the string unchanged.
    SetFlags(*F, "0101000000000000001000");
    SetItems(*F->Packages, {"Mods", "Yesterhaven"});
    // Marks go by item position, so "01" leaves Mods unchecked and checks Yesterhaven, which
    // becomes the selected_package line.
    SetMarks(*F->Packages, "01");
    F->ResPaths->SetText("Yesterhaven");
    F->MapPaths->SetText("!Yesterhaven");
    // The writer takes only the digits, so "1024 px" is written as 1024.
    F->ResWidth->SetText("1024 px");
    F->ResHeight->SetText("768");
    SetItems(*F->Resources, {"Logic.dsres", "Objects.dsres", "Sound.dsres"});
    // Checks the first and the third item. The unchecked Objects.dsres must be missing from the
    // block, while the two others keep their list order.
    SetMarks(*F->Resources, "101");
    // A list with items but no checked one gives no block at all, and so does the empty list after
    // it: the expected text has neither [maps] nor [DSLOA].
    SetItems(*F->Maps, {"World.dsmap"});
    SetItems(*F->DSLOA, {});

    // The indent goes before the items of a block only; key lines, headers and braces start at the
    // left edge.
    EXPECT_EQ(
        EntryTextFromForm("\n", "\t"),
        Joined({"flags = 0101000000000000001000;", "selected_package = Yesterhaven;",
                "res_paths = Yesterhaven;", "map_paths = !Yesterhaven;", "resolution_width = 1024;",
                "resolution_height = 768;", "[resources]", "{", "\tLogic.dsres;", "\tSound.dsres;", "}"}));
    // Writing is not free of side effects: the edit itself now shows the cleaned number.
    EXPECT_EQ(F->ResWidth->Text(), "1024");
}

TEST_F(EntryText, FormWriterEdgeCases) {
    // Nothing set: the flags line alone, all 22 positions.
    EXPECT_EQ(EntryTextFromForm("\n", ""), "flags = 0000000000000000000000;\n");

    // Only the first checked folder counts; number edits keep their digits, on screen as well; an
    // edit without a digit is emptied and left out; without indent the items start the line.
    SetItems(*F->Packages, {"A", "B"});
    SetMarks(*F->Packages, "11");
    F->MaxFPSValue->SetText("1,024");
    F->ResDepth->SetText("bits");
    SetItems(*F->Maps, {"World.dsmap", "MpWorld.dsmap"});
    SetMarks(*F->Maps, "01");
    // The line break passed in ends every line, so a caller that wants Windows line ends gets them
    // inside blocks too.
    EXPECT_EQ(EntryTextFromForm("\r\n", ""),
              "flags = 0000000000000000000000;\r\nselected_package = A;\r\n"
              "maxfps = 1024;\r\n[maps]\r\n{\r\nMpWorld.dsmap;\r\n}\r\n");
    EXPECT_EQ(F->MaxFPSValue->Text(), "1024");
    EXPECT_EQ(F->ResDepth->Text(), "");
}

// The default writer gets everything through its arguments, so no control is set here. The lists
// it writes stand in alphabetical order.
TEST_F(EntryText, DefaultWriterWorkedExampleAndVariants) {
    // Its flags value has 21 characters where the form writer gives 22. The reader copes, since
    // positions beyond the end of the value are unchecked. The second argument sets position 1.
    EXPECT_EQ(DefaultEntryText("Yesterhaven", false, true, false, false, false),
              Joined({"flags = 010000000000000000000;",
                      "selected_package = Yesterhaven;",
                      "res_paths = Yesterhaven;",
                      "map_paths = !Yesterhaven;",
                      "[resources]",
                      "{",
                      "\tLogic.dsres;",
                      "\tObjects.dsres;",
                      "\tSound.dsres;",
                      "\tTerrain.dsres;",
                      "\tVoices.dsres;",
                      "}",
                      "[maps]",
                      "{",
                      "\tMpWorld.dsmap;",
                      "\tWorld.dsmap;",
                      "}",
                      "[DSLOA]",
                      "{",
                      "\tExpansion.dsmap;",
                      "\tExpansion.dsres;",
                      "\tExpVoices.dsres;",
                      "}"}));

    // An empty folder name drops the lines that would carry it, instead of writing them without a
    // value.
    const std::string Full = DefaultEntryText("", true, false, true, true, true);
    // The first argument sets position 0 and the last one position 18; the third and fourth are
    // true here as well and leave no mark in the flags.
    EXPECT_EQ(Lines(Full).front(), "flags = 100000000000000000100;");
    EXPECT_EQ(Full.find("selected_package"), std::string::npos);
    EXPECT_EQ(Full.find("res_paths"), std::string::npos);
    // The searched piece starts at the header and runs on without a gap, so it pins the places of
    // the two added files: Copperhead before Logic, SiegeEditorExtras between Objects and Sound.
    EXPECT_NE(
        Full.find("[resources]\n{\n\tCopperhead - Retaliation.dsres;\n\tLogic.dsres;\n\tObjects.dsres;\n"
                  "\tSiegeEditorExtras.dsres;\n\tSound.dsres;\n"),
        std::string::npos);
    // With the last argument alone, position 18 is set and position 0 is not, which tells the two
    // apart.
    EXPECT_EQ(Lines(DefaultEntryText("", false, false, false, false, true)).front(),
              "flags = 000000000000000000100;");
}

// The text comes in on one line and is re-flowed. Only the depth inside the entry is indented:
// World.dsmap gets one tab for [maps], while the flags line, directly inside [Mine], gets none.
TEST_F(EntryText, WrapWorkedExampleAndEmptyText) {
    EXPECT_EQ(WrapEntryBlock("Mine", "flags = 1;[maps]{World.dsmap;}"),
              Joined({"[Mine]", "{", "flags = 1;", "[maps]", "{", "\tWorld.dsmap;", "}", "}"}));
    // An entry without text still needs its header and both braces, or its name would be lost.
    EXPECT_EQ(WrapEntryBlock("Mine", ""), "[Mine]\n{\n}\n");
}

// One row of the reader's table: the text to load and the state expected of the controls
// afterwards. Edits are named by pointers to members, so that a row can be written without a
// window, and those that a row leaves out must end up empty.
struct ReaderCase {
    // Goes into the trace of the loop, so that a failure names its row.
    const char* Why;
    std::string Text;
    std::string Flags;          // all 22 boxes afterwards
    std::string PackageMarks;   // Packages: Mods, Yesterhaven
    std::string ResourceMarks;  // Resources: Logic.dsres, Objects.dsres, logic.dsres
    std::string MapMarks;       // Maps: MpWorld.dsmap, World.dsmap
    std::vector<std::pair<vcl::TEdit * TForm1::*, std::string>> Texts;  // every other edit empty
};

// Loads each text over controls that were all set beforehand. Quotes go only where they are the
// first or the last character of the value: in map_paths = "C:\My Maps" ; the last character
// before the semicolon is a space, so the opening quote goes and the closing one stays together
// with that space.
TEST_F(EntryText, FullLoadReadsWhatTheFormatSays) {
    using T = TForm1;
    const std::string None(22, '0');
    // Each character of a flags value takes one position, blanks included: "0Y 1 y1" has a 1 at
    // positions 3 and 6, counted from 0, so those two boxes are checked and the other twenty are
    // not. Where a flags line is read, positions 18 to 20 follow it too; without one they keep
    // what they had, which is why the rows without one end in 1110.
    const std::vector<ReaderCase> Cases = {
        {"empty text: reset, positions 18 to 20 kept", "", "0000000000000000001110", "00", "000", "00", {}},
        {"a short flag value unchecks the rest",
         "flags = 1;",
         "1" + std::string(21, '0'),
         "00",
         "000",
         "00",
         {}},
        {"other characters than 1 uncheck",
         "flags = 0Y 1 y1;",
         "0001001" + std::string(15, '0'),
         "00",
         "000",
         "00",
         {}},
        {"21 flags leave the last unchecked",
         "flags = 1111"
         "0" +
             std::string(16, '1') + ";",
         "11110" + std::string(16, '1') + "0",
         "00",
         "000",
         "00",
         {}},
        {"keys and headers match exactly",
         "Flags = 1;[Resources]{Logic.dsres;}",
         "0000000000000000001110",
         "00",
         "000",
         "00",
         {}},
        {"names ignore case, the first equal item wins",
         "[resources]{logic.DSRES;}",
         "0000000000000000001110",
         "00",
         "100",
         "00",
         {}},
        {"comments",
         "[resources]\n{\nObjects.dsres; // core files\n// Logic.dsres;\n}",
         "0000000000000000001110",
         "00",
         "010",
         "00",
         {}},
        {"surrounding quotes go, a quote before a space stays",
         "res_paths = \"C:\\My Mods\";\nmap_paths = \"C:\\My Maps\" ;",
         "0000000000000000001110",
         "00",
         "000",
         "00",
         {{&T::ResPaths, "C:\\My Mods"}, {&T::MapPaths, "C:\\My Maps\" "}}},
        {"spaces go before the semicolon does",
         "save_path = D:\\Saves ;",
         "0000000000000000001110",
         "00",
         "000",
         "00",
         {{&T::SavePath, "D:\\Saves "}}},
        {"width kept as read",
         "resolution_width = 1024x;",
         "0000000000000000001110",
         "00",
         "000",
         "00",
         {{&T::ResWidth, "1024x"}}},
        {"an unknown block goes whole, nested blocks too",
         "[extra]{[resources]{Logic.dsres;}x = 1;}user_path = U;",
         "0000000000000000001110",
         "00",
         "000",
         "00",
         {{&T::UserPath, "U"}}},
        {"a brace without header is ignored",
         "{\nkey_path = K;\n}\nshots_path = S;",
         "0000000000000000001110",
         "00",
         "000",
         "00",
         {{&T::KeysPath, "K"}, {&T::ShotsPath, "S"}}},
        {"two folders both checked; unknown names change nothing",
         "selected_package = mods;selected_package = Yesterhaven;selected_package = None;"
         "[maps]{Nowhere.dsmap;World.dsmap;}",
         "0000000000000000001110",
         "11",
         "000",
         "01",
         {}},
        {"the last value wins",
         "mod_paths = A;mod_paths = B;dsdll_path = D;",
         "0000000000000000001110",
         "00",
         "000",
         "00",
         {{&T::ModPaths, "B"}, {&T::DsdllPath, "D"}}},
        {"blocks nested in a package block are dropped",
         "[maps]{[x]{World.dsmap;}MpWorld.dsmap;}",
         "0000000000000000001110",
         "00",
         "000",
         "10",
         {}},
    };
    // Serves both to fill the edits and to check them, so an edit added here is covered by every
    // row. ResDepth and ResComboBox are combo boxes, do not fit this type and are handled by name
    // below.
    vcl::TEdit* T::*const AllEdits[] = {&T::ResPaths, &T::MapPaths,  &T::ModPaths,   &T::DsdllPath,
                                        &T::UserPath, &T::KeysPath,  &T::SavePath,   &T::ShotsPath,
                                        &T::ResWidth, &T::ResHeight, &T::MaxFPSValue};
    for (const ReaderCase& C : Cases) {
        SCOPED_TRACE(C.Why);
        // Filled anew for each row, so that no row sees the marks of the one before it.
        SetItems(*F->Packages, {"Mods", "Yesterhaven"});
        // The first and last names differ in case only, which lets a row show that a match takes
        // the first and leaves the second alone.
        SetItems(*F->Resources, {"Logic.dsres", "Objects.dsres", "logic.dsres"});
        SetItems(*F->Maps, {"MpWorld.dsmap", "World.dsmap"});
        // Everything set beforehand, so that the reset shows.
        SetFlags(*F, "1111111111111111111111");
        // Three marks serve all three lists; in the lists of two items the third mark has no item
        // to fall on.
        for (vcl::TCheckListBox* L : {F->Packages, F->Resources, F->Maps}) SetMarks(*L, "111");
        // A value that no row expects: an edit that still shows "old" was missed by the reset.
        for (auto Edit : AllEdits) (F->*Edit)->SetText("old");
        F->ResDepth->SetText("32");
        F->ResComboBox->SetText("800x600 (4:3 - SVGA)");

        // The empty second argument asks for the full load with its reset; a block name there asks
        // for the merge instead.
        LoadEntryIntoForm(C.Text, "");

        EXPECT_EQ(Flags(*F), C.Flags);
        EXPECT_EQ(Marks(*F->Packages), C.PackageMarks);
        EXPECT_EQ(Marks(*F->Resources), C.ResourceMarks);
        EXPECT_EQ(Marks(*F->Maps), C.MapMarks);
        for (auto Edit : AllEdits) {
            // Stays empty unless the row names this edit, so the check covers untouched edits too.
            std::string Expected;
            for (const auto& [E, Text] : C.Texts)
                if (E == Edit) Expected = Text;
            EXPECT_EQ((F->*Edit)->Text(), Expected) << (F->*Edit)->Name;
        }
        // No row gives a depth, so the 32 from before has to be gone. The preset list must be
        // empty as well, even in the row that loads a width.
        EXPECT_EQ(F->ResDepth->Text(), "");
        EXPECT_EQ(F->ResComboBox->Text(), "");
    }
}

// With a block name the loader adds the marks of that one block and leaves every other control as
// it was.
TEST_F(EntryText, BlockMergeChecksOneListOnly) {
    SetItems(*F->Resources, {"Logic.dsres", "Objects.dsres"});
    SetItems(*F->Maps, {"MpWorld.dsmap", "World.dsmap"});
    // MpWorld is checked beforehand and is not in the text. That it stays checked while World
    // joins it shows that a merge adds marks and clears none.
    SetMarks(*F->Maps, "10");
    F->ModPaths->SetText("kept");
    // NoSound is position 5. It stays the only checked box although the text has 22 ones, so the
    // flags line was not read.
    F->NoSound->SetChecked(true);
    const std::string Text =
        "flags = 1111111111111111111111;mod_paths = x;[resources]{Logic.dsres;}[maps]{World.dsmap;}";
    LoadEntryIntoForm(Text, "maps");
    EXPECT_EQ(Marks(*F->Maps), "11");
    EXPECT_EQ(Marks(*F->Resources), "00");
    EXPECT_EQ(F->ModPaths->Text(), "kept");
    EXPECT_EQ(Flags(*F), "000001" + std::string(16, '0'));

    // The text has no such block, so a merge of it changes nothing, not even by falling back to a
    // full load.
    LoadEntryIntoForm(Text, "dsloa");
    EXPECT_EQ(Marks(*F->Maps), "11");
    EXPECT_EQ(Marks(*F->Resources), "00");
}

// BlockValue makes a value fit between the equals sign and the semicolon. Double quotes, tabs and
// line breaks are taken out and a run of slashes becomes one, since two would start a comment. The
// tab has to go before the slashes are counted: in "/\t/" the two meet only then, and one is left.
TEST_F(EntryText, BlockValueQuotesOnlyWhatWouldEndTheLineOrLoseItsLead) {
    struct Case {
        // Value is the raw text and Written is what BlockValue must return for it, with added
        // quotes where needed.
        std::string Value, Written;
    };
    for (const Case& C : std::vector<Case>{
             {"C:\\Program Files\\Dungeon Siege\\", "C:\\Program Files\\Dungeon Siege\\"},
             {"Dungeon Siege - ", "Dungeon Siege - "},
             {"D:\\Saves ", "D:\\Saves "},
             {" lead", "\" lead\""},
             {"a;b", "\"a;b\""},
             {"end;", "\"end;\""},
             {"x]{y}", "\"x]{y}\""},
             {"[a", "[a"},
             {"say \"hi\"", "say hi"},
             {"a//b///c", "a/b/c"},
             {"/\t/", "/"},
             {"tab\there\r\n", "tabhere"},
             {"\"", ""},
             {"   ", "\"   \""},
             {"\xB7\xE9\x80", "\xB7\xE9\x80"},
         }) {
        // The raw value is printed on failure, as the rows have no names of their own.
        EXPECT_EQ(BlockValue(C.Value), C.Written) << C.Value;
    }
}

// The reader takes the spaces off before the semicolon, so a value that only ends with a space
// reads back whole as it is; only what would break the line or lose its lead is quoted.
TEST_F(EntryText, AValueThatOnlyEndsWithASpaceIsWrittenAsItIs) {
    F->SavePath->SetText("D:\\Saves ");
    F->ShotsPath->SetText("two  ");
    // This one needs quotes for its semicolon, and its last space then stands inside them.
    F->ModPaths->SetText("a;b ");
    F->UserPath->SetText(" lead");
    // Without an indent each key starts its line, which the search below relies on.
    const std::string Text = EntryTextFromForm("\n", "");
    // Each searched piece begins with the break of the line before it, so it matches whole lines
    // only. That works for these four because the flags line comes first.
    for (const char* Line : {"\nsave_path = D:\\Saves ;\n", "\nshots_path = two  ;\n",
                             "\nmod_paths = \"a;b \";\n", "\nuser_path = \" lead\";\n"})
        EXPECT_NE(Text.find(Line), std::string::npos) << Line << "in\n" << Text;
    // Cleared first, so that what the edits show afterwards can only have come from the text.
    ResetEntryControls();
    LoadEntryIntoForm(Text, "");
    EXPECT_EQ(F->SavePath->Text(), "D:\\Saves ");
    EXPECT_EQ(F->ShotsPath->Text(), "two  ");
    EXPECT_EQ(F->ModPaths->Text(), "a;b ");
    EXPECT_EQ(F->UserPath->Text(), " lead");
}

TEST_F(EntryText, AwkwardValuesReadBackWhole) {
    // A leading space, a semicolon and braces in one name: the selected_package value has to be
    // quoted as a whole to come back.
    SetItems(*F->Packages, {" Lead;{x}"});
    SetMarks(*F->Packages, "1");
    // Each name holds something that means structure in block text: a semicolon, brackets with
    // braces, a leading space, a lone closing bracket. If one were cut short, it would match no
    // list item and its mark would stay off.
    SetItems(*F->Resources, {"Mod;1.dsres", "[x]{y}.dsres", " lead.dsres", "a]b.dsres"});
    SetMarks(*F->Resources, "1111");
    F->ModPaths->SetText(" a;b ");
    F->UserPath->SetText("x]{y};");
    F->SavePath->SetText("semi;;");
    // This value cannot come back as typed: the quotes and the tab go and the two slashes become
    // one, which leaves c:\q/share.
    F->ShotsPath->SetText("c:\\\"q\"//share\t");
    const std::string Text = EntryTextFromForm("\n", "");
    // The items stay in the lists and only the marks go, so the load below has names to match.
    ResetEntryControls();
    LoadEntryIntoForm(Text, "");
    EXPECT_EQ(Marks(*F->Packages), "1");
    EXPECT_EQ(Marks(*F->Resources), "1111");
    EXPECT_EQ(F->ModPaths->Text(), " a;b ");
    EXPECT_EQ(F->UserPath->Text(), "x]{y};");
    EXPECT_EQ(F->SavePath->Text(), "semi;;");
    EXPECT_EQ(F->ShotsPath->Text(), "c:\\q/share");
}

// A stored text stands in the file as it is, only re-flowed, where it reads back from there line for
// line; otherwise only what would break the file or read back as something else is written again.
TEST_F(EntryText, FileTextKeepsTheStoredTextWhereItStandsInAFile) {
    // The writers' own texts come back unchanged (the default one in normal form).
    SetFlags(*F, "0101000000000000001000");
    SetItems(*F->Resources, {"Logic.dsres"});
    SetMarks(*F->Resources, "1");
    // The leading space makes the writer quote this value, so the stored text under test contains
    // a quoted line.
    F->ModPaths->SetText(" spaced ");
    // No indent, because that is the form in which EntryTextForFile hands texts back; with tabs
    // the comparison below would fail.
    const std::string Own = EntryTextFromForm("\n", "");
    EXPECT_EQ(EntryTextForFile(Own), Own);
    const std::string Default = DefaultEntryText("Yesterhaven", true, true, true, true, true);
    // The default writer indents its blocks with tabs, so its text can only be compared after a
    // re-flow without indent.
    EXPECT_EQ(EntryTextForFile(Default), FormatBlockText(Default, "\n", ""));

    // Stored is the text as the store holds it, Written the text that may go into a file.
    struct Case {
        std::string Stored, Written;
    };
    // An open double quote hides semicolons and swallows line breaks until the next quote. In
    // mod_paths = a"b;c; followed by user_path = u; no second quote comes, so both lines are one
    // value, b;c;user_path = u included. Written again it gets a closing quote before its last
    // semicolon, so that it ends inside its own block and cannot run on into the next entry.
    for (const Case& C : std::vector<Case>{
             // Hand-edited, but every line stands: kept, re-flowed.
             {"// note\nflags=1Y;\nwho = me; // me\n[extra]{a;}\n[maps]\n{\nWorld.dsmap;\n}",
              "// note\nflags=1Y;\nwho = me;\n// me\n[extra]\n{\na;\n}\n[maps]\n{\nWorld.dsmap;\n}\n"},
             {"\tsave_path = \"C:\\My Saves\" ;\n  \"Odd\"\"Name.dsres\";",
              "save_path = \"C:\\My Saves\" ;\n\"Odd\"\"Name.dsres\";\n"},
             {"flags = 1;\n// the end", "flags = 1;\n// the end"},
             // A stray quote ran the rest into one value: that value is kept whole, quoted.
             {"mod_paths = a\"b;c;\nuser_path = u;", "mod_paths = a\"b;c;user_path = u\";\n"},
             // A comment's quote: the comment keeps its words, the statement after it its value.
             {"// it's \"odd\nflags = 1;[maps]{World.dsmap;",
              "// it's odd\nflags = \"1;[maps]{World.dsmap\";\n"},
             // Braces: those that pair with nothing go, a block gets the closing one it lacks.
             {"flags = 1;\n}\n{\nmod_paths = m;\n", "flags = 1;\n{\nmod_paths = m;\n}\n"},
             {"[maps]\n{\nWorld.dsmap;\n// open", "[maps]\n{\nWorld.dsmap;\n// open\n}\n"},
             {"[maps]\n}\n{\nWorld.dsmap;\n}\n", "[maps]\n{\n}\nWorld.dsmap;\n"},
             {"[extra]\nnote;\nmore;", "[extra]\nnote;\nmore;"},
             {"[extra]\n}\nnote\nmore;", "[extra]\nnotemore;\n{\n}\n"},
             // The last statement lacks its semicolon.
             {"who = me;\nmod_paths = m", "who = me;\nmod_paths = m;\n"},
             // A first line that a file would take its spaces from and make a header of.
             {"  [maps]\n{\nWorld.dsmap;\n}\n", "{\nWorld.dsmap;\n}\n"},
             // A header that cannot stand alone is none the reader knows: it goes with the lines
             // its block took, here all the rest, which its double quote ran into one.
             {"[a\"b]//x\n{\nc;\n}\nflags = 1;", ""},
             // A value whose line the quotes ran on: kept, with quotes that hold its lead.
             {"/[extra]\"//\nuser_path = \" lead\";mod_paths = x;",
              "/[extra]\n//\nuser_path = \"\" lead\";mod_paths = x\";\n"},
         }) {
        EXPECT_EQ(EntryTextForFile(C.Stored), C.Written) << C.Stored;
    }
}

// What a rewritten text means, and that it stays within its block in a file: its lines come back
// from a file as they are, before the text after it.
TEST_F(EntryText, FileTextReadsTheSameAsTheOriginal) {
    // Lists with ordinary and awkward names, so that the state read back depends on marks as well
    // as on edits. Names that differ from the texts in case still match.
    SetItems(*F->Packages, {"Mods", "Yesterhaven"});
    SetItems(*F->Resources, {"Logic.dsres", "Objects.dsres", "{x}.dsres"});
    SetItems(*F->Maps, {"World.dsmap", "[m].dsmap", "MpWorld.dsmap"});
    SetItems(*F->DSLOA, {"Expansion.dsmap"});
    // Chosen texts come first: stray quotes, unpaired braces, comments without an end, values
    // given twice and statements without a semicolon. The random ones are added behind them.
    std::vector<std::string> Texts = {
        "flags = 1;selected_package = yesterhaven ;[resources]{logic.dsres;\"{x}.dsres\";}",
        "// it's \"odd\nflags = 1111;mod_paths = x;",
        "{\nkey_path = K;\n}\n}}[maps]{\"[m].dsmap\";[n]{World.dsmap;}}shots_path = S",
        "[DSLOA]{Expansion.dsmap; // end",
        "res_paths = \"a\";map_paths=b;flags=01;res_paths=;[maps]{{World.dsmap;}}",
        "resolution_width = 12;resolution_depth = 16;maxfps = \"60\";flags = 0001;",
        "flags = 1;\n}\nmod_paths = m;\n",
        "  [maps]\n{\nmod_paths = m;\n}\n",
        "[maps]\n{\nWorld.dsmap;\n",
        "mod_paths = a;b;\n",
        "mod_paths = m;",
        "[maps]{MpWorld.ds\"\"\"\"map;World.dsmap;}",
        "[maps]{MpWorld.ds\"map; // \"\nWorld.dsmap;}",
        "mod_paths = \"a // b\nc;d = 1;\"e;",
    };
    // Whole statements stand next to single characters, so that joined pieces open quotes,
    // comments and blocks at places where no writer would.
    static const std::vector<std::string> Pieces = {"flags = 1;",
                                                    "flags=01;",
                                                    "mod_paths = x;",
                                                    "save_path = D:\\Saves ;",
                                                    "user_path = \" lead\";",
                                                    "res_paths = \"a;b\";",
                                                    "key_path = k",
                                                    "selected_package = Yesterhaven;",
                                                    "[resources]",
                                                    "[maps]",
                                                    "[DSLOA]",
                                                    "[extra]",
                                                    "{",
                                                    "}",
                                                    "World.dsmap;",
                                                    "MpWorld.ds\"\"map;",
                                                    "MpWorld.ds\"map;",
                                                    "\"Logic.dsres\";",
                                                    " Logic.dsres ;",
                                                    "{x}.dsres;",
                                                    "\"{x}.dsres\";",
                                                    "\"",
                                                    "//",
                                                    "// note ",
                                                    "/",
                                                    ";",
                                                    " ",
                                                    "\t",
                                                    "\r\n",
                                                    "\n",
                                                    "=",
                                                    "x"};
    // The sequence of mt19937 for a given seed is laid down by the C++ standard, so each run
    // builds the same texts and a failure can be repeated.
    std::mt19937 Rng(7);
    for (int I = 0; I < 3000; ++I) {
        std::string Text;
        // Takes 0 to 13 pieces, so empty texts occur too.
        for (std::size_t P = Rng() % 14; P > 0; --P) Text += Pieces[Rng() % Pieces.size()];
        Texts.push_back(Text);
    }
    for (const std::string& Text : Texts) {
        SCOPED_TRACE(Text);
        // What a text means is the state of the window after a full load of it.
        const auto Meaning = [this](const std::string& T) {
            // The reset of a full load leaves three boxes alone when the text has no flags line.
            // Without this step they would carry over from the text before and the two states
            // could differ for no reason in the texts.
            for (vcl::TCheckBox* Box : {F->LaunchLOA, F->UseToolkit, F->DefaultFilesWarning})
                Box->SetChecked(false);
            LoadEntryIntoForm(T, "");
            return EntryState(*F);
        };
        const std::string Written = EntryTextForFile(Text);
        // Both calls use the same window, but each begins from the same state, so it does not
        // matter which one runs first.
        ASSERT_EQ(Meaning(Written), Meaning(Text)) << Written;
        // The written text without indent, as it must come back from a file.
        const std::string Normal = FormatBlockText(Written, "\n", "");
        // Puts the text where a file has it, inside a block with a statement behind it, indents it
        // as a file is and flattens it again as a reader would. For "a;\n" this gives [x], {, a;,
        // } and after; on five lines.
        std::string InFile =
            FormatBlockText(FormatBlockText(WrapEntryBlock("x", Written) + "after;\n", "\n", "\t"), "\n", "");
        std::string Header;
        // Takes the header line off the front of InFile, so that the block's opening brace comes
        // first for ExtractBlock.
        ASSERT_TRUE(SplitFirst(InFile, "\n", Header));
        // ExtractBlock also removes what it returns from InFile. A text may end without a break,
        // for instance in a comment; in the file it has one, since the closing brace needs a line
        // of its own.
        EXPECT_EQ(ExtractBlock(InFile, "\n"),
                  Normal.empty() || Normal.back() == '\n' ? Normal : Normal + "\n");
        // If a brace or a quote of the entry had leaked out, the statement after the block would
        // be gone, changed or joined by leftovers.
        EXPECT_EQ(InFile, "after;\n");
        // Written once more, it stays as it is.
        EXPECT_EQ(EntryTextForFile(Normal), Normal);
        // The checks above do not end the test, so without this one fault could fail for thousands
        // of texts.
        if (HasFailure()) break;
    }
}

// The file writer lays a stored text that goes into the file as it is out line by line; whatever
// the text and wherever it stands, that gives the bytes that wrapping it and re-flowing the whole
// file give.
TEST_F(EntryText, AnEntryBlockGoesIntoTheFileAsReflowingTheWholeFilePutsIt) {
    // Fragments as in the test before, with a comment piece that also holds an open quote.
    static const std::vector<std::string> Pieces = {"flags = 1;",
                                                    "mod_paths = x;",
                                                    "save_path = D:\\Saves ;",
                                                    "user_path = \" lead\";",
                                                    "res_paths = \"a;b\";",
                                                    "key_path = k",
                                                    "[resources]",
                                                    "[maps]",
                                                    "[extra]",
                                                    "{",
                                                    "}",
                                                    "World.dsmap;",
                                                    "MpWorld.ds\"map;",
                                                    "\"{x}.dsres\";",
                                                    " Logic.dsres ;",
                                                    "\"",
                                                    "//",
                                                    "// note \"q",
                                                    "/",
                                                    ";",
                                                    " ",
                                                    "\t",
                                                    "\r\n",
                                                    "\n",
                                                    "x"};
    std::vector<std::string> Texts = {"",     "flags = 1;", "}\n[maps]\n{\nx;\n",
                                      "// c", "a;\n// c",   "{\n}\n}\n"};
    // What past fuzz findings held, whole and block by block.
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(QUORVEL_FUZZ_FINDINGS)) {
        // The iterator hands out directories as well, and those have no text to read. The
        // directory given by the build has to exist, as the iterator throws otherwise.
        if (!Entry.is_regular_file()) continue;
        // Read in binary, so that line ends and odd bytes reach the formatter as they were found.
        std::ifstream In(Entry.path(), std::ios::binary);
        std::ostringstream Text;
        Text << In.rdbuf();
        Texts.push_back(Text.str());
        const std::string Normal = FormatBlockText(Text.str(), "\n", "");
        // A view into Normal that ExtractBlock moves forward. Normal must stay unchanged while the
        // loop runs, and the loop ends at the first block that comes back empty.
        std::string_view Rest = Normal;
        for (std::string Block; !(Block = ExtractBlock(Rest, "\n")).empty();) Texts.push_back(Block);
    }
    // A fixed seed again; the same generator later picks the names, so changing the texts changes
    // the names too.
    std::mt19937 Rng(11);
    for (int I = 0; I < 3000; ++I) {
        std::string Text;
        for (std::size_t P = Rng() % 14; P > 0; --P) Text += Pieces[Rng() % Pieces.size()];
        Texts.push_back(Text);
    }
    // As a store holds them: the readers and writers leave them in normal form.
    for (std::size_t I = 0, N = Texts.size(); I < N; ++I)
        Texts.push_back(FormatBlockText(Texts[I], "\n", ""));
    // An ordinary name, a leading space, a slash, a byte above 127, the empty name and a space in
    // the middle.
    static const std::vector<std::string> Names = {"Alpha",
                                                   " x",
                                                   "a/b",
                                                   "\xB7"
                                                   "Custom",
                                                   "",
                                                   "Same name"};
    // What the formatter has read before the entry: an open list of entries, a finished block in
    // it, a comment with a quote in it, and a lone slash that a second one would turn into a
    // comment. Each leaves the formatter in another state for the entry to start from.
    static const std::vector<std::string> Before = {
        "[config]\n{\nselected = a;\n[shortcuts]\n{\nflags = 1;\n}\n}\n[entries]\n{\n",
        "[entries]\n{\n[x]\n{\n}\n", "[entries]\n{\n// open \"quote\n", "a/"};
    // Counts texts, not pairs of text and start, that EntryTextForFile returns unchanged.
    int AsItIs = 0;
    for (const std::string& Text : Texts) {
        if (EntryTextForFile(Text) == Text) ++AsItIs;
        for (std::size_t K = 0; K < Before.size(); ++K) {
            SCOPED_TRACE("text: " + Text + "\nbefore: " + Before[K]);
            // The name is cleaned before either way gets it, so both write the same header.
            const std::string Name = BarBlockText(RemoveSyntaxChars(Names[Rng() % Names.size()]));
            // Two formatters with the same settings get the same text up to the entry. Then Fast
            // takes the entry through AppendEntryBlock and Plain takes it as one wrapped text, so
            // any difference comes from that step.
            BlockTextFormatter Fast("\n", "\t"), Plain("\n", "\t");
            Fast.Append(Before[K]);
            Plain.Append(Before[K]);
            AppendEntryBlock(Fast, Name, Text);
            Plain.Append(WrapEntryBlock(Name, EntryTextForFile(Text)));
            // More text and a closing brace follow, because a wrong depth or a quote left open
            // inside the formatter would show only in what comes after the entry.
            Fast.Append("after;}\n");
            Plain.Append("after;}\n");
            ASSERT_EQ(Fast.Result(), Plain.Result());
        }
    }
    // Guards the test itself: if few texts stood as they are, the comparison could pass while the
    // line-by-line way was hardly used.
    EXPECT_GT(AsItIs, 1000);
}

}  // namespace
