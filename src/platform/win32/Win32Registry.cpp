#include "platform/win32/Win32Services.h"
#include "platform/win32/WindowsApi.h"

namespace platform::win32 {

namespace {

bool IsStringType(DWORD T) {
    return T == REG_SZ || T == REG_EXPAND_SZ || T == REG_MULTI_SZ;
}

class OpenKey {
public:
    ~OpenKey() {
        if (FKey) RegCloseKey(FKey);
    }
    ::HKEY* Out() { return &FKey; }
    ::HKEY Get() const { return FKey; }

private:
    ::HKEY FKey = nullptr;
};

// One value's type and data; the data size may change between two calls, so ask until it fits.
bool QueryValue(::HKEY Key, const std::string& Name, RegValue& V) {
    DWORD Type = 0, Size = 0;
    LSTATUS R = RegQueryValueExA(Key, Name.c_str(), nullptr, &Type, nullptr, &Size);
    std::string Data;
    for (int Tries = 0; R == ERROR_SUCCESS || R == ERROR_MORE_DATA; ++Tries) {
        // The two spare bytes keep the buffer non-empty even for a value without data. Size has to
        // be set again on each pass, since the call overwrites it with the bytes stored or needed.
        Data.resize(Size + 2);
        Size = static_cast<DWORD>(Data.size());
        R = RegQueryValueExA(Key, Name.c_str(), nullptr, &Type, reinterpret_cast<BYTE*>(Data.data()), &Size);
        if (R == ERROR_SUCCESS) break;
        if (R != ERROR_MORE_DATA || Tries > 8) return false;
    }
    if (R != ERROR_SUCCESS) return false;
    Data.resize(Size);
    // Just one terminator goes: the four bytes "abc\0" become "abc", and a multi-string ending in
    // two nulls keeps the first. Other types keep their bytes unchanged.
    if (IsStringType(Type) && !Data.empty() && Data.back() == '\0') Data.pop_back();
    V.Name = Name;
    V.Type = static_cast<RegType>(Type);
    V.Data = std::move(Data);
    return true;
}

// Every value of one key, in the registry's order; nothing when the key cannot be opened.
std::optional<std::vector<RegValue>> ReadValues(::HKEY Base, const std::string& KeyPath, REGSAM View) {
    OpenKey Key;
    if (RegOpenKeyExA(Base, KeyPath.c_str(), 0, KEY_READ | View, Key.Out()) != ERROR_SUCCESS)
        return std::nullopt;

    std::vector<RegValue> Values;
    std::string Name(256, '\0');
    for (DWORD Index = 0;;) {
        DWORD Length = static_cast<DWORD>(Name.size());
        const LSTATUS R =
            RegEnumValueA(Key.Get(), Index, Name.data(), &Length, nullptr, nullptr, nullptr, nullptr);
        if (R == ERROR_NO_MORE_ITEMS) break;
        if (R == ERROR_MORE_DATA) {
            // Value names reach 16383 characters at most.
            if (Name.size() > 32768) break;
            Name.resize(Name.size() * 4);
            continue;
        }
        ++Index;
        if (R != ERROR_SUCCESS) continue;
        RegValue V;
        if (QueryValue(Key.Get(), Name.substr(0, Length), V)) Values.push_back(std::move(V));
    }
    return Values;
}

}  // namespace

Win32Registry::Win32Registry() : Win32Registry(CurrentUserKey(), LocalMachineKey()) {}

Win32Registry::Win32Registry(RootKeyHandle CurrentUser, RootKeyHandle LocalMachine)
    : FCurrentUser(CurrentUser), FLocalMachine(LocalMachine) {}

std::optional<std::vector<RegValue>> Win32Registry::ReadKey(HKEY Root, const std::string& KeyPath) {
    if (Root == HKEY::CURRENT_USER) return ReadValues(static_cast<::HKEY>(FCurrentUser), KeyPath, 0);
    if (Root != HKEY::LOCAL_MACHINE) return std::nullopt;
    const auto Machine = static_cast<::HKEY>(FLocalMachine);
    // The 32-bit game's view: each value where the 32-bit key (Software\Wow6432Node on a 64-bit
    // system) has it, else from the key both views share. A prefix made by 64-bit Wine alone has the
    // 32-bit keys without their values, ProgramFilesDir among them.
    auto View = ReadValues(Machine, KeyPath, KEY_WOW64_32KEY);
    return MergeRegistryViews(std::move(View), ReadValues(Machine, KeyPath, KEY_WOW64_64KEY));
}

}  // namespace platform::win32
