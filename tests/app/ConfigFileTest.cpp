// The configuration file: its layout as written, its reader with the diagnostic trace, and files
// that cannot be read or written.
#include "StoreFixture.h"

#include <map>
#include <random>

#include "app/ConfigFile.h"
#include "app/ConfigStore.h"
#include "app/EntryText.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"

namespace {

// Fixture for tests that work on the store, the form and the file directly. A typical test fills
// the store, saves, empties the store and loads, so that what it then finds can only have come
// from the file.
class ConfigFile : public StoreFixture {
protected:
    // The base set-up runs first, since the form is started on what it prepares. The game home is
    // valid from here on, which loading needs in order to add configurations.
    void SetUp() override {
        StoreFixture::SetUp();
        F = &StartWithGameHome();
    }

    // One configuration "·Custom" with Logic.dsres and "Skip intro", as the layout's example.
    void MakeExampleState() {
        SetItems(*F->Resources, {"Logic.dsres", "Objects.dsres"});
        // One digit for each list item in order: 1 marks Logic.dsres, 0 leaves Objects.dsres
        // unmarked, so the second does not appear in the written block.
        SetMarks(*F->Resources, "10");
        F->NoIntro->SetChecked(true);
        // The entry text is taken from the form, so the marks and the check box must be set before
        // this call. The list is then refreshed from the store, and only after that is there an
        // item 0 to select.
        AddConfigRow(
            "\xB7"
            "Custom",
            EntryTextFromForm("\n", ""));
        RefreshConfigList();
        SelectConfiguration(0, false);
    }

    // Puts the text in the configuration file and reads it through the real reader. The result is
    // the diagnostic trace; what was read is found on the form and in the store.
    std::string LoadText(const std::string& Text) {
        WriteConfigFile(Text);
        return LoadConfigFile();
    }

