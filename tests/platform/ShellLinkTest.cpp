// Shell link files: our writer and reader, an outside reader (lnkinfo) of what we write, links in
// the layout Windows writes, and malformed input.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "platform/Cp1252.h"
#include "platform/ShellLink.h"
#include "support/LnkInfo.h"
#include "support/TempPrefix.h"

using platform::ShellLinkFields;

namespace {

// The checks are EXPECT, not ASSERT, so one run reports all the fields that differ. Context tells
// which case of a loop failed, since the line numbers in the report are the same for all of them.
void ExpectSameFields(const ShellLinkFields& Expected, const ShellLinkFields& Got,
                      const std::string& Context) {
    EXPECT_EQ(Expected.Path, Got.Path) << Context;
    EXPECT_EQ(Expected.Arguments, Got.Arguments) << Context;
    EXPECT_EQ(Expected.WorkingDirectory, Got.WorkingDirectory) << Context;
    EXPECT_EQ(Expected.Description, Got.Description) << Context;
    EXPECT_EQ(Expected.RelativePath, Got.RelativePath) << Context;
    EXPECT_EQ(Expected.IconPath, Got.IconPath) << Context;
    EXPECT_EQ(Expected.IconIndex, Got.IconIndex) << Context;
    EXPECT_EQ(Expected.ShowCmd, Got.ShowCmd) << Context;
    EXPECT_EQ(Expected.HotKey, Got.HotKey) << Context;
    EXPECT_EQ(Expected.FileAttributes, Got.FileAttributes) << Context;
    EXPECT_EQ(Expected.FileSize, Got.FileSize) << Context;
}

// Leaves IconIndex, ShowCmd, HotKey, RelativePath, FileAttributes and FileSize at the defaults of
// ShellLinkFields; tests that care about them set them on a copy.
ShellLinkFields Sample() {
    ShellLinkFields F;
    F.Path = "C:\\Quorvel\\Quorvel.exe";
    F.Arguments = "\"C:\\Quorvel\\default.qvlcfg\" \"/start=Lands of Hyperborea\"";
    F.WorkingDirectory = "C:\\Quorvel";
    F.Description = "Dungeon Siege - Lands of Hyperborea";
    F.IconPath = "C:\\Program Files\\Dungeon Siege\\DungeonSiege.exe";
    return F;
}

// Characters of the code page above 0x7F, the 0x80-0x9F range among them.
ShellLinkFields NonAscii() {
    ShellLinkFields F;
    F.Path = "C:\\Jeux\\Caf\xE9 \x80\x8A\x9F\\Ma\xEEtre.exe";
    F.Arguments =
        "\"D:\\\xC6sir\\default.qvlcfg\" \"/start=\xDC"
        "ber \xA7 \xBD \xFF\"";
    F.WorkingDirectory = "C:\\Jeux\\Caf\xE9 \x80\x8A\x9F";
    F.Description = "Dungeon Siege - \x93quoted\x94 \x85 \x99";
    F.IconPath = "C:\\Jeux\\\xD8rsted.exe";
    F.IconIndex = 2;
    return F;
}

// A file that cannot be opened gives an empty string, not an error, so a comparison with a real
// image fails in that case too.
std::string Bytes(const std::string& HostPath) {
    std::ifstream In(HostPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

// The test framework builds a new fixture for each test, so links and folders made under Prefix do
// not carry over from one test to the next.
class ShellLinkFiles : public ::testing::Test {
protected:
    TempPrefix Prefix;
    platform::IShellLinks& Links = platform::ShellLinks();
};

TEST_F(ShellLinkFiles, WhatIsWrittenReadsBack) {
    ShellLinkFields Long = Sample();
    Long.Arguments = std::string(300, 'a');
    // Exactly at the limit, so it must come back whole, while the 300 characters of the arguments
    // lose their last 40.
    Long.Description = std::string(260, 'd');
    ShellLinkFields LongRead = Long;
    LongRead.Arguments = std::string(260, 'a');  // the shell link's buffers hold 260 characters

    ShellLinkFields Bare;
    Bare.Path = "C:\\x.exe";
    ShellLinkFields Shown = Sample();
    Shown.ShowCmd = 7;
    Shown.HotKey = 0x0641;
    Shown.IconIndex = -3;
    Shown.RelativePath = "..\\Quorvel\\Quorvel.exe";
    // A link without a target is still a valid link: it must save, load and come back with an
    // empty path.
    ShellLinkFields NoTarget = Sample();
    NoTarget.Path.clear();

    const std::pair<ShellLinkFields, ShellLinkFields> Cases[] = {
        {Sample(), Sample()}, {NonAscii(), NonAscii()}, {Long, LongRead},
        {Bare, Bare},         {Shown, Shown},           {NoTarget, NoTarget},
    };
    // The cases share one file name, so from the second case on Save also has to replace the link
    // of the case before.
    Prefix.MakeDir("C:\\Links");
    for (const auto& [Written, Read] : Cases) {
        ASSERT_TRUE(Links.Save("C:\\Links\\a.lnk", Written)) << Written.Description;
        ShellLinkFields Got;
        // Most visible with Bare, whose description is empty: Load has to clear the old text, not
        // merely leave it when the link has none.
        Got.Description = "stale";
        ASSERT_TRUE(Links.Load("C:\\Links\\a.lnk", Got));
        // The description labels the case, cut to 40 characters because the one in Long has 260.
        ExpectSameFields(Read, Got, Written.Description.substr(0, 40));
    }
}

TEST_F(ShellLinkFiles, NewLinksHaveNoHotKeyAndANormalWindow) {
    Prefix.MakeDir("C:\\Links");
    ASSERT_TRUE(Links.Save("C:\\Links\\a.lnk", Sample()));
    ShellLinkFields Got;
    ASSERT_TRUE(Links.Load("C:\\Links\\a.lnk", Got));
    // Sample sets neither field, so the values come from the defaults of ShellLinkFields, carried
    // through the file.
    EXPECT_EQ(Got.HotKey, 0);
    EXPECT_EQ(Got.ShowCmd, 1);
}

TEST_F(ShellLinkFiles, AQuotedTargetIsStoredWithoutItsQuotes) {
    Prefix.MakeDir("C:\\Links");
    ShellLinkFields F = Sample();
    F.Path = "\"C:\\Quorvel\\Quorvel.exe\"";
    ASSERT_TRUE(Links.Save("C:\\Links\\a.lnk", F));
    ShellLinkFields Got;
    ASSERT_TRUE(Links.Load("C:\\Links\\a.lnk", Got));
    EXPECT_EQ(Got.Path, "C:\\Quorvel\\Quorvel.exe");
    EXPECT_EQ(Got.Arguments, F.Arguments);  // other texts are kept as given
}

TEST_F(ShellLinkFiles, AnExistingTargetLendsItsAttributesAndSize) {
    // Sample names this path but sets no attributes or size, so the 1234 checked below can only
    // come from the file itself. The other tests here have no such file and expect the defaults.
    Prefix.MakeFile("C:\\Quorvel\\Quorvel.exe", std::string(1234, 'x'));
    Prefix.MakeDir("C:\\Links");
    ASSERT_TRUE(Links.Save("C:\\Links\\a.lnk", Sample()));
    ShellLinkFields Got;
    ASSERT_TRUE(Links.Load("C:\\Links\\a.lnk", Got));
    EXPECT_EQ(Got.FileAttributes, platform::faArchive);
    EXPECT_EQ(Got.FileSize, 1234u);
}

TEST_F(ShellLinkFiles, ReplacesAnOldLinkAndFailsWhereItCannotWrite) {
    Prefix.MakeDir("C:\\Links");
    // Longer than the new link, so that an overwrite which did not cut the file would leave a tail
    // of z and fail the byte comparison. That comparison also ties Save to EncodeShellLink: the
    // file holds exactly the encoded image.
    Prefix.MakeFile("C:\\Links\\a.lnk", std::string(5000, 'z'));
    ASSERT_TRUE(Links.Save("C:\\Links\\a.lnk", Sample()));
    EXPECT_EQ(Bytes(Prefix.HostPath("C:\\Links\\a.lnk")), *platform::EncodeShellLink(Sample()));

    EXPECT_FALSE(Links.Save("C:\\Missing\\a.lnk", Sample()));
    EXPECT_FALSE(Links.Save("C:\\Links", Sample()));  // a folder of that name
    ShellLinkFields TooLong = Sample();
    // 65536 characters, one more than a 16-bit character count can hold. The encoder must refuse
    // such a text, since the count would wrap to 0, and Save must pass the refusal on.
    TooLong.Arguments.assign(0x10000, 'a');
    EXPECT_FALSE(Links.Save("C:\\Links\\b.lnk", TooLong));
    EXPECT_FALSE(platform::EncodeShellLink(TooLong));
}

TEST_F(ShellLinkFiles, WhatIsNotALinkFailsToLoadAndResetsTheFields) {
    Prefix.MakeDir("C:\\Links\\Folder.lnk");
    Prefix.MakeFile("C:\\Links\\empty.lnk");
    Prefix.MakeFile("C:\\Links\\text.lnk", "[Desktop Entry]\nName=Quorvel\n");
    for (const char* Name : {"C:\\Links\\Folder.lnk", "C:\\Links\\empty.lnk", "C:\\Links\\text.lnk",
                             "C:\\Links\\missing.lnk", "Q:\\nodrive.lnk"}) {
        // Starts out filled, so that a failed Load which leaves the fields alone is caught by the
        // comparison with a default ShellLinkFields.
        ShellLinkFields Got = Sample();
        EXPECT_FALSE(Links.Load(Name, Got)) << Name;
        ExpectSameFields(ShellLinkFields(), Got, Name);
    }
}

TEST_F(ShellLinkFiles, LnkInfoReadsEveryFieldWeWrite) {
    if (!HaveLnkInfo()) GTEST_SKIP() << "lnkinfo (liblnk-utils) is not installed";
    Prefix.MakeDir("C:\\Links");
    // Sample has no relative path and this one has, so the loop takes both branches of the check
    // at its end.
    ShellLinkFields WithRelative = NonAscii();
    WithRelative.RelativePath = "..\\Jeux\\Ma\xEEtre.exe";
    for (const ShellLinkFields& F : {Sample(), WithRelative}) {
        ASSERT_TRUE(Links.Save("C:\\Links\\a.lnk", F));
        // A code page other than ours for the ANSI texts: a non-ASCII path can only come out right
        // from the Unicode form of LinkInfo.
        const std::string Out = RunLnkInfo("-c windows-1251", Prefix.HostPath("C:\\Links\\a.lnk"));
        ASSERT_NE(Out.find("Windows Shortcut information"), std::string::npos) << Out;
        const std::string Context = F.Description;
        // The field values are Windows-1252 bytes and the tool's output is compared as UTF-8,
        // hence the conversion of each expected text.
        EXPECT_EQ(LnkInfoValue(Out, "Local path"), platform::Cp1252ToUtf8(F.Path)) << Context;
        EXPECT_EQ(LnkInfoValue(Out, "Description"), platform::Cp1252ToUtf8(F.Description)) << Context;
        EXPECT_EQ(LnkInfoValue(Out, "Working directory"), platform::Cp1252ToUtf8(F.WorkingDirectory));
        EXPECT_EQ(LnkInfoValue(Out, "Command line arguments"), platform::Cp1252ToUtf8(F.Arguments));
        EXPECT_EQ(LnkInfoValue(Out, "Icon location"), platform::Cp1252ToUtf8(F.IconPath)) << Context;
        EXPECT_EQ(LnkInfoValue(Out, "Icon index"), std::to_string(F.IconIndex)) << Context;
        EXPECT_EQ(LnkInfoValue(Out, "Hot Key value"), "0") << Context;
        EXPECT_EQ(LnkInfoValue(Out, "Drive type"), "Fixed (3)") << Context;
        if (!F.RelativePath.empty())
            EXPECT_EQ(LnkInfoValue(Out, "Relative path"), platform::Cp1252ToUtf8(F.RelativePath));
        else
            EXPECT_EQ(Out.find("Relative path"), std::string::npos);
    }
}

// Building blocks of a link in the layout Windows writes.
void Le16(std::string& Out, unsigned V) {
    // Low byte first; bits above the sixteenth are dropped. 0x1234 becomes 34 12.
    Out += static_cast<char>(V & 0xFF);
    Out += static_cast<char>((V >> 8) & 0xFF);
}

void Le32(std::string& Out, std::uint32_t V) {
    // The low half goes first, so 0x1234ABCD becomes CD AB 34 12.
    Le16(Out, V & 0xFFFF);
    Le16(Out, V >> 16);
}

// UTF-16, low byte first: "d" becomes 64 00. Texts found through an offset need the terminator,
// while texts with a count in front, as Text writes them, must go without it.
std::string Wide(const std::string& Cp1252, bool Terminated) {
    std::string Out;
    for (char16_t C : platform::Cp1252ToUtf16(Cp1252)) Le16(Out, C);
    if (Terminated) Le16(Out, 0);
    return Out;
}

// Builds the fixed header of 0x4C bytes: 4 for the size, 16 for the class identifier, 4 each for
// flags and attributes, 24 for three times, 4 each for file size, icon index and show command, 2
// for the hot key and 10 of padding. The parts announced in Flags must follow in the order of the
// format, or the reader takes one part for another.
std::string Header(std::uint32_t Flags, std::int32_t IconIndex = 0, std::uint32_t ShowCmd = 1,
                   std::uint16_t HotKey = 0) {
    std::string H;
    Le32(H, 0x4C);
    for (unsigned B :
         {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46})
        H += static_cast<char>(B);
    Le32(H, Flags);
    Le32(H, 0x20);  // archive
    for (int I = 0; I < 3; ++I) {
        Le32(H, 0xD3E2A5C0u);  // some time in 2008
        Le32(H, 0x01C8B0F1u);
    }
    // Together with the archive attribute above, this is what the decode test expects back as
    // FileSize and FileAttributes; change them in both places.
    Le32(H, 0x2C000);
    // The cast keeps the bit pattern, so a negative index is stored in two's complement.
    Le32(H, static_cast<std::uint32_t>(IconIndex));
    Le32(H, ShowCmd);
    Le16(H, HotKey);
    H.append(10, '\0');
    return H;
}

// My Computer, drive C:, then a folder and a file item: sizes and terminal are what matters.
std::string IdList() {
    std::string Items;
    // The size in front of an item counts its own two bytes: the first item has 18 bytes of data
    // and is stored with size 20.
    const auto Item = [&Items](const std::string& Data) {
        Le16(Items, static_cast<unsigned>(Data.size() + 2));
        Items += Data;
    };
    // Lengths are given explicitly because literals here hold zero bytes, at which a string built
    // from a plain pointer would end.
    Item(std::string("\x1F\x50", 2) +
         std::string("\xE0\x4F\xD0\x20\xEA\x3A\x69\x10\xA2\xD8\x08\x00\x2B\x30\x30\x9D", 16));
    Item(std::string("\x2F"
                     "C:\\",
                     4) +
         std::string(19, '\0'));
    Item(std::string("\x31\x00\x00\x00\x00\x00\x2C\x39\x69\xA3\x10\x00", 12) + "Games" +
         std::string(2, '\0'));
    Item(std::string("\x32\x00\x00\xC0\x02\x00\x2C\x39\x69\xA3\x20\x00", 12) + "DUNGEO~1.EXE" +
         std::string(1, '\0') + Wide("DungeonSiege.exe", true));
    std::string List;
    // This size counts the items and the two zero bytes that end the list, but not itself. A
    // reader skips the list by it, so a wrong value would shift all that follows.
    Le16(List, static_cast<unsigned>(Items.size() + 2));
    List += Items;
    Le16(List, 0);
    return List;
}

// LinkInfo with a labelled volume, a base path and a common path suffix, in the short header form.
std::string LocalLinkInfo(const std::string& Base, const std::string& Suffix) {
    std::string Volume;
    // The volume part is four 32-bit fields and the 8 bytes of the label, its NUL included: 24 in
    // all.
    Le32(Volume, 0x10 + 8);
    Le32(Volume, 3);
    Le32(Volume, 0x1234ABCD);
    Le32(Volume, 0x10);
    Volume += std::string("Windows\0", 8);
    // Offsets count from the start of LinkInfo, whose short header is seven 32-bit fields, 0x1C
    // bytes. With the 24 bytes of volume the base path starts at 52; "C:\Games\" takes 9
    // characters and a NUL, so the suffix starts at 62, and with "DungeonSiege.exe" the whole is
    // 79 bytes.
    const std::uint32_t BaseOffset = 0x1C + static_cast<std::uint32_t>(Volume.size());
    const std::uint32_t SuffixOffset = BaseOffset + static_cast<std::uint32_t>(Base.size() + 1);
    std::string Info;
    Le32(Info, SuffixOffset + static_cast<std::uint32_t>(Suffix.size() + 1));
    Le32(Info, 0x1C);
    // Says that a volume and a local base path are present. There is no network part, so its
    // offset below is zero.
    Le32(Info, 1);
    Le32(Info, 0x1C);
    Le32(Info, BaseOffset);
    Le32(Info, 0);
    Le32(Info, SuffixOffset);
    return Info + Volume + Base + '\0' + Suffix + '\0';
}

// LinkInfo of a network share only, with the Unicode header form and a Unicode suffix.
std::string NetworkLinkInfo(const std::string& Share, const std::string& Suffix) {
    std::string Link;
    // The size covers the five 32-bit fields and the share name with its NUL: 20 + 15 = 35 for
    // "\\server\share".
    Le32(Link, 0x14 + static_cast<std::uint32_t>(Share.size() + 1));
    Le32(Link, 0);
    Le32(Link, 0x14);
    Le32(Link, 0);
    Le32(Link, 0x20000);
    Link += Share + '\0';
    // The long header has nine 32-bit fields, two more than the short one, for the offsets of the
    // Unicode texts. A reader tells the two forms apart by the header size written below.
    const std::uint32_t LinkOffset = 0x24;
    const std::uint32_t SuffixOffset = LinkOffset + static_cast<std::uint32_t>(Link.size());
    const std::uint32_t SuffixOffsetUnicode = SuffixOffset + static_cast<std::uint32_t>(Suffix.size() + 1);
    const std::string WideSuffix = Wide(Suffix, true);
    std::string Info;
    Le32(Info, SuffixOffsetUnicode + static_cast<std::uint32_t>(WideSuffix.size()));
    Le32(Info, 0x24);
    Le32(Info, 2);
    Le32(Info, 0);
    Le32(Info, 0);
    Le32(Info, LinkOffset);
    Le32(Info, SuffixOffset);
    Le32(Info, 0);
    Le32(Info, SuffixOffsetUnicode);
    // The ANSI suffix is only question marks of the right length, so the expected path can come
    // out only if the reader prefers the Unicode suffix.
    return Info + Link + std::string(Suffix.size(), '?') + '\0' + WideSuffix;
}

std::string Text(const std::string& S, bool Unicode) {
    std::string Out;
    // The count is in characters, not bytes, and no terminator follows: "d" in Unicode is 01 00 64
    // 00. Windows-1252 characters take one UTF-16 unit each, so S.size() fits both forms.
    Le16(Out, static_cast<unsigned>(S.size()));
    Out += Unicode ? Wide(S, false) : S;
    return Out;
}

// A tracker block and a known-folder block, as Windows appends them, then the terminal block.
std::string ExtraData(const std::string& Before = "") {
    std::string Out = Before;
    // A block's size includes the 8 bytes of size and signature, so the filler is 0x60 - 8 bytes.
    // A reader that does not know the signature can still step over the block by its size.
    Le32(Out, 0x60);
    Le32(Out, 0xA0000003u);
    Out.append(0x60 - 8, '\x5A');
    Le32(Out, 0x1C);
    Le32(Out, 0xA000000Bu);
    Out.append(0x1C - 8, '\x11');
    // A size of zero is the terminal block and ends the link.
    Le32(Out, 0);
    return Out;
}

// Fixed layout: 8 bytes of size and signature, 260 of ANSI and 520 of Unicode text make 788, or
// 0x314. resize pads with zeros, and would also cut a longer target.
std::string EnvironmentBlock(const std::string& Target) {
    std::string Out;
    Le32(Out, 0x314);
    Le32(Out, 0xA0000001u);
    std::string Ansi = Target;
    Ansi.resize(260, '\0');
    std::string Unicode = Wide(Target, false);
    Unicode.resize(520, '\0');
    return Out + Ansi + Unicode;
}

TEST(ShellLinkDecode, ReadsLinksInTheLayoutWindowsWrites) {
    struct Case {
        const char* What;
        std::string Bytes;
        ShellLinkFields Expected;
    };
    ShellLinkFields Local;
    Local.Path = "C:\\Games\\DungeonSiege.exe";
    Local.Description = "Dungeon Siege \x96 Caf\xE9";
    Local.RelativePath = "..\\Games\\DungeonSiege.exe";
    Local.WorkingDirectory = "C:\\Games";
    Local.Arguments = "nointro=true";
    Local.IconPath = "%SystemRoot%\\system32\\shell32.dll";
    Local.IconIndex = 12;
    Local.ShowCmd = 3;
    Local.HotKey = 0x0344;
    Local.FileAttributes = 0x20;
    Local.FileSize = 0x2C000;
    // Writes all five texts in the order the format prescribes, so the header must have all five
    // text flags set. The bit 0x80 in the header has to agree with Unicode here, or the reader
    // would misjudge the width of the characters.
    const auto Strings = [](const ShellLinkFields& F, bool Unicode) {
        return Text(F.Description, Unicode) + Text(F.RelativePath, Unicode) +
               Text(F.WorkingDirectory, Unicode) + Text(F.Arguments, Unicode) + Text(F.IconPath, Unicode);
    };
    // IDList, LinkInfo, description, relative path, working folder, arguments, icon, Unicode.
    const std::uint32_t AllFlags = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40;
    // Neither the share nor the suffix has a backslash where they meet, so the decoder has to add
    // one. The local base paths already end in a backslash and must not get a second.
    ShellLinkFields Network = Local;
    Network.Path = "\\\\server\\share\\Games\\DungeonSiege.exe";
    // The variable is expected back unexpanded, as it stands in the block.
    ShellLinkFields NoInfo = Local;
    NoInfo.Path = "%ProgramFiles%\\Games\\DungeonSiege.exe";
    // With LinkInfo ruled out and no environment block the path stays empty: the decoder does not
    // piece one together from the item list.
    ShellLinkFields Ignored = Local;
    Ignored.Path.clear();

    const Case Cases[] = {
        {"local, Unicode texts",
         Header(AllFlags | 0x80, 12, 3, 0x0344) + IdList() +
             LocalLinkInfo("C:\\Games\\", "DungeonSiege.exe") + Strings(Local, true) + ExtraData(),
         Local},
        {"local, ANSI texts",
         Header(AllFlags, 12, 3, 0x0344) + IdList() + LocalLinkInfo("C:\\", "Games\\DungeonSiege.exe") +
             Strings(Local, false) + ExtraData(),
         Local},
        {"network share",
         Header(AllFlags | 0x80, 12, 3, 0x0344) + IdList() +
             NetworkLinkInfo("\\\\server\\share", "Games\\DungeonSiege.exe") + Strings(Local, true) +
             ExtraData(),
         Network},
        {"target only in the environment block",
         Header((AllFlags & ~0x2u) | 0x80 | 0x200, 12, 3, 0x0344) + IdList() + Strings(Local, true) +
             ExtraData(EnvironmentBlock(NoInfo.Path)),
         NoInfo},
        {"LinkInfo present but to be ignored",
         Header(AllFlags | 0x80 | 0x100, 12, 3, 0x0344) + IdList() +
             LocalLinkInfo("C:\\Games\\", "DungeonSiege.exe") + Strings(Local, true) + ExtraData(),
         Ignored},
    };
    for (const Case& C : Cases) {
        ShellLinkFields Got;
        ASSERT_TRUE(platform::DecodeShellLink(C.Bytes, Got)) << C.What;
        ExpectSameFields(C.Expected, Got, C.What);
        // Bytes after the terminal block are not the link's concern.
        ASSERT_TRUE(platform::DecodeShellLink(C.Bytes + "trailing", Got)) << C.What;
    }
}

TEST(ShellLinkDecode, TextsAreCutAtTheirFirstNulAnd260Characters) {
    // The base path has 303 characters; the 260 kept are "C:\" and 257 of the p's. The description
    // is stored with a count of 14 but shows only the 7 before its NUL. The reader must still step
    // over all 14, or the arguments behind it would be read from the wrong place.
    std::string Bytes = Header(0x2 | 0x4 | 0x20 | 0x80) + LocalLinkInfo("C:\\" + std::string(300, 'p'), "") +
                        Text(std::string("Quorvel\0hidden", 14), true) + Text(std::string(400, 'a'), true);
    Le32(Bytes, 0);
    ShellLinkFields Got;
    ASSERT_TRUE(platform::DecodeShellLink(Bytes, Got));
    EXPECT_EQ(Got.Path, "C:\\" + std::string(257, 'p'));
    EXPECT_EQ(Got.Description, "Quorvel");
    EXPECT_EQ(Got.Arguments, std::string(260, 'a'));
}

// Every kind of link we can make, as one image, so that every truncation cuts somewhere else.
std::string FullLink() {
    // NonAscii has no relative path, so one is added to have that text in the image as well.
    ShellLinkFields F = NonAscii();
    F.RelativePath = "..\\x";
    return *platform::EncodeShellLink(F);
}

TEST(ShellLinkDecode, EveryTruncationOfAValidLinkFails) {
    for (const std::string& Whole :
         {FullLink(), *platform::EncodeShellLink(Sample()), *platform::EncodeShellLink(ShellLinkFields()),
          Header(0x1 | 0x2 | 0x4 | 0x80) + IdList() + LocalLinkInfo("C:\\", "x.exe") + Text("d", true) +
              ExtraData()}) {
        ShellLinkFields Parsed;
        // Proves the uncut link valid first, so that the failures below are due to the cut alone.
        ASSERT_TRUE(platform::DecodeShellLink(Whole, Parsed));
        // From the empty input up to one byte short of the whole, so a terminal block with a byte
        // missing must fail as well.
        for (std::size_t N = 0; N < Whole.size(); ++N) {
            ShellLinkFields Got = Sample();
            // A copy of exactly N bytes, so that a read past the cut would show up under a sanitizer.
            const std::string Cut = Whole.substr(0, N);
            EXPECT_FALSE(platform::DecodeShellLink(Cut, Got)) << N << " of " << Whole.size();
            ExpectSameFields(ShellLinkFields(), Got, "cut at " + std::to_string(N));
        }
    }
}

TEST(ShellLinkDecode, RandomBytesAndDamagedLinksNeverReadOutside) {
    // The fixed seed makes each run use the same bytes, so a failure can be repeated by its index.
    std::mt19937 Random(20240611);
    const auto Byte = [&Random] { return static_cast<char>(Random() & 0xFF); };
    int Accepted = 0;
    for (int I = 0; I < 2000; ++I) {
        // Lengths from 0 to 599, so inputs shorter than the header are among them.
        std::string Data(Random() % 600, '\0');
        for (char& C : Data) C = Byte();
        ShellLinkFields Got;
        EXPECT_FALSE(platform::DecodeShellLink(Data, Got)) << I;
    }
    // A valid header and random rest, and valid links with a few bytes changed: whatever the
    // outcome, the texts stay within the limit.
    const std::string Valid = FullLink();
    for (int I = 0; I < 5000; ++I) {
        std::string Data;
        if (I % 2 == 0) {
            // The header stays intact and 0 to 399 random bytes follow. The random flags announce
            // a different set of parts each time, which leads the decoder into its various
            // branches with sizes and offsets that make no sense.
            Data = Header(static_cast<std::uint32_t>(Random()));
            Data.resize(Data.size() + Random() % 400);
            for (std::size_t J = 0x4C; J < Data.size(); ++J) Data[J] = Byte();
        } else {
            Data = Valid;
            // Changes one to four bytes, all behind the header, so that the input gets past the
            // first checks. The modulus needs an image longer than the header, which FullLink
            // gives.
            for (int K = 1 + Random() % 4; K > 0; --K) Data[0x4C + Random() % (Data.size() - 0x4C)] = Byte();
        }
        ShellLinkFields Got;
        if (platform::DecodeShellLink(Data, Got)) {
            ++Accepted;
            for (const std::string* S : {&Got.Path, &Got.Arguments, &Got.WorkingDirectory, &Got.Description,
                                         &Got.RelativePath, &Got.IconPath})
                EXPECT_LE(S->size(), platform::ShellLinkFieldLimit);
        }
    }
    // Damage inside a text leaves a readable link: the loop above did reach the end of the format.
    EXPECT_GT(Accepted, 0);
}

}  // namespace
