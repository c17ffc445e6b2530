// Input handed over in large pieces without an extra copy where the system allows: a
// regular file is mapped into memory, a pipe or a device is read into one reused buffer.
#include "inputfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>   // the file mapping: the one Win32 call of io/
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "fileio.h"

namespace {

constexpr size_t lastPieceSize = inputPieceSize + inputPieceSize / 2;

std::string reason(int err) { return std::strerror(err); }

#ifdef _WIN32

// The whole file as one view; the pieces are views into it.
bool mapRegularFile(inputFile& in) {
    struct _stat64 st;
    if (_fstat64(in.Fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG || st.st_size <= 0) return false;
    const long long offset = _lseeki64(in.Fd, 0, SEEK_CUR);
    if (offset < 0 || offset >= st.st_size) return false;
    HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(in.Fd));
    if (file == INVALID_HANDLE_VALUE) return false;
    HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!mapping) return false;
    void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    if (!view) {
        CloseHandle(mapping);
        return false;
    }
    in.Mapping = mapping;
    in.Mapped = static_cast<char*>(view);
    in.MappedSize = static_cast<size_t>(st.st_size);
    in.MappedStart = in.Next = static_cast<size_t>(offset);
    return true;
}

void unmap(inputFile& in) {
    if (in.Mapped) UnmapViewOfFile(in.Mapped);
    if (in.Mapping) CloseHandle(in.Mapping);
    in.Mapped = nullptr;
    in.Mapping = nullptr;
}

void lookAhead(inputFile&, size_t, size_t) {}

long readSome(int fd, char* buffer, size_t n) { return ::_read(fd, buffer, static_cast<unsigned>(n)); }

int openForReading(const std::string& path) {
    return ::_wopen(pathFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int closeFile(int fd) { return ::_close(fd); }

#else

// The whole file is mapped at once, but its pages are brought in a piece at a time and
// given back once used, so a file of any size holds only a piece or two in memory.
bool mapRegularFile(inputFile& in) {
    struct stat st;
    // Files of /proc and the like say 0 bytes whatever they hold: those are read.
    if (fstat(in.Fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
    const off_t offset = lseek(in.Fd, 0, SEEK_CUR);
    if (offset < 0 || offset >= st.st_size) return false;
    const size_t size = static_cast<size_t>(st.st_size);
    // MAP_POPULATE for a file that comes in one piece: no page fault on the way through it.
    const int populate = size <= lastPieceSize ? MAP_POPULATE : 0;
    void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | populate, in.Fd, 0);
    if (p == MAP_FAILED) return false;
    madvise(p, size, MADV_SEQUENTIAL);
    in.Mapped = static_cast<char*>(p);
    in.MappedSize = size;
    in.MappedStart = in.Next = static_cast<size_t>(offset);
    return true;
}

void unmap(inputFile& in) {
    if (in.Mapped) munmap(in.Mapped, in.MappedSize);
    in.Mapped = nullptr;
}

// Gives back the pages of the piece before and reads in those of the next.
void lookAhead(inputFile& in, size_t start, size_t length) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t done = start / page * page;
    if (done > 0) madvise(in.Mapped, done, MADV_DONTNEED);
    const size_t from = done;
    const size_t to = std::min(in.MappedSize, start + length);
#ifdef MADV_POPULATE_READ
    if (madvise(in.Mapped + from, to - from, MADV_POPULATE_READ) == 0) return;
#endif
    madvise(in.Mapped + from, to - from, MADV_WILLNEED);
}

long readSome(int fd, char* buffer, size_t n) { return ::read(fd, buffer, n); }

int openForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

int closeFile(int fd) { return ::close(fd); }

#endif

}  // namespace

inputFile::~inputFile() { closeInput(*this); }

void closeInput(inputFile& in) {
    unmap(in);
    if (in.OwnsFd && in.Fd >= 0) closeFile(in.Fd);
    in.Fd = -1;
    in.OwnsFd = false;
}

std::string openInputFile(inputFile& in, const std::string& path) {
    errno = 0;
    const int fd = openForReading(path);
    if (fd < 0) return reason(errno ? errno : ENOENT);
    in.Fd = fd;
    in.OwnsFd = true;
    mapRegularFile(in);
    return "";
}

void openStandardInput(inputFile& in) {
    in.Fd = 0;
    in.OwnsFd = false;
    mapRegularFile(in);
}

std::string_view readPiece(inputFile& in) {
    if (in.Mapped) {
        if (in.Next >= in.MappedSize) {
            unmap(in);
            return {};
        }
        // The rest in one piece when it is not much more than one: no short piece at the end.
        const size_t left = in.MappedSize - in.Next;
        const size_t length = left <= lastPieceSize ? left : inputPieceSize;
        if (in.Next > in.MappedStart || length < in.MappedSize - in.MappedStart) lookAhead(in, in.Next, length);
        const std::string_view piece(in.Mapped + in.Next, length);
        in.Next += length;
        return piece;
    }
    if (in.Fd < 0) return {};
    if (!in.Buffer) in.Buffer.reset(new char[inputReadSize]);
    for (;;) {
        const long n = readSome(in.Fd, in.Buffer.get(), inputReadSize);
        if (n > 0) return {in.Buffer.get(), static_cast<size_t>(n)};
        if (n == 0) return {};
        if (errno == EINTR) continue;
        in.Err = reason(errno);
        return {};
    }
}