    // Points to the form that SetUp starts; the fixture does not delete it.
    TForm1* F = nullptr;
};

// The expected file, one string for each line, with tabs for the nesting. The key lococation_here
// belongs to the format in exactly this spelling. An empty value still gets its statement, and the
// 13 characters of the shortcut flags stand for its radio buttons and check boxes in a fixed
// order.
const std::vector<std::string> ExampleLines = {
    "[config]",
    "{",
    "\tselected = \xB7"
    "Custom;",
    "\tdungeon_siege_path = C:\\Program Files\\Dungeon Siege\\;",
    "\tdungeon_siege_exe = DungeonSiege.exe;",
    "\tlegends_of_aranna_exe = DSLOA.exe;",
    "\ttool_kit_path = C:\\Program Files\\Dungeon Siege Tool Kit\\;",
    "\ttool_kit_ds_exe = DSMod.exe;",
    "\ttool_kit_loa_exe = DSLOAMod.exe;",
    "\tflags = 1;",
    "\t[shortcuts]",
    "\t{",
    "\t\tflags = 1001100011000;",
    "\t\tlococation_here = ;",
    "\t\tinto_folders = Games\\Dungeon Siege;",
    "\t\tname_prefix = Dungeon Siege - ;",
    "\t}",
    "}",
    "[entries]",
    "{",
    "\t[\xB7"
    "Custom]",
    "\t{",
    "\t\tflags = 0001000000000000000000;",
    "\t\t[resources]",
    "\t\t{",
    "\t\t\tLogic.dsres;",
    "\t\t}",
    "\t}",
    "}",
};

// Ends each line with "\n", the last one too, so the comparison also covers the line end at the
// close of the file.
std::string Joined(const std::vector<std::string>& Lines) {
    std::string T;
    for (const std::string& L : Lines) T += L + "\n";
    return T;
}

TEST_F(ConfigFile, WritesTheLayoutsExampleByteForByte) {
    // The example has an empty lococation_here, so a start value in this field would make the
    // comparison fail for a reason that has nothing to do with the writer.
    ASSERT_EQ(F->LnkLocPath->Text(), "");
    MakeExampleState();
    SaveConfigFile();
    EXPECT_EQ(ReadConfigFile(), Joined(ExampleLines));
}

// Eight lines because the trace names the eight statements that stand directly in [config]. The
// known keys of [shortcuts] and the configurations are read without a trace.
TEST_F(ConfigFile, AFileOfTheToolReadsBackWithEightTraceLines) {
    MakeExampleState();
    SaveConfigFile();
    // Emptying the store and refreshing the list makes sure that the row, the name and the
    // selection checked below come from the file.
    ClearConfigStore();
    RefreshConfigList();
    EXPECT_EQ(LoadConfigFile(),
              "config\tselected\t\xB7"
              "Custom\r\n"
              "config\tdungeon_siege_path\tC:\\Program Files\\Dungeon Siege\\\r\n"
              "config\tdungeon_siege_exe\tDungeonSiege.exe\r\n"
              "config\tlegends_of_aranna_exe\tDSLOA.exe\r\n"
              "config\ttool_kit_path\tC:\\Program Files\\Dungeon Siege Tool Kit\\\r\n"
              "config\ttool_kit_ds_exe\tDSMod.exe\r\n"
              "config\ttool_kit_loa_exe\tDSLOAMod.exe\r\n"
              "config\tflags\t1\r\n");
    EXPECT_EQ(CurrentConfigName,
              "\xB7"
              "Custom");
    EXPECT_EQ(ConfigCount, 1u);
    // The tabs that indent the file are not part of the stored text: the reader keeps the normal
    // form, with one statement or brace to a line.
    EXPECT_EQ(F->CfgStringGrid->Cell(1, 0),
              "flags = 0001000000000000000000;\n[resources]\n{\nLogic.dsres;\n}\n");
    EXPECT_EQ(F->CfgListBox->ItemIndex(), 0);
}

// Three layouts of the same content must give the same trace and the same state: the tool's own,
// one with CRLF line ends, and one with no line ends or tabs at all.
TEST_F(ConfigFile, LineEndsAndLayoutOfTheFileCarryNoMeaning) {
    MakeExampleState();
    SaveConfigFile();
    const std::string Own = ReadConfigFile();
    std::string Crlf, OneLine;
    for (char C : Own) {
        Crlf += C == '\n' ? std::string("\r\n") : std::string(1, C);
        // Spaces stay in the one-line text, because they are part of values such as "Dungeon Siege
        // - ".
        if (C != '\n' && C != '\t') OneLine += C;
    }
    ClearConfigStore();
    const std::string OwnTrace = LoadText(Own);
    for (const std::string& Text : {Crlf, OneLine}) {
        ClearConfigStore();
        // Both fields are set to something the file does not hold, so the expected values can only
        // appear if this reading applied them.
        F->LnkNamePrefix->SetText("x");
        F->AskAreYouSure->SetChecked(false);
        EXPECT_EQ(LoadText(Text), OwnTrace);
        EXPECT_EQ(F->LnkNamePrefix->Text(), "Dungeon Siege - ");
        EXPECT_TRUE(F->AskAreYouSure->Checked());
        EXPECT_EQ(CurrentConfigName,
                  "\xB7"
                  "Custom");
        ASSERT_EQ(ConfigCount, 1u);
        EXPECT_EQ(F->CfgStringGrid->Cell(1, 0),
                  "flags = 0001000000000000000000;\n[resources]\n{\nLogic.dsres;\n}\n");
    }
}

// Why labels the case in a failure message; the two other fields are the file's text and the trace
// expected from it.
struct TraceCase {
    const char* Why;
    std::string File;
    std::string Trace;
};

// A trace line is the block's name, a tab, and then either key, tab and value or, for a line that
// is no statement, the line as it is. At the top level the block name is empty, so the line starts
// with the tab. A line end inside a statement counts for nothing: "selected = A\nflags = 0;" is
// one statement with the value "Aflags = 0".
TEST_F(ConfigFile, ReaderTracesWhatItMeets) {
    const std::vector<TraceCase> Cases = {
        {"empty file", "", ""},
        {"a statement without its semicolon runs on", "[config]{selected = A\nflags = 0;}",
         "config\tselected\tAflags = 0\r\n"},
        {"quotes go", "[config]{selected = \"Yesterhaven\";}", "config\tselected\tYesterhaven\r\n"},
        {"a comment goes to a line of its own", "[config]{flags = 1; // note\n}",
         "config\tflags\t1\r\nconfig\t\r\n"},
        {"keys keep their letter case", "[config]{Selected = X;}", "config\tSelected\tX\r\n"},
        {"only four keys of [shortcuts] go untraced",
         "[config]{[shortcuts]{flags = 1;other = v ;[x]\nstray;}}",
         "config\\shortcuts\tother\tv \r\nconfig\\shortcuts\t[x]\r\nconfig\\shortcuts\tstray;\r\n"},
        {"an unknown block in [config] is read as [config] lines",
         "[config]{[Shortcuts]{flags = 0100;into_folders = Q;}}",
         "config\t[Shortcuts]\r\nconfig\t{\r\nconfig\tflags\t0100\r\nconfig\tinto_folders\tQ\r\nconfig\t}"
         "\r\n"},
        {"the top level knows two blocks", "junk;[other]{a;}",
         "\tjunk;\r\n\t[other]\r\n\t{\r\n\ta;\r\n\t}\r\n"},
        {"lines of [entries] that are no header", "[entries]{stray;[A]{}}", "entries\tstray;\r\n"},
    };
    for (const TraceCase& C : Cases) {
        SCOPED_TRACE(C.Why);
        // Cases change the name, the check box and the folder text, so these are set again for
        // each one. The trace alone is compared here; what the reader does with such lines is the
        // subject of the next test.
        ClearConfigStore();
        CurrentConfigName = "before";
        F->AskAreYouSure->SetChecked(true);
        F->LnkIntoFolders->SetText("Games\\Dungeon Siege");
        EXPECT_EQ(LoadText(C.File), C.Trace);
    }
}

// The loads build on each other: nothing is reset in between, so a value that a file does not
// mention is expected to stay as the load before it left it.
TEST_F(ConfigFile, ReaderAppliesWhatItRecognises) {
    // The refresh at the end empties the name of an empty store.
    AddConfigRow("any", "");
    // A statement that ran on sets the name, not the flag.
    LoadText("[config]{selected = A\nflags = 0;}");
    EXPECT_EQ(CurrentConfigName, "Aflags = 0");
    EXPECT_TRUE(F->AskAreYouSure->Checked());

    CurrentConfigName = "kept";
    LoadText("[config]{Selected = X;}");
    // Keys are matched with their letter case, so Selected is traced but leaves the name alone.
    EXPECT_EQ(CurrentConfigName, "kept");

    // "[Shortcuts]" is no block of [config]: its flags are the [config] flags.
    LoadText("[config]{[Shortcuts]{flags = 0100;into_folders = Q;}}");
    // The first character decides about the question box. Of "0100" that is 0, so the box loses
    // its check, while into_folders is no key of [config] and changes nothing.
    EXPECT_FALSE(F->AskAreYouSure->Checked());
    EXPECT_EQ(F->LnkIntoFolders->Text(), "Games\\Dungeon Siege");
    LoadText("[config]{flags = 1x;}");
    // What follows the first character does not matter, so "1x" checks the box; an empty value, in
    // the next load, unchecks it.
    EXPECT_TRUE(F->AskAreYouSure->Checked());
    LoadText("[config]{flags = ;}");
    EXPECT_FALSE(F->AskAreYouSure->Checked());

    // The last "1" of each radio group wins; check boxes take their own character.
    LoadText("[config]{[shortcuts]{flags = 0100001011010;}}");
    // From 0100001011010 the 1 in seventh place is gone, because a later 1 of the same radio group
    // took the choice over. The 1s in places 2, 9, 10 and 12 remain.
    EXPECT_EQ(ShortcutFlags(*F), "0100000011010");
    // Ten flags, as the built-in text has them: the three missing positions are unchecked.
    LoadText("[config]{[shortcuts]{flags = 1001100011;}}");
    EXPECT_EQ(ShortcutFlags(*F), "1001100011000");

    // Spaces after the equals sign are dropped, those before the semicolon are kept. A value that
    // has to begin with a space therefore needs double quotes, as lococation_here shows.
    LoadText("[config]{[shortcuts]{name_prefix =   Dungeon Siege - ;lococation_here = \" C:\\x\";}}");
    EXPECT_EQ(F->LnkNamePrefix->Text(), "Dungeon Siege - ");
    EXPECT_EQ(F->LnkLocPath->Text(), " C:\\x");
}

// The flag protects the fields, not the trace: six lines are still reported, yet the form keeps
// its paths and program names, and the valid game home stays valid.
TEST_F(ConfigFile, TheSetupValuesAreKeptWhileKeepSetupPathsIsSet) {
    KeepSetupPaths = true;
    const std::string Trace = LoadText(
        "[config]{dungeon_siege_path = D:\\x\\;dungeon_siege_exe = a;legends_of_aranna_exe = b;"
        "tool_kit_path = c;tool_kit_ds_exe = d;tool_kit_loa_exe = e;}");
    EXPECT_EQ(Lines(Trace).size(), 6u);
    EXPECT_EQ(F->DSPath->Text(), DefaultGameHome);
    EXPECT_EQ(F->DSExe->Text(), "DungeonSiege.exe");
    EXPECT_EQ(F->ToolkitDSLOAExe->Text(), "DSLOAMod.exe");
    EXPECT_TRUE(GameHomeValid);

    KeepSetupPaths = false;
    // With the flag off, the same keys reach the form.
    LoadText("[config]{dungeon_siege_exe = a;tool_kit_loa_exe = e;}");
    EXPECT_EQ(F->DSExe->Text(), "a");
    EXPECT_EQ(F->ToolkitDSLOAExe->Text(), "e");
}

// [config] is read before [entries], so the home given in the file already decides whether the
// configurations of that file are added. Without a valid home they are passed over.
TEST_F(ConfigFile, TheHomesReadDecideWhetherItsConfigurationsAreAdded) {
    LoadText("[config]{dungeon_siege_path = C:\\Nowhere\\;}[entries]{[A]{flags = 1;}}");
    EXPECT_FALSE(GameHomeValid);
    EXPECT_EQ(ConfigCount, 0u);
    // Consumed without a trace.
    EXPECT_EQ(LoadText("[entries]{[B]{flags = 1;}}"), "");
    EXPECT_EQ(ConfigCount, 0u);

    // With a valid home all four blocks are added in file order. Equal names make separate rows,
    // an empty name is accepted, and angle brackets in a name survive reading. The one trace line
    // is that of the path.
    const std::string Trace = LoadText("[config]{dungeon_siege_path = " + DefaultGameHome +
                                       ";}[entries]{[A]{flags = 1;}[A]{flags = 0;}[a<b>]{}[]{}}");
    EXPECT_TRUE(GameHomeValid);
    EXPECT_EQ(Lines(Trace).size(), 1u);
    ASSERT_EQ(ConfigCount, 4u);
    EXPECT_EQ(Rows(*F)[0], (std::pair<std::string, std::string>{"A", "flags = 1;\n"}));
    EXPECT_EQ(Rows(*F)[1], (std::pair<std::string, std::string>{"A", "flags = 0;\n"}));
    EXPECT_EQ(Rows(*F)[2].first, "a<b>");
    EXPECT_EQ(Rows(*F)[3].first, "");
}

TEST_F(ConfigFile, AFileWithoutConfigStillAddsItsEntries) {
    const std::string Prefix = F->LnkNamePrefix->Text();
    CurrentConfigName = "x";
    LoadText("[entries]{[Only]{mod_paths = m;}}");
    EXPECT_EQ(ConfigCount, 1u);
    // The file says nothing about the selected name, so it stays even though it matches no
    // configuration. An empty store would have cleared it.
    EXPECT_EQ(CurrentConfigName, "x");
    EXPECT_EQ(F->LnkNamePrefix->Text(), Prefix);

    // An empty file changes nothing and leaves the list refreshed.
    F->CfgListBox->Items().Add("leftover");
    // The list now holds items that the store no longer has. Loading nothing must still bring the
    // two into step, hence the count of 0.
    ClearConfigStore();
    EXPECT_EQ(LoadText(""), "");
    EXPECT_EQ(ConfigCount, 0u);
    EXPECT_EQ(F->CfgListBox->Items().Count(), 0);
}

// Characters that mean something to the format do not survive in a name: angle brackets, tabs and
// double quotes are dropped, and of two slashes, which would start a comment, one is left. A value
// loses its braces, tabs and semicolons likewise, so "Games\\{DS}\t;" becomes "Games\\DS".
TEST_F(ConfigFile, NamesAndShortcutTextsAsTheFileCarriesThem) {
    AddConfigRow("a<b>", "");
    AddConfigRow("Ta\tb", "");
    AddConfigRow("say \"hi\"", "");
    AddConfigRow("http://x", "");
    RefreshConfigList();
    F->LnkNamePrefix->SetText("Dungeon Siege - ");
    F->LnkIntoFolders->SetText("Games\\{DS}\t;");
    // The current name is written even when no configuration has it.
    CurrentConfigName = "not in the list";
    SaveConfigFile();
    const std::string File = ReadConfigFile();
    for (const char* Line :
         {"\tselected = not in the list;", "\t\tname_prefix = Dungeon Siege - ;",
          "\t\tinto_folders = Games\\DS;", "\t[ab]", "\t[Tab]", "\t[say hi]", "\t[http:/x]"})
        EXPECT_NE(File.find(std::string(Line) + "\n"), std::string::npos) << Line;

    ClearConfigStore();
    LoadConfigFile();
    EXPECT_EQ(F->LnkNamePrefix->Text(), "Dungeon Siege - ");
    EXPECT_EQ(F->LnkIntoFolders->Text(), "Games\\DS");
    std::vector<std::string> Names;
    for (const auto& Row : Rows(*F)) Names.push_back(Row.first);
    // The rows come back in the list's order, which ignores letter case, and not in the order they
    // were added above, since the file is written in list order.
    EXPECT_EQ(Names, (std::vector<std::string>{"ab", "http:/x", "say hi", "Tab"}));
}

// Values of the [config] block that only end with a space stand in the file as they are.
TEST_F(ConfigFile, SetupValuesThatOnlyEndWithASpaceAreWrittenAsTheyAre) {
    F->DSLOAExe->SetText("DSLOA.exe ");
    F->ToolkitDSExe->SetText("DSMod.exe  ");
    SaveConfigFile();
    const std::string File = ReadConfigFile();
    for (const char* Line : {"\tlegends_of_aranna_exe = DSLOA.exe ;\n", "\ttool_kit_ds_exe = DSMod.exe  ;\n"})
        EXPECT_NE(File.find(Line), std::string::npos) << Line << "in\n" << File;
    // The fields are emptied so that the values found after loading must have come from the file,
    // trailing spaces included.
    F->DSLOAExe->SetText("");
    F->ToolkitDSExe->SetText("");
    LoadConfigFile();
    EXPECT_EQ(F->DSLOAExe->Text(), "DSLOA.exe ");
    EXPECT_EQ(F->ToolkitDSExe->Text(), "DSMod.exe  ");
}

// A configuration edited by hand is written as it was read, only re-flowed: the reader passes over
// comments, statements and blocks it does not know, and the file keeps them.
TEST_F(ConfigFile, AHandEditedConfigurationIsWrittenAsItWasRead) {
    // The text gathers what the tool itself would not write: comments behind statements, an
    // unknown key, an unknown block with another inside it, a quoted value with a semicolon and
    // CRLF line ends.
    const std::string Mine =
        "flags=1;  // skip the intro too?\r\nwho = me;   // a note\r\n[notes]\r\n{\r\n"
        "remember = \"this; and that\";\r\n[deeper]{x;}\r\n}\r\nmod_paths = \"C:\\My Mods\";\r\n"
        "save_path = D:\\Saves ;\r\n[maps]\r\n{\r\n  World.dsmap; // the base game\r\n}\r\n";
    WriteConfigFile("[config]\r\n{\r\n}\r\n[entries]\r\n{\r\n[Mine]\r\n{\r\n" + Mine +
                    "}\r\n[Other]\r\n{\r\nflags = 0;\r\n}\r\n}\r\n");
    LoadConfigFile();
    ASSERT_EQ(ConfigCount, 2u);
    const std::string Read = Rows(*F)[0].second;
    // FormatBlockText serves as the measure of the normal form: reading may lay the text out anew
    // but must not drop what it does not know.
    ASSERT_EQ(Read, FormatBlockText(Mine, "\n", ""));
    // With Other selected, Mine is not the configuration that the form stands for, so its stored
    // text has to pass through the save unchanged.
    SelectConfiguration(ConfigListIndexOf("Other"), false);
    SaveConfigFile();
    const std::string File = ReadConfigFile();
    // A comment that followed a statement moves to a line of its own below it, and the unknown key
    // and block are still there.
    EXPECT_NE(File.find("\t\t// skip the intro too?\n\t\twho = me;\n\t\t// a note\n\t\t[notes]\n"),
              std::string::npos)
        << File;
    // Bringing the whole file to normal form removes the indentation, so the block can be compared
    // as one piece with the neighbours that prove its ends.
    EXPECT_NE(FormatBlockText(File, "\n", "").find("[Mine]\n{\n" + Read + "}\n[Other]\n"), std::string::npos)
        << File;
    ClearConfigStore();
    LoadConfigFile();
    ASSERT_EQ(ConfigCount, 2u);
    // A second reading gives the same text, so repeated saving and loading does not alter the
    // configuration further.
    EXPECT_EQ(Rows(*F)[0].second, Read);
}

// No row is selected and the current name matches none, so the text in the form's field belongs to
// no configuration and must not end up in either row.
TEST_F(ConfigFile, WritingWithoutASelectionStoresNothing) {
    AddConfigRow("one", "mod_paths = 1;");
    AddConfigRow("two", "mod_paths = 2;");
    RefreshConfigList();
    F->ModPaths->SetText("screen");
    CurrentConfigName = "three";
    SaveConfigFile();
    EXPECT_EQ(Rows(*F)[0].second, "mod_paths = 1;");
    EXPECT_EQ(Rows(*F)[1].second, "mod_paths = 2;");
    // The layout is made while writing: the stored "mod_paths = 1;" has no line end and stays so
    // in the store, but is spread over indented lines in the file.
    EXPECT_NE(ReadConfigFile().find("\t[one]\n\t{\n\t\tmod_paths = 1;\n\t}\n\t[two]\n"), std::string::npos);
}

// Texts that would break the file around them are written again where they would, keeping what
// the file can carry: their comments without the double quotes, their statements, the braces that
// pair up. Each reads back as what it meant.
TEST_F(ConfigFile, AnEntryTextThatWouldBreakTheFileIsWrittenSafely) {
    // The double quote in the comment ran the rest into one value.
    AddConfigRow("broken", "// it's \"odd\nflags = 1;[maps]{World.dsmap;");
    // Three closing braces without an opening one. Written as they are, they would close the
    // entry, the [entries] block and more, so they are dropped and the [resources] block stays
    // within its entry.
    AddConfigRow("closes early", "flags = 1;}}}[resources]{x;}");
    AddConfigRow("last", "mod_paths = m;");
    // Read alone its first line is no header; in a file the spaces would go and make it one.
    AddConfigRow("spaced", "  [maps]\n{\nmod_paths = s;\n}\n");
    // Two blocks are left open. On writing they get their closing braces, so that the entry does
    // not swallow whatever follows it in the file.
    AddConfigRow("unclosed", "[maps]{World.dsmap; // the base game\n[extra]{a;");
    RefreshConfigList();
    SaveConfigFile();
    ClearConfigStore();
    LoadConfigFile();
    ASSERT_EQ(ConfigCount, 5u);
    // In the first entry the stray double quote made everything after the comment a single value,
    // "1;[maps]{World.dsmap". The comment loses the quote and the value gets a pair of its own, so
    // the semicolon and the brace inside it do no harm to the file.
    const std::vector<std::pair<std::string, std::string>> Expected = {
        {"broken", "// it's odd\nflags = \"1;[maps]{World.dsmap\";\n"},
        {"closes early", "flags = 1;\n[resources]\n{\nx;\n}\n"},
        {"last", "mod_paths = m;\n"},
        {"spaced", "{\nmod_paths = s;\n}\n"},
        {"unclosed", "[maps]\n{\nWorld.dsmap;\n// the base game\n[extra]\n{\na;\n}\n}\n"}};
    EXPECT_EQ(Rows(*F), Expected);
}

// Each configuration read keeps its block in normal form: re-flowed on its own where the file
// holds it otherwise, taken as it is where it is so already, as a file of the tool holds it.
TEST_F(ConfigFile, EachConfigurationReadIsItsBlockInNormalForm) {
    // The pieces include odd double quotes, comments and single slashes that can join into a
    // comment with a neighbour, so quoting and comments can run across the borders of entries.
    static const std::vector<std::string> Pieces = {"flags = 1;\n",
                                                    "mod_paths = x;\n",
                                                    "user_path = \" lead\";",
                                                    "[resources]\n",
                                                    "[extra]",
                                                    "{\n",
                                                    "}\n",
                                                    "\tWorld.dsmap;\n",
                                                    "MpWorld.ds\"map;",
                                                    "// note \"q\n",
                                                    "// c\r\n",
                                                    "/",
                                                    " ",
                                                    "\t",
                                                    "\r\n",
                                                    "x;"};
    // The fixed seed makes each run try the same files, so a failure can be repeated.
    std::mt19937 Rng(3);
    for (int Round = 0; Round < 300; ++Round) {
        // Both blocks are opened here, but about a quarter of the entries and a third of the files
        // go without their closing brace.
        std::string File = "[config]\n{\nselected = A;\n}\n[entries]\n{\n";
        for (std::size_t N = Rng() % 5; N > 0; --N) {
            File += "\t[E" + std::to_string(N) + "]\n\t{\n";
            for (std::size_t P = Rng() % 10; P > 0; --P) File += Pieces[Rng() % Pieces.size()];
            File += Rng() % 4 ? "\n\t}\n" : "";
        }
        File += Rng() % 3 ? "}\n" : "";
        SCOPED_TRACE(File);
        ClearConfigStore();
        RefreshConfigList();
        LoadText(File);
        // The reading as the format tells it, block by block.
        std::vector<std::pair<std::string, std::string>> Expected;
        // The view below looks into this string and SplitFirst takes lines off its front, so the
        // string must live as long as the walk.
        const std::string Normal = FormatBlockText(File, "\n", "");
        std::string_view Text = Normal;
        std::string Line;
        while (SplitFirst(Text, "\n", Line)) {
            if (Line != "[entries]") {
                // The [config] block is skipped as a whole, so that nothing inside it is mistaken
                // for a top-level [entries].
                if (Line == "[config]") ExtractBlock(Text, "\n");
                continue;
            }
            // Kept in a named variable because the Entries view points into it.
            const std::string Block = ExtractBlock(Text, "\n");
            std::string_view Entries = Block;
            while (SplitFirst(Entries, "\n", Line)) {
                const std::size_t Comment = Line.find("//");
                if (Comment != std::string::npos) Line = StripChar(1, ' ', Line.substr(0, Comment));
                // The size is tested first: front and back need a character, and the name is cut
                // out with size minus 2. "[]" passes and gives an empty name.
                if (Line.size() < 2 || Line.front() != '[' || Line.back() != ']') continue;
                const std::string Body = ExtractBlock(Entries, "\n");
                // Cut out of its surroundings, a body can read differently than inside the file,
                // for example where a quote was opened before it, so it is brought to normal form
                // once more on its own.
                Expected.emplace_back(Line.substr(1, Line.size() - 2), FormatBlockText(Body, "\n", ""));
            }
        }
        ASSERT_EQ(Rows(*F), Expected);
    }
}

// The lines of the normal form, each with the place in the text it comes from.
TEST_F(ConfigFile, NormalFormLinesAreTheLinesOfTheNormalForm) {
    static const std::vector<std::string> Pieces = {"[config]", "{",    "}",  "a = b;", " ",  "  x",
                                                    "\t",       "\r\n", "\n", "\"",     "//", "/",
                                                    ";",        "]",    "c",  "\xB7",   "= "};
    std::mt19937 Rng(3);
    for (int Round = 0; Round < 3000; ++Round) {
        std::string Text;
        for (std::size_t N = Rng() % 16; N > 0; --N) Text += Pieces[Rng() % Pieces.size()];
        SCOPED_TRACE(Text);
        const std::vector<SourceLine> Got = NormalFormLines(Text);
        std::string Joined;
        std::size_t Before = 0;
        // Carries the quote state from line to line: the text starts outside quotes, and each line
        // must begin in the state in which the one before it ended.
        bool Quoted = false;
        for (const SourceLine& Line : Got) {
            // The empty string marks the first line, which works because no line may be empty, as
            // checked below.
            if (!Joined.empty()) Joined += "\n";
            Joined += Line.Text;
            ASSERT_FALSE(Line.Text.empty());
            // First and End form a half-open range. The ranges are not empty, run forward and do
            // not overlap, so a caller can replace one line in the source without touching
            // another.
            EXPECT_LE(Before, Line.First);
            EXPECT_LT(Line.First, Line.End);
            EXPECT_EQ(Text[Line.First], Line.Text[0]);
            EXPECT_EQ(Line.StartsQuoted, Quoted);
            Before = Line.End;
            Quoted = Line.EndsQuoted;
        }
        const std::string Normal = FormatBlockText(Text, "\n", "");
        // The lines carry no line ends, so whether the normal form closes with one is taken over
        // from it before comparing.
        EXPECT_EQ(Joined + (Normal.ends_with("\n") ? "\n" : ""), Normal);
        if (!Got.empty()) {
            EXPECT_LE(Got.back().End, Text.size());
        }
        // EXPECT does not stop the test, so the loop ends after the first bad text instead of
        // reporting thousands.
        if (HasFailure()) break;
    }
}

// Whatever a file holds, the Setup values go into it where it reads them, and everything else it
// means stays: its configurations and the other settings read the same as before.
TEST_F(ConfigFile, SetupValuesGoIntoAnyFileAndTheRestStays) {
    static const std::vector<std::string> Pieces = {"[config]",
                                                    "[entries]",
                                                    "[shortcuts]",
                                                    "{",
                                                    "}",
                                                    "\n",
                                                    "\r\n",
                                                    " ",
                                                    "\t",
                                                    "\"",
                                                    "// note",
                                                    ";",
                                                    "dungeon_siege_path = C:\\Old\\;",
                                                    "tool_kit_loa_exe = Old.exe;",
                                                    "selected = A;",
                                                    "flags = 0;",
                                                    "name_prefix = P ;",
                                                    "[A]{flags = 1;mod_paths = m;}",
                                                    "[B]{[maps]{World.dsmap;}}",
                                                    "x",
                                                    "="};
    // Apart from an ordinary path, these are the awkward values: an empty one, outer spaces and
    // characters that the format uses itself.
    const std::vector<std::string> Values = {"",  "C:\\Games\\DS\\", "a;b", " lead", "trail ", "x\"y", "{}",
                                             "//"};
    std::mt19937 Rng(5);
    // Counts the rounds in which the file was really changed. More than 300 of the 400 are needed,
    // so the test cannot pass by leaving files alone.
    int Written = 0;
    const int Rounds = 400;
    for (int Round = 0; Round < Rounds; ++Round) {
        std::string Old;
        // About half the rounds start from a well-formed file and damage it; the others are made
        // of loose pieces.
        if (Rng() % 2)
            Old = "[config]\n{\ndungeon_siege_path = C:\\Old\\;\n}\n[entries]\n{\n[A]\n{\nflags = 1;\n}\n}\n";
        for (std::size_t N = Rng() % 14; N > 0; --N) {
            std::string Piece = Pieces[Rng() % Pieces.size()];
            // A piece may land in the middle of a word or statement. Adding 1 to the size allows
            // the place after the last character and keeps the divisor above zero for an empty
            // text.
            Old.insert(Rng() % (Old.size() + 1), Piece);
        }
        SCOPED_TRACE(Old);
        WriteConfigFile(Old);

        // What the file means apart from its Setup values, read over a valid game home, and the
        // Setup values as its reading applies them last.
        const auto Meaning = [this](std::map<std::string, std::string>& SetupRead) {
            // A path in the file could name a home that does not exist, and the configurations
            // would then be missing from the result. Keeping the form's valid home lets them be
            // compared, while the trace still reports the Setup values.
            KeepSetupPaths = true;
            F->DSPath->SetText(DefaultGameHome);
            // Clearing the store and refreshing the list also empties the current name, so both
            // readings start from the same one.
            ClearConfigStore();
            RefreshConfigList();
            for (const std::string& Line : Lines(ReplaceAll(LoadConfigFile(), "\r\n", "\n"))) {
                // In "config\tdungeon_siege_exe\ta" the first tab is at 6 and the second ends the
                // key. Lines without a second tab are no statements and are left out. A key that
                // occurs twice keeps its later value, as the last statement read is the one that
                // counts.
                const std::size_t Key = Line.find('\t'), Value = Line.find('\t', Key + 1);
                if (Line.starts_with("config\t") && Key == 6 && Value != std::string::npos)
                    SetupRead[Line.substr(Key + 1, Value - Key - 1)] = Line.substr(Value + 1);
            }
            KeepSetupPaths = false;
            std::string M = CurrentConfigName + "|" + (F->AskAreYouSure->Checked() ? "1" : "0") + "|" +
                            ShortcutFlags(*F) + "|" + F->LnkLocPath->Text() + "|" +
                            F->LnkIntoFolders->Text() + "|" + F->LnkNamePrefix->Text();
            for (const auto& Row : Rows(*F)) M += "|" + Row.first + "=" + Row.second;
            return M;
        };
        std::map<std::string, std::string> SetupRead;
        // Must be read before the Setup fields are filled with the new values, because the reading
        // sets the game path field itself.
        const std::string Before = Meaning(SetupRead);

        // The order ties the values to their keys: Setup[K] below is the text put into the field
        // of Edits[K].
        const std::vector<std::pair<vcl::TEdit*, const char*>> Edits = {
            {F->DSPath, "dungeon_siege_path"},      {F->DSExe, "dungeon_siege_exe"},
            {F->DSLOAExe, "legends_of_aranna_exe"}, {F->ToolkitPath, "tool_kit_path"},
            {F->ToolkitDSExe, "tool_kit_ds_exe"},   {F->ToolkitDSLOAExe, "tool_kit_loa_exe"}};
        std::vector<std::string> Setup;
        for (const auto& [Edit, Key] : Edits) {
            Setup.push_back(Values[Rng() % Values.size()]);
            Edit->SetText(Setup.back());
        }
        SaveSetupValues();
        // An unchanged file has nothing to compare and does not count as written.
        if (ReadConfigFile() == Old) continue;
        ++Written;
        // Emptied so that a key missing from the new file shows up as an empty value and not as
        // the one read before the save.
        SetupRead.clear();
        EXPECT_EQ(Meaning(SetupRead), Before) << ReadConfigFile();
        // The file is expected to give back what BarBlockText makes of the value, not the raw
        // text, since some of the values hold characters that the format reserves.
        for (std::size_t K = 0; K < Edits.size(); ++K)
            EXPECT_EQ(SetupRead[Edits[K].second], BarBlockText(Setup[K])) << Edits[K].second << "\n"
                                                                          << ReadConfigFile();
        if (HasFailure()) break;
    }
    // Only a file whose double quotes run into its Setup statements is left alone.
    EXPECT_GT(Written, Rounds * 3 / 4);
}

// Reading and writing report failure by an exception, and neither the store nor the disk may be
// changed by the attempt.
TEST_F(ConfigFile, AFileThatCannotBeReadOrWrittenRaisesAndChangesNothing) {
    AddConfigRow("one", "mod_paths = 1;");
    RefreshConfigList();
    ConfigFileName = "C:\\Missing\\x.qvlcfg";
    // Caught by hand because the message matters as well: it has to name the file.
    try {
        LoadConfigFile();
        ADD_FAILURE() << "no error";
    } catch (const platform::EInOutError& E) {
        EXPECT_NE(std::string(E.what()).find("x.qvlcfg"), std::string::npos) << E.what();
    }
    EXPECT_EQ(ConfigCount, 1u);
    EXPECT_THROW(SaveConfigFile(), platform::EInOutError);
    // A save into a folder that does not exist must not create that folder.
    EXPECT_FALSE(platform::FileSystem().DirectoryExists("C:\\Missing"));

    // A folder in the file's place: it stays as it was.
    Prefix.MakeFile("C:\\Taken\\keep.txt", "kept");
    // The configuration's name now belongs to a folder with a file in it, so a writer that cleared
    // the way first would lose that file.
    ConfigFileName = "C:\\Taken";
    EXPECT_THROW(SaveConfigFile(), platform::EInOutError);
    EXPECT_EQ(LoadStringFromFile("C:\\Taken\\keep.txt"), "kept");

    // From a handler the application shows the error and the tool goes on.
    Host.AnswerMessageBox(vcl::IDOK);
    ConfigFileName = "C:\\Missing\\x.qvlcfg";
    // Run as a user action, the same failure does not leave the call: it becomes one message box,
    // answered by the OK queued above, and the test goes on. The direct calls before it showed no
    // box, hence the size of 1.
    vcl::DispatchUserAction([] { SaveConfigFile(); });
    ASSERT_EQ(Host.MessageBoxes.size(), 1u);
    EXPECT_NE(Host.MessageBoxes[0].Text.find("x.qvlcfg"), std::string::npos);
    EXPECT_EQ(ConfigCount, 1u);
}

}  // namespace
