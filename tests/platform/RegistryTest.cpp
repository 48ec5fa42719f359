#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Registry.h"
#include "platform/WineRegistryText.h"
#include "platform/posix/WineHost.h"
#include "support/TempPrefix.h"

using namespace platform;

namespace {

const char* const ShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

std::vector<std::string> NamesOf(const std::vector<RegValue>& Values) {
    std::vector<std::string> N;
    for (const auto& V : Values) N.push_back(V.Name);
    return N;
}

const RegValue* ValueOf(const std::vector<RegValue>* Values, const std::string& Name) {
    if (!Values) return nullptr;
    for (const auto& V : *Values)
        if (V.Name == Name) return &V;
    return nullptr;
}

}  // namespace

TEST(RegistryFile, ValuesOfEveryKindAreDecoded) {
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
    EXPECT_EQ((std::vector<std::string>{"Plain", "Quote", "Escapes", "Utf8", "Expand", "Multi", "Count",
                                        "Bin", "Long", "Wide", ""}),
              NamesOf(*V));
    struct Case {
        const char* Name;
        RegType Type;
        std::string Data;
    };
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
    EXPECT_TRUE(F.HasKey("Software\\CAF\xC9"));
    EXPECT_FALSE(F.HasKey("Software\\Microsoft\\Windows NT"));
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
    EXPECT_EQ((std::vector<std::string>{"First", "Second"}), NamesOf(*Good));
    EXPECT_EQ("again", ValueOf(Good, "First")->Data);
    EXPECT_EQ("yes", ValueOf(F.Values("Later"), "Ok")->Data);
    EXPECT_FALSE(F.HasKey("Unterminated"));
}

TEST(RegistryFile, OnlyWinesOwnHeaderIsRead) {
    for (const char* Text : {"REGEDIT4\n[A]\n\"v\"=\"1\"\n", "[A]\n\"v\"=\"1\"\n", ""})
        EXPECT_FALSE(RegistryFile::Parse(Text).HasKey("A")) << Text;
    EXPECT_TRUE(RegistryFile::Parse("WINE REGISTRY Version 2\n[A]\n").HasKey("A"));
    posix::WineRegistry Missing("/no/such/user.reg", "/no/such/system.reg");
    EXPECT_FALSE(Missing.ReadKey(HKEY::CURRENT_USER, "Software"));
}

TEST(WineRegistry, ReadsUserAndMachineFilesOfThePrefix) {
    TempPrefix Prefix;
    Prefix.WriteUserReg(
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1\n"
        "\"Desktop\"=\"C:\\\\users\\\\me\\\\Desktop\"\n");
    Prefix.WriteSystemReg(
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion] 1\n"
        "\"ProgramFilesDir\"=\"C:\\\\Program Files\"\n");
    auto User = Registry().ReadKey(HKEY::CURRENT_USER, ShellFolders);
    ASSERT_TRUE(User);
    EXPECT_EQ("C:\\users\\me\\Desktop", ValueOf(&*User, "Desktop")->Data);
    auto Machine = Registry().ReadKey(HKEY::LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
    ASSERT_TRUE(Machine);
    EXPECT_EQ("C:\\Program Files", ValueOf(&*Machine, "ProgramFilesDir")->Data);
    EXPECT_FALSE(Registry().ReadKey(HKEY::CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run"));
    EXPECT_FALSE(Registry().ReadKey(HKEY::LOCAL_MACHINE, ShellFolders));
}

TEST(WineRegistry, EachFileIsParsedOnceForTheServicesThatReadIt) {
    TempPrefix Prefix;
    Prefix.WriteUserReg("[A]\n\"v\"=\"first\"\n");
    EXPECT_EQ("first", Registry().ReadKey(HKEY::CURRENT_USER, "A")->at(0).Data);
    Prefix.WriteUserReg("[A]\n\"v\"=\"second\"\n");
    EXPECT_EQ("first", Registry().ReadKey(HKEY::CURRENT_USER, "A")->at(0).Data);
    Prefix.Install();
    EXPECT_EQ("second", Registry().ReadKey(HKEY::CURRENT_USER, "A")->at(0).Data);
}

TEST(WineRegistry, MissingFilesHoldNoKeys) {
    TempPrefix Prefix;
    EXPECT_FALSE(Registry().ReadKey(HKEY::CURRENT_USER, ShellFolders));
    EXPECT_FALSE(Registry().ReadKey(HKEY::LOCAL_MACHINE, "Software"));
    posix::WineRegistry None("", "");
    EXPECT_FALSE(None.ReadKey(HKEY::CURRENT_USER, ShellFolders));
}

TEST(WineRegistry, A64BitPrefixIsSeenAsA32BitProgramSeesIt) {
    TempPrefix Prefix;
    Prefix.WriteSystemReg(
        "#arch=win64\n"
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion] 1\n"
        "\"ProgramFilesDir\"=\"C:\\\\Program Files\"\n"
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1\n"
        "\"Common Desktop\"=\"C:\\\\users\\\\Public\\\\Desktop\"\n"
        "[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion] 1\n"
        "\"ProgramFilesDir\"=\"C:\\\\Program Files (x86)\"\n");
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

TEST(WineRegistry, A32BitPrefixIsReadAsItIs) {
    TempPrefix Prefix;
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
    Reg.RootKey = HKEY::CURRENT_USER;
    EXPECT_FALSE(Reg.OpenKeyReadOnly("Software\\Missing"));
    ASSERT_TRUE(Reg.OpenKeyReadOnly("\\Software\\Q"));
    std::vector<std::string> Names{"stale"};
    Reg.GetValueNames(Names);
    EXPECT_EQ((std::vector<std::string>{"desktop", "AppData", "Count", "Nul"}), Names);
    EXPECT_EQ("C:\\D", Reg.ReadString("desktop"));
    EXPECT_EQ("C:\\D", Reg.ReadString("Desktop"));  // the registry itself ignores case
    EXPECT_EQ("%APPDATA%", Reg.ReadString("AppData"));
    EXPECT_EQ("a", Reg.ReadString("Nul"));
    for (const std::string Name : {"Count", "Missing"}) {
        try {
            Reg.ReadString(Name);
            ADD_FAILURE() << Name;
        } catch (const ERegistryException& E) {
            EXPECT_EQ("Invalid data type for '" + Name + "'", std::string(E.what()));
        }
    }
    Reg.CloseKey();
    Reg.GetValueNames(Names);
    EXPECT_TRUE(Names.empty());
}

// The clone that the tests of real prefixes start from: drive C and the user's shell folders are
// those wine made.
TEST(RealPrefix, ACloneReadsAsThePrefixWineMade) {
    if (TempPrefix::RealTemplate().empty()) GTEST_SKIP() << "wine is not installed: no real prefix to clone";
    TempPrefix P{TempPrefix::RealClone{}};
    EXPECT_TRUE(FileSystem().DirectoryExists("C:\\windows\\system32"));
    const auto Values = Registry().ReadKey(HKEY::CURRENT_USER, ShellFolders);
    const RegValue* Desktop = ValueOf(Values ? &*Values : nullptr, "Desktop");
    ASSERT_TRUE(Desktop);
    EXPECT_TRUE(Desktop->Data.starts_with("C:\\users\\")) << Desktop->Data;
    P.MakeFile("C:\\windows\\quorvel-test.txt", "x");
    EXPECT_FALSE(std::filesystem::exists(TempPrefix::RealTemplate() + "/drive_c/windows/quorvel-test.txt"));
}
