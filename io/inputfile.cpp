// Input handed over in large pieces, read into one reused buffer: a regular file a large
// piece at a time, a pipe or a device as its writer delivers.
//
// A regular file is read with read(), not mapped: another program may shorten the file
// while we read it, and a mapping then faults (SIGBUS) wherever the engine happens to be
// reading, on any of its threads. read() just ends early, which the size the file had
// when it was opened tells apart from its end; the copy costs little beside the conversion.
#include "inputfile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "fileio.h"

namespace {

std::string reason(int err) { return std::strerror(err); }

#ifdef _WIN32

struct fileSize {
    bool Regular = false;
    uint64_t Left = 0;   // bytes from the current offset to the end
};

fileSize sizeOf(int fd) {
    struct _stat64 st;
    if (_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) return {};
    const long long offset = _lseeki64(fd, 0, SEEK_CUR);
    if (offset < 0) return {};
    return {true, st.st_size > offset ? uint64_t(st.st_size - offset) : 0};
}

long readSome(int fd, char* buffer, size_t n) { return ::_read(fd, buffer, static_cast<unsigned>(n)); }

int openForReading(const std::string& path) {
    return ::_wopen(pathFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int closeFile(int fd) { return ::_close(fd); }

#else

struct fileSize {
    bool Regular = false;
    uint64_t Left = 0;
};

fileSize sizeOf(int fd) {
    struct stat st;
    // Files of /proc and the like say 0 bytes whatever they hold: those are read as a pipe is.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return {};
    const off_t offset = lseek(fd, 0, SEEK_CUR);
    if (offset < 0) return {};
    posix_fadvise(fd, offset, 0, POSIX_FADV_SEQUENTIAL);
    return {true, st.st_size > offset ? uint64_t(st.st_size - offset) : 0};
}

long readSome(int fd, char* buffer, size_t n) { return ::read(fd, buffer, n); }

int openForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

int closeFile(int fd) { return ::close(fd); }

#endif

void start(inputFile& in, int fd, bool owns) {
    in.Fd = fd;
    in.OwnsFd = owns;
    const fileSize size = sizeOf(fd);
    in.Regular = size.Regular;
    in.Expected = size.Left;
}

// Up to n bytes into the buffer: 0 at the end, -1 after a failure (in Err).
long readOnce(inputFile& in, char* at, size_t n) {
    for (;;) {
        const long got = readSome(in.Fd, at, n);
        if (got >= 0) return got;
        if (errno == EINTR) continue;
        in.Err = reason(errno);
        return -1;
    }
}

}  // namespace

inputFile::~inputFile() { closeInput(*this); }

void closeInput(inputFile& in) {
    if (in.OwnsFd && in.Fd >= 0) closeFile(in.Fd);
    in.Fd = -1;
    in.OwnsFd = false;
    in.Buffer.reset();
}

std::string openInputFile(inputFile& in, const std::string& path) {
    errno = 0;
    const int fd = openForReading(path);
    if (fd < 0) return openFailureReason(errno ? errno : ENOENT);
    start(in, fd, true);
    return "";
}

void openStandardInput(inputFile& in) { start(in, 0, false); }

std::string_view readPiece(inputFile& in) {
    if (in.Fd < 0 || in.Ended) return {};
    const size_t size = in.Regular ? inputPieceSize : inputReadSize;
    if (!in.Buffer) in.Buffer.reset(new char[size]);
    // A regular file fills the buffer, so that the engine gets pieces large enough to
    // share among its threads; anything else hands over what one read brings.
    size_t used = 0;
    while (used < size) {
        const long got = readOnce(in, in.Buffer.get() + used, size - used);
        if (got < 0) {
            in.Ended = true;
            return {};
        }
        if (got == 0) {
            in.Ended = true;
            break;
        }
        used += size_t(got);
        in.Taken += uint64_t(got);
        if (!in.Regular) break;
    }
    if (in.Ended && in.Regular && in.Taken < in.Expected) {
        in.Err = inputChangedReason;
        return {};
    }
    return {in.Buffer.get(), used};
}
