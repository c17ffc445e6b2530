// A lock between processes over a small lock file, waited for a limited time.
#include "io/filelock.h"

#include <cerrno>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <share.h>
#include <stdlib.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

#include "io/fileio.h"

namespace {

// Serialises writers of one file across processes. updateFileUnderLock gets the lock from
// lockFile, which repeats tryLock at this pause until it is held, fails outright or the deadline
// passes. Only with the lock held does it run the callback, move an unusable file aside and
// replace the target; the lock object lives until that function returns, so all these steps are
// covered.
constexpr std::chrono::milliseconds retryPause{5};

enum class attempt { held, busy, failed };

#ifdef _WIN32
// The lock is the file opened with no sharing at all: a second open fails with a sharing
// violation until the first handle closes, which the system does for a dead process too.
attempt tryLock(const std::filesystem::path& p, int& fd) {
    if (_wsopen_s(&fd, p.c_str(), _O_RDWR | _O_CREAT | _O_BINARY | _O_NOINHERIT, _SH_DENYRW, _S_IREAD | _S_IWRITE) == 0)
        return attempt::held;
    constexpr unsigned long sharingViolation = 32, lockViolation = 33;
    return _doserrno == sharingViolation || _doserrno == lockViolation ? attempt::busy : attempt::failed;
}
void release(int fd) { _close(fd); }
#else
attempt tryLock(const std::filesystem::path& p, int& fd) {
    // The descriptor stays open between tries, so a retry repeats only the flock.
    if (fd < 0) fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return attempt::failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return attempt::held;
    // An interrupted call counts as busy, so a signal leads to another try instead of an error.
    return errno == EWOULDBLOCK || errno == EINTR ? attempt::busy : attempt::failed;
}
void release(int fd) { ::close(fd); }   // closing the only descriptor drops the flock
#endif

}  // namespace

fileLock& fileLock::operator=(fileLock&& other) noexcept {
    if (this != &other) {
        if (Fd >= 0) release(Fd);
        Fd = other.Fd;
        // Exactly one object may own the descriptor; otherwise both destructors would close it.
        other.Fd = -1;
    }
    return *this;
}

fileLock::~fileLock() {
    if (Fd >= 0) release(Fd);
}

lockResult lockFile(const std::filesystem::path& lockPath, std::chrono::milliseconds wait) {
    lockResult r;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    int fd = -1;
    for (;;) {
        const attempt a = tryLock(lockPath, fd);
        if (a == attempt::held) {
            r.Lock.Fd = fd;
            return r;
        }
        // Copied at once, because the calls below may change errno before the message is built.
        const int err = errno;
        // Tested after a try, so a zero wait still makes one attempt. A 12 ms wait tries at
        // roughly 0, 5, 10 and 15 ms.
        if (a == attempt::failed || std::chrono::steady_clock::now() >= deadline) {
            // A busy flock leaves the descriptor open and r.Lock never received it, so it must be
            // closed here.
            if (fd >= 0) release(fd);
            r.Busy = a == attempt::busy;
            r.Err = "locking the file " + utf8FromPath(lockPath) + ": " +
                    (r.Busy ? std::string("another copy of the program holds it") : std::generic_category().message(err));
            return r;
        }
        std::this_thread::sleep_for(retryPause);
    }
}

updatedFile updateFileUnderLock(const std::filesystem::path& p, std::chrono::milliseconds lockWait,
                                const std::function<fileUpdate()>& update) {
    updatedFile r;
    if (p.has_parent_path()) {
        r.Err = describeFailure(createFolders(p.parent_path()));
        if (!r.Err.empty()) return r;
    }
    std::filesystem::path lockPath = p;
    lockPath += ".lock";
    const lockResult lock = lockFile(lockPath, lockWait);
    if (!lock.Err.empty()) {
        r.Err = lock.Err;
        return r;
    }
    const fileUpdate next = update();
    // The old file must move before the replacement overwrites it. If it cannot move, nothing is
    // written. Unusable therefore needs an existing file: renaming a missing one fails and ends
    // the update.
    if (next.Unusable) {
        const keptFile kept = keepAside(p);
        if (kept.Err) {
            r.Err = describeFailure(kept.Err);
            return r;
        }
        r.KeptAside = kept.Path;
    }
    r.Err = describeFailure(replaceFile(p, next.Content));
    // Still under the lock, so no other caller of this function is midway through its temporary
    // file.
    if (r.Err.empty()) removeLeftoverTemporaries(p);
    return r;
}
