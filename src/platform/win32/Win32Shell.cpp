#include "platform/win32/Win32Services.h"
#include "platform/win32/WindowsApi.h"

namespace platform::win32 {

namespace {

const char* OrNull(const std::string& S) {
    return S.empty() ? nullptr : S.c_str();
}

}  // namespace

int Win32Shell::ShellExecute(const std::string& Verb, const std::string& File, const std::string& Parameters,
                             const std::string& Directory, int ShowCmd) {
    // No owner window: the tool never waits for what it starts, and an error shows no dialog of ours.
    const HINSTANCE R =
        ShellExecuteA(nullptr, OrNull(Verb), File.c_str(), OrNull(Parameters), OrNull(Directory), ShowCmd);
    return static_cast<int>(reinterpret_cast<INT_PTR>(R));
}

}  // namespace platform::win32
