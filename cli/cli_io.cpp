// Whole-file input and standard output for bukvaritsa-cli, as raw bytes.
#include "cli/cli_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#endif

#include "io/fileio.h"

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

}  // namespace

readResult readWholeStream(std::FILE* stream, size_t maxBytes) {
    readResult r;
    // One read past the known size finds the end; a pipe grows the buffer as it goes. One
    // byte past maxBytes tells a text of maxBytes from a larger one.
    const size_t limit = maxBytes + 1;
    size_t capacity = std::min(std::max<size_t>(regularFileSize(stream) + 1, 64 * 1024), limit);
    size_t used = 0;
    for (;;) {
        if (used == r.Data.size()) {
            if (used == limit) {
                r.TooBig = true;
                r.Data = std::string();
                return r;
            }
            r.Data.resize(std::min(std::max(capacity, r.Data.size() * 2), limit));
        }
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

readResult readWholeFile(const std::string& path, size_t maxBytes) {
    errno = 0;
    std::FILE* f = openFileForReading(path);
    if (!f) return {std::string(), openFailureReason(errno ? errno : ENOENT)};
    errno = 0;
    readResult r = readWholeStream(f, maxBytes);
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

void useBinaryStandardStreams() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);   // the --stats lines end in a line feed alone
#endif
}
