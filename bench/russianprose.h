// The benchmarks' Russian text: Debian's fortunes-ru, a few megabytes of quotations and
// jokes in UTF-8.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// The fortunes as one text, without the "%" lines that separate them, each line ended
// with lineEnd ("\r\n" as an edit box holds it); empty when the package is absent.
inline std::string fortunesText(std::string_view lineEnd) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator("/usr/share/games/fortunes/ru", ec)) {
        // the .u8 names are links to the same files, and the .dat files are indexes
        if (e.is_symlink() || !e.is_regular_file() || e.path().extension() == ".dat") continue;
        files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    std::string text;
    for (const fs::path& p : files) {
        std::ifstream in(p, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (line == "%") continue;
            text += line;
            text += lineEnd;
        }
    }
    return text;
}

// base repeated and cut to at most size bytes at a line end, so no character is split.
inline std::string repeatedTo(const std::string& base, size_t size) {
    std::string text;
    text.reserve(size + base.size());
    while (text.size() < size) text += base;
    const size_t cut = text.rfind('\n', size);
    text.resize(cut == std::string::npos ? size : cut + 1);
    return text;
}
