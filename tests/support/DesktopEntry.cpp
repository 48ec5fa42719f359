/*
 * Checks launcher files strictly and runs programs for the tests. Parse goes through the text line
 * by line, undoes the escapes of each value and stops at the first broken rule, leaving its
 * message in Error beside the keys read so far, so Error has to be looked at first. An Exec value
 * then goes through ExecArguments, a second and separate layer of quoting, and the resulting list
 * has the form RunProgram takes. Failures are reported in the results, not thrown.
 */
#include "support/DesktopEntry.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {

// Plain ASCII ranges, independent of the locale. Brackets are not among them, so a translated key
// such as "Name[de]" is refused.
bool ValidKey(std::string_view Key) {
    if (Key.empty()) return false;
    for (char C : Key)
        if (!((C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '-'))
            return false;
    return true;
}

std::optional<std::string> Unescape(std::string_view S) {
    std::string Out;
    for (std::size_t I = 0; I < S.size(); ++I) {
        // The cast matters where char is signed: without it the bytes of UTF-8 text would be
        // negative and pass for control characters.
        if (static_cast<unsigned char>(S[I]) < 0x20 || S[I] == '\x7F') return std::nullopt;
        if (S[I] != '\\') {
            Out += S[I];
            continue;
        }
        // Steps onto the escaped character; a backslash that ends the value has none.
        if (++I == S.size()) return std::nullopt;
        switch (S[I]) {
            case 's':
                Out += ' ';
                break;
            case 'n':
                Out += '\n';
                break;
            case 't':
                Out += '\t';
                break;
            case 'r':
                Out += '\r';
                break;
            case '\\':
                Out += '\\';
                break;
            default:
                return std::nullopt;
        }
    }
    return Out;
}

}  // namespace

DesktopEntry DesktopEntry::Parse(const std::string& Text) {
    DesktopEntry E;
    std::string Group;
    bool SeenEntry = false;
    std::size_t LineNo = 0;
    for (std::size_t Pos = 0; Pos < Text.size();) {
        const std::size_t End = Text.find('\n', Pos);
        // Every line needs its '\n', the last one too. An empty text skips the loop and gets the
        // error at the end.
        if (End == std::string::npos) {
            E.Error = "the last line has no line end";
            return E;
        }
        const std::string_view Line(Text.data() + Pos, End - Pos);
        Pos = End + 1;
        ++LineNo;
        const std::string Where = "line " + std::to_string(LineNo) + ": ";
        if (Line.empty() || Line.front() == '#') continue;
        if (Line.front() == '[') {
            // A "\r\n" line end fails here, as the last character is then '\r'. A lone "[" fails
            // too, so the length below is at least 2.
            if (Line.back() != ']') {
                E.Error = Where + "bad group header";
                return E;
            }
            Group = std::string(Line.substr(1, Line.size() - 2));
            if (!SeenEntry && Group != "Desktop Entry") {
                E.Error = Where + "the first group is not [Desktop Entry]";
                return E;
            }
            SeenEntry = true;
            continue;
        }
        // Split at the first '=', so a value may hold more: "Exec=env A=1" gives "env A=1".
        const std::size_t Eq = Line.find('=');
        if (!SeenEntry || Eq == std::string_view::npos) {
            E.Error = Where + "a line outside a group or without '='";
            return E;
        }
        std::string_view Key = Line.substr(0, Eq), Value = Line.substr(Eq + 1);
        while (Key.ends_with(' ')) Key.remove_suffix(1);
        while (Value.starts_with(' ')) Value.remove_prefix(1);
        if (!ValidKey(Key)) {
            E.Error = Where + "bad key name";
            return E;
        }
        const auto V = Unescape(Value);
        if (!V) {
            E.Error = Where + "bad escape or control character";
            return E;
        }
        // Lines of other groups are checked for form but not kept.
        if (Group != "Desktop Entry") continue;
        // emplace leaves the first value in place when the key exists.
        if (!E.Keys.emplace(std::string(Key), *V).second) {
            E.Error = Where + "key given twice";
            return E;
        }
    }
    if (!SeenEntry) E.Error = "no [Desktop Entry] group";
    return E;
}

DesktopEntry DesktopEntry::ReadFile(const std::string& HostPath) {
    std::ifstream In(HostPath, std::ios::binary);
    if (!In) {
        DesktopEntry E;
        E.Error = "cannot read " + HostPath;
        return E;
    }
    return Parse(std::string(std::istreambuf_iterator<char>(In), {}));
}

