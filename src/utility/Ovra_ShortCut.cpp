// Shortcut files through the platform's shell-link object.
#include "utility/Ovra_ShortCut.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace {

// Every text comes out of the shell-link object through a MAX_PATH buffer, up to its first NUL.
std::string FromLinkBuffer(const std::string& Text) {
    constexpr std::size_t BufferChars = 260;
    return Text.substr(0, std::min(Text.find('\0'), BufferChars));
}

}  // namespace

void ClearShortCut(TOvraShortCut& ShortCut) {
    ShortCut = TOvraShortCut();
}

platform::ShellLinkFields ShellLinkFieldsOf(const TOvraShortCut& ShortCut) {
    platform::ShellLinkFields Fields;
    Fields.Path = ShortCut.Path;
    Fields.Arguments = ShortCut.Arguments;
    Fields.WorkingDirectory = ShortCut.WorkingDirectory;
    Fields.Description = ShortCut.Description;
    Fields.IconPath = ShortCut.IconLocation.Path;
    Fields.IconIndex = ShortCut.IconLocation.Index;
    Fields.ShowCmd = ShortCut.ShowCmd;
    Fields.HotKey = ShortCut.HotKey;
    return Fields;
}

bool ReadShortCut(const std::string& LinkFile, TOvraShortCut& ShortCut) {
    ClearShortCut(ShortCut);
    try {
        if (!platform::FileSystem().FileExists(LinkFile)) return true;
        ShortCut.LinkFile = LinkFile;
        platform::ShellLinkFields Fields;
        if (platform::ShellLinks().Load(LinkFile, Fields)) {
            ShortCut.Path = FromLinkBuffer(Fields.Path);
            // No host of ours keeps 8.3 names (Wine makes them up only for its Windows callers), so
            // the short form is the target as it stands.
            ShortCut.ShortPath = ShortCut.Path;
            ShortCut.Arguments = FromLinkBuffer(Fields.Arguments);
            ShortCut.WorkingDirectory = FromLinkBuffer(Fields.WorkingDirectory);
            ShortCut.HotKey = Fields.HotKey;
            ShortCut.ShowCmd = Fields.ShowCmd;
            ShortCut.Description = FromLinkBuffer(Fields.Description);
            ShortCut.IconLocation.Path = FromLinkBuffer(Fields.IconPath);
            ShortCut.IconLocation.Index = Fields.IconIndex;
            return true;
        }
    } catch (const std::exception&) {
        // A failure of the shell link is the same as a file that is not one.
    }
    ClearShortCut(ShortCut);
    return false;
}

void CreateShortCut(const std::string& LinkFile, const std::string& Description, const std::string& Target,
                    const std::string& Arguments, const std::string& WorkingDirectory,
                    const std::string& IconFile, std::int32_t IconIndex) {
    TOvraShortCut ShortCut;
    ShortCut.Path = Target;
    ShortCut.Arguments = Arguments;
    ShortCut.WorkingDirectory = WorkingDirectory;
    ShortCut.Description = Description;
    ShortCut.IconLocation.Path = IconFile;
    ShortCut.IconLocation.Index = IconIndex;

    // Hot key and show command stay the record's defaults: none, and a normal window.
    try {
        platform::ShellLinks().Save(LinkFile, ShellLinkFieldsOf(ShortCut));
    } catch (const std::exception&) {
        // The callers go on with their next shortcut.
    }
}
