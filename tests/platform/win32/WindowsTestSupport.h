// A real folder under %TEMP% and a real key under HKEY_CURRENT_USER\Software for the Windows host's
// own tests, removed again afterwards. Paths here are the system's, with no test prefix between.
#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/win32/WindowsApi.h"

// Wine's own functions are there: some of the system's objects behave as Wine makes them.
bool RunningOnWine();

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return FPath; }  // without a trailing backslash
    std::string operator/(const std::string& Name) const { return FPath + "\\" + Name; }
    void MakeDir(const std::string& Name) const;
    void MakeFile(const std::string& Name, const std::string& Data = "") const;
    std::string Text(const std::string& Name) const;
    // The names in the folder, sorted, without "." and "..".
    std::vector<std::string> Entries(const std::string& Name = "") const;

private:
    std::string FPath;
};

// A key made for one test; Name is its path below the root.
class TestKey {
public:
    // Root HKEY_LOCAL_MACHINE: View picks the 32-bit or the 64-bit one.
    explicit TestKey(::HKEY Root = HKEY_CURRENT_USER, REGSAM View = 0);
    // The key of the same name in another view of the same root (HKEY_LOCAL_MACHINE's 32-bit one).
    TestKey(const TestKey& Named, REGSAM View);
    ~TestKey();
    TestKey(const TestKey&) = delete;
    TestKey& operator=(const TestKey&) = delete;

    const std::string& Name() const { return FName; }
    // A subkey (made with its parents), "" for the key itself, and values in it.
    void SetString(const std::string& SubKey, const std::string& Value, const std::string& Data,
                   DWORD Type = REG_SZ) const;
    void SetRaw(const std::string& SubKey, const std::string& Value, DWORD Type,
                const std::string& Bytes) const;
    void MakeKey(const std::string& SubKey) const;

private:
    ::HKEY FRoot;
    REGSAM FView;
    std::string FName;
};
