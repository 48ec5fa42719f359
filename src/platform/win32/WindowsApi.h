// The Windows headers, tamed: the services' own names (DeleteFile, ShellExecute, GetDriveType) are
// also the headers' A/W macros, so those go, and every call below names its 8-bit function. Inside
// namespace platform, HKEY is our own root key enumeration: the predefined key handles are taken
// from here, where the name means the system's.
#pragma once

#include "platform/WindowsHeaders.h"

// After windows.h, which it builds on.
#include <shellapi.h>

#undef DeleteFile
#undef ShellExecute
#undef GetDriveType
#undef CreateDirectory
// platform::DRIVE_FIXED and its kin, same values, stand in for these.
#undef DRIVE_UNKNOWN
#undef DRIVE_NO_ROOT_DIR
#undef DRIVE_REMOVABLE
#undef DRIVE_FIXED
#undef DRIVE_REMOTE
#undef DRIVE_CDROM
#undef DRIVE_RAMDISK

namespace quorvel_windows_roots {
inline ::HKEY CurrentUser() {
    return HKEY_CURRENT_USER;
}
inline ::HKEY LocalMachine() {
    return HKEY_LOCAL_MACHINE;
}
}  // namespace quorvel_windows_roots

namespace platform::win32 {
inline ::HKEY CurrentUserKey() {
    return quorvel_windows_roots::CurrentUser();
}
inline ::HKEY LocalMachineKey() {
    return quorvel_windows_roots::LocalMachine();
}
}  // namespace platform::win32
