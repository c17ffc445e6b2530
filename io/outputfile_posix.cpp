// An output file written block by block that replaces its target only when complete (POSIX).
#include "io/outputfile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>
#include <random>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/fileio.h"

namespace fs = std::filesystem;

namespace {

std::string reason(int err) { return std::strerror(err); }

std::string failure(int err) { return reason(err); }

// ---- removal on the catchable signals

constexpr int cleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The named temporary files now open, for the signal handler, which may only read plain
// memory and call unlinkat. A short fixed name keeps this possible.
struct cleanupSlot {
    std::atomic<int> State{0};   // 0 free, 1 being filled, 2 armed
    int FolderFd = -1;
    char Name[32] = {};
};
cleanupSlot slots[8];
struct sigaction previousActions[std::size(cleanupSignals)];

void onSignal(int sig) {
    for (cleanupSlot& s : slots)
        if (s.State.load() == 2) ::unlinkat(s.FolderFd, s.Name, 0);
    // Then the signal does what it did before: as a rule, it ends the process.
    for (size_t i = 0; i < std::size(cleanupSignals); ++i)
        if (cleanupSignals[i] == sig) ::sigaction(sig, &previousActions[i], nullptr);
    ::raise(sig);
}

// Looked at for each output, as the program may have changed what a signal does since.
void installHandlers() {
    static std::mutex m;
    std::lock_guard<std::mutex> hold(m);
    for (size_t i = 0; i < std::size(cleanupSignals); ++i) {
        struct sigaction current;
        ::sigaction(cleanupSignals[i], nullptr, &current);
        // An ignored signal (nohup, a background job) stays ignored: it must not start
        // ending the process, nor take the file from under it.
        if (current.sa_handler == SIG_IGN || current.sa_handler == onSignal) continue;
        previousActions[i] = current;
        struct sigaction a {};
        a.sa_handler = onSignal;
        sigemptyset(&a.sa_mask);
        for (int s : cleanupSignals) sigaddset(&a.sa_mask, s);
        ::sigaction(cleanupSignals[i], &a, nullptr);
    }
}

// While alive, the cleanup signals wait: a file is created or renamed together with its
// entry in the list, so the handler never removes a name that is not ours.
class signalsHeld {
public:
    signalsHeld() {
        sigset_t s;
        sigemptyset(&s);
        for (int sig : cleanupSignals) sigaddset(&s, sig);
        pthread_sigmask(SIG_BLOCK, &s, &Old);
    }
    ~signalsHeld() { pthread_sigmask(SIG_SETMASK, &Old, nullptr); }
    signalsHeld(const signalsHeld&) = delete;
    signalsHeld& operator=(const signalsHeld&) = delete;

private:
    sigset_t Old;
};

int arm(int folderFd, const std::string& name) {
    for (int i = 0; i < int(std::size(slots)); ++i) {
        int free = 0;
        if (!slots[i].State.compare_exchange_strong(free, 1)) continue;
        slots[i].FolderFd = folderFd;
        std::snprintf(slots[i].Name, sizeof slots[i].Name, "%s", name.c_str());
        slots[i].State.store(2);
        return i;
    }
    return -1;   // more outputs at once than places: this one is not removed on a signal
}

void disarm(int& slot) {
    if (slot >= 0) slots[slot].State.store(0);
    slot = -1;
}

// ---- names

// Short and independent of the target's name, so that any name the folder allows works.
std::string temporaryName() {
    static std::mutex m;
    static std::mt19937_64 random{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::lock_guard<std::mutex> hold(m);
    std::string name = ".bukvaritsa-";
    for (int i = 0; i < 6; ++i) name += letters[random() % 36];
    return name;
}

bool allDigits(std::string_view s) {
    return !s.empty() && s.size() < 10 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The standard stream or inherited descriptor that path names, through any links on the
// way (a link to /dev/stdout, /dev/fd/1, /proc/self/fd/1), or -1. Opening such a name
// again would reach the file behind the stream, not the stream: a file that the shell
// opened for appending would be overwritten from its start, or replaced.
int namedDescriptor(const fs::path& path) {
    const std::string ownProc = "/proc/" + std::to_string(::getpid()) + "/fd/";
    fs::path p = path;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        const std::string n = fs::absolute(p, ec).lexically_normal().string();
        if (n == "/dev/stdin") return 0;
        if (n == "/dev/stdout") return 1;
        if (n == "/dev/stderr") return 2;
        for (const std::string& prefix : {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
                                          std::string("/proc/thread-self/fd/"), ownProc}) {
            if (n.starts_with(prefix) && allDigits(std::string_view(n).substr(prefix.size())))
                return std::stoi(n.substr(prefix.size()));
        }
        char target[4096];
        const ssize_t len = ::readlink(p.c_str(), target, sizeof target);
        if (len <= 0 || size_t(len) == sizeof target) return -1;
        const fs::path next(std::string(target, size_t(len)));
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return -1;
}

std::string inPlace(outputTarget& out, int fd) {
    out.Fd = fd;
    out.InPlace = true;
    return {};
}

void closeFolder(outputTarget& f) {
    if (f.FolderFd >= 0) ::close(f.FolderFd);
    f.FolderFd = -1;
}

// Gives the unnamed file a name in its folder, ready for the rename.
int linkUnnamed(outputTarget& f) {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", f.Fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporaryName();
        signalsHeld hold;
        if (::linkat(AT_FDCWD, self, f.FolderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            f.TempName = name;
            f.Slot = arm(f.FolderFd, name);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

void removeTemp(outputTarget& f) {
    if (f.TempName.empty()) return;
    signalsHeld hold;
    ::unlinkat(f.FolderFd, f.TempName.c_str(), 0);
    disarm(f.Slot);
    f.TempName.clear();
}

}  // namespace

std::string openOutput(outputTarget& out, std::string_view utf8Path, bool unnamedTemp) {
    out = outputTarget{};
    const fs::path path = pathFromUtf8(utf8Path);
    if (path.empty()) return failure(ENOENT);
    installHandlers();

    if (const int stream = namedDescriptor(path); stream >= 0) {
        const int fd = ::fcntl(stream, F_DUPFD_CLOEXEC, 3);
        if (fd < 0) return failure(errno);
        return inPlace(out, fd);
    }

    bool exists = false;
    mode_t mode = 0;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return failure(EISDIR);
        if (!S_ISREG(st.st_mode)) {
            // A device, a pipe or a socket: written where it is, never replaced.
            const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
            if (fd < 0) return failure(errno);
            return inPlace(out, fd);
        }
        // A file that nobody may write is kept, even when root, whom the system would
        // let write, runs the program; otherwise the system decides, as for the shell's >.
        if ((st.st_mode & 0222) == 0) return failure(EACCES);
        const int probe = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (probe < 0) return failure(errno);
        ::close(probe);
        exists = true;
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return failure(errno);
    }

    // Replace what a link points to, not the link itself.
    fs::path target = path;
    struct stat lst;
    if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        std::error_code ec;
        fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec) target = resolved;
    }

    outputTarget& f = out;
    f.TargetName = target.filename();
    if (f.TargetName.empty() || f.TargetName == "." || f.TargetName == "..") return failure(EISDIR);
    f.Folder = target.parent_path();
    if (f.Folder.empty()) f.Folder = ".";
    f.FolderFd = ::open(f.Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (f.FolderFd < 0 && errno == EACCES) f.FolderFd = ::open(f.Folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (f.FolderFd < 0) return failure(errno);

    // From the start no wider than the result: the old file's permissions, or a new
    // file's (what the umask leaves of 0666).
    const mode_t createMode = exists ? (mode & 0777) : 0666;
#ifdef O_TMPFILE
    // The file has no name until the commit; where the file system cannot do this, or
    // there is no /proc to name it through, a named file it is.
    if (unnamedTemp && ::access("/proc/self/fd", X_OK) == 0)
        f.Fd = ::openat(f.FolderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, createMode);
#else
    (void)unnamedTemp;
#endif
    for (int attempt = 0; f.Fd < 0 && attempt < 100; ++attempt) {
        const std::string name = temporaryName();
        signalsHeld hold;
        f.Fd = ::openat(f.FolderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, createMode);
        if (f.Fd >= 0) {
            f.TempName = name;
            f.Slot = arm(f.FolderFd, name);
        } else if (errno != EEXIST) {
            const int err = errno;
            closeFolder(f);
            return failure(err);
        }
    }
    if (f.Fd < 0) {
        closeFolder(f);
        return failure(EEXIST);
    }
    // The umask may have taken bits that the old file had.
    if (exists && ::fchmod(f.Fd, mode) != 0) {
        const int err = errno;
        abandonOutput(f);
        return failure(err);
    }
    return {};
}

void useStandardOutput(outputTarget& out) {
    out = outputTarget{};
    out.Fd = STDOUT_FILENO;
    out.InPlace = out.Standard = true;
}

std::string writeOutput(outputTarget& f, std::string_view block) {
    if (f.Fd < 0) return reason(EBADF);
    while (!block.empty()) {
        const ssize_t n = ::write(f.Fd, block.data(), std::min<size_t>(block.size(), size_t{1} << 30));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return reason(errno);
        if (n == 0) return reason(EIO);
        block.remove_prefix(size_t(n));
    }
    return {};
}

std::string commitOutput(outputTarget& f) {
    if (f.Fd < 0) return reason(EBADF);
    if (f.InPlace) {
        const int rc = f.Standard ? 0 : ::close(f.Fd);
        f.Fd = -1;
        return rc != 0 && errno != EINTR ? reason(errno) : std::string();
    }
    int err = 0;
    if (::fsync(f.Fd) != 0) err = errno;
    if (!err && f.TempName.empty()) err = linkUnnamed(f);
    if (::close(f.Fd) != 0 && !err && errno != EINTR) err = errno;
    f.Fd = -1;
    if (!err) {
        signalsHeld hold;
        if (::renameat(f.FolderFd, f.TempName.c_str(), f.FolderFd, f.TargetName.c_str()) == 0) {
            disarm(f.Slot);
            f.TempName.clear();
        } else {
            err = errno;
        }
    }
    if (err) {
        removeTemp(f);
    } else {
        ::fsync(f.FolderFd);   // so that the rename itself survives a power cut
    }
    closeFolder(f);
    return err ? reason(err) : std::string();
}

void abandonOutput(outputTarget& f) {
    if (f.Fd >= 0 && !f.Standard) ::close(f.Fd);
    f.Fd = -1;
    if (!f.InPlace) removeTemp(f);
    closeFolder(f);
}
