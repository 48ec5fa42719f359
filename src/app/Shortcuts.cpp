// The Shortcuts page: configuration shortcuts, the tool's own shortcuts and their folders.
#include "Shortcuts.h"

#include <algorithm>
#include <optional>

#include "ConfigStore.h"
#include "QuorvelUnit1.h"
#include "TextRoutines.h"
#include "UnitState.h"
#include "utility/Ovra_MainUnit.h"

namespace {

// Turns the choices on the page into .lnk files that start this program with a configuration file
// and, for a single configuration, a /start= argument. A click builds a ShortcutClick, whose Run
// settles the location first, then the sub-folder chain, and only then lets
// CreateShortcutsInFolder write the links and open the folder. That order matters: the checks on
// location and chain come before a folder is created or an old link is deleted. The two MakeValid
// functions clean typed text and configuration names before they become part of a path.
constexpr int SW_SHOWNORMAL = 1;

std::string Quoted(const std::string& Text) {
    return "\"" + Text + "\"";
}

// The folder part of a path: everything up to and including its last backslash or colon.
std::string FolderPart(const std::string& Path) {
    const std::size_t Cut = Path.find_last_of("\\:");
    return Cut == std::string::npos ? std::string() : Path.substr(0, Cut + 1);
}

// The run-time library's test: an empty name is no folder (the host would take it as the current one).
bool FolderExists(const std::string& Folder) {
    const std::string Name = StripChar(1, '\\', Folder);
    return !Name.empty() && platform::FileSystem().DirectoryExists(Name);
}

// Windows opens a device for these names, whatever follows the name's first dot, so a file or folder
// of such a name cannot be made there. The code page's superscript digits count as digits.
bool IsDeviceName(const std::string& Name) {
    const std::string Base = ConvertCase(false, StripChar(1, ' ', Name.substr(0, Name.find('.'))));
    if (Base == "CON" || Base == "PRN" || Base == "AUX" || Base == "NUL") return true;
    if (Base.size() != 4 || (Base.compare(0, 3, "COM") != 0 && Base.compare(0, 3, "LPT") != 0)) return false;
    const char Digit = Base[3];
    return (Digit >= '1' && Digit <= '9') || Digit == '\xB9' || Digit == '\xB2' || Digit == '\xB3';
}

// A name Windows can hold: an underscore after the device's part of the name.
std::string AvoidDeviceName(const std::string& Name) {
    if (!IsDeviceName(Name)) return Name;
    std::string Out = Name;
    Out.insert(std::min(Name.find_first_of(". "), Name.size()), "_");
    return Out;
}

bool DotsOnly(const std::string& Piece) {
    return !Piece.empty() && Piece.find_first_not_of('.') == std::string::npos;
}

// The cleaned chain as the folders that Windows makes of it, ending in one backslash, or empty when
// it names no folder below the location. Windows drops trailing dots and blanks of a name and reads
// "." as no folder, so "trail." or ". ." would name folders on Linux that no Windows program reaches.
// Nothing when a piece climbs out of the location: ".." (also between blanks) and, since
// Windows and Linux would not agree on them, longer runs of dots.
std::optional<std::string> FolderChain(const std::string& Cleaned) {
    std::string Chain;
    std::size_t Start = 0;
    for (;;) {
        const std::size_t End = std::min(Cleaned.find('\\', Start), Cleaned.size());
        const std::string Piece = Cleaned.substr(Start, End - Start);
        const std::string Bare = StripChar(2, ' ', Piece);
        if (Bare.size() >= 2 && DotsOnly(Bare)) return std::nullopt;
        const std::size_t Kept = Piece.find_last_not_of(". ");
        // A doubled backslash stays as typed: Windows reads it as one.
        if (Piece.empty() || Kept != std::string::npos)
            Chain += AvoidDeviceName(Piece.substr(0, Kept + 1)) + "\\";
        if (End == Cleaned.size()) break;
        Start = End + 1;
    }
    Chain = StripChar(2, '\\', Chain);
    return Chain.empty() ? Chain : Chain + "\\";
}

// The working values of one click of the Create Shortcut(s) button.
class ShortcutClick {
public:
    explicit ShortcutClick(TForm1& Form) : F(Form) {}

