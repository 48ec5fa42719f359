/*
 * Checks that whole files are saved and loaded byte for byte, and that a failed save does not
 * damage the file already there. Each test runs in a temporary folder tree which translates
 * Windows-style names to host paths. The routines under test get the Windows name, while the
 * checks read the host path directly, so a fault shared by saving and loading cannot hide itself.
 * Errors must arrive as EInOutError, and the messages checked must contain the file name.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Platform.h"
#include "support/TempPrefix.h"
#include "utility/Ovra_DungeonSiege.h"

namespace fs = std::filesystem;

namespace {

// Includes NUL, CR, LF and 0x1A, the bytes that a text-mode stream could translate or stop at.
std::string AllBytes() {
    std::string S;
    for (int B = 0; B < 256; ++B) S += static_cast<char>(B);
    return S;
}

// An empty file makes the insertion set the fail bit on Out, but str() still returns an empty
// string. A file that cannot be opened gives the same empty result, so tests that expect emptiness
// also check that the file exists.
std::string HostText(const std::string& HostPath) {
    std::ifstream In(HostPath, std::ios::binary);
    std::ostringstream Out;
    Out << In.rdbuf();
    return Out.str();
}

// Lists the folder so that a leftover temporary file would show up as an extra name. The iteration
// order is unspecified, so compare the result directly only where one entry is expected.
std::vector<std::string> FolderNames(const std::string& HostFolder) {
    std::vector<std::string> Names;
    for (const auto& E : fs::directory_iterator(HostFolder)) Names.push_back(E.path().filename().string());
    return Names;
}

struct WholeFile : ::testing::Test {
    TempPrefix Prefix;
    const std::string Name = "C:\\Games\\Quorvel.qvlcfg";
    // The folder has to exist first, because saving into a missing folder is an error and does not
    // create it.
    void SetUp() override { Prefix.MakeDir("C:\\Games"); }
};

}  // namespace

TEST_F(WholeFile, SavedBytesLoadBackUnchanged) {
    const std::string Texts[] = {"", "[config]\r\n{\r\n}\r\n", std::string("a\0b", 3), AllBytes(),
                                 std::string(200000, '\xE9')};
    for (const std::string& Text : Texts) {
        SaveStringToFile(Text, Name);
        EXPECT_EQ(Text, HostText(Prefix.HostPath(Name)));
        EXPECT_EQ(Text, LoadStringFromFile(Name));
    }
}

TEST_F(WholeFile, LoadsEmptyFileAndNulBytes) {
    Prefix.MakeFile("C:\\Games\\empty.qvlcfg");
    EXPECT_EQ("", LoadStringFromFile("C:\\Games\\empty.qvlcfg"));
    // Not "nul.qvlcfg": on Windows that names the NUL device.
    Prefix.MakeFile("C:\\Games\\zeros.qvlcfg", std::string("x\0y\0", 4));
    const std::string Text = LoadStringFromFile("C:\\Games\\zeros.qvlcfg");
    EXPECT_EQ(4u, Text.size());
    EXPECT_EQ(std::string("x\0y\0", 4), Text);
}

TEST_F(WholeFile, SavingEmptyTextEmptiesOrCreatesTheFile) {
    Prefix.MakeFile(Name, "old text");
    SaveStringToFile("", Name);
    EXPECT_TRUE(fs::exists(Prefix.HostPath(Name)));
    EXPECT_EQ(0u, fs::file_size(Prefix.HostPath(Name)));
    const std::string Fresh = "C:\\Games\\fresh.qvlcfg";
    SaveStringToFile("", Fresh);
    EXPECT_TRUE(fs::exists(Prefix.HostPath(Fresh)));
    EXPECT_EQ(0u, fs::file_size(Prefix.HostPath(Fresh)));
}

TEST_F(WholeFile, ErrorsNameTheFile) {
    const std::string Missing = "C:\\Games\\missing.qvlcfg";
    try {
        LoadStringFromFile(Missing);
        // ADD_FAILURE lets the test go on, so the saving half still runs if loading fails to
        // raise; FAIL would return from the test here.
        ADD_FAILURE() << "no error for a missing file";
    } catch (const platform::EInOutError& E) {
        EXPECT_NE(std::string::npos, std::string(E.what()).find(Missing)) << E.what();
    }
    const std::string NoFolder = "C:\\Nowhere\\x.qvlcfg";
    try {
        SaveStringToFile("text", NoFolder);
        ADD_FAILURE() << "no error for a missing folder";
    } catch (const platform::EInOutError& E) {
        EXPECT_NE(std::string::npos, std::string(E.what()).find(NoFolder)) << E.what();
    }
    EXPECT_THROW(LoadStringFromFile("C:\\Games"), platform::EInOutError);  // a folder is no file
}

TEST_F(WholeFile, FailedSaveLeavesTheOldFileWhole) {
    const std::string Old = "[config]\n{\n\tselected = Old;\n}\n";
    const std::string HostFile = Prefix.HostPath(Name);
    const std::string HostFolder = Prefix.HostPath("C:\\Games");

    // Read-only file: refused before anything is written.
    Prefix.MakeFile(Name, Old);
    chmod(HostFile.c_str(), 0444);
    EXPECT_THROW(SaveStringToFile("new", Name), platform::EInOutError);
    EXPECT_EQ(Old, HostText(HostFile));
    EXPECT_EQ(std::vector<std::string>{"Quorvel.qvlcfg"}, FolderNames(HostFolder));
    // Write permission comes back so that the next save gets past the read-only check and fails on
    // the size limit instead.
    chmod(HostFile.c_str(), 0644);

#ifndef _WIN32
    // The disk refuses more bytes half-way through the new text (Windows has no per-process file
    // size limit to make it do so).
    rlimit Saved{};
    getrlimit(RLIMIT_FSIZE, &Saved);
    // The default action of SIGXFSZ ends the process. With the signal ignored, the write beyond
    // the limit fails with an error code, which the save can turn into an exception.
    const auto SavedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Small = Saved;
    // Only the soft limit is lowered. The hard limit stays, so an unprivileged process may raise
    // the soft one again afterwards.
    Small.rlim_cur = 4096;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &Small));
    // The outcome is kept in variables and checked after the limit is restored, because the limit
    // applies to the whole process and could also cut off a test report being written to a file.
    bool Raised = false;
    std::string Message;
    try {
        // 100000 bytes against a limit of 4096, so the failure comes after part of the new text
        // could already have been written.
        SaveStringToFile(std::string(100000, 'n'), Name);
    } catch (const platform::EInOutError& E) {
        Raised = true;
        Message = E.what();
    }
    setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, SavedSignal);
    EXPECT_TRUE(Raised);
    EXPECT_NE(std::string::npos, Message.find(Name)) << Message;
    EXPECT_EQ(Old, HostText(HostFile));
    EXPECT_EQ(std::vector<std::string>{"Quorvel.qvlcfg"}, FolderNames(HostFolder));
#endif
}
