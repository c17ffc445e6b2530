// Whole-file reads, careful writes and paths over UTF-8 names: the file helpers that the counter, the saved results and the command-line tool share.
#include "fileio.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <winerror.h>
#else
#include <unistd.h>
#endif

#include "engine/utf16.h"

namespace fs = std::filesystem;

namespace {

std::string describe(std::string_view operation, const fs::path& p, const std::error_code& ec) {
    return std::string(operation) + " " + utf8FromPath(p) + ": " + ec.message();
}

std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

// The C runtime's descriptor calls under one set of names.
#ifdef _WIN32
int openExclusive(const fs::path& p) {
    return ::_wopen(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
long writeSome(int fd, const char* data, size_t n) {
    return ::_write(fd, data, static_cast<unsigned>(std::min<size_t>(n, 1u << 30)));
}
int flushToDisk(int fd) { return ::_commit(fd); }
int closeFile(int fd) { return ::_close(fd); }
void flushFolder(const fs::path&) {}
#else
int openExclusive(const fs::path& p) { return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644); }
long writeSome(int fd, const char* data, size_t n) { return ::write(fd, data, std::min<size_t>(n, 1u << 30)); }
int flushToDisk(int fd) { return ::fsync(fd); }
int closeFile(int fd) { return ::close(fd); }
// So that the rename itself survives a power cut; a failure here changes nothing we
// could act on.
void flushFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
#endif

}  // namespace

#ifdef _WIN32
// Through the program's own UTF-16 conversion, which keeps a lone surrogate (a name
// Windows allows) where the library's would throw.
fs::path pathFromUtf8(std::string_view utf8) {
    const std::u16string units = textToUtf16(utf8);
    if (units.empty()) return fs::path();   // a NUL byte: no such path
    return fs::path(std::wstring(units.begin(), units.end() - 1));
}

std::string utf8FromPath(const fs::path& p) {
    const std::wstring& w = p.native();
    return utf16ToText(reinterpret_cast<const char16_t*>(w.data()), w.size());
}
#else
// Paths are bytes here; the text is passed through as it is.
fs::path pathFromUtf8(std::string_view utf8) { return fs::path(std::string(utf8)); }

std::string utf8FromPath(const fs::path& p) { return p.native(); }
#endif

std::string openFailureReason(int err) {
#ifdef _WIN32
    const unsigned long why = _doserrno;
    if (err == EACCES && (why == ERROR_SHARING_VIOLATION || why == ERROR_LOCK_VIOLATION)) return heldFileReason;
#endif
    return std::strerror(err);
}

std::FILE* openFileForReading(std::string_view utf8Path) {
    const fs::path p = pathFromUtf8(utf8Path);
    if (p.empty()) {
        errno = ENOENT;
        return nullptr;
    }
#ifdef _WIN32
    return ::_wfopen(p.c_str(), L"rb");
#else
    return std::fopen(p.c_str(), "rb");
#endif
}

std::string createFolders(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return describe("создание папки", folder, ec);
    // A file of that name is no folder, whatever create_directories made of it.
    if (!fs::is_directory(folder, ec))
        return describe("создание папки", folder, ec ? ec : std::make_error_code(std::errc::not_a_directory));
    return {};
}

std::optional<std::string> readWholeFile(const fs::path& p, size_t maxBytes) {
    std::error_code ec;
    // Only a regular file: opening a FIFO would block, and a folder has no content.
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    const uintmax_t size = fs::file_size(p, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    if (in.gcount() != static_cast<std::streamsize>(size)) return std::nullopt;
    // The file may have grown since its size was taken; read to its end.
    char more[4096];
    while (in.read(more, sizeof more) || in.gcount() > 0) {
        bytes.append(more, static_cast<size_t>(in.gcount()));
        if (bytes.size() > maxBytes) return std::nullopt;
    }
    return bytes;
}

fileBytes readFileBytes(const fs::path& p, uintmax_t maxBytes) {
    fileBytes r;
    std::error_code ec;
    const fs::file_status st = fs::status(p, ec);
    if (ec || !fs::exists(st)) {
        r.Err = (ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory)).message();
        return r;
    }
    if (fs::is_directory(st)) {
        r.Err = std::make_error_code(std::errc::is_a_directory).message();
        return r;
    }
    // A FIFO or a device would block or never end.
    if (!fs::is_regular_file(st)) {
        r.Err = std::make_error_code(std::errc::invalid_argument).message();
        return r;
    }
    r.Size = fs::file_size(p, ec);
    if (ec) {
        r.Err = ec.message();
        return r;
    }
    if (r.Size > maxBytes) {
        r.TooBig = true;
        return r;
    }
    errno = 0;
#ifdef _WIN32
    std::FILE* f = ::_wfopen(p.c_str(), L"rb");
#else
    std::FILE* f = std::fopen(p.c_str(), "rb");
#endif
    if (!f) {
        r.Err = std::error_code(errno ? errno : EIO, std::generic_category()).message();
        return r;
    }
    r.Data.resize(static_cast<size_t>(r.Size));
    size_t used = std::fread(r.Data.data(), 1, r.Data.size(), f);
    // The file may have changed since its size was taken: read to its end, within the limit.
    char more[4096];
    while (used == r.Data.size() && !std::ferror(f)) {
        const size_t n = std::fread(more, 1, sizeof more, f);
        if (n == 0) break;
        if (r.Data.size() + n > maxBytes) {
            std::fclose(f);
            return {std::string(), r.Data.size() + n, true, {}};
        }
        r.Data.append(more, n);
        used += n;
    }
    const bool failed = std::ferror(f);
    const int err = errno;
    std::fclose(f);
    if (failed) return {std::string(), r.Size, false, std::error_code(err ? err : EIO, std::generic_category()).message()};
    r.Data.resize(used);
    return r;
}

newFileResult writeNewFile(const fs::path& p, std::string_view content) {
    newFileResult r;
    const int fd = openExclusive(p);
    if (fd < 0) {
        const std::error_code openError = lastError();
        std::error_code ec;
        // A folder of that name also takes the name (Windows reports it as access denied).
        if (openError == std::errc::file_exists || fs::exists(fs::symlink_status(p, ec))) {
            r.Exists = true;
            return r;
        }
        r.Err = describe("создание файла", p, openError);
        return r;
    }
    std::error_code failure;
    for (size_t done = 0; done < content.size();) {
        const long n = writeSome(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure = n < 0 ? lastError() : std::make_error_code(std::errc::io_error);
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (!failure && flushToDisk(fd) != 0) failure = lastError();
    if (closeFile(fd) != 0 && !failure) failure = lastError();
    if (failure) {
        // The file is ours and incomplete: leave nothing half-written behind.
        std::error_code ignored;
        fs::remove(p, ignored);
        r.Err = describe("запись файла", p, failure);
    }
    return r;
}

std::string replaceFile(const fs::path& target, std::string_view content) {
    const fs::path folder = target.parent_path();
    const auto stamp = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        char suffix[40];
        std::snprintf(suffix, sizeof suffix, ".%llx-%u.tmp", stamp, attempt);
        fs::path temp = target;
        temp += suffix;
        const newFileResult w = writeNewFile(temp, content);
        if (w.Exists) continue;
        if (!w.Err.empty()) return w.Err;
        std::error_code ec;
        fs::rename(temp, target, ec);
        if (ec) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            return describe("замена файла", target, ec);
        }
        flushFolder(folder);
        return {};
    }
    return describe("создание файла", target, std::make_error_code(std::errc::file_exists));
}
