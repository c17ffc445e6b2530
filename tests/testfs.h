// Test helpers over the real file system: a temporary folder, whole-file reads and
// writes, and a file-size limit that makes writes fail even for root.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testfs {

namespace fs = std::filesystem;

// A fresh folder under the temporary folder, removed with everything in it.
class tempFolder {
public:
    tempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "bukvaritsa-test-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
        Path = tmpl;
    }
    ~tempFolder() {
        std::error_code ec;
        // Undo chmods made by a test so that the folder can go.
        for (auto it = fs::recursive_directory_iterator(Path, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(Path, ec);
    }
    tempFolder(const tempFolder&) = delete;
    tempFolder& operator=(const tempFolder&) = delete;

    fs::path Path;
};

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// While alive, no file of this process may grow past bytes: a write beyond it fails
// with EFBIG, as on a full disk, whoever runs the test.
class fileSizeLimit {
public:
    explicit fileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &Old);
        OldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit lower = Old;
        lower.rlim_cur = bytes;
        if (setrlimit(RLIMIT_FSIZE, &lower) != 0) ADD_FAILURE() << "setrlimit: " << std::strerror(errno);
    }
    ~fileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &Old);
        signal(SIGXFSZ, OldHandler);
    }
    fileSizeLimit(const fileSizeLimit&) = delete;
    fileSizeLimit& operator=(const fileSizeLimit&) = delete;

private:
    rlimit Old{};
    sighandler_t OldHandler = SIG_DFL;
};

// The names in a folder, sorted.
inline std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testfs
