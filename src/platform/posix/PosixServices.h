// The host's service classes over one Wine prefix.
#pragma once

#include <memory>

#include "platform/posix/WineHost.h"

namespace platform::posix {

class PosixFileSystem : public IFileSystem {
public:
    explicit PosixFileSystem(std::shared_ptr<const WinePrefix> Prefix);
    bool FileExists(const std::string& Path) override;
    bool DirectoryExists(const std::string& Path) override;
    std::vector<TSearchRec> FindFiles(const std::string& Mask, std::uint32_t AttrMask) override;
    std::vector<FolderEntry> FindNames(const std::string& Mask) override;  // no stat for most entries
    bool RenameFile(const std::string& OldName, const std::string& NewName) override;
    std::uint32_t RenameFileError(const std::string& OldName, const std::string& NewName) override;
    bool DeleteFile(const std::string& Path) override;
    bool CreateDir(const std::string& Path) override;
    std::string ReadFile(const std::string& Path) override;
    void WriteFile(const std::string& Path, const std::string& Data) override;
    std::string FolderIdentity(const std::string& Folder) override;  // device and inode
    bool IsHostSystemFolder(const std::string& Folder) override;     // /proc, /sys, /dev

private:
    std::optional<struct stat> StatOf(const std::string& Path);
    std::optional<struct stat> FolderStat(const std::string& Folder);  // a folder's, links followed
    std::shared_ptr<const WinePrefix> FPrefix;
};

class PosixShell : public IShell {
public:
    explicit PosixShell(std::shared_ptr<const WinePrefix> Prefix);
    // Returns 42 once the exec succeeds, else a Windows error number; Parameters reach only an
    // .exe, which runs through Wine.
    int ShellExecute(const std::string& Verb, const std::string& File, const std::string& Parameters,
                     const std::string& Directory, int ShowCmd) override;

private:
    std::shared_ptr<const WinePrefix> FPrefix;
};

class PosixSystem : public ISystem {
public:
    PosixSystem(std::shared_ptr<const WinePrefix> Prefix, std::shared_ptr<IRegistry> Registry,
                std::vector<std::string> Argv);
    std::uint32_t GetLogicalDrives() override;
    unsigned GetDriveType(const std::string& RootPath) override;
    std::string ProgramPath() override;
    std::string UserDataFolder() override;  // $XDG_DATA_HOME/quorvel/
    std::vector<std::string> CommandLineArgs() override;

private:
    std::shared_ptr<const WinePrefix> FPrefix;
    // Must not be null: GetDriveType dereferences it unchecked.
    std::shared_ptr<IRegistry> FRegistry;
    // Entry 0 serves ProgramPath only when /proc/self/exe cannot be read; CommandLineArgs skips
    // it.
    std::vector<std::string> FArgv;
};

}  // namespace platform::posix
