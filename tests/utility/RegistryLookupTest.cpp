/*
 * Checks ReadRegistryString, which looks a value name up in a key, either exactly or ignoring
 * ASCII case, and hands the text back through a reference. The fixture installs a registry made of
 * fixed keys, which supplies value types and non-ASCII names at will. The last test goes through
 * registry text written into a temporary prefix instead. Value mostly starts as "stale", so a
 * lookup that finds nothing must be seen to empty it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/Registry.h"
#include "support/TempPrefix.h"
#include "utility/Ovra_MainUnit.h"

namespace {

// A registry of fixed keys; it records the root key asked for.
class TableRegistry : public platform::IRegistry {
public:
    // Found by exact path alone. The root is not part of the lookup, so tests check it separately
    // through LastRoot.
    std::map<std::string, std::vector<platform::RegValue>> Keys;
    platform::HKEY LastRoot{};
    std::optional<std::vector<platform::RegValue>> ReadKey(platform::HKEY Root,
                                                           const std::string& KeyPath) override {
        LastRoot = Root;
        const auto It = Keys.find(KeyPath);
        // No result stands for a missing key, which differs from a key that exists without values.
        if (It == Keys.end()) return std::nullopt;
        return It->second;
    }
};

const std::string Key = "Software\\Quorvel";

struct RegistryLookup : ::testing::Test {
    // Taken before SetUp installs the table, so that TearDown can restore it.
    platform::Services Saved = platform::Current();
    std::shared_ptr<TableRegistry> Registry = std::make_shared<TableRegistry>();

    void SetUp() override {
        // The length 4 for Count is needed because a string made from the bare literal would end
        // at its first zero byte; the bytes are 5 in little-endian order.
        Registry->Keys[Key] = {
            {"desktop", platform::RegType::String, "C:\\Users\\me\\Desktop"},
            {"\xC4pfel", platform::RegType::String, "apples"},  // A with diaeresis
            {"Count", platform::RegType::DWord, std::string("\x05\0\0\0", 4)},
            {"Path", platform::RegType::ExpandString, "%USERPROFILE%\\x"},
        };
        platform::Services S = Saved;
        S.Registry = Registry;
        platform::SetServices(S);
    }
    void TearDown() override { platform::SetServices(Saved); }
};

}  // namespace

TEST_F(RegistryLookup, MatchesListedNamesExactlyOrFoldingAsciiOnly) {
    struct Case {
        std::string Name;
        bool IgnoreCase;
        bool Found;
        std::string Value;
    };
    // "\xC4PFEL" matches because its first byte is identical and only PFEL needs folding, whereas
    // "\xE4pfel" differs in a byte that is not folded. The Path row shows that an expandable
    // string comes back with %USERPROFILE% still in it.
    const Case Cases[] = {
        {"desktop", false, true, "C:\\Users\\me\\Desktop"},
        {"Desktop", false, false, ""},  // the registry would match it; the exact walk does not
        {"Desktop", true, true, "C:\\Users\\me\\Desktop"},
        {"DESKTOP", true, true, "C:\\Users\\me\\Desktop"},
        {"\xE4pfel", true, false, ""},  // no letter beyond A-Z is folded
        {"\xC4PFEL", true, true, "apples"},
        {"Path", false, true, "%USERPROFILE%\\x"},
        {"Missing", true, false, ""},
        {"", false, false, ""},
    };
    for (const Case& C : Cases) {
        std::string Value = "stale";
        EXPECT_EQ(C.Found,
                  ReadRegistryString(platform::HKEY::LOCAL_MACHINE, Key, C.Name, Value, C.IgnoreCase))
            << C.Name;
        EXPECT_EQ(C.Value, Value) << C.Name;
        EXPECT_EQ(platform::HKEY::LOCAL_MACHINE, Registry->LastRoot);
    }
}

TEST_F(RegistryLookup, MissingKeyIsNotFoundAndEmptiesTheValue) {
    std::string Value = "stale";
    EXPECT_FALSE(
        ReadRegistryString(platform::HKEY::CURRENT_USER, "Software\\Nobody", "desktop", Value, false));
    EXPECT_EQ("", Value);
    EXPECT_EQ(platform::HKEY::CURRENT_USER, Registry->LastRoot);
}

TEST_F(RegistryLookup, ValueOfAnotherTypeRaisesTheReadersError) {
    std::string Value = "stale";
    EXPECT_THROW(ReadRegistryString(platform::HKEY::CURRENT_USER, Key, "Count", Value, false),
                 platform::ERegistryException);
    // The value is already empty when the error leaves the function, so a caller that catches it
    // does not keep old text.
    EXPECT_EQ("", Value);
}

TEST(RegistryLookupInPrefix, ShellFolderValueByExactAndFoldedName) {
    TempPrefix Prefix;
    // Backslashes are escaped twice, once for C++ and once for the registry file: four here are
    // two in the file and one in the key path.
    Prefix.WriteUserReg(
        "\n[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1700000000\n"
        "\"AppData\"=\"C:\\\\users\\\\me\\\\AppData\\\\Roaming\"\n"
        "\"desktop\"=\"C:\\\\users\\\\me\\\\Desktop\"\n");
    Prefix.Install();
    const std::string ShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    std::string Value = "stale";
    // The value is stored as "desktop", so the exact search for "Desktop" fails and only the
    // folding one below finds it.
    EXPECT_FALSE(ReadRegistryString(platform::HKEY::CURRENT_USER, ShellFolders, "Desktop", Value, false));
    EXPECT_EQ("", Value);
    EXPECT_TRUE(ReadRegistryString(platform::HKEY::CURRENT_USER, ShellFolders, "Desktop", Value, true));
    EXPECT_EQ("C:\\users\\me\\Desktop", Value);
    EXPECT_TRUE(ReadRegistryString(platform::HKEY::CURRENT_USER, ShellFolders, "desktop", Value, false));
    EXPECT_EQ("C:\\users\\me\\Desktop", Value);
    EXPECT_TRUE(ReadRegistryString(platform::HKEY::CURRENT_USER, ShellFolders, "AppData", Value, false));
    EXPECT_EQ("C:\\users\\me\\AppData\\Roaming", Value);
    // Only user registry text was written, so the same path under LOCAL_MACHINE finds nothing. A
    // missing subkey does not fall back to its parent either.
    EXPECT_FALSE(ReadRegistryString(platform::HKEY::LOCAL_MACHINE, ShellFolders, "desktop", Value, true));
    EXPECT_FALSE(
        ReadRegistryString(platform::HKEY::CURRENT_USER, ShellFolders + "\\Deeper", "desktop", Value, true));
}
