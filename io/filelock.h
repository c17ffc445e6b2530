// A lock between processes over a small lock file, waited for a limited time.
#pragma once
#include <chrono>
#include <filesystem>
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