// The marker names the absent key, so it shows in a failed comparison and differs from an empty
// value.
std::string DesktopEntry::Value(const std::string& Key) const {
    const auto It = Keys.find(Key);
    return It == Keys.end() ? "<missing " + Key + ">" : It->second;
}

// Takes a value whose string escapes are already undone: four backslashes inside quotes in the
// file arrive here as two and come out as one. InArgument is kept apart from Current being empty,
// so "" yields an empty argument while repeated spaces yield none.
std::optional<std::vector<std::string>> ExecArguments(const std::string& Exec) {
    constexpr std::string_view Reserved = "\t\n\"'\\><~|&;$*?#()`";
    std::vector<std::string> Args;
    std::string Current;
    bool InArgument = false, Quoted = false;
    for (std::size_t I = 0; I < Exec.size(); ++I) {
        const char C = Exec[I];
        // Tested before the quote state, so the rule is the same inside and outside quotes.
        if (C == '%') {
            if (I + 1 == Exec.size() || Exec[I + 1] != '%') return std::nullopt;
            Current += '%';
            InArgument = true;
            ++I;
        } else if (Quoted) {
            if (C == '"') {
                Quoted = false;
            } else if (C == '\\') {
                if (I + 1 == Exec.size()) return std::nullopt;
                const char Next = Exec[++I];
                if (Next != '"' && Next != '`' && Next != '$' && Next != '\\') return std::nullopt;
                Current += Next;
            } else if (C == '`' || C == '$') {
                return std::nullopt;
            } else {
                Current += C;
            }
        } else if (C == ' ') {
            if (InArgument) Args.push_back(Current);
            Current.clear();
            InArgument = false;
        } else if (C == '"') {
            // Quoting is of whole arguments only.
            if (InArgument) return std::nullopt;
            Quoted = InArgument = true;
        } else if (Reserved.find(C) != std::string_view::npos) {
            return std::nullopt;
        } else {
            Current += C;
            InArgument = true;
        }
        // After a closing quote only a space or the end may follow: "a"b is refused.
        if (!Quoted && I + 1 < Exec.size() && Exec[I] == '"' && Exec[I + 1] != ' ') return std::nullopt;
    }
    if (Quoted) return std::nullopt;
    if (InArgument) Args.push_back(Current);
    return Args;
}

#ifndef _WIN32
ProgramRun RunProgram(const std::vector<std::string>& Argv) {
    ProgramRun Run;
    int Pipe[2];
    if (Argv.empty() || pipe(Pipe) != 0) return Run;
    // The pointers borrow from Argv. The list is built before the fork, leaving the child nothing
    // to allocate.
    std::vector<char*> Ptrs;
    for (const std::string& A : Argv) Ptrs.push_back(const_cast<char*>(A.c_str()));
    Ptrs.push_back(nullptr);
    const pid_t Child = fork();
    if (Child == 0) {
        dup2(Pipe[1], 1);
        dup2(Pipe[1], 2);
        close(Pipe[0]);
        close(Pipe[1]);
        execvp(Ptrs[0], Ptrs.data());
        // _exit skips the exit handlers and stdio buffers copied from the parent. A program that
        // cannot be executed thus shows as status 127.
        _exit(127);
    }
    // While the parent held this end open, the read below would never meet the end of the output.
    close(Pipe[1]);
    char Buffer[4096];
    // Read to the end before waiting: a child blocked on a full pipe would not exit.
    for (ssize_t N; (N = read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
        Run.Output.append(Buffer, std::size_t(N));
    close(Pipe[0]);
    int Status = 0;
    // After a failed fork Child is -1, which waitpid would take as any child. A program ended by a
    // signal leaves Status at -1.
    if (Child > 0 && waitpid(Child, &Status, 0) == Child && WIFEXITED(Status))
        Run.Status = WEXITSTATUS(Status);
    return Run;
}

bool ProgramInstalled(const std::string& Name) {
    const char* Path = std::getenv("PATH");
    const std::string Folders = Path ? Path : "/usr/bin:/bin";
    for (std::size_t Pos = 0; Pos <= Folders.size();) {
        // Without a further ':' the end is the text's size. "/usr/bin:/bin" gives 0 to 8, then 9
        // to 13, and Pos 14 ends the loop. Empty entries are passed over.
        const std::size_t End = std::min(Folders.find(':', Pos), Folders.size());
        if (End > Pos && access((Folders.substr(Pos, End - Pos) + "/" + Name).c_str(), X_OK) == 0)
            return true;
        Pos = End + 1;
    }
    return false;
}
#endif
