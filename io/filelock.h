// A lock between processes over a small lock file, waited for a limited time.
#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

// Held while alive; the lock is released when it goes, or when the process ends however it
// ends. The lock file itself stays, empty: removing it would let a third process lock a
// new file while a second one waits on the old.
struct fileLock {
    int Fd = -1;

    fileLock() = default;
    fileLock(fileLock&& other) noexcept : Fd(other.Fd) { other.Fd = -1; }
    fileLock& operator=(fileLock&& other) noexcept;
    fileLock(const fileLock&) = delete;
    fileLock& operator=(const fileLock&) = delete;
    ~fileLock();
};

struct lockResult {
    fileLock Lock;
    bool Busy = false;   // another holder kept it for the whole wait
    std::string Err;     // empty when the lock is held
};

// Creates the lock file when missing and takes it, trying again until wait has passed.
lockResult lockFile(const std::filesystem::path& lockPath, std::chrono::milliseconds wait);

// A file that several copies of the program write whole: what the new content is made of is
// read again while the lock is held. `Unusable` says the old file could not be used whole;
// it is then renamed aside first, so that nothing the user wrote is lost.
struct fileUpdate {
    bool Unusable = false;
    std::string Content;
};
struct updatedFile {
    std::string Err;         // why nothing was written, for tests and logs
    std::string KeptAside;   // where an unusable file went before the write; empty when none did
};
// Creates the folder, takes the lock (the file's name and ".lock" beside it), asks update for
// the new content, keeps an unusable old file aside and replaces the file atomically.
updatedFile updateFileUnderLock(const std::filesystem::path& p, std::chrono::milliseconds lockWait,
                                const std::function<fileUpdate()>& update);