    void Run();

private:
    void CreateConfigShortcut(const std::string& Name, const std::string& IconFile);
    void CreateToolShortcuts();
    void CreateShortcutsInFolder();
    bool ForceShortcutFolders();
    void DeleteOldShortcuts();

    // Both parts end in a backslash, or the second is empty, so file names can be appended
    // directly.
    std::string Folder() const { return ShortcutLocation + ShortcutSubFolder; }
    void InvalidPath(const std::string& Text) {
        vcl::Application->MessageBox(Text, "Invalid Path!", vcl::MB_OK);
    }

    TForm1& F;
    std::string ShortcutLocation;
    std::string ShortcutSubFolder;
};

void ShortcutClick::Run() {
    const std::pair<vcl::TRadioButton*, std::string> Locations[] = {
        {F.LnkLocDsktop, DesktopDir},          {F.LnkLocDsktopAll, CommonDesktopDir},
        {F.LnkLocStartMenu, StartMenuDir},     {F.LnkLocStartMenuAll, CommonStartMenuDir},
        {F.LnkLocQuickLaunch, QuickLaunchDir}, {F.LnkLocHere, F.LnkLocPath->Text()},
    };
    for (const auto& [Button, Location] : Locations)
        if (Button->Checked()) ShortcutLocation = StripChar(1, '\\', Location) + "\\";
    if (!FolderExists(ShortcutLocation)) {
        InvalidPath(Quoted(ShortcutLocation) + " is not a valid path.");
        return;
    }

    if (F.LnkIntoNoFolders->Checked()) {
        ShortcutSubFolder.clear();
        CreateShortcutsInFolder();
    } else if (F.LnkIntoFollowing->Checked()) {
        ShortcutSubFolder = MakeValidFolderPath(StripChar(2, '\\', F.LnkIntoFolders->Text())) + "\\";
        // The chain comes from a configuration file too, which anyone may hand the tool: it must
        // stay below the location.
        const std::optional<std::string> Chain = FolderChain(ShortcutSubFolder);
        if (!Chain) {
            InvalidPath("Unable to create " + Quoted(ShortcutSubFolder) + ".");
            return;
        }
        ShortcutSubFolder = *Chain;
        if (ShortcutSubFolder.empty()) {
            // Such a chain names the location itself: treat it as "No folders please.", so that the
            // old-shortcut deletion can never sweep the whole desktop.
            CreateShortcutsInFolder();
            return;
        }
        if (!ForceShortcutFolders()) {
            InvalidPath("Unable to create " + Quoted(ShortcutSubFolder) + ".");
            return;
        }
        if (F.LnkIntoDeleteOld->Checked()) DeleteOldShortcuts();
        CreateShortcutsInFolder();
    }
}

// Creates the chain one level at a time, because a folder needs its parent first. With
// "Games\Siege\" it makes "Games", then "Games\Siege", and stops when Rest is empty. Single
// CreateDir calls are not checked; the test of the full path at the end decides for them all.
bool ShortcutClick::ForceShortcutFolders() {
    std::string Rest = ShortcutSubFolder;
    std::string Done;
    for (std::size_t Cut; (Cut = Rest.find('\\')) != std::string::npos;) {
        const std::string Piece = Rest.substr(0, Cut);
        const std::string Next = ShortcutLocation + Done + Piece;
        if (!platform::FileSystem().DirectoryExists(Next)) platform::FileSystem().CreateDir(Next);
        Done += Piece + "\\";
        Rest = Rest.substr(Cut + 1);
    }
    return FolderExists(Folder());
}

// Through the shell-link service, so that a launcher the host made for a link goes with it.
void ShortcutClick::DeleteOldShortcuts() {
    std::string Listing = ListFolderSorted(Folder() + "*.lnk", platform::faAnyFile, *F.ListBox1, true, true);
    SortedDirEntry Entry;
    while (NextDirEntry(Listing, Entry))
        if (!(Entry.Attr & platform::faDirectory)) platform::ShellLinks().Delete(Folder() + Entry.Name);
}

void ShortcutClick::CreateConfigShortcut(const std::string& Name, const std::string& IconFile) {
    // Only the file name is cleaned; /start= carries the name unchanged so that it still matches
    // the configuration. A configuration "A/B" without a prefix gets "AB.lnk" but starts with
    // "/start=A/B". The quotes keep names with blanks together as one argument.
    const std::string Text = MakeValidFileName(F.LnkNamePrefix->Text() + Name);
    CreateShortCut(Folder() + Text + ".lnk", Text, Quoted(platform::System().ProgramPath()),
                   Quoted(ConfigFileName) + " " + Quoted("/start=" + Name),
                   AdjustTrailingBackslash(true, ExeFolder), IconFile, 0);
}

void ShortcutClick::CreateToolShortcuts() {
    const std::string Program = platform::System().ProgramPath();
    const std::string WorkingFolder = AdjustTrailingBackslash(true, ExeFolder);
    const std::string ConfigFolder = StripChar(1, '\\', FolderPart(ConfigFileName)) + "\\";
    const auto EachConfigFile = [&](const std::string& Source, bool DefaultIsPlain) {
        std::string Listing =
            ListFolderSorted(Source + "*.qvlcfg", platform::faAnyFile, *F.ListBox1, true, true);
        SortedDirEntry Entry;
        while (NextDirEntry(Listing, Entry)) {
            const std::string Base =
                Entry.Name.substr(0, static_cast<std::size_t>(LastPos(".", Entry.Name) - 1));
            std::string Suffix = " - " + Base;
            if (DefaultIsPlain && ConvertCase(false, Suffix) == " - DEFAULT") Suffix.clear();
            CreateShortCut(Folder() + "Quorvel" + Suffix + ".lnk", "Quorvel", Quoted(Program),
                           Quoted(Source + Entry.Name), WorkingFolder, Program, 0);
        }
    };
    // The default file's folder is the program's own unless the host keeps it in the user's data.
    EachConfigFile(DefaultConfigFolder, true);
    if (ConvertCase(false, ConfigFolder) != ConvertCase(false, DefaultConfigFolder))
        EachConfigFile(ConfigFolder, false);
}

void ShortcutClick::CreateShortcutsInFolder() {
    const std::string IconFile = F.DSPath->Text() + F.DSExe->Text();
    if (F.LnkAll->Checked()) {
        // Goes through the positions of the list and translates each to its grid row; a position
        // without a valid row is skipped.
        for (std::uint32_t Position = 0; Position < ConfigCount; ++Position) {
            const std::uint32_t Row = ConfigRowOfListIndex(static_cast<std::int32_t>(Position));
            if (Row < ConfigCount)
                CreateConfigShortcut(F.CfgStringGrid->Cell(0, static_cast<int>(Row)), IconFile);
        }
    }
    if (F.LnkSelectedOnly->Checked()) CreateConfigShortcut(CurrentConfigName, IconFile);
    if (F.LnkForManager->Checked()) CreateToolShortcuts();
    const std::string Opened = StripChar(1, '\\', Folder());
    // The folder is opened even when none of the three choices above was checked.
    platform::Shell().ShellExecute("open", Opened, "", Opened, SW_SHOWNORMAL);
}

}  // namespace

