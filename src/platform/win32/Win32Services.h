// The Windows host: the services on the 8-bit ("A") Windows calls. Public so that the tests can
// build them over registry keys of their own.
#pragma once

#include <memory>
#include <string>

#include "platform/Platform.h"

namespace platform::win32 {

class Win32FileSystem : public IFileSystem {
public:
    bool FileExists(const std::string& Path) override;
    bool DirectoryExists(const std::string& Path) override;
    std::vector<TSearchRec> FindFiles(const std::string& Mask, std::uint32_t AttrMask) override;
    bool RenameFile(const std::string& OldName, const std::string& NewName) override;
    std::uint32_t RenameFileError(const std::string& OldName, const std::string& NewName) override;
    bool DeleteFile(const std::string& Path) override;
    bool CreateDir(const std::string& Path) override;
    std::string ReadFile(const std::string& Path) override;
    void WriteFile(const std::string& Path, const std::string& Data) override;
    std::string FolderIdentity(const std::string& Folder) override;  // volume and file index
};

// The file WriteFile writes first, beside Path, and then puts in Path's place.
std::string TempFileName(const std::string& Path);

// Opaque stand-ins for the Windows key handles, so that this header needs no Windows header.
using RootKeyHandle = void*;

// HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE, or two keys that stand in for them (the tests' own).
// HKEY_LOCAL_MACHINE is read as the 32-bit tool and game see it: each value from the 32-bit view
// where it is there, else from the key both views share.
class Win32Registry : public IRegistry {
public:
    Win32Registry();
    // The handles stay the caller's; they must outlive the reader.
    Win32Registry(RootKeyHandle CurrentUser, RootKeyHandle LocalMachine);
    std::optional<std::vector<RegValue>> ReadKey(HKEY Root, const std::string& KeyPath) override;

private:
    RootKeyHandle FCurrentUser, FLocalMachine;
};

class Win32Shell : public IShell {
public:
    int ShellExecute(const std::string& Verb, const std::string& File, const std::string& Parameters,
                     const std::string& Directory, int ShowCmd) override;
};

class Win32System : public ISystem {
public:
    std::uint32_t GetLogicalDrives() override;
    unsigned GetDriveType(const std::string& RootPath) override;
    std::string ProgramPath() override;
    // The 8-bit argv that main() was given: the run-time library split the command line as every
    // Windows program splits it.
    std::vector<std::string> CommandLineArgs() override;
};

// Link files through the shell's own Shell Link object (COM must be initialised on the calling
// thread; HostServices() does that for the thread that makes the services).
class Win32ShellLinks : public IShellLinks {
public:
    bool Save(const std::string& LinkFile, const ShellLinkFields& Fields) override;
    bool Load(const std::string& LinkFile, ShellLinkFields& Fields) override;
};

// The host services over the real file system and registry.
Services MakeServices();

}  // namespace platform::win32
