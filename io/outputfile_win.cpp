// An output file written block by block that replaces its target only when complete
// (Windows, through the C runtime's wide-character calls).
#include "io/outputfile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <mutex>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include "io/fileio.h"

namespace fs = std::filesystem;

namespace {

std::string reason(int err) { return std::strerror(err); }

std::string failure(int err) { return reason(err); }

std::string inPlace(outputTarget& out, int fd) {
    out.Fd = fd;
    out.InPlace = true;
    return {};
}

// ---- removal on Ctrl+C and Ctrl+Break, whose handler runs on a thread of its own

constexpr int cleanupSignals[] = {SIGINT, SIGBREAK, SIGTERM};

struct cleanupSlot {
    std::atomic<int> State{0};   // 0 free, 1 being filled, 2 armed
    int Fd = -1;
    fs::path Path;
};
cleanupSlot slots[8];

void onSignal(int sig) {
    for (cleanupSlot& s : slots) {
        if (s.State.load() != 2) continue;
        _close(s.Fd);   // an open file cannot be removed
        _wunlink(s.Path.c_str());
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void installHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int sig : cleanupSignals) {
            const auto previous = std::signal(sig, onSignal);
            if (previous == SIG_IGN) std::signal(sig, SIG_IGN);
        }
    });
}

int arm(int fd, const fs::path& p) {
    for (int i = 0; i < int(std::size(slots)); ++i) {
        int free = 0;
        if (!slots[i].State.compare_exchange_strong(free, 1)) continue;
        slots[i].Fd = fd;
        slots[i].Path = p;
        slots[i].State.store(2);
        return i;
    }
    return -1;
}

void disarm(int& slot) {
    if (slot >= 0) slots[slot].State.store(0);
    slot = -1;
}

std::wstring temporaryName() {
    static std::mutex m;
    static std::mt19937_64 random{std::random_device{}()};
    static const wchar_t letters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::lock_guard<std::mutex> hold(m);
    std::wstring name = L".bukvaritsa-";
    for (int i = 0; i < 6; ++i) name += letters[random() % 36];
    return name;
}

fs::path inFolder(const outputTarget& f, const fs::path& name) { return f.Folder.empty() ? name : f.Folder / name; }

void removeTemp(outputTarget& f) {
    if (f.TempName.empty()) return;
    disarm(f.Slot);
    _wunlink(inFolder(f, f.TempName).c_str());
    f.TempName.clear();
}

}  // namespace

std::string openOutput(outputTarget& out, std::string_view utf8Path, bool) {
    out = outputTarget{};
    const fs::path path = pathFromUtf8(utf8Path);
    if (path.empty()) return failure(ENOENT);
    installHandlers();

    // Opened without being created or truncated, the target tells a device (NUL, CON) or
    // a pipe from a file, and whether the file may be written at all.
    const int existing = _wsopen(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO);
    if (existing >= 0) {
        struct _stat64 st;
        const bool known = _fstat64(existing, &st) == 0;
        if (known && (st.st_mode & _S_IFMT) != _S_IFREG) return inPlace(out, existing);
        _close(existing);
        // The read-only attribute, which an administrator's open would not stop.
        if (known && !(st.st_mode & _S_IWRITE)) return failure(EACCES);
    } else if (errno == EACCES) {
        // A folder, a read-only file, one this user may not write, or one another program holds.
        if (const std::string why = openFailureReason(EACCES); why == heldFileReason) return why;
        std::error_code ec;
        return failure(fs::is_directory(path, ec) ? EISDIR : EACCES);
    } else if (errno != ENOENT) {
        return failure(errno);
    }

    outputTarget& f = out;
    f.Folder = path.parent_path();
    f.TargetName = path.filename();
    if (f.TargetName.empty()) return failure(EISDIR);
    for (int attempt = 0; f.Fd < 0 && attempt < 100; ++attempt) {
        const fs::path name = temporaryName();
        f.Fd = _wsopen(inFolder(f, name).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                       _SH_DENYWR, _S_IREAD | _S_IWRITE);
        if (f.Fd >= 0) {
            f.TempName = name;
            f.Slot = arm(f.Fd, inFolder(f, name));
        } else if (errno != EEXIST) {
            return failure(errno);
        }
    }
    if (f.Fd < 0) return failure(EEXIST);
    return {};
}

void useStandardOutput(outputTarget& out) {
    out = outputTarget{};
    out.Fd = _fileno(stdout);
    out.InPlace = out.Standard = true;
}

std::string writeOutput(outputTarget& f, std::string_view block) {
    if (f.Fd < 0) return reason(EBADF);
    while (!block.empty()) {
        const int n = _write(f.Fd, block.data(), unsigned(std::min<size_t>(block.size(), size_t{1} << 30)));
        if (n < 0) return reason(errno);
        if (n == 0) return reason(EIO);
        block.remove_prefix(size_t(n));
    }
    return {};
}

std::string commitOutput(outputTarget& f) {
    if (f.Fd < 0) return reason(EBADF);
    if (f.InPlace) {
        const int rc = f.Standard ? 0 : _close(f.Fd);
        f.Fd = -1;
        return rc != 0 ? reason(errno) : std::string();
    }
    int err = 0;
    if (_commit(f.Fd) != 0) err = errno;
    disarm(f.Slot);   // from here the handler must not close a descriptor that is gone
    if (_close(f.Fd) != 0 && !err) err = errno;
    f.Fd = -1;
    if (err) {
        removeTemp(f);
        return reason(err);
    }
    std::error_code ec;
    fs::rename(inFolder(f, f.TempName), inFolder(f, f.TargetName), ec);
    if (ec) {
        removeTemp(f);
        return ec.message();
    }
    f.TempName.clear();
    return {};
}

void abandonOutput(outputTarget& f) {
    disarm(f.Slot);
    if (f.Fd >= 0 && !f.Standard) _close(f.Fd);
    f.Fd = -1;
    if (!f.InPlace) removeTemp(f);
}
