// What the test prefix's drives are on either host: which letters get a folder of their own, and
// where a Windows path on one of them lies.
#include "support/TempPrefixDrives.h"

#include <stdexcept>

#include "platform/Cp1252.h"
#include "support/TempPrefix.h"

namespace {

#ifdef _WIN32
constexpr char Separator = '\\';
const char* const WholeHost = "Z:\\";
std::string HostName(const std::string& Part) {
    return Part;
}
#else
constexpr char Separator = '/';
const char* const WholeHost = "/";
// File names on this host are UTF-8: the byte E9 (é) becomes C3 A9.
std::string HostName(const std::string& Part) {
    return platform::Cp1252ToUtf8(Part);
}
#endif

}  // namespace

int DriveIndex(char Letter) {
    const char U = static_cast<char>(Letter >= 'a' && Letter <= 'z' ? Letter - 32 : Letter);
    if (U < 'A' || U > 'Z') throw std::invalid_argument("not a drive letter");
    return U - 'A';
}

std::vector<int> ExtraDrives(const std::string& MoreLetters) {
    std::vector<int> Drives;
    bool Taken[26] = {};
    Taken[2] = Taken[25] = true;  // C: and Z: are the prefix's own
    for (char L : MoreLetters) {
        const int I = DriveIndex(L);
        // C: and Z: start out as taken, so they are dropped just like repeats: "dcDq" gives 3 and
        // 16.
        if (Taken[I]) continue;
        Taken[I] = true;
        Drives.push_back(I);
    }
    return Drives;
}

std::string TempPrefix::DriveFolder(char Letter) const {
    const int I = DriveIndex(Letter);
    if (I == 2) return FPath + Separator + "drive_c";
    if (I == 25) return WholeHost;
    if (FExtraFolders[I].empty()) throw std::invalid_argument("no such drive in the test prefix");
    return FExtraFolders[I];
}

std::string TempPrefix::HostPath(const std::string& WindowsPath) const {
    if (WindowsPath.size() < 2 || WindowsPath[1] != ':')
        throw std::invalid_argument("not a full Windows path");
    std::string Host = DriveFolder(WindowsPath[0]);
    std::string Part;
    // Runs one step past the end so that the last part is added by the same branch as those before
    // a backslash. Empty parts add nothing, so doubled or trailing backslashes do no harm:
    // C:\Games\\a.txt becomes drive_c/Games/a.txt below the prefix on Linux.
    for (std::size_t I = 2; I <= WindowsPath.size(); ++I) {
        if (I == WindowsPath.size() || WindowsPath[I] == '\\') {
            if (!Part.empty()) {
                // The root of Z: already ends with the separator; Z:\tmp gives /tmp and not //tmp.
                if (!Host.ends_with(Separator)) Host += Separator;
                Host += HostName(Part);
            }
            Part.clear();
        } else {
            // Only the backslash divides; a "/" stays in its part.
            Part += WindowsPath[I];
        }
    }
    return Host;
}
