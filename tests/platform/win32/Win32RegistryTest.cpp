// The registry reader on the Windows calls, against keys the tests write into the real registry.
#include <gtest/gtest.h>

#include <algorithm>

#include "WindowsTestSupport.h"
#include "platform/Registry.h"
#include "platform/win32/Win32Services.h"

using platform::RegType;
using platform::RegValue;

namespace {

// Gives the four bytes of V in memory order. On the little-endian machines Windows runs on,
// 0x01020304 becomes 04 03 02 01, which is how REG_DWORD data lies in the registry, so the same
// helper serves for writing a value and for expecting it.
std::string Dword(std::uint32_t V) {
    return std::string(reinterpret_cast<const char*>(&V), 4);
}

// The value names as the registry lists them: Windows keeps them as they were made, Wine sorts them.
std::vector<std::string> ListedNames(const std::string& Key) {
    std::vector<std::string> Names;
    ::HKEY K = nullptr;
    // A key that cannot be opened gives an empty list, not a failure of its own.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, Key.c_str(), 0, KEY_READ, &K) != ERROR_SUCCESS) return Names;
    char Name[2048];
    for (DWORD I = 0;; ++I) {
        // RegEnumValueA replaces Length with the length of the name it found, so the full buffer
        // size must be set again on every turn. Otherwise a long name after a short one would not
        // fit and would end the listing early.
        DWORD Length = sizeof Name;
        if (RegEnumValueA(K, I, Name, &Length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        // Length does not count the closing NUL. The default value has length 0 and is listed as
        // an empty name.
        Names.emplace_back(Name, Length);
    }
    RegCloseKey(K);
    return Names;
}

// Compares names exactly, case included. The pointer leads into Values and holds only while that
// vector is unchanged; a name that is absent gives null.
const RegValue* Named(const std::vector<RegValue>& Values, const std::string& Name) {
    for (const RegValue& V : Values)
        if (V.Name == Name) return &V;
    return nullptr;
}

// The value is in the 64-bit view of the machine's key.
bool In64BitView(const TestKey& Key, const std::string& Name) {
    ::HKEY K = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, Key.Name().c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &K) !=
        ERROR_SUCCESS)
        return false;
    const bool Found = RegQueryValueExA(K, Name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(K);
    return Found;
}

// A string value of HKEY_LOCAL_MACHINE in one view; empty when it is not there.
std::string SystemValue(const char* Key, const char* Name, REGSAM View) {
    ::HKEY K = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, Key, 0, KEY_READ | View, &K) != ERROR_SUCCESS) return {};
    char Data[1024] = {};
    DWORD Type = 0, Size = sizeof Data - 1;
    const LSTATUS R = RegQueryValueExA(K, Name, nullptr, &Type, reinterpret_cast<BYTE*>(Data), &Size);
    RegCloseKey(K);
    return R == ERROR_SUCCESS && (Type == REG_SZ || Type == REG_EXPAND_SZ) ? std::string(Data)
                                                                           : std::string();
}

// "name=data" per string value, sorted; "<absent>" for a key that cannot be opened.
std::vector<std::string> Sorted(const std::optional<std::vector<RegValue>>& Values) {
    if (!Values) return {"<absent>"};
    std::vector<std::string> Shown;
    for (const RegValue& V : *Values) Shown.push_back(V.Name + "=" + V.Data);
    std::sort(Shown.begin(), Shown.end());
    return Shown;
}

}  // namespace

