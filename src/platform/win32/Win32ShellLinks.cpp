/*
 * Reads and writes shell link files by driving the system's Shell Link COM object through its
 * 8-bit interface. Saving and loading both start from a fresh object and ask it for IPersistFile,
 * the interface that does the file work. Saving sets the fields first and writes the file last;
 * loading reads the file first and fetches the fields after. A failure comes back as false, and
 * exceptions are caught before they reach the caller.
 */
#include "platform/win32/Win32Services.h"
#include "platform/win32/WindowsApi.h"

#include <objbase.h>
#include <objidl.h>
#include <shlguid.h>
#include <shobjidl.h>

namespace platform::win32 {

namespace {

// Holds one COM reference and releases it when the scope ends, on early returns too. Copying is
// deleted because two holders of one reference would release it twice.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() {
        if (FP) FP->Release();
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    T* operator->() const { return FP; }
    T* Get() const { return FP; }
    // Hands out the raw slot for a COM call to fill. Use it on an empty pointer: a reference
    // already held would be overwritten without a Release.
    void** Out() { return reinterpret_cast<void**>(&FP); }

private:
    T* FP = nullptr;
};

// The link file's name as the 8-bit calls read it, for the object's Unicode-only file interface.
std::wstring Wide(const std::string& S) {
    if (S.empty()) return {};
    // The first call has no output buffer and returns the length needed. The source length is
    // passed explicitly, so no terminator is counted; the wstring keeps its own.
    const int N = MultiByteToWideChar(CP_ACP, 0, S.data(), static_cast<int>(S.size()), nullptr, 0);
    std::wstring W(static_cast<std::size_t>(N), L'\0');
    MultiByteToWideChar(CP_ACP, 0, S.data(), static_cast<int>(S.size()), W.data(), N);
    return W;
}

// A thread that never set COM up gets it here, once; the user-interface thread has it already.
HRESULT MakeLink(ComPtr<IShellLinkA>& Link) {
    HRESULT R = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, Link.Out());
    if (R == CO_E_NOTINITIALIZED) {
        // The result is kept per thread, so later calls on the same thread reuse it instead of
        // initialising COM again.
        thread_local const HRESULT Init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (SUCCEEDED(Init))
            R = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, Link.Out());
    }
    return R;
}

}  // namespace

bool Win32ShellLinks::Save(const std::string& LinkFile, const ShellLinkFields& Fields) {
    try {
        ComPtr<IShellLinkA> Link;
        if (FAILED(MakeLink(Link))) return false;
        std::string Target = Fields.Path;
        // A quoted target loses its outer quotes: "C:\My Tools\a.exe" in quotes becomes the bare
        // path. A lone quote character has size 1 and stays as it is.
        if (Target.size() >= 2 && Target.front() == '"' && Target.back() == '"')
            Target = Target.substr(1, Target.size() - 2);
        if (!Target.empty() && FAILED(Link->SetPath(Target.c_str()))) return false;
        if (FAILED(Link->SetArguments(Fields.Arguments.c_str())) ||
            FAILED(Link->SetWorkingDirectory(Fields.WorkingDirectory.c_str())) ||
            FAILED(Link->SetDescription(Fields.Description.c_str())) ||
            FAILED(Link->SetIconLocation(Fields.IconPath.c_str(), Fields.IconIndex)) ||
            FAILED(Link->SetShowCmd(Fields.ShowCmd)) || FAILED(Link->SetHotkey(Fields.HotKey)))
            return false;
        if (!Fields.RelativePath.empty() && FAILED(Link->SetRelativePath(Fields.RelativePath.c_str(), 0)))
            return false;
        ComPtr<IPersistFile> File;
        if (FAILED(Link->QueryInterface(IID_IPersistFile, File.Out()))) return false;
        return SUCCEEDED(File->Save(Wide(LinkFile).c_str(), TRUE));
    } catch (...) {
        return false;
    }
}

bool Win32ShellLinks::Load(const std::string& LinkFile, ShellLinkFields& Fields) {
    // Cleared at once, so that a failed load leaves default fields and not the caller's old ones.
    Fields = ShellLinkFields();
    try {
        ComPtr<IShellLinkA> Link;
        ComPtr<IPersistFile> File;
        if (FAILED(MakeLink(Link)) || FAILED(Link->QueryInterface(IID_IPersistFile, File.Out())) ||
            FAILED(File->Load(Wide(LinkFile).c_str(), STGM_READ)))
            return false;
        ShellLinkFields F;
        char Buffer[MAX_PATH + 1] = {};
        WIN32_FIND_DATAA Find = {};
        // S_FALSE with an empty text: a link without a file system path.
        if (Link->GetPath(Buffer, MAX_PATH, &Find, 0) == S_OK) {
            F.Path = std::string(Buffer);
            F.FileAttributes = Find.dwFileAttributes;
            F.FileSize = Find.nFileSizeLow;
        }
        // The buffer serves several getters in turn; emptying it keeps the previous text from
        // being taken for this field.
        Buffer[0] = '\0';
        if (SUCCEEDED(Link->GetArguments(Buffer, MAX_PATH))) F.Arguments = std::string(Buffer);
        Buffer[0] = '\0';
        if (SUCCEEDED(Link->GetWorkingDirectory(Buffer, MAX_PATH))) F.WorkingDirectory = std::string(Buffer);
        Buffer[0] = '\0';
        if (SUCCEEDED(Link->GetDescription(Buffer, MAX_PATH))) F.Description = std::string(Buffer);
        Buffer[0] = '\0';
        int Icon = 0;
        if (SUCCEEDED(Link->GetIconLocation(Buffer, MAX_PATH, &Icon))) {
            F.IconPath = std::string(Buffer);
            F.IconIndex = Icon;
        }
        int Show = 1;
        if (SUCCEEDED(Link->GetShowCmd(&Show))) F.ShowCmd = Show;
        WORD Key = 0;
        if (SUCCEEDED(Link->GetHotkey(&Key))) F.HotKey = Key;
        // The object keeps the relative path to itself: no call reads it back.
        Fields = std::move(F);
        return true;
    } catch (...) {
        Fields = ShellLinkFields();
        return false;
    }
}

}  // namespace platform::win32
