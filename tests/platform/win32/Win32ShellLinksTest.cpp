// Link files through the shell's own Shell Link object, checked against our own codec both ways.
#include <gtest/gtest.h>

#include "WindowsTestSupport.h"
#include "platform/ShellLink.h"
#include "platform/win32/Win32Services.h"

using platform::ShellLinkFields;

namespace {

// Paths lie below Dir, where the fixture makes the target and the working folder. The icon file is
// never made: only its stored name is compared.
ShellLinkFields Sample(const TempFolder& Dir) {
    ShellLinkFields F;
    F.Path = Dir / "Quorvel\\Quorvel.exe";
    F.Arguments = "\"" + (Dir / "Quorvel\\default.qvlcfg") + "\" \"/start=Lands of Hyperborea\"";
    F.WorkingDirectory = Dir / "Quorvel";
    F.Description = "Dungeon Siege - Lands of Hyperborea";
    F.IconPath = Dir / "Quorvel\\DungeonSiege.exe";
    F.IconIndex = 2;
    F.ShowCmd = 7;
    F.HotKey = 0x0641;
    return F;
}

ShellLinkFields NonAscii(const TempFolder& Dir) {
    ShellLinkFields F = Sample(Dir);
    F.Path = Dir / "Caf\xE9 \x80\\Ma\xEEtre.exe";
    F.WorkingDirectory = Dir / "Caf\xE9 \x80";
    // The literal is split because b and e are hex digits: written in one piece, the escape \xDC
    // would swallow them and no longer stand for one character.
    F.Description =
        "Dungeon Siege - \x93quoted\x94 \xDC"
        "ber";
    F.Arguments = "\"/start=\xC6sir \xA7\"";
    return F;
}

// What the Shell Link object gives back of fields written by anyone: everything but the relative
// path, which it keeps to itself.
void ExpectSameFields(const ShellLinkFields& Expected, const ShellLinkFields& Got, bool WithRelative) {
    EXPECT_EQ(Expected.Path, Got.Path);
    EXPECT_EQ(Expected.Arguments, Got.Arguments);
    EXPECT_EQ(Expected.WorkingDirectory, Got.WorkingDirectory);
    EXPECT_EQ(Expected.Description, Got.Description);
    if (WithRelative) {
        EXPECT_EQ(Expected.RelativePath, Got.RelativePath);
    }
    EXPECT_EQ(Expected.IconPath, Got.IconPath);
    EXPECT_EQ(Expected.IconIndex, Got.IconIndex);
    EXPECT_EQ(Expected.ShowCmd, Got.ShowCmd);
    EXPECT_EQ(Expected.HotKey, Got.HotKey);
    EXPECT_EQ(Expected.FileAttributes, Got.FileAttributes);
    EXPECT_EQ(Expected.FileSize, Got.FileSize);
}

// Makes both link targets before each test. Their sizes, 1234 and 4 bytes, are the ones the tests
// later expect in the link data, so the contents here and the numbers there must change together.
struct Win32ShellLinks : ::testing::Test {
    void SetUp() override {
        Dir.MakeDir("Quorvel");
        Dir.MakeFile("Quorvel\\Quorvel.exe", std::string(1234, 'x'));
        Dir.MakeDir("Caf\xE9 \x80");
        Dir.MakeFile("Caf\xE9 \x80\\Ma\xEEtre.exe", "tiny");
        Dir.MakeDir("Links");
    }
    TempFolder Dir;
    platform::win32::Win32ShellLinks Shell;
    platform::win32::Win32FileSystem Files;
};

}  // namespace

TEST_F(Win32ShellLinks, WhatTheShellWritesOurReaderReads) {
    // F is a copy, so each turn can fill in the expected attributes and size without touching the
    // other case.
    for (ShellLinkFields F : {Sample(Dir), NonAscii(Dir)}) {
        ASSERT_TRUE(Shell.Save(Dir / "Links\\a.lnk", F)) << F.Path;
        ShellLinkFields Got;
        ASSERT_TRUE(platform::DecodeShellLink(Files.ReadFile(Dir / "Links\\a.lnk"), Got)) << F.Path;
        // Windows records what it found of the target; Wine's object leaves that out.
        F.FileAttributes = RunningOnWine() ? 0 : GetFileAttributesA(F.Path.c_str()) & 0x3F;
        // The size is that of the target on disk: 1234 for Quorvel.exe, 4 for the file with the
        // accented name.
        F.FileSize = RunningOnWine() ? 0 : F.Path.ends_with("Quorvel.exe") ? 1234 : 4;
        ExpectSameFields(F, Got, true);
    }
}

TEST_F(Win32ShellLinks, WhatOurWriterWritesTheShellReads) {
    ShellLinkFields WithRelative = NonAscii(Dir);
    WithRelative.RelativePath = "..\\Caf\xE9 \x80\\Ma\xEEtre.exe";
    for (ShellLinkFields F : {Sample(Dir), WithRelative}) {
        F.FileAttributes = platform::faArchive;
        // Deliberately not the real size of either target. On Windows 99 must come back, which
        // shows that Load reports what the file says and not what is on disk.
        F.FileSize = 99;
        const auto Bytes = platform::EncodeShellLink(F);
        ASSERT_TRUE(Bytes);
        Files.WriteFile(Dir / "Links\\b.lnk", *Bytes);
        ShellLinkFields Got;
        // Load has to overwrite what the caller left in the fields.
        Got.Description = "stale";
        ASSERT_TRUE(Shell.Load(Dir / "Links\\b.lnk", Got)) << F.Path;
        if (RunningOnWine()) {
            // Wine's object reads no window state (a normal window always) and describes the
            // target as it finds it now.
            F.ShowCmd = SW_SHOWNORMAL;
            F.FileSize = F.Path.ends_with("Quorvel.exe") ? 1234 : 4;
        }
        ExpectSameFields(F, Got, false);
        // The relative path was written into the second link, yet Load leaves the field empty.
        EXPECT_EQ("", Got.RelativePath);
    }
}

TEST_F(Win32ShellLinks, AQuotedTargetIsStoredWithoutItsQuotes) {
    ShellLinkFields F = Sample(Dir);
    const std::string Bare = F.Path;
    F.Path = "\"" + Bare + "\"";
    // The quotes are put round the path only for Save; Load must then return the bare path, since
    // a quoted one names no file.
    ASSERT_TRUE(Shell.Save(Dir / "Links\\a.lnk", F));
    ShellLinkFields Got;
    ASSERT_TRUE(Shell.Load(Dir / "Links\\a.lnk", Got));
    EXPECT_EQ(Bare, Got.Path);
}

TEST_F(Win32ShellLinks, FailuresAreReportedAndResetTheFields) {
    // Save does not create the missing folder; it reports failure.
    EXPECT_FALSE(Shell.Save(Dir / "Missing\\a.lnk", Sample(Dir)));
    Dir.MakeFile("Links\\text.lnk", "[Desktop Entry]\nName=Quorvel\n");
    Dir.MakeFile("Links\\empty.lnk");
    for (const std::string& Name :
         {Dir / "Links\\text.lnk", Dir / "Links\\empty.lnk", Dir / "Links\\missing.lnk"}) {
        // Got starts out full, so the comparison with default fields proves that a failed Load
        // clears them all. Text, an empty file and a missing file are each tried.
        ShellLinkFields Got = Sample(Dir);
        EXPECT_FALSE(Shell.Load(Name, Got)) << Name;
        ExpectSameFields(ShellLinkFields(), Got, true);
    }
}
