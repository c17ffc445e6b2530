// Whole-file reads, careful writes and paths over UTF-8 names: the file helpers that the counter, the saved results and the command-line tool share.
#include "fileio.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <winerror.h>
#else
#include <unistd.h>
#endif

#include "engine/text/utf16.h"

namespace fs = std::filesystem;

namespace {

fileFailure failed(fileStep step, const fs::path& p, const std::error_code& ec) {
    return {step, utf8FromPath(p), ec.message()};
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

// All of content, then flushed to the disk.
std::error_code writeAndFlush(int fd, std::string_view content) {
    for (size_t done = 0; done < content.size();) {
        const long n = writeSome(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? lastError() : std::make_error_code(std::errc::io_error);
        done += static_cast<size_t>(n);
    }
    if (flushToDisk(fd) != 0) return lastError();
    return {};
}

// replaceFile's temporary name for target: target's name, a dot, a stamp, ".tmp".
fs::path temporaryNameFor(const fs::path& target, unsigned long long stamp, unsigned attempt) {
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".%llx-%u.tmp", stamp, attempt);
    fs::path temp = target;
    temp += suffix;
    return temp;
}

bool isTemporaryNameFor(const std::string& name, const std::string& targetName) {
    return name.size() > targetName.size() + 5 && name.starts_with(targetName + ".") && name.ends_with(".tmp");
}

unsigned long long timeStamp() {
    return static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
}

#ifdef O_TMPFILE
// The content in a file without a name, complete and flushed, then linked under a
// temporary name: a killed writer leaves nothing until that last moment. The error is
// not_supported where the file system or /proc cannot do this; the caller then writes a
// named file.
std::error_code writeUnnamed(const fs::path& target, std::string_view content, fs::path& temp) {
    if (::access("/proc/self/fd", X_OK) != 0) return std::make_error_code(std::errc::not_supported);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) return std::make_error_code(std::errc::not_supported);
    std::error_code failure = writeAndFlush(fd, content);
    if (!failure) {
        char self[64];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
        const unsigned long long stamp = timeStamp();
        failure = std::make_error_code(std::errc::file_exists);
        for (unsigned attempt = 0; attempt < 100 && failure == std::errc::file_exists; ++attempt) {
            temp = temporaryNameFor(target, stamp, attempt);
            failure = ::linkat(AT_FDCWD, self, AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0 ? std::error_code()
                                                                                                 : lastError();
        }
    }
    ::close(fd);
    if (failure) temp.clear();
    return failure;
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

std::string describeFailure(const fileFailure& f) {
    if (!f) return {};
    static constexpr const char* steps[] = {"creating the folder", "creating the file", "writing the file",
                                            "replacing the file", "renaming the file"};
    return std::string(steps[size_t(f.Step)]) + " " + f.Path + ": " + f.Reason;
}

fileFailure createFolders(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return failed(fileStep::createFolder, folder, ec);
    // A file of that name is no folder, whatever create_directories made of it.
    if (!fs::is_directory(folder, ec))
        return failed(fileStep::createFolder, folder, ec ? ec : std::make_error_code(std::errc::not_a_directory));
    return {};
}

namespace {

std::string reasonOf(int err) { return std::error_code(err, std::generic_category()).message(); }

// The size of an open regular file, to read it into one buffer of the right size; 0 if unknown.
uintmax_t openFileSize(std::FILE* f) {
#ifdef _WIN32
    struct _stat64 st;
    if (_fstat64(_fileno(f), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) return 0;
#else
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
#endif
    return st.st_size > 0 ? static_cast<uintmax_t>(st.st_size) : 0;
}

// Reads f to its end into r.Data. One read past the known size finds the end; a pipe or a
// file that grew since grows the buffer as it goes, up to one byte past maxBytes, which
// refuses it (TooBig, nothing kept).
void readToEnd(std::FILE* f, uintmax_t maxBytes, fileBytes& r) {
    const size_t ceiling = maxBytes >= SIZE_MAX ? SIZE_MAX : static_cast<size_t>(maxBytes) + 1;
    const uintmax_t known = openFileSize(f);
    const size_t first = known >= SIZE_MAX - 1 ? SIZE_MAX : static_cast<size_t>(known) + 1;
    r.Data.resize(std::min(std::max<size_t>(first, 64 * 1024), ceiling));
    size_t used = 0;
    for (;;) {
        if (used == r.Data.size()) {
            if (used == ceiling) break;
            r.Data.resize(used > ceiling / 2 ? ceiling : std::max(used * 2, size_t(64 * 1024)));
        }
        const size_t wanted = r.Data.size() - used;
        errno = 0;
        const size_t n = std::fread(r.Data.data() + used, 1, wanted, f);
        used += n;
        if (n < wanted) {   // the end of the input, or an error
            if (std::ferror(f)) {
                r.Err = reasonOf(errno ? errno : EIO);
                r.Data = std::string();
                return;
            }
            break;
        }
    }
    if (used > maxBytes) {
        r.Size = std::max<uintmax_t>(r.Size, used);
        r.TooBig = true;
        r.Data = std::string();
        return;
    }
    r.Data.resize(used);
    if (r.Data.capacity() > used + used / 8) r.Data.shrink_to_fit();
}

}  // namespace

fileBytes readFileBytes(const fs::path& p, uintmax_t maxBytes, fileKinds kinds) {
    fileBytes r;
    if (kinds == fileKinds::regularOnly) {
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
    }
    if (p.empty()) {   // no such path (a name with a NUL byte comes out empty)
        r.Err = reasonOf(ENOENT);
        return r;
    }
    errno = 0;
#ifdef _WIN32
    std::FILE* f = ::_wfopen(p.c_str(), L"rb");
#else
    std::FILE* f = std::fopen(p.c_str(), "rb");
#endif
    if (!f) {
        r.Err = openFailureReason(errno ? errno : EIO);
        return r;
    }
    readToEnd(f, maxBytes, r);
    std::fclose(f);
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
        r.Err = failed(fileStep::createFile, p, openError);
        return r;
    }
    std::error_code failure = writeAndFlush(fd, content);
    if (closeFile(fd) != 0 && !failure) failure = lastError();
    if (failure) {
        // The file is ours and incomplete: leave nothing half-written behind.
        std::error_code ignored;
        fs::remove(p, ignored);
        r.Err = failed(fileStep::writeFile, p, failure);
    }
    return r;
}

fileFailure replaceFile(const fs::path& target, std::string_view content) {
    const fs::path folder = target.parent_path();
    fs::path temp;
#ifdef O_TMPFILE
    if (const std::error_code ec = writeUnnamed(target, content, temp); ec && ec != std::errc::not_supported)
        return failed(fileStep::writeFile, target, ec);
#endif
    const unsigned long long stamp = timeStamp();
    for (unsigned attempt = 0; temp.empty() && attempt < 100; ++attempt) {
        const fs::path name = temporaryNameFor(target, stamp, attempt);
        const newFileResult w = writeNewFile(name, content);
        if (w.Exists) continue;
        if (w.Err) return w.Err;
        temp = name;
    }
    if (temp.empty()) return failed(fileStep::createFile, target, std::make_error_code(std::errc::file_exists));
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return failed(fileStep::replaceFile, target, ec);
    }
    flushFolder(folder);
    return {};
}

void removeLeftoverTemporaries(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string targetName = utf8FromPath(target.filename());
    std::error_code ec;
    std::vector<fs::path> leftovers;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (isTemporaryNameFor(utf8FromPath(it->path().filename()), targetName) && it->is_regular_file(ec))
            leftovers.push_back(it->path());
    for (const fs::path& p : leftovers) fs::remove(p, ec);
}

newFileResult renameToFreeName(const fs::path& from, const fs::path& to) {
    newFileResult r;
#ifdef _WIN32
    // The C runtime's rename never replaces an existing file.
    const int rc = ::_wrename(from.c_str(), to.c_str());
#else
    int rc = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    // A file system without the flag: a second name, then the first one dropped. A
    // folder cannot be linked, so it is refused there.
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
        rc = ::link(from.c_str(), to.c_str());
        if (rc == 0 && ::unlink(from.c_str()) != 0) {
            const std::error_code unlinkError = lastError();
            ::unlink(to.c_str());
            errno = unlinkError.value();
            rc = -1;
        }
    }
#endif
    if (rc == 0) return r;
    const std::error_code err = lastError();
    std::error_code ec;
    if (err == std::errc::file_exists || fs::exists(fs::symlink_status(to, ec))) {
        r.Exists = true;
        return r;
    }
    r.Err = failed(fileStep::renameFile, from, err);
    return r;
}

keptFile keepAside(const fs::path& p) {
    for (int n = 0; n < keptAsideNames; ++n) {
        fs::path aside = p;
        aside += n == 0 ? std::string(".bad") : ".bad." + std::to_string(n);
        const newFileResult moved = renameToFreeName(p, aside);
        if (moved.Exists) continue;
        if (moved.Err) return {{}, moved.Err};
        return {utf8FromPath(aside), {}};
    }
    // Every name up to .bad.99 is taken.
    return {{}, failed(fileStep::renameFile, p, std::make_error_code(std::errc::file_exists))};
}

std::string appFilePath(std::string_view appData, std::string_view name) {
    const fs::path base = pathFromUtf8(appData.empty() ? "." : appData);
    return utf8FromPath((base / "Bukvaritsa" / pathFromUtf8(name)).lexically_normal());
}
