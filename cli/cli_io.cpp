// Whole-file input and all-or-nothing output for bukvaritsa-cli, as raw bytes.
#include "cli/cli_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string systemReason(int err) { return std::strerror(err); }

// Size of an open regular file, to read it into one buffer of the right size; 0 if unknown.
size_t regularFileSize(std::FILE* stream) {
#ifdef _WIN32
    struct _stat64 st;
    if (_fstat64(_fileno(stream), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) return 0;
#else
    struct stat st;
    if (fstat(fileno(stream), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
#endif
    return st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
}

int openNew(const std::string& path) {
#ifdef _WIN32
    return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
}

int openExisting(const std::string& path) {
#ifdef _WIN32
    return _open(path.c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY);
#else
    return open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
#endif
}

// Writes all of data to fd; returns 0 or the errno of the failure.
int writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const size_t chunk = std::min<size_t>(data.size(), size_t{1} << 30);
#ifdef _WIN32
        const int n = _write(fd, data.data(), static_cast<unsigned>(chunk));
#else
        const ssize_t n = write(fd, data.data(), chunk);
#endif
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

int closeFd(int fd) {
#ifdef _WIN32
    return _close(fd);
#else
    return close(fd);
#endif
}

// Flushes the file to the disk before it replaces the old one.
int syncFd(int fd) {
#ifdef _WIN32
    return _commit(fd);
#else
    return fsync(fd);
#endif
}

std::string replaceFile(const std::string& from, const std::string& to) {
#ifdef _WIN32
    if (!MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return std::system_category().message(static_cast<int>(GetLastError()));
    return "";
#else
    if (std::rename(from.c_str(), to.c_str()) != 0) return systemReason(errno);
    return "";
#endif
}

std::string temporaryNameBeside(const fs::path& target) {
    static std::mt19937_64 random{std::random_device{}()};
    static const char hex[] = "0123456789abcdef";
    std::string suffix = ".tmp-";
    uint64_t r = random();
    for (int i = 0; i < 12; ++i, r >>= 4) suffix += hex[r & 0xF];
    std::string name = ".";
    name += target.filename().string();
    name += suffix;
    return (target.parent_path() / name).string();
}

}  // namespace

readResult readWholeStream(std::FILE* stream) {
    readResult r;
    // One read past the known size finds the end; a pipe grows the buffer as it goes.
    size_t capacity = regularFileSize(stream) + 1;
    capacity = std::max<size_t>(capacity, 64 * 1024);
    size_t used = 0;
    for (;;) {
        if (used == r.Data.size()) r.Data.resize(std::max(capacity, r.Data.size() * 2));
        const size_t wanted = r.Data.size() - used;
        const size_t n = std::fread(r.Data.data() + used, 1, wanted, stream);
        used += n;
        if (n < wanted) {   // the end of the input, or an error
            if (std::ferror(stream)) {
                r.Err = systemReason(errno ? errno : EIO);
                r.Data = std::string();
                return r;
            }
            break;
        }
    }
    r.Data.resize(used);
    if (r.Data.capacity() > used + used / 8) r.Data.shrink_to_fit();
    return r;
}

readResult readWholeFile(const std::string& path) {
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {std::string(), systemReason(errno ? errno : ENOENT)};
    errno = 0;
    readResult r = readWholeStream(f);
    std::fclose(f);
    return r;
}

std::string writeWholeStream(std::FILE* stream, std::string_view data) {
    errno = 0;
    if (!data.empty() && std::fwrite(data.data(), 1, data.size(), stream) != data.size())
        return systemReason(errno ? errno : EIO);
    if (std::fflush(stream) != 0) return systemReason(errno ? errno : EIO);
    return "";
}

std::string writeFileReplacing(const std::string& path, std::string_view data) {
    fs::path target(path);
    std::error_code ec;
    // Replace what a link points to, not the link itself.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    const fs::file_status st = fs::status(target, ec);
    const bool exists = !ec && fs::exists(st);

    // A device or pipe cannot be replaced and cannot be left half-written either.
    if (exists && !fs::is_regular_file(st) && !fs::is_directory(st)) {
        const int fd = openExisting(target.string());
        if (fd < 0) return systemReason(errno);
        const int err = writeAll(fd, data);
        if (closeFd(fd) != 0 && err == 0) return systemReason(errno);
        return err ? systemReason(err) : "";
    }
    if (exists && fs::is_directory(st)) return systemReason(EISDIR);

    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = temporaryNameBeside(target);
        fd = openNew(tmp);
        if (fd < 0 && errno != EEXIST) return systemReason(errno);
    }
    if (fd < 0) return systemReason(EEXIST);

    int err = writeAll(fd, data);
#ifndef _WIN32
    // The new file keeps the permissions of the one it replaces.
    struct stat old;
    if (err == 0 && exists && stat(target.c_str(), &old) == 0 && fchmod(fd, old.st_mode & 07777) != 0)
        err = errno;
#endif
    if (err == 0 && syncFd(fd) != 0) err = errno;
    if (closeFd(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        std::remove(tmp.c_str());
        return systemReason(err);
    }
    std::string reason = replaceFile(tmp, target.string());
    if (!reason.empty()) std::remove(tmp.c_str());
    return reason;
}

void useBinaryStandardStreams() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);   // the --stats lines end in a line feed alone
#endif
}