TEST(Win32Registry, ValuesComeInTheRegistrysOrderWithTheirTypesAndData) {
    TestKey Key;
    Key.SetString("Shell Folders", "Desktop", "C:\\users\\me\\Desktop");
    Key.SetString("Shell Folders", "AppData", "C:\\users\\me\\AppData\\Roaming", REG_EXPAND_SZ);
    Key.SetString("Shell Folders", "", "the default value");
    Key.SetRaw("Shell Folders", "Count", REG_DWORD, Dword(0x01020304));
    // The length is given because a string made from the bare literal would stop at its first NUL
    // and be empty here.
    Key.SetRaw("Shell Folders", "Blob", REG_BINARY, std::string("\0\x01\xFF", 3));
    // Six bytes are stored: two strings, each with its NUL, and the NUL that closes the list. The
    // expected data below has five, so the reader takes off just one closing NUL.
    Key.SetRaw("Shell Folders", "Multi", REG_MULTI_SZ, std::string("a\0bc\0\0", 6));
    // Stored without a closing NUL and expected whole, so the reader may strip a NUL only where
    // there is one.
    Key.SetRaw("Shell Folders", "NoNul", REG_SZ, "unterminated");
    Key.SetString("Shell Folders", "Caf\xE9 \x80", "\xC6sir \x93quoted\x94");

    platform::win32::Win32Registry Reg;
    // The key was made as "Shell Folders". The lower-case spelling must open it too, since
    // registry key names ignore case.
    const auto Values = Reg.ReadKey(platform::HKEY::CURRENT_USER, Key.Name() + "\\shell folders");
    ASSERT_TRUE(Values);
    const std::vector<RegValue> Expected = {
        {"Desktop", RegType::String, "C:\\users\\me\\Desktop"},
        {"AppData", RegType::ExpandString, "C:\\users\\me\\AppData\\Roaming"},
        {"", RegType::String, "the default value"},
        {"Count", RegType::DWord, Dword(0x01020304)},
        {"Blob", RegType::Binary, std::string("\0\x01\xFF", 3)},
        {"Multi", RegType::MultiString, std::string("a\0bc\0", 5)},
        {"NoNul", RegType::String, "unterminated"},
        {"Caf\xE9 \x80", RegType::String, "\xC6sir \x93quoted\x94"},
    };
    // Equal sizes rule out surplus values. The loop then finds each one by name, because the order
    // in Expected is not the order that Wine lists.
    ASSERT_EQ(Expected.size(), Values->size());
    for (const RegValue& E : Expected) {
        const RegValue* Got = Named(*Values, E.Name);
        ASSERT_TRUE(Got) << E.Name;
        EXPECT_EQ(E.Type, Got->Type) << E.Name;
        EXPECT_EQ(E.Data, Got->Data) << E.Name;
    }
    std::vector<std::string> Order;
    for (const RegValue& V : *Values) Order.push_back(V.Name);
    EXPECT_EQ(ListedNames(Key.Name() + "\\Shell Folders"), Order);
}

TEST(Win32Registry, MissingKeysCannotBeOpenedButEmptyOnesCan) {
    TestKey Key;
    Key.MakeKey("Empty\\Deeper");
    platform::win32::Win32Registry Reg;
    // "Empty" has a subkey but no values, and subkeys must not show up as values. Success with an
    // empty list is what tells such a key from a missing one.
    for (const char* Sub : {"\\Empty", "\\EMPTY\\Deeper"}) {
        const auto Values = Reg.ReadKey(platform::HKEY::CURRENT_USER, Key.Name() + Sub);
        ASSERT_TRUE(Values) << Sub;
        EXPECT_TRUE(Values->empty()) << Sub;
    }
    EXPECT_FALSE(Reg.ReadKey(platform::HKEY::CURRENT_USER, Key.Name() + "\\Missing"));
    // The key exists under the current user only, so finding it here would mean that the root was
    // ignored.
    EXPECT_FALSE(Reg.ReadKey(platform::HKEY::LOCAL_MACHINE, Key.Name() + "\\Empty"));
    EXPECT_FALSE(Reg.ReadKey(static_cast<platform::HKEY>(0x80000003u), "Software"));
}

TEST(Win32Registry, LongNamesAndDataAreReadWhole) {
    TestKey Key;
    // 70000 bytes do not fit a 16-bit length, so a reader with a fixed or short buffer would cut
    // the data or fail.
    const std::string LongName(1000, 'n'), LongData(70000, 'd');
    Key.SetString("", LongName, LongData);
    platform::win32::Win32Registry Reg;
    const auto Values = Reg.ReadKey(platform::HKEY::CURRENT_USER, Key.Name());
    ASSERT_TRUE(Values);
    ASSERT_EQ(1u, Values->size());
    EXPECT_EQ(LongName, (*Values)[0].Name);
    EXPECT_EQ(LongData, (*Values)[0].Data);
}

