#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/Cp1252.h"
#include "platform/posix/PosixServices.h"

extern char** environ;

namespace platform::posix {

namespace {

// The shell's results (the Windows error numbers it passes on).
constexpr int Started = 42, FileNotFound = 2, PathNotFound = 3, AccessDenied = 5, OutOfMemory = 8,
              BadFormat = 11, NoAssociation = 31;

bool IsWebAddress(const std::string& File) {
    for (const char* Scheme : {"http://", "https://", "mailto:"}) {
        const std::size_t N = std::strlen(Scheme);
        if (File.size() >= N && SameText(File.substr(0, N), Scheme)) return true;
    }
    return false;
}

bool IsFolder(const std::string& HostPath) {
    struct stat St;
    return stat(HostPath.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

std::optional<std::string> FindProgram(const std::string& Name) {
    const auto Runnable = [](const std::string& P) {
        struct stat St;
        return stat(P.c_str(), &St) == 0 && S_ISREG(St.st_mode) && access(P.c_str(), X_OK) == 0;
    };
    if (Name.empty()) return std::nullopt;
    if (Name.find('/') != std::string::npos) return Runnable(Name) ? std::optional(Name) : std::nullopt;
    const char* Env = std::getenv("PATH");
    const std::string Path = Env ? Env : "/usr/local/bin:/usr/bin:/bin";
    for (std::size_t Pos = 0; Pos <= Path.size();) {
        const std::size_t End = std::min(Path.find(':', Pos), Path.size());
        const std::string Folder = End > Pos ? Path.substr(Pos, End - Pos) : ".";
        if (Runnable(Folder + "/" + Name)) return Folder + "/" + Name;
        Pos = End + 1;
    }
    return std::nullopt;
}

// Our Windows helper that hands a program to Wine's own ShellExecuteW: the one QUORVEL_WINSTART
// names, else the one beside our program (a build, a copied program), else the installed one in
// <prefix>/lib/quorvel/ for the program in <prefix>/bin/. Without it, programs are started the
// plain way.
std::optional<std::string> StartHelper() {
    const auto IsFile = [](const std::string& Path) {
        struct stat St;
        return stat(Path.c_str(), &St) == 0 && S_ISREG(St.st_mode);
    };
    if (const char* Named = std::getenv("QUORVEL_WINSTART"); Named && *Named)
        return IsFile(Named) ? std::optional<std::string>(Named) : std::nullopt;
    std::string Self(4096, '\0');
    const ssize_t N = readlink("/proc/self/exe", Self.data(), Self.size());
    if (N <= 0 || static_cast<std::size_t>(N) >= Self.size()) return std::nullopt;
    Self.resize(N);
    const std::string Folder = Self.substr(0, Self.rfind('/') + 1);
    for (const char* Place : {"quorvel-winstart.exe", "../lib/quorvel/quorvel-winstart.exe"})
        if (IsFile(Folder + Place)) return Folder + Place;
    return std::nullopt;
}

// The helper's exit codes (see winstart/WinStart.cpp).
constexpr int HelperStarted = 0, HelperShellErrorBase = 100, HelperShellErrorLast = 132;
// How long the helper may take to tell whether the program started: Wine answers within a second
// once its server runs, but a prefix being updated or a dialog of Wine's own can hold it up; the
// tool must not freeze for that, and the helper goes on by itself.
constexpr std::chrono::seconds HelperAnswerLimit(10);

// The helper reads its texts as hex digits of their UTF-8 bytes, which survive the conversion Wine
// makes with the locale's character set. A text ends at its first NUL, as the 8-bit call reads it.
std::string HexUtf8(const std::string& Cp1252) {
    static constexpr char Digits[] = "0123456789abcdef";
    const std::string Utf8 = Cp1252ToUtf8(Cp1252.substr(0, Cp1252.find('\0')));
    std::string Hex;
    Hex.reserve(Utf8.size() * 2);
    for (const unsigned char B : Utf8) Hex += Digits[B >> 4], Hex += Digits[B & 15];
    return Hex;
}

// What a child reports back through the pipe.
struct ChildReport {
    int Stage;  // 1 fork, 2 working folder, 3 exec, 4 the launcher's wait status
    int Value;  // errno, or the wait status
};

void Report(int Fd, int Stage, int Value) {
    const ChildReport R{Stage, Value};
    [[maybe_unused]] const ssize_t N = write(Fd, &R, sizeof R);
}

struct Launch {
    std::vector<std::string> Argv, Env;
    std::string Folder;  // host folder to start in; empty: ours
    // The launcher's exit code is the answer (our helper); otherwise a successful exec is.
    bool AwaitExit = false;
};

// Our environment with the variables of Extra ("NAME=value") set to their values.
std::vector<std::string> Environment(const std::vector<std::string>& Extra) {
    std::vector<std::string> Env;
    for (char** E = environ; E && *E; ++E) {
        bool Replaced = false;
        for (const std::string& X : Extra)
            if (std::strncmp(*E, X.c_str(), X.find('=') + 1) == 0) Replaced = true;
        if (!Replaced) Env.emplace_back(*E);
    }
    Env.insert(Env.end(), Extra.begin(), Extra.end());
    return Env;
}

int ExecFailure(int Error) {
    switch (Error) {
        case EACCES:
        case EPERM:
            return AccessDenied;
        case ENOEXEC:
            return BadFormat;
        case ENOMEM:
            return OutOfMemory;
        default:
            return FileNotFound;
    }
}

// Reads one report, waiting until Deadline at most; false when none came in time.
bool ReadReport(int Fd, std::chrono::steady_clock::time_point Deadline, ChildReport& R, ssize_t& N) {
    for (;;) {
        const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(
            Deadline - std::chrono::steady_clock::now());
        pollfd P{Fd, POLLIN, 0};
        const int Ready = poll(&P, 1, static_cast<int>(std::max<std::int64_t>(Left.count(), 0)));
        if (Ready < 0 && errno == EINTR) continue;
        if (Ready <= 0) return false;
        while ((N = read(Fd, &R, sizeof R)) < 0 && errno == EINTR) {
        }
        return true;
    }
}

// Starts the launcher detached from us: in its own session, a child of a short-lived child, so it is
// never our zombie and outlives the tool. A close-on-exec pipe tells whether the exec succeeded and,
// for our helper, a watcher between us and it passes on its exit code.
int StartDetached(const Launch& L) {
    // Everything the children need is built here: after fork only async-signal-safe calls are allowed.
    std::vector<char*> ArgvPtrs, EnvPtrs;
    for (const std::string& A : L.Argv) ArgvPtrs.push_back(const_cast<char*>(A.c_str()));
    ArgvPtrs.push_back(nullptr);
    for (const std::string& E : L.Env) EnvPtrs.push_back(const_cast<char*>(E.c_str()));
    EnvPtrs.push_back(nullptr);

    int Pipe[2];
    if (pipe2(Pipe, O_CLOEXEC) != 0) return OutOfMemory;
    const pid_t Child = fork();
    if (Child < 0) {
        close(Pipe[0]);
        close(Pipe[1]);
        return OutOfMemory;
    }
    if (Child == 0) {
        close(Pipe[0]);
        setsid();
        const pid_t Detached = fork();
        if (Detached < 0) Report(Pipe[1], 1, errno);
        if (Detached != 0) _exit(0);
        sigset_t None;
        sigemptyset(&None);
        sigprocmask(SIG_SETMASK, &None, nullptr);
        struct sigaction Default {};
        Default.sa_handler = SIG_DFL;
        sigaction(SIGPIPE, &Default, nullptr);
        sigaction(SIGCHLD, &Default, nullptr);  // an ignored SIGCHLD would leave no exit code to wait for
        if (L.AwaitExit) {
            const pid_t Launcher = fork();
            if (Launcher < 0) {
                Report(Pipe[1], 1, errno);
                _exit(127);
            }
            if (Launcher != 0) {
                int Status;
                while (waitpid(Launcher, &Status, 0) < 0)
                    if (errno != EINTR) _exit(127);
                Report(Pipe[1], 4, Status);
                _exit(0);
            }
        }
        const int Null = open("/dev/null", O_RDONLY);
        if (Null >= 0) dup2(Null, 0);
        if (!L.Folder.empty() && chdir(L.Folder.c_str()) != 0) {
            Report(Pipe[1], 2, errno);
            _exit(127);
        }
        execve(L.Argv[0].c_str(), ArgvPtrs.data(), EnvPtrs.data());
        Report(Pipe[1], 3, errno);
        _exit(127);
    }
    close(Pipe[1]);
    int Status;
    while (waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
    }
    ChildReport R{};
    ssize_t N = 0;
    const bool Answered = ReadReport(
        Pipe[0], std::chrono::steady_clock::now() + (L.AwaitExit ? HelperAnswerLimit : std::chrono::hours(1)),
        R, N);
    close(Pipe[0]);
    // No answer in time, or the pipe closed without one: it is on its way, as far as we can tell.
    if (!Answered || N != static_cast<ssize_t>(sizeof R)) return Started;
    switch (R.Stage) {
        case 1:
            return OutOfMemory;
        case 2:
            return PathNotFound;
        case 3:
            return ExecFailure(R.Value);
        default:
            break;
    }
    if (WIFEXITED(R.Value)) {
        const int Code = WEXITSTATUS(R.Value);
        if (Code == HelperStarted) return Started;
        if (Code >= HelperShellErrorBase && Code <= HelperShellErrorLast) return Code - HelperShellErrorBase;
    }
    // Wine could not run the helper at all (it exits with 1 then), or it died: nothing started.
    return FileNotFound;
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& Parameters) {
    std::vector<std::string> Args;
    std::string Current;
    bool InArgument = false, Quoted = false;
    for (std::size_t I = 0; I < Parameters.size();) {
        const char C = Parameters[I];
        if (!Quoted && (C == ' ' || C == '\t')) {
            if (InArgument) Args.push_back(std::move(Current));
            Current.clear();
            InArgument = false;
            ++I;
            continue;
        }
        InArgument = true;
        if (C == '\\') {
            std::size_t N = 0;
            while (I < Parameters.size() && Parameters[I] == '\\') ++N, ++I;
            if (I < Parameters.size() && Parameters[I] == '"') {
                // 2n backslashes before a quote are n and the quote counts; 2n+1 are n and a plain quote.
                Current.append(N / 2, '\\');
                if (N % 2) Current += '"', ++I;
            } else {
                Current.append(N, '\\');
            }
        } else if (C == '"') {
            // Since the 2008 run-time library, "" inside quotes is one quote and the quotes go on.
            if (Quoted && I + 1 < Parameters.size() && Parameters[I + 1] == '"') {
                Current += '"';
                I += 2;
            } else {
                Quoted = !Quoted;
                ++I;
            }
        } else {
            Current += C;
            ++I;
        }
    }
    if (InArgument) Args.push_back(std::move(Current));
    return Args;
}

PosixShell::PosixShell(std::shared_ptr<const WinePrefix> Prefix) : FPrefix(std::move(Prefix)) {}

int PosixShell::ShellExecute(const std::string& Verb, const std::string& File, const std::string& Parameters,
                             const std::string& Directory, int ShowCmd) {
    if (!Verb.empty() && !SameText(Verb, "open")) return NoAssociation;
    if (File.empty()) return FileNotFound;

    // A folder that cannot be named on the host leaves the child in ours, as the shell falls back
    // to the current folder; one that can but does not exist is an error.
    std::string Folder;
    if (!Directory.empty()) {
        if (const auto HostDir = FPrefix->ToHost(Directory)) {
            if (!IsFolder(*HostDir)) return PathNotFound;
            Folder = *HostDir;
        }
    }

    Launch L;
    L.Folder = Folder;
    std::vector<std::string> Extra;
    if (!FPrefix->Path().empty()) Extra.push_back("WINEPREFIX=" + FPrefix->Path());
    if (IsWebAddress(File)) {
        L.Argv = {"xdg-open", Cp1252ToUtf8(File)};
    } else {
        const auto Host = FPrefix->ToHost(File);
        if (!Host) return PathNotFound;
        struct stat St;
        if (stat(Host->c_str(), &St) != 0) {
            const auto Slash = Host->rfind('/');
            return IsFolder(Slash == 0 ? "/" : Host->substr(0, Slash)) ? FileNotFound : PathNotFound;
        }
        const bool Program =
            !S_ISDIR(St.st_mode) && File.size() > 4 && SameText(File.substr(File.size() - 4), ".exe");
        if (Program) {
            const char* Wine = std::getenv("WINE");
            L.Argv.push_back(Wine && *Wine ? Wine : "wine");
            if (const auto Helper = StartHelper()) {
                // Wine's shell builds the command line as Windows does: the program as we name it, in
                // quotes, then the parameters untouched. The working folder goes by its Windows name
                // too; one the host cannot name is left out, so the program starts in ours.
                L.Argv.push_back(*Helper);
                Extra.insert(
                    Extra.end(),
                    {"QUORVEL_START_FILE=" + HexUtf8(File), "QUORVEL_START_PARAMETERS=" + HexUtf8(Parameters),
                     "QUORVEL_START_DIRECTORY=" + HexUtf8(Folder.empty() ? "" : Directory),
                     "QUORVEL_START_SHOW=" + std::to_string(ShowCmd)});
                L.AwaitExit = true;
            } else {
                // Without the helper wine gets the arguments as Windows would split them, and quotes
                // each one anew: the program sees the same arguments, not the same command line.
                L.Argv.push_back(Cp1252ToUtf8(FPrefix->ToWindows(*Host)));
                for (const std::string& A : SplitCommandLine(Parameters)) L.Argv.push_back(Cp1252ToUtf8(A));
            }
        } else {
            L.Argv = {"xdg-open", *Host};
        }
    }
    const bool ToDesktop = L.Argv[0] == "xdg-open";
    const auto Launcher = FindProgram(L.Argv[0]);
    // Nothing on the host opens folders, documents or addresses: what Windows says when no program is
    // associated with the file.
    if (!Launcher) return ToDesktop ? NoAssociation : FileNotFound;
    L.Argv[0] = *Launcher;
    L.Env = Environment(Extra);
    return StartDetached(L);
}

}  // namespace platform::posix
