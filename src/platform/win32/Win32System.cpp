/*
 * Answers questions about the machine's drives and the running program through Windows calls and
 * the stored arguments.
 */
#include "platform/HostArguments.h"
#include "platform/win32/Win32Services.h"
#include "platform/win32/WindowsApi.h"

namespace platform::win32 {

std::uint32_t Win32System::GetLogicalDrives() {
    // The leading :: reaches the Windows function; without it the method would call itself.
    return ::GetLogicalDrives();
}

unsigned Win32System::GetDriveType(const std::string& RootPath) {
    return GetDriveTypeA(RootPath.empty() ? nullptr : RootPath.c_str());
}

std::string Win32System::ProgramPath() {
    // Doubles from 260 characters until the path fits: 260, 520 and so on up to 33280.
    std::string Buffer(MAX_PATH, '\0');
    for (;;) {
        const DWORD N = GetModuleFileNameA(nullptr, Buffer.data(), static_cast<DWORD>(Buffer.size()));
        if (N == 0) return {};
        // A full buffer means the path was cut short.
        if (N < Buffer.size()) return Buffer.substr(0, N);
        if (Buffer.size() >= 32768) return Buffer;
        Buffer.resize(Buffer.size() * 2);
    }
}

std::vector<std::string> Win32System::CommandLineArgs() {
    // The first entry is dropped; an empty list has none to skip.
    const std::vector<std::string>& Given = GivenArguments();
    return Given.empty() ? std::vector<std::string>()
                         : std::vector<std::string>(Given.begin() + 1, Given.end());
}

}  // namespace platform::win32