// HKEY_LOCAL_MACHINE\Software as the 32-bit tool and game read it on a 64-bit system: each value
// where the 32-bit key has it, else from the key both views share.
TEST(Win32Registry, TheMachineKeyIsReadAsThe32BitGameSeesIt) {
    TestKey Shared(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY);
    TestKey Own(Shared, KEY_WOW64_32KEY);
    Own.SetString("", "Probe", "32");
    if (In64BitView(Shared, "Probe")) GTEST_SKIP() << "this system has one view of HKEY_LOCAL_MACHINE only";

    Shared.SetString("Both", "ProgramFilesDir", "C:\\Program Files");
    Shared.SetString("Both", "Only64", "x");
    Own.SetString("Both", "ProgramFilesDir", "C:\\Program Files (x86)");
    Own.SetString("Both", "Only32", "y");
    // The same name in other letter case is the same value.
    Shared.SetString("Case", "VALUE", "64");
    Own.SetString("Case", "Value", "32");
    // A 32-bit key without values, as a prefix made by 64-bit Wine alone has CurrentVersion.
    Shared.SetString("Bare32", "ProgramFilesDir", "C:\\Program Files");
    Own.MakeKey("Bare32");
    Shared.SetString("Only64", "v", "64");
    Own.SetString("Only32", "v", "32");
    // A key below a key of one view only.
    Shared.SetString("Only64\\Below", "v", "64 below");

    struct Case {
        const char* Key;
        std::vector<std::string> Values;  // sorted: Wine lists value names sorted, Windows as made
    };
    const Case Cases[] = {
        {"Both", {"Only32=y", "Only64=x", "ProgramFilesDir=C:\\Program Files (x86)"}},
        {"CASE", {"Value=32"}},
        {"Bare32", {"ProgramFilesDir=C:\\Program Files"}},
        {"Only64", {"v=64"}},
        {"Only64\\Below", {"v=64 below"}},
        {"Only32", {"v=32"}},
        {"Neither", {"<absent>"}},
    };
    platform::win32::Win32Registry Reg;
    for (const Case& C : Cases)
        EXPECT_EQ(C.Values, Sorted(Reg.ReadKey(platform::HKEY::LOCAL_MACHINE, Shared.Name() + "\\" + C.Key)))
            << C.Key;
}

// The system's own Program Files value, where a 32-bit game installs: the 32-bit view's, or, on a
// prefix made by 64-bit Wine alone, which has none, the shared key's.
TEST(Win32Registry, TheProgramFilesFolderIsFoundInEitherView) {
    const char* const Key = "Software\\Microsoft\\Windows\\CurrentVersion";
    const std::string Own = SystemValue(Key, "ProgramFilesDir", KEY_WOW64_32KEY);
    const std::string Shared = SystemValue(Key, "ProgramFilesDir", KEY_WOW64_64KEY);
    ASSERT_FALSE(Own.empty() && Shared.empty()) << "the system has no ProgramFilesDir";
    platform::win32::Win32Registry Reg;
    const auto Values = Reg.ReadKey(platform::HKEY::LOCAL_MACHINE, Key);
    ASSERT_TRUE(Values);
    const RegValue* Got = Named(*Values, "ProgramFilesDir");
    ASSERT_TRUE(Got);
    EXPECT_EQ(Own.empty() ? Shared : Own, Got->Data);
}

TEST(Win32Registry, TheClassLibrarysReaderGoesThroughIt) {
    TestKey Key;
    Key.SetString("", "Desktop", "C:\\users\\me\\Desktop");
    Key.SetRaw("", "Count", REG_DWORD, Dword(3));
    // The services are shared by the whole process. They are kept here and put back at the end, so
    // that later tests do not run on the real registry.
    const platform::Services Saved = platform::Current();
    platform::Services S = Saved;
    S.Registry = std::make_shared<platform::win32::Win32Registry>();
    platform::SetServices(S);
    platform::TRegistry R;
    R.RootKey = platform::HKEY::CURRENT_USER;
    // A leading backslash is accepted here, and the call near the end does without one.
    ASSERT_TRUE(R.OpenKeyReadOnly("\\" + Key.Name()));
    std::vector<std::string> Names;
    R.GetValueNames(Names);
    EXPECT_EQ(ListedNames(Key.Name()), Names);
    EXPECT_EQ(2u, Names.size());
    // Value names are found whatever their case, while a value that is not a string throws instead
    // of being converted.
    EXPECT_EQ("C:\\users\\me\\Desktop", R.ReadString("desktop"));
    EXPECT_THROW(R.ReadString("Count"), platform::ERegistryException);
    R.CloseKey();
    EXPECT_FALSE(R.OpenKeyReadOnly(Key.Name() + "\\Missing"));
    platform::SetServices(Saved);
}
