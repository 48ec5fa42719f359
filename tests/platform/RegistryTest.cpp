/*
 * Checks how Wine's registry text is parsed and how its keys look to a 32-bit program, from the
 * bottom up: RegistryFile on literal text, Registry() on the user.reg and system.reg of a
 * temporary prefix, TRegistry on top of that, and last a clone of a prefix that wine made.
 * Registry() keeps what it parsed first, so a test writes its files before its first ReadKey or
 * calls Install to have them read anew. The helpers turn values into lists of names or "name=data"
 * strings, so that order is compared too.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/Registry.h"
#include "platform/WineRegistryText.h"
#include "platform/posix/WineHost.h"
#include "support/TempPrefix.h"

using namespace platform;

namespace {

// Single backslashes, as ReadKey takes a path; in the registry text the same key is written with
// each backslash doubled.
const char* const ShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Keeps the order of the values, so comparing its result also checks the order they were read in.
std::vector<std::string> NamesOf(const std::vector<RegValue>& Values) {
    std::vector<std::string> N;
    for (const auto& V : Values) N.push_back(V.Name);
    return N;
}

// Compares names exactly, letter case included, unlike the registry itself. Takes null for a key
// that was not found. The result points into Values, so callers keep the list in a variable for as
// long as they use it.
const RegValue* ValueOf(const std::vector<RegValue>* Values, const std::string& Name) {
    if (!Values) return nullptr;
    for (const auto& V : *Values)
        if (V.Name == Name) return &V;
    return nullptr;
}

}  // namespace

TEST(RegistryFile, ValuesOfEveryKindAreDecoded) {
    // Two layers of escapes: four backslashes in this source are two in the registry text and one
    // in the value. The backslash that ends the "Long" line joins it to the next.
    const RegistryFile F = RegistryFile::Parse(
        "WINE REGISTRY Version 2\n"
        ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
        "\n"
        "#arch=win32\n"
        "\n"
        "[Software\\\\Test] 1700000000\n"
        "#time=1d9f0a1b2c3d4e5\n"
        "\"Plain\"=\"C:\\\\users\\\\me\\\\Desktop\"\n"
        "\"Quote\"=\"say \\\"hi\\\"\"\n"
        "\"Escapes\"=\"\\x00e9\\x20ac|\\x4e2d|\\t|\\101\"\n"
        "\"Utf8\"=\"caf\xC3\xA9\"\n"
        "\"Expand\"=str(2):\"%USERPROFILE%\\\\Desktop\"\n"
        "\"Multi\"=str(7):\"a\\0b\\0\"\n"
        "\"Count\"=dword:0000001f\n"
        "\"Bin\"=hex:01,02,ff\n"
        "\"Long\"=hex:01,02,\\\n"
        "  03,04\n"
        "\"Wide\"=hex(2):41,00,42,00,00,00\n"
        "@=\"the default\"\n");
    const auto* V = F.Values("Software\\Test");
    ASSERT_TRUE(V);
    // Values come in file order, and the default value, written "@", has the empty name.
    EXPECT_EQ((std::vector<std::string>{"Plain", "Quote", "Escapes", "Utf8", "Expand", "Multi", "Count",
                                        "Bin", "Long", "Wide", ""}),
              NamesOf(*V));
    struct Case {
        const char* Name;
        RegType Type;
        // A std::string, because some data holds zero bytes; those cases give their length, since
        // a plain literal would end at the first zero.
        std::string Data;
    };
    // In "Escapes", \x00e9 becomes byte E9, \x20ac (the euro sign) byte 80, \x4e2d has no
    // Windows-1252 byte and becomes "?", and octal \101 is 65, "A". The dword 1f is stored as four
    // bytes, lowest first. "Wide" is UTF-16 text, which loses its closing zero, while "Multi"
    // keeps both of its zeros.
    const Case Cases[] = {
        {"Plain", RegType::String, "C:\\users\\me\\Desktop"},
        {"Quote", RegType::String, "say \"hi\""},
        {"Escapes", RegType::String, "\xE9\x80|?|\t|A"},
        {"Utf8", RegType::String, "caf\xE9"},
        {"Expand", RegType::ExpandString, "%USERPROFILE%\\Desktop"},
        {"Multi", RegType::MultiString, std::string("a\0b\0", 4)},
        {"Count", RegType::DWord, std::string("\x1F\0\0\0", 4)},
        {"Bin", RegType::Binary, "\x01\x02\xFF"},
        {"Long", RegType::Binary, "\x01\x02\x03\x04"},
        {"Wide", RegType::ExpandString, "AB"},
        {"", RegType::String, "the default"},
    };
    for (const Case& C : Cases) {
        const RegValue* Value = ValueOf(V, C.Name);
        ASSERT_TRUE(Value) << C.Name;
        EXPECT_EQ(C.Type, Value->Type) << C.Name;
        EXPECT_EQ(C.Data, Value->Data) << C.Name;
    }
}

TEST(RegistryFile, KeysAreFoundWithoutRegardToCaseAndParentsOpenToo) {
    // Only the full paths have sections; "Software" and "Software\Microsoft" exist because a key
    // lies below them.
    const RegistryFile F = RegistryFile::Parse(
        "WINE REGISTRY Version 2\n"
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1\n"
        "\"Zeta\"=\"1\"\n\"Alpha\"=\"2\"\n\"Mid\"=\"3\"\n"
        "[Software\\\\Caf\\x00e9]\n"
        "\"x\"=\"y\"\n");
    const auto* V = F.Values("SOFTWARE\\microsoft\\windows\\CurrentVersion\\EXPLORER\\shell folders");
    ASSERT_TRUE(V);
    EXPECT_EQ((std::vector<std::string>{"Zeta", "Alpha", "Mid"}), NamesOf(*V));
    EXPECT_TRUE(F.HasKey("Software\\Microsoft"));
    EXPECT_TRUE(F.HasKey("software"));
    // The escape \x00e9 in the section line is decoded first, and then matches C9, its capital,
    // without regard to case.
    EXPECT_TRUE(F.HasKey("Software\\CAF\xC9"));
    EXPECT_FALSE(F.HasKey("Software\\Microsoft\\Windows NT"));
    // "Micro" is only the beginning of a name; a parent has to match in whole parts.
    EXPECT_FALSE(F.HasKey("Software\\Micro"));
}

TEST(RegistryFile, GarbledLinesAreSkippedAndTheRestRead) {
    const RegistryFile F = RegistryFile::Parse(
        "WINE REGISTRY Version 2\n"
        "\"Orphan\"=\"before any key\"\n"
        "[Good]\n"
        "\"First\"=\"1\"\n"
        "random text\n"
        "\"NoValue\"=\n"
        "\"Open\"=\"never closed\n"
        "\"BadDword\"=dword:xyz\n"
        "\"BadHex\"=hex:1,zz\n"
        "\"Unknown\"=weird:12\n"
        "\"Deleted\"=-\n"
        "\"Trailing\"=\"x\" junk\n"
        "\"Second\"=\"2\"\n"
        "\"First\"=\"again\"\n"
        "[Unterminated\n"
        "\"Lost\"=\"nowhere\"\n"
        "[Later]\r\n"
        "\"Ok\"=\"yes\"\r\n");
    const auto* Good = F.Values("Good");
    ASSERT_TRUE(Good);
    // A name given twice keeps its first place but takes the later data, so "First" still leads
    // and holds "again". "Lost" is not in this list either: a section line that is not closed ends
    // the key before it, and values are dropped until the next good section.
    EXPECT_EQ((std::vector<std::string>{"First", "Second"}), NamesOf(*Good));
    EXPECT_EQ("again", ValueOf(Good, "First")->Data);
    // The "\r" of these lines must not end up in the key name or the data.
    EXPECT_EQ("yes", ValueOf(F.Values("Later"), "Ok")->Data);
    EXPECT_FALSE(F.HasKey("Unterminated"));
}

TEST(RegistryFile, OnlyWinesOwnHeaderIsRead) {
    // The first text is a registry export with another header, the second has none and the third
    // is empty: each gives a file without keys, not an error.
    for (const char* Text : {"REGEDIT4\n[A]\n\"v\"=\"1\"\n", "[A]\n\"v\"=\"1\"\n", ""})
        EXPECT_FALSE(RegistryFile::Parse(Text).HasKey("A")) << Text;
    EXPECT_TRUE(RegistryFile::Parse("WINE REGISTRY Version 2\n[A]\n").HasKey("A"));
    // Files that cannot be opened count as empty, so reading them finds no key.
    posix::WineRegistry Missing("/no/such/user.reg", "/no/such/system.reg");
    EXPECT_FALSE(Missing.ReadKey(HKEY::CURRENT_USER, "Software"));
}

TEST(WineRegistry, ReadsUserAndMachineFilesOfThePrefix) {
    TempPrefix Prefix;
    // The text has no header line, and a file without one holds no keys, so WriteUserReg has to
    // supply it.
    Prefix.WriteUserReg(
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1\n"
        "\"Desktop\"=\"C:\\\\users\\\\me\\\\Desktop\"\n");
    Prefix.WriteSystemReg(
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion] 1\n"
        "\"ProgramFilesDir\"=\"C:\\\\Program Files\"\n");
    auto User = Registry().ReadKey(HKEY::CURRENT_USER, ShellFolders);
    ASSERT_TRUE(User);
    // ValueOf returns a pointer into the list, so the optional is held in a variable and not read
    // from a temporary.
    EXPECT_EQ("C:\\users\\me\\Desktop", ValueOf(&*User, "Desktop")->Data);
    auto Machine = Registry().ReadKey(HKEY::LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
    ASSERT_TRUE(Machine);
    EXPECT_EQ("C:\\Program Files", ValueOf(&*Machine, "ProgramFilesDir")->Data);
    EXPECT_FALSE(Registry().ReadKey(HKEY::CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run"));
    // The key exists in the user's file only; the machine's hive must not answer with it.
    EXPECT_FALSE(Registry().ReadKey(HKEY::LOCAL_MACHINE, ShellFolders));
}

TEST(WineRegistry, EachFileIsParsedOnceForTheServicesThatReadIt) {
    TempPrefix Prefix;
    Prefix.WriteUserReg("[A]\n\"v\"=\"first\"\n");
    EXPECT_EQ("first", Registry().ReadKey(HKEY::CURRENT_USER, "A")->at(0).Data);
    Prefix.WriteUserReg("[A]\n\"v\"=\"second\"\n");
    // The new text is on disk already, but the first parse still answers. Only after Install is
    // the file read again.
    EXPECT_EQ("first", Registry().ReadKey(HKEY::CURRENT_USER, "A")->at(0).Data);
    Prefix.Install();
    EXPECT_EQ("second", Registry().ReadKey(HKEY::CURRENT_USER, "A")->at(0).Data);
}

TEST(WineRegistry, MissingFilesHoldNoKeys) {
    // Neither file is written here, and the registry built on empty paths below must act the same
    // way.
    TempPrefix Prefix;
    EXPECT_FALSE(Registry().ReadKey(HKEY::CURRENT_USER, ShellFolders));
    EXPECT_FALSE(Registry().ReadKey(HKEY::LOCAL_MACHINE, "Software"));
    posix::WineRegistry None("", "");
    EXPECT_FALSE(None.ReadKey(HKEY::CURRENT_USER, ShellFolders));
}

TEST(WineRegistry, A64BitPrefixIsSeenAsA32BitProgramSeesIt) {
    TempPrefix Prefix;
    // The "#arch=win64" line turns the 32-bit view on: "Software\X" of the machine is looked up
    // below "Software\Wow6432Node" first.
    Prefix.WriteSystemReg(
        "#arch=win64\n"
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion] 1\n"
        "\"ProgramFilesDir\"=\"C:\\\\Program Files\"\n"
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1\n"
        "\"Common Desktop\"=\"C:\\\\users\\\\Public\\\\Desktop\"\n"
        "[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion] 1\n"
        "\"ProgramFilesDir\"=\"C:\\\\Program Files (x86)\"\n");
    // The user's file has both keys as well, so a redirection applied to this hive by mistake
    // would show as "redirected".
    Prefix.WriteUserReg(
        "[Software\\\\Wow6432Node\\\\A]\n\"v\"=\"redirected\"\n[Software\\\\A]\n\"v\"=\"native\"\n");
    auto Cv = Registry().ReadKey(HKEY::LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion");
    ASSERT_TRUE(Cv);
    EXPECT_EQ("C:\\Program Files (x86)", ValueOf(&*Cv, "ProgramFilesDir")->Data);
    // A key the 32-bit view lacks is read where the prefix has it.
    auto Common = Registry().ReadKey(HKEY::LOCAL_MACHINE,
                                     "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
    ASSERT_TRUE(Common);
    EXPECT_EQ("C:\\users\\Public\\Desktop", ValueOf(&*Common, "Common Desktop")->Data);
    // Asking for the 32-bit node itself is not redirected twice; the user's hive never is.
    EXPECT_TRUE(
        Registry().ReadKey(HKEY::LOCAL_MACHINE, "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion"));
    EXPECT_EQ("native", Registry().ReadKey(HKEY::CURRENT_USER, "Software\\A")->at(0).Data);
}

namespace {

// Wine's text of a link key: "#link" and its target as UTF-16 bytes.
std::string LinkKey(const std::string& Key, const std::string& Target) {
    // Key goes in as it is, so callers double its backslashes; Target is turned into bytes and is
    // written with single ones. No closing zero is added.
    std::string Text = "[" + Key + "] 1\n#time=1d\n#link\n\"SymbolicLinkValue\"=hex(6):";
    // The longest piece, such as ",5c,00", takes six characters and a zero, seven of the eight
    // bytes.
    char Byte[8];
    for (std::size_t I = 0; I < Target.size(); ++I) {
        // Each character gets a high byte of 00, so Target must be ASCII: "AB" becomes
        // "41,00,42,00". Without the cast, a negative char would print as eight hex digits.
        std::snprintf(Byte, sizeof Byte, "%s%02x,00", I ? "," : "", static_cast<unsigned char>(Target[I]));
        Text += Byte;
    }
    return Text + "\n";
}

// "name=data" for each value, in order; "<absent>" when the key cannot be opened.
std::vector<std::string> Shown(const std::optional<std::vector<RegValue>>& Values) {
    // Keeps a key that cannot be opened apart from one that opens without values, which gives an
    // empty list.
    if (!Values) return {"<absent>"};
    std::vector<std::string> Out;
    for (const RegValue& V : *Values) Out.push_back(V.Name + "=" + V.Data);
    return Out;
}

}  // namespace

TEST(RegistryFile, LinkKeysStandForTheirTargetAndHoldNoValue) {
    // The comment line naming REGISTRY\\Machine matters: link targets are absolute, and this tells
    // which part of them to take off to get a path within the file.
    const RegistryFile F = RegistryFile::Parse(
        "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n#arch=win64\n" +
        LinkKey("Software\\\\Wow6432Node\\\\Classes", "\\Registry\\Machine\\Software\\Classes\\Wow6432Node") +
        LinkKey("Software\\\\Classes\\\\Wow6432Node\\\\AppId",
                "\\REGISTRY\\MACHINE\\Software\\Classes\\AppId") +
        LinkKey("Software\\\\Out", "\\Registry\\User\\S-1-5-21-0-0-0-1000\\Software") +
        LinkKey("Software\\\\Loop", "\\Registry\\Machine\\Software\\Loop") +
        "[Software\\\\Plain] 1\n\"SymbolicLinkValue\"=hex(6):41,00\n");
    const auto& Keys = F.Keys();
    // Keys() is indexed by the path in capitals, so the lookups here are too; at() throws if the
    // key is missing.
    const auto& Classes = Keys.at("SOFTWARE\\WOW6432NODE\\CLASSES");
    EXPECT_TRUE(Classes.IsLink);
    EXPECT_EQ("\\Registry\\Machine\\Software\\Classes\\Wow6432Node", Classes.LinkTarget);
    // The value that held the target is now LinkTarget and must not be listed as a value as well.
    EXPECT_TRUE(Classes.Values.empty());
    // Without "#link" the value is an ordinary one.
    EXPECT_FALSE(Keys.at("SOFTWARE\\PLAIN").IsLink);
    const auto& Plain = Keys.at("SOFTWARE\\PLAIN").Values;
    ASSERT_EQ(1u, Plain.size());
    EXPECT_EQ("SymbolicLinkValue", Plain[0].Name);
    struct Case {
        const char* Path;
        // Empty when a link leads out of the file or back to itself. A key that does not exist
        // still resolves, to its own path, so a result does not prove that the key is there.
        std::optional<std::string> Key;
    };
    // The path with two links goes from Wow6432Node\Classes\AppId\Sub to
    // Classes\Wow6432Node\AppId\Sub, and the second link makes that Classes\AppId\Sub. "Loop"
    // points at itself, so the search has to notice that it goes nowhere.
    const Case Cases[] = {
        {"Software\\Plain", "Software\\Plain"},
        {"software\\wow6432node\\classes", "Software\\Classes\\Wow6432Node"},
        {"Software\\Wow6432Node\\Classes\\CLSID\\{x}", "Software\\Classes\\Wow6432Node\\CLSID\\{x}"},
        // Two links on the way: the 32-bit classes, then the shared AppId.
        {"Software\\Wow6432Node\\Classes\\AppId\\Sub", "Software\\Classes\\AppId\\Sub"},
        {"Software\\Out", std::nullopt},
        {"Software\\Loop\\Below", std::nullopt},
        {"Software\\Missing", "Software\\Missing"},
    };
    for (const Case& C : Cases) EXPECT_EQ(C.Key, F.Resolve(C.Path)) << C.Path;
    // Without the line naming the file's root no target can be placed.
    EXPECT_EQ(std::nullopt,
              RegistryFile::Parse("WINE REGISTRY Version 2\n" + LinkKey("A", "\\Registry\\Machine\\B"))
                  .Resolve("A"));
}

// What a 32-bit program reads from a 64-bit prefix, key by key and value by value: the 32-bit key's
// value where it has one, the shared key's otherwise; links followed wherever they stand.
TEST(WineRegistry, The32BitViewOfA64BitPrefix) {
    TempPrefix Prefix;
    // Single backslashes, since this begins the targets that LinkKey writes out as bytes.
    const std::string M = "\\Registry\\Machine\\Software\\";
    Prefix.WriteSystemReg(
        ";; All keys relative to REGISTRY\\\\Machine\n\n#arch=win64\n"
        // A: the 32-bit key only implied by a key below it, as a prefix without 32-bit Wine has it.
        "[Software\\\\Wow6432Node\\\\A\\\\Below] 1\n\"x\"=\"below\"\n"
        "[Software\\\\A] 1\n\"v\"=\"shared\"\n"
        // B: both keys have a section; each value where the 32-bit key has it, else the shared one.
        "[Software\\\\Wow6432Node\\\\B] 1\n\"v\"=\"32\"\n"
        "[Software\\\\B] 1\n\"w\"=\"64 only\"\n\"v\"=\"64\"\n"
        // C: the same value name in other letter case is the same value.
        "[Software\\\\Wow6432Node\\\\C] 1\n\"Value\"=\"32\"\n[Software\\\\C] 1\n\"VALUE\"=\"64\"\n"
        // D: only the 32-bit key.
        "[Software\\\\Wow6432Node\\\\D] 1\n\"v\"=\"32\"\n"
        // E: a 32-bit link to the key both views share.
        + LinkKey("Software\\\\Wow6432Node\\\\E", M + "E") +
        "[Software\\\\E] 1\n\"v\"=\"shared\"\n"
        // F: a 32-bit link elsewhere (as Wine links the 32-bit classes).
        + LinkKey("Software\\\\Wow6432Node\\\\F", M + "F\\Wow6432Node") +
        "[Software\\\\F\\\\Wow6432Node] 1\n\"v\"=\"32 through the link\"\n"
        "[Software\\\\F] 1\n\"v\"=\"64\"\n\"w\"=\"64\"\n"
        // G: below a link, and a second link there.
        + LinkKey("Software\\\\Wow6432Node\\\\G", M + "G\\Wow6432Node") +
        LinkKey("Software\\\\G\\\\Wow6432Node\\\\Sub", "\\REGISTRY\\MACHINE\\Software\\G\\Shared") +
        "[Software\\\\G\\\\Shared] 1\n\"v\"=\"end of two links\"\n"
        // H: a link out of the file or round in circles opens nothing of its own.
        + LinkKey("Software\\\\Wow6432Node\\\\H", "\\Registry\\User\\S-1\\Software\\H") +
        "[Software\\\\H] 1\n\"v\"=\"64\"\n" + LinkKey("Software\\\\Wow6432Node\\\\I", M + "Wow6432Node\\I") +
        // J: a 32-bit key of its own without values hides nothing.
        "[Software\\\\Wow6432Node\\\\J] 1\n[Software\\\\J] 1\n\"v\"=\"64\"\n"
        // L: only the shared key.
        "[Software\\\\L] 1\n\"v\"=\"64\"\n");
    struct Case {
        const char* Key;
        std::vector<std::string> Values;
    };
    const Case Cases[] = {
        {"Software\\A", {"v=shared"}},
        {"SOFTWARE\\a", {"v=shared"}},
        {"Software\\A\\Below", {"x=below"}},
        {"Software\\B", {"v=32", "w=64 only"}},
        {"Software\\C", {"Value=32"}},
        {"Software\\D", {"v=32"}},
        {"Software\\E", {"v=shared"}},
        {"Software\\F", {"v=32 through the link", "w=64"}},
        {"Software\\G\\Sub", {"v=end of two links"}},
        {"Software\\H", {"v=64"}},
        {"Software\\I", {"<absent>"}},
        {"Software\\J", {"v=64"}},
        {"Software\\K", {"<absent>"}},
        {"Software\\L", {"v=64"}},
        // The 32-bit node asked for by name is read as it is, links followed.
        {"Software\\Wow6432Node\\B", {"v=32"}},
        {"Software\\Wow6432Node\\A", {}},
        {"Software\\Wow6432Node\\E", {"v=shared"}},
        {"Software\\Wow6432Node\\L", {"<absent>"}},
    };
    // An empty list for Wow6432Node\A means that the key opened, being the parent of "Below"; the
    // value of the shared A must not appear when the node is asked for by name.
    for (const Case& C : Cases)
        EXPECT_EQ(C.Values, Shown(Registry().ReadKey(HKEY::LOCAL_MACHINE, C.Key))) << C.Key;
}

TEST(WineRegistry, A32BitPrefixIsReadAsItIs) {
    TempPrefix Prefix;
    // There is no Wow6432Node in this file, so the plain path has to give its own value.
    Prefix.WriteSystemReg(
        "#arch=win32\n[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion] 1\n"
        "\"ProgramFilesDir\"=\"C:\\\\Program Files\"\n");
    auto Cv = Registry().ReadKey(HKEY::LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion");
    ASSERT_TRUE(Cv);
    EXPECT_EQ("C:\\Program Files", ValueOf(&*Cv, "ProgramFilesDir")->Data);
}

TEST(TRegistry, ListsNamesInOrderAndReadsStringValues) {
    TempPrefix Prefix;
    Prefix.WriteUserReg(
        "[Software\\\\Q]\n\"desktop\"=\"C:\\\\D\"\n\"AppData\"=str(2):\"%APPDATA%\"\n"
        "\"Count\"=dword:00000001\n\"Nul\"=\"a\\0b\"\n");
    TRegistry Reg;
    // RootKey picks the hive that the paths given to OpenKeyReadOnly start from, so it is set
    // before any key is opened.
    Reg.RootKey = HKEY::CURRENT_USER;
    EXPECT_FALSE(Reg.OpenKeyReadOnly("Software\\Missing"));
    // A leading backslash is accepted and means the same path from the root key.
    ASSERT_TRUE(Reg.OpenKeyReadOnly("\\Software\\Q"));
    // The old entry shows that GetValueNames replaces the list and does not add to it.
    std::vector<std::string> Names{"stale"};
    Reg.GetValueNames(Names);
    EXPECT_EQ((std::vector<std::string>{"desktop", "AppData", "Count", "Nul"}), Names);
    EXPECT_EQ("C:\\D", Reg.ReadString("desktop"));
    EXPECT_EQ("C:\\D", Reg.ReadString("Desktop"));  // the registry itself ignores case
    EXPECT_EQ("%APPDATA%", Reg.ReadString("AppData"));
    // The data is "a", a zero and "b"; read as a string it ends at the zero.
    EXPECT_EQ("a", Reg.ReadString("Nul"));
    // A value that is not a string and one that is not there fail alike, with the same message.
    for (const std::string Name : {"Count", "Missing"}) {
        try {
            Reg.ReadString(Name);
            // Reached only if ReadString did not throw; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << Name;
        } catch (const ERegistryException& E) {
            EXPECT_EQ("Invalid data type for '" + Name + "'", std::string(E.what()));
        }
    }
    Reg.CloseKey();
    // With no key open the list comes back empty, and the names from before are gone.
    Reg.GetValueNames(Names);
    EXPECT_TRUE(Names.empty());
}

// The clone that the tests of real prefixes start from: drive C and the user's shell folders are
// those wine made.
TEST(RealPrefix, ACloneReadsAsThePrefixWineMade) {
    // The skip has to come before the clone is made, as there is nothing to clone from when the
    // template's path is empty.
    if (TempPrefix::RealTemplate().empty()) GTEST_SKIP() << "wine is not installed: no real prefix to clone";
    TempPrefix P{TempPrefix::RealClone{}};
    EXPECT_TRUE(FileSystem().DirectoryExists("C:\\windows\\system32"));
    const auto Values = Registry().ReadKey(HKEY::CURRENT_USER, ShellFolders);
    // A missing key becomes a null list, so the ASSERT below fails cleanly and nothing reads
    // through an empty optional.
    const RegValue* Desktop = ValueOf(Values ? &*Values : nullptr, "Desktop");
    ASSERT_TRUE(Desktop);
    EXPECT_TRUE(Desktop->Data.starts_with("C:\\users\\")) << Desktop->Data;
    // The clone must be a copy: a file written into it may not show up in the template, which the
    // other tests of real prefixes start from.
    P.MakeFile("C:\\windows\\quorvel-test.txt", "x");
    EXPECT_FALSE(std::filesystem::exists(TempPrefix::RealTemplate() + "/drive_c/windows/quorvel-test.txt"));
}

// The prefix wine made, as the 32-bit game sees it: Program Files where the game installs, and every
// link key wine made opened as the key it stands for.
TEST(RealPrefix, ProgramFilesAndLinkKeysAsA32BitProgramSeesThem) {
    if (TempPrefix::RealTemplate().empty()) GTEST_SKIP() << "wine is not installed: no real prefix to clone";
    TempPrefix P{TempPrefix::RealClone{}};
    std::ifstream In(P.Path() + "/system.reg", std::ios::binary);
    std::stringstream Text;
    Text << In.rdbuf();
    // The raw text is the yardstick here: the links are picked out by the simple loop below and
    // not by the parser under test.
    const std::string SystemReg = Text.str();
    const auto Cv = Registry().ReadKey(HKEY::LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion");
    const RegValue* ProgramFiles = ValueOf(Cv ? &*Cv : nullptr, "ProgramFilesDir");
    ASSERT_TRUE(ProgramFiles);
    // RealProgramFiles() ends in a backslash and the registry's value does not, hence the one
    // added.
    EXPECT_EQ(ProgramFiles->Data + "\\", TempPrefix::RealProgramFiles());
    EXPECT_TRUE(FileSystem().DirectoryExists(ProgramFiles->Data));

    std::size_t Links = 0;
    std::string Key;
    std::istringstream Lines(SystemReg);
    for (std::string Line; std::getline(Lines, Line);) {
        if (Line.starts_with("[")) {
            Key.clear();
            // Starts after the "[" and stops at "]". Of two backslashes in a row the second is
            // dropped, so "Software\\Wow6432Node" in the file becomes the single-backslash path
            // that ReadKey takes.
            for (std::size_t I = 1; I < Line.size() && Line[I] != ']'; ++I)
                if (Line[I] != '\\' || Line[I - 1] != '\\') Key += Line[I];
        } else if (Line == "#link" && Key.starts_with("Software\\Wow6432Node\\")) {
            // "#link" stands below its section line, so Key still names the key it belongs to.
            // Links outside the 32-bit node are passed over.
            ++Links;
            const auto Values = Registry().ReadKey(HKEY::LOCAL_MACHINE, Key);
            ASSERT_TRUE(Values) << Key;
            // A link has to open as its target; seeing this value would mean that the link key
            // itself was read.
            EXPECT_EQ(nullptr, ValueOf(&*Values, "SymbolicLinkValue")) << Key;
        }
    }
    // Without a lower bound the test would also pass if the loop had found no link at all.
    EXPECT_GT(Links, 10u);
    // The 32-bit fonts are the shared key's, value for value.
    const auto Fonts32 = Registry().ReadKey(
        HKEY::LOCAL_MACHINE, "Software\\Wow6432Node\\Microsoft\\Windows NT\\CurrentVersion\\Fonts");
    // Parsed directly, the file has no 32-bit view, so this gives the shared key as it is written,
    // to compare with what ReadKey finds through the node.
    const RegistryFile File = RegistryFile::Parse(SystemReg);
    const auto* Fonts = File.Values("Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts");
    ASSERT_TRUE(Fonts32);
    ASSERT_TRUE(Fonts);
    // Two empty lists would be equal and prove nothing.
    EXPECT_FALSE(Fonts->empty());
    EXPECT_EQ(NamesOf(*Fonts), NamesOf(*Fonts32));
}
