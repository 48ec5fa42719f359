// A host folder opened and its names read straight from the descriptor.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace platform::posix {

// An open descriptor, closed when it goes.
struct Descriptor {
    int Fd = -1;
    Descriptor() = default;
    explicit Descriptor(int F) : Fd(F) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& O) noexcept {
        std::swap(Fd, O.Fd);
        return *this;
    }
    ~Descriptor() {
        if (Fd >= 0) close(Fd);
    }
    explicit operator bool() const { return Fd >= 0; }
};

inline int OpenFolder(const std::string& HostFolder) {
    return open(HostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
}

// Hands every name of the open folder but "." and ".." to Take, with the type the folder records
// for it. Read straight from the descriptor: a directory stream would look at the folder once more
// and take a buffer of its own each time. False when a reading failed part way.
template <class TakeName>
bool ReadNames(int Fd, TakeName&& Take) {
    alignas(dirent64) char Buffer[32768];
    for (;;) {
        const ssize_t N = getdents64(Fd, Buffer, sizeof Buffer);
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) return N == 0;
        for (ssize_t At = 0; At < N;) {
            const auto* E = reinterpret_cast<const dirent64*>(Buffer + At);
            At += E->d_reclen;
            const char* Name = E->d_name;
            if (Name[0] == '.' && (Name[1] == '\0' || (Name[1] == '.' && Name[2] == '\0'))) continue;
            Take(Name, E->d_type);
        }
    }
}

}  // namespace platform::posix
