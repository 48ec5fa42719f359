// lnkinfo (Debian's liblnk-utils) as an outside reader of the shell links we write.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// Runs the tool through a shell and returns its standard output as one text, from which
// LnkInfoValue picks a labelled value; HaveLnkInfo tells whether the shell finds the tool at all.
// Single quotes in the path end the quoting, add an escaped quote and start it again: it's becomes
// 'it'\''s'. A pipe that cannot be opened gives "".
inline std::string RunLnkInfo(const std::string& Options, const std::string& HostPath) {
    std::string Quoted = "'";
    for (char C : HostPath) Quoted += C == '\'' ? std::string("'\\''") : std::string(1, C);
    Quoted += "'";
    FILE* Pipe = popen(("lnkinfo " + Options + " " + Quoted + " 2>/dev/null").c_str(), "r");
    if (!Pipe) return "";
    std::string Out;
    char Buffer[4096];
    for (std::size_t N; (N = fread(Buffer, 1, sizeof Buffer, Pipe)) > 0;) Out.append(Buffer, N);
    pclose(Pipe);
    return Out;
}

inline bool HaveLnkInfo() {
    return std::system("command -v lnkinfo >/dev/null 2>&1") == 0;
}

// lnkinfo's line "\tLabel\t\t: value".
inline std::string LnkInfoValue(const std::string& Out, const std::string& Label) {
    // The tab on either side makes the whole label match: "Name" is not found within "\tLong
    // Name\t".
    const std::size_t At = Out.find("\t" + Label + "\t");
    if (At == std::string::npos) return "<missing " + Label + ">";
    const std::size_t Colon = Out.find(": ", At);
    const std::size_t End = Out.find('\n', Colon);
    return Out.substr(Colon + 2, End - Colon - 2);
}