std::string MakeValidFileName(const std::string& Name) {
    std::string Text = RemoveSyntaxChars(Name);
    for (const char* C : {"?", "*", ":", "\\", "/"}) Text = ReplaceAll(std::move(Text), C, "");
    return AvoidDeviceName(StripChar(2, ' ', Text));
}

std::string MakeValidFolderPath(const std::string& Path) {
    std::string Text = RemoveSyntaxChars(Path);
    for (const char* C : {"?", "*", ":", "/"}) Text = ReplaceAll(std::move(Text), C, "");
    return StripChar(2, ' ', Text);
}

void TForm1::LnkIntoNoFoldersClick(vcl::TObject*) {
    // Deleting old shortcuts is offered only with a sub-folder, matching Run, which never deletes
    // directly in the location.
    LnkIntoDeleteOld->SetEnabled(!LnkIntoNoFolders->Checked());
}

void TForm1::LnkIntoFollowingClick(vcl::TObject*) {
    LnkIntoDeleteOld->SetEnabled(!LnkIntoNoFolders->Checked());
}

void TForm1::LnkLocPathChange(vcl::TObject*) {
    LnkLocPath->SetColor(FolderExists(LnkLocPath->Text()) ? vcl::clWindow : clPathMissing);
}

void TForm1::CreateShortcutsClick(vcl::TObject*) {
    // A new object for each click, so no location or sub-folder is left over from the previous
    // one.
    ShortcutClick(*this).Run();
}
