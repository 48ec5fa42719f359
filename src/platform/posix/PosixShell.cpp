#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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

// What the child reports back through the pipe when it cannot get going.
struct ChildFailure {
    int Stage;  // 1 fork, 2 working folder, 3 exec
    int Error;
};

void Report(int Fd, int Stage, int Error) {
    const ChildFailure F{Stage, Error};
    [[maybe_unused]] const ssize_t N = write(Fd, &F, sizeof F);
}

// Starts Program detached from us: a child of a short-lived child, in its own session, so it is never
// our zombie and outlives the tool. A close-on-exec pipe tells whether the exec itself succeeded.
int StartDetached(const std::string& Program, const std::vector<std::string>& Argv, const std::string& Folder,
                  const std::string& Prefix) {
    // Everything the children need is built here: after fork only async-signal-safe calls are allowed.
    std::vector<char*> ArgvPtrs;
    for (const std::string& A : Argv) ArgvPtrs.push_back(const_cast<char*>(A.c_str()));
    ArgvPtrs.push_back(nullptr);
    std::vector<std::string> EnvStrings;
    for (char** E = environ; E && *E; ++E)
        if (Prefix.empty() || std::strncmp(*E, "WINEPREFIX=", 11) != 0) EnvStrings.emplace_back(*E);
    if (!Prefix.empty()) EnvStrings.push_back("WINEPREFIX=" + Prefix);
    std::vector<char*> EnvPtrs;
    for (const std::string& E : EnvStrings) EnvPtrs.push_back(const_cast<char*>(E.c_str()));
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
        const pid_t Grandchild = fork();
        if (Grandchild < 0) Report(Pipe[1], 1, errno);
        if (Grandchild != 0) _exit(0);
        sigset_t None;
        sigemptyset(&None);
        sigprocmask(SIG_SETMASK, &None, nullptr);
        struct sigaction Default {};
        Default.sa_handler = SIG_DFL;
        sigaction(SIGPIPE, &Default, nullptr);
        const int Null = open("/dev/null", O_RDONLY);
        if (Null >= 0) dup2(Null, 0);
        if (!Folder.empty() && chdir(Folder.c_str()) != 0) {
            Report(Pipe[1], 2, errno);
            _exit(127);
        }
        execve(Program.c_str(), ArgvPtrs.data(), EnvPtrs.data());
        Report(Pipe[1], 3, errno);
        _exit(127);
    }
    close(Pipe[1]);
    int Status;
    while (waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
    }
    ChildFailure F{};
    ssize_t N;
    while ((N = read(Pipe[0], &F, sizeof F)) < 0 && errno == EINTR) {
    }
    close(Pipe[0]);
    if (N != static_cast<ssize_t>(sizeof F)) return Started;
    if (F.Stage == 1) return OutOfMemory;
    if (F.Stage == 2) return PathNotFound;
    switch (F.Error) {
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
                             const std::string& Directory,
                             int /*ShowCmd: the host's window manager decides*/) {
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

    std::vector<std::string> Argv;
    if (IsWebAddress(File)) {
        Argv = {"xdg-open", Cp1252ToUtf8(File)};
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
            Argv.push_back(Wine && *Wine ? Wine : "wine");
            Argv.push_back(Cp1252ToUtf8(FPrefix->ToWindows(*Host)));
            for (const std::string& A : SplitCommandLine(Parameters)) Argv.push_back(Cp1252ToUtf8(A));
        } else {
            Argv = {"xdg-open", *Host};
        }
    }
    const auto Launcher = FindProgram(Argv[0]);
    if (!Launcher) return FileNotFound;
    return StartDetached(*Launcher, Argv, Folder, FPrefix->Path());
}

}  // namespace platform::posix
