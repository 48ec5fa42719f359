/*
 * Gives the Windows tests scratch folders and registry keys that live as long as a C++ object: the
 * constructor makes the real thing under a name from Unique, and the destructor deletes it with
 * its contents. Failures while making or writing throw std::runtime_error, whereas the destructors
 * pass over errors. Two TestKey objects can share one name in different registry views, and each
 * deletes the key in its own view.
 */
#include "WindowsTestSupport.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace {

// The process id keeps parallel runs apart, the counter keeps calls within a process apart, and
// the ticks help when an id comes round again. Stem "x" in process 1234 at tick 5123456 gives
// "x-1234-0-23456" on the first call.
std::string Unique(const char* Stem) {
    static std::atomic<unsigned> Counter{0};
    return std::string(Stem) + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(Counter++) +
           "-" + std::to_string(GetTickCount() % 100000);
}

// Read-only and system files are kept by Windows from deletion; clear the marks first.
void RemoveTree(const std::string& Path) {
    WIN32_FIND_DATAA D;
    const HANDLE H = FindFirstFileA((Path + "\\*").c_str(), &D);
    if (H != INVALID_HANDLE_VALUE) {
        do {
            const std::string Name = D.cFileName;
            // Without this the recursion would enter the folder itself and its parent.
            if (Name == "." || Name == "..") continue;
            const std::string Full = Path + "\\" + Name;
            SetFileAttributesA(Full.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (D.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(Full);
            else
                DeleteFileA(Full.c_str());
        } while (FindNextFileA(H, &D));
        // The search holds the folder open, so it ends before RemoveDirectoryA, which also needs
        // the folder empty.
        FindClose(H);
    }
    SetFileAttributesA(Path.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA(Path.c_str());
}

}  // namespace

bool RunningOnWine() {
    // Each Windows process has ntdll loaded, so a lookup without LoadLibrary is enough and nothing
    // has to be released.
    const HMODULE Ntdll = GetModuleHandleA("ntdll.dll");
    return Ntdll && GetProcAddress(Ntdll, "wine_get_version");
}

TempFolder::TempFolder() {
    char Temp[MAX_PATH + 1];
    // The length comes back without the terminator; a buffer too small gives the size needed
    // instead. The path ends in a backslash, so the name is appended directly.
    const DWORD N = GetTempPathA(sizeof Temp, Temp);
    if (N == 0 || N > MAX_PATH) throw std::runtime_error("no temporary folder");
    FPath = std::string(Temp) + Unique("quorvel-win32");
    // An existing folder makes this fail, so the destructor cannot delete one that was there
    // before.
    if (!CreateDirectoryA(FPath.c_str(), nullptr)) throw std::runtime_error("cannot make " + FPath);
}

TempFolder::~TempFolder() {
    RemoveTree(FPath);
}

void TempFolder::MakeDir(const std::string& Name) const {
    if (!CreateDirectoryA((*this / Name).c_str(), nullptr)) throw std::runtime_error("cannot make " + Name);
}

void TempFolder::MakeFile(const std::string& Name, const std::string& Data) const {
    const HANDLE H = CreateFileA((*this / Name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (H == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + Name);
    DWORD Written = 0;
    // Empty data skips the write and leaves Written at 0, which still matches the size checked
    // below.
    const bool Ok =
        Data.empty() || WriteFile(H, Data.data(), static_cast<DWORD>(Data.size()), &Written, nullptr);
    CloseHandle(H);
    if (!Ok || Written != Data.size()) throw std::runtime_error("cannot write " + Name);
}

std::string TempFolder::Text(const std::string& Name) const {
    const HANDLE H = CreateFileA((*this / Name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (H == INVALID_HANDLE_VALUE) return "<unreadable>";
    std::string Data;
    // A file of 5000 bytes arrives as 4096 and 904; the next read succeeds with 0 bytes and ends
    // the loop.
    char Buffer[4096];
    DWORD Got = 0;
    while (ReadFile(H, Buffer, sizeof Buffer, &Got, nullptr) && Got > 0) Data.append(Buffer, Got);
    CloseHandle(H);
    return Data;
}

std::vector<std::string> TempFolder::Entries(const std::string& Name) const {
    std::vector<std::string> Names;
    WIN32_FIND_DATAA D;
    const HANDLE H = FindFirstFileA(((Name.empty() ? FPath : *this / Name) + "\\*").c_str(), &D);
    if (H == INVALID_HANDLE_VALUE) return Names;
    do {
        const std::string N = D.cFileName;
        if (N != "." && N != "..") Names.push_back(N);
    } while (FindNextFileA(H, &D));
    FindClose(H);
    // The order of a search depends on the file system, so sorting makes lists comparable.
    std::sort(Names.begin(), Names.end());
    return Names;
}

TestKey::TestKey(::HKEY Root, REGSAM View)
    : FRoot(Root), FView(View), FName("Software\\" + Unique("Quorvel Win32 Test")) {
    MakeKey("");
}

TestKey::TestKey(const TestKey& Named, REGSAM View) : FRoot(Named.FRoot), FView(View), FName(Named.FName) {
    MakeKey("");
}

TestKey::~TestKey() {
    ::HKEY Parent = nullptr;
    if (RegOpenKeyExA(FRoot, "Software", 0, KEY_ALL_ACCESS | FView, &Parent) != ERROR_SUCCESS) return;
    const std::string Leaf = FName.substr(FName.find('\\') + 1);
    // RegDeleteKeyExA refuses a key that has subkeys, so the tree goes first.
    RegDeleteTreeA(Parent, Leaf.c_str());
    RegDeleteKeyExA(Parent, Leaf.c_str(), FView, 0);
    RegCloseKey(Parent);
}

void TestKey::MakeKey(const std::string& SubKey) const {
    ::HKEY K = nullptr;
    const std::string Path = SubKey.empty() ? FName : FName + "\\" + SubKey;
    // Opens the key if it exists and makes missing parents otherwise, so repeated calls do no
    // harm.
    if (RegCreateKeyExA(FRoot, Path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | FView, nullptr, &K, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot make the key " + Path);
    RegCloseKey(K);
}

void TestKey::SetRaw(const std::string& SubKey, const std::string& Value, DWORD Type,
                     const std::string& Bytes) const {
    ::HKEY K = nullptr;
    const std::string Path = SubKey.empty() ? FName : FName + "\\" + SubKey;
    if (RegCreateKeyExA(FRoot, Path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | FView, nullptr, &K, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot make the key " + Path);
    // The result is kept so that the key is closed before a throw.
    const LSTATUS R = RegSetValueExA(K, Value.c_str(), 0, Type, reinterpret_cast<const BYTE*>(Bytes.data()),
                                     static_cast<DWORD>(Bytes.size()));
    RegCloseKey(K);
    if (R != ERROR_SUCCESS) throw std::runtime_error("cannot set " + Value);
}

void TestKey::SetString(const std::string& SubKey, const std::string& Value, const std::string& Data,
                        DWORD Type) const {
    // The size of registry strings includes the terminator: "abc" is stored as 4 bytes.
    SetRaw(SubKey, Value, Type, Data + std::string(1, '\0'));
}
