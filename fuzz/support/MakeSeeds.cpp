// Writes the seed corpus of every fuzz target into the folder given, from the tool's own writers:
// configuration files as SaveConfigFile writes them, entry texts from the form, clipboard texts
// from the copy command, shortcut files from CreateShortCut, and registry files as Wine keeps them.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/ConfigFile.h"
#include "app/ConfigStore.h"
#include "app/DefaultConfig.h"
#include "app/EntryText.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"
#include "platform/Platform.h"
#include "platform/ShellLink.h"
#include "support/FuzzApp.h"
#include "utility/Ovra_DungeonSiege.h"
#include "utility/Ovra_ShortCut.h"

namespace {

// Set once from the command line, before the first Write.
std::string OutFolder;

// The target's folder is made on its first seed, and later mkdir calls merely find it there.
// Binary mode and the explicit size keep zero bytes and line ends as they are, and a seed of the
// same name is replaced.
void Write(const std::string& Target, const std::string& Name, const std::string& Data) {
    const std::string Folder = OutFolder + "/" + Target;
    mkdir(Folder.c_str(), 0777);
    const std::string Path = Folder + "/" + Name;
    std::FILE* Out = std::fopen(Path.c_str(), "wb");
    if (!Out) {
        std::perror(Path.c_str());
        // exit runs the atexit handlers, so the temporary prefix is still cleared away when a seed
        // cannot be written.
        std::exit(1);
    }
    std::fwrite(Data.data(), 1, Data.size(), Out);
    std::fclose(Out);
}

// Block texts as the format's own examples give them.
const std::vector<std::string> BlockTexts = {
    "[a]{x = 1;[b]{\"q; r\";}}",
    "}}a;",
    "[e]{}",
    "  [config] {  selected = Custom ;  // note\r\n flags = 1;}",
    "name = \"a; b\" ; // c \"d\nx;y;",
    "{\nLogic.dsres;\nObjects.dsres;\n}\n[maps]\n{\nWorld.dsmap;\n}\n",
    "{\na;\nb;\n",
    "{\n}\nz;\n",
    "p = a/b; q = \"//x;\";",
};

// Bits of Variant choose the flags: 1 checks IgnoreResources, 2 checks NoIntro, and 0 leaves both
// unchecked.
void ConfigureForm(TForm1& F, int Variant) {
    F.IgnoreResources->SetChecked(Variant & 1);
    F.NoIntro->SetChecked(Variant & 2);
    F.Windowed->SetChecked(true);
    F.VideoSyncronization->SetChecked(Variant & 4);
    F.ResWidth->SetText("1024");
    F.ResHeight->SetText("768");
    F.ResDepth->SetText("32");
    // One path ends in a blank and the other holds a semicolon, the character that ends an entry
    // in the block texts.
    F.SavePath->SetText(Variant & 1 ? "D:\\Saves " : "C:\\My Mods; old");
    if (F.Packages->Items().Count() > 0) F.Packages->SetChecked(0, true);
    // Marks every second item: variants 0 and 2 take items 0, 2 and 4, variant 1 takes items 1 and
    // 3.
    for (vcl::TCheckListBox* List : {F.Resources, F.Maps, F.DSLOA})
        for (int I = 0; I < List->Items().Count(); ++I) List->SetChecked(I, (I + Variant) % 2 == 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    OutFolder = argv[1];
    // Makes one level only, so the parent of the corpus folder has to exist.
    mkdir(OutFolder.c_str(), 0777);
    TForm1& F = FuzzForm();
    ResetFuzzForm();

    std::vector<std::string> Entries;
    for (int Variant = 0; Variant < 3; ++Variant) {
        // Each variant starts from an empty entry, so nothing set for the one before is carried
        // into its text.
        LoadEntryIntoForm("", "");
        ConfigureForm(F, Variant);
        Entries.push_back(EntryTextFromForm("\n", ""));
    }
    // Stands at index 3, after the three variants; the last fuzz_extract_block seed picks it by
    // that number, so entries put in before it would change that seed.
    Entries.push_back(DefaultEntryText("Mods\\Alpha", true, true, true, true, true));
    Entries.push_back(DefaultEntryText("", false, false, false, false, false));
    // Every entry is written twice: as the form gives it, and laid out with tab indents.
    for (std::size_t I = 0; I < Entries.size(); ++I) {
        Write("fuzz_load_entry", "entry" + std::to_string(I), Entries[I]);
        Write("fuzz_load_entry", "entry-file-layout" + std::to_string(I),
              FormatBlockText(Entries[I], "\n", "\t"));
    }

    // A store of configurations, saved as the tool saves it.
    const std::vector<std::string> Names = {"Alpha", "beta", "Gamma Ray",
                                            "\xB7"
                                            "Custom",
                                            "Lands of Hyperborea"};
    // Five names meet five entries, so each configuration gets its own; the remainder keeps the
    // index in range if names are added.
    for (std::size_t I = 0; I < Names.size(); ++I) AddConfigRow(Names[I], Entries[I % Entries.size()]);
    // The list has to show the new rows before ConfigListIndexOf is asked for a position in it.
    RefreshConfigList();
    SelectConfiguration(ConfigListIndexOf("beta"), false);
    SaveConfigFile();
    // ResetFuzzForm set ConfigFileName to FuzzConfigFile, so both the save and this read use that
    // file inside the prefix.
    const std::string Saved = LoadStringFromFile(ConfigFileName);
    std::string Crlf;
    // Only the line ends differ from the saved text, so the two seeds show whether a reader treats
    // both kinds alike.
    for (char C : Saved) Crlf += C == '\n' ? std::string("\r\n") : std::string(1, C);
    const std::string BuiltIn = FormatBlockText(BuildDefaultConfigText(), "\n", "\t");
    for (const char* Target : {"fuzz_load_config_file", "fuzz_save_setup_values"}) {
        Write(Target, "saved", Saved);
        Write(Target, "saved-crlf", Crlf);
        Write(Target, "built-in", BuiltIn);
        Write(Target, "empty", "");
    }

    // The copy command's clipboard text, behind each script byte of the paste target.
    FuzzHost& Host = FuzzAppHost();
    for (std::size_t I = 0; I < Names.size(); ++I) {
        SelectConfiguration(ConfigListIndexOf(Names[I]), true);
        F.CopytoclipboardClick(nullptr);
        const std::string Clip = Host.Clipboard;
        // The first byte is the script and the rest the clipboard text; the scripts here are 0, 3,
        // 6, 9 and 12, and 1, 3, 5, 7 and 9 for the renamed copies.
        Write("fuzz_paste", "copy" + std::to_string(I), std::string(1, static_cast<char>(I * 3)) + Clip);
        std::string Renamed = Clip;
        // Counts on the copied text having the name, unaltered, at the start of its second line.
        // For Gamma Ray the nine bytes after the first line end become New one 2.
        Renamed.replace(Renamed.find("\r\n") + 2, Names[I].size(), "New one " + std::to_string(I));
        Write("fuzz_paste", "other-name" + std::to_string(I),
              std::string(1, static_cast<char>(I * 2 + 1)) + Renamed);
        Write("fuzz_format_block_text", "clipboard" + std::to_string(I), Clip);
    }
    // Package text with no configuration name or heading around it, for the case where the
    // clipboard holds something else.
    Write("fuzz_paste", "not-a-configuration", std::string(1, '\x07') + "Logic.dsres;\r\n");

    for (std::size_t I = 0; I < BlockTexts.size(); ++I) {
        Write("fuzz_format_block_text", "example" + std::to_string(I), BlockTexts[I]);
        Write("fuzz_extract_block", "example" + std::to_string(I), BlockTexts[I]);
    }
    Write("fuzz_format_block_text", "saved", Saved);
    // Laid out without indents, unlike the raw saved text given to fuzz_format_block_text.
    Write("fuzz_extract_block", "saved-normal", FormatBlockText(Saved, "\n", ""));
    Write("fuzz_extract_block", "entry", FormatBlockText(Entries[3], "\n", ""));

    // Shortcuts as the Shortcuts page writes them, read back as files.
    platform::IFileSystem& Files = platform::FileSystem();
    const std::string Program = "C:\\Quorvel\\Quorvel.exe";
    struct Link {
        std::string File, Description, Target, Arguments, Folder, Icon;
        int Index;
    };
    // From full to bare: a link with arguments and an icon from another program, one with an icon
    // index above zero, one with bytes above 0x7F and a negative index, and one with every text
    // empty.
    const std::vector<Link> Links = {
        {"C:\\Quorvel\\a.lnk", "Dungeon Siege - Yesterhaven", "\"" + Program + "\"",
         "\"C:\\Quorvel\\default.qvlcfg\" \"/start=Yesterhaven\"", "C:\\Quorvel",
         FuzzGameHome + "DungeonSiege.exe", 0},
        {"C:\\Quorvel\\b.lnk", "Quorvel", "\"" + Program + "\"", "\"C:\\Quorvel\\other.qvlcfg\"",
         "C:\\Quorvel", Program, 3},
        {"C:\\Quorvel\\c.lnk", "Caf\xE9 \x80 \xB7", "\"C:\\Jeux\\Caf\xE9.exe\"", "", "", "", -1},
        {"C:\\Quorvel\\d.lnk", "", "", "", "", "", 0},
    };
    for (std::size_t I = 0; I < Links.size(); ++I) {
        const Link& L = Links[I];
        CreateShortCut(L.File, L.Description, L.Target, L.Arguments, L.Folder, L.Icon, L.Index);
        // The link lies at a Windows path inside the prefix, so it is read through the tool's own
        // file system and not with fopen.
        Write("fuzz_read_shortcut", "link" + std::to_string(I), Files.ReadFile(L.File));
    }
    // Encoded directly, because the CreateShortCut call above passes no hot key, show command or
    // relative path.
    platform::ShellLinkFields Fields;
    Fields.Path = "Z:\\home\\player\\ds\\DungeonSiege.exe";
    Fields.HotKey = 0x0641;
    Fields.ShowCmd = 7;
    Fields.RelativePath = "..\\ds\\DungeonSiege.exe";
    Write("fuzz_read_shortcut", "hotkey", *platform::EncodeShellLink(Fields));

    // Registry files as Wine writes them, and one input for the target's own writer.
    Write(
        "fuzz_wine_registry", "user.reg",
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win32\n\n"
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1700000000\n"
        "#time=1d9a0b0c0d0e0f0\n\"AppData\"=\"C:\\\\users\\\\player\\\\AppData\\\\Roaming\"\n"
        "\"Desktop\"=\"C:\\\\users\\\\player\\\\Desktop\"\n\"Start Menu\"=str(2):\"C:\\\\users\\\\player\\\\"
        "Start Menu\"\n@=\"default \\\"quoted\\\" \\x00e9\"\n\n[Software\\\\Wine\\\\Drives] 1700000000\n"
        "\"c:\"=\"hd\"\n\"d:\"=dword:00000003\n\"bin\"=hex:01,02,ff,\\\n  00,10\n"
        "\"path\"=hex(2):43,00,3a,00,5c,00,00,00\n");
    Write("fuzz_wine_registry", "structured",
          std::string("\x03\x02\x08Software\x05Games\x03\x00\x04name\x05value\x01\x01\x02\x03\x04\x01"
                      "\x02\x05bytes\x04\x01\x02\x03\x04\x00",
                      40));
    std::printf("seeds written to %s\n", OutFolder.c_str());
    // Returning from main runs EndWorld, so the saved configuration and the .lnk files go with the
    // prefix and the corpus folder stays.
    return 0;
}
