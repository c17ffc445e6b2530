// The extensions of common file types, and where a word is one.
#include "engine/words/fileextensions.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// Small letters, sorted. None of one letter, and none that a Russian abbreviation after
// its dot reads as in any scheme (t.e., t.k., t.p., t.d.: т.е., т.к., т.п., т.д.).
constexpr std::string_view extensions[] = {
    "7z",   "aac",  "ai",    "apk",  "avi",  "bak",  "bash", "bat",   "bib",  "bmp",  "bz2",  "cfg",
    "class", "cpp", "cs",    "css",  "csv",  "cxx",  "db",   "deb",   "diff", "djv",  "djvu", "dll",
    "dmg",  "doc",  "docm",  "docx", "dot",  "dotx", "eps",  "epub",  "exe",  "fb2",  "flac", "flv",
    "gif",  "go",   "gz",    "hpp",  "htm",  "html", "ico",  "img",   "ini",  "iso",  "jar",  "java",
    "jpeg", "jpg",  "js",    "json", "kt",   "log",  "lua",  "m4a",   "md",   "mkv",  "mobi", "mov",
    "mp3",  "mp4",  "mpeg",  "mpg",  "msi",  "odf",  "odg",  "odp",   "ods",  "odt",  "ogg",  "otf",
    "ott",  "patch", "pdf",  "php",  "pl",   "png",  "pps",  "ppt",   "pptx", "ps1",  "psd",  "py",
    "pyc",  "rar",  "rb",    "rpm",  "rs",   "rtf",  "sh",   "so",    "sql",  "sqlite", "srt", "svg",
    "swift", "tar", "tex",   "tgz",  "tif",  "tiff", "tmp",  "toml",  "tsv",  "ttf",  "txt",  "wav",
    "webm", "webp", "wma",   "wmv",  "woff", "xhtml", "xls", "xlsx",  "xml",  "xz",   "yaml", "yml",
    "zip",  "zst",
};
static_assert(std::is_sorted(std::begin(extensions), std::end(extensions)));

// Of those, the programs' and packages' (a Russian word seldom names one: rar.exe, not рар.exe).
constexpr std::string_view programExtensions[] = {"apk", "bat", "deb", "dll", "exe", "jar", "msi", "ps1", "rpm", "so"};
static_assert(std::is_sorted(std::begin(programExtensions), std::end(programExtensions)));

bool isAsciiLetter(char c) { return unsigned((c | 0x20) - 'a') < 26u; }
bool isAsciiDigit(char c) { return unsigned(c - '0') < 10u; }
// A byte of a name: a letter or digit (any UTF-8 byte of a Cyrillic one too), _ or -.
bool inName(char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '_' || c == '-' || (c & 0x80); }

bool knownExtension(std::string_view word) {
    if (word.size() < 2 || word.size() > 6) return false;
    char lower[6];
    for (size_t k = 0; k < word.size(); ++k) {
        if (!isAsciiLetter(word[k]) && !isAsciiDigit(word[k])) return false;
        lower[k] = char(isAsciiLetter(word[k]) ? word[k] | 0x20 : word[k]);
    }
    const std::string_view w(lower, word.size());
    // one way of writing it: all small or all capitals (ODT, not Odt, as a name may be)
    const bool small = std::none_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    const bool capitals = std::none_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return (small || capitals) && std::binary_search(std::begin(extensions), std::end(extensions), w);
}

// The end of the extension that begins at begin, or 0 when none does.
size_t extensionEnd(std::string_view text, size_t begin) {
    size_t end = begin;
    while (end < text.size() && (isAsciiLetter(text[end]) || isAsciiDigit(text[end]))) ++end;
    return knownExtension(text.substr(begin, end - begin)) ? end : 0;
}

// Whether what follows an extension ending at end closes the file name.
bool closesName(std::string_view text, size_t end) {
    if (end == text.size()) return true;
    const char c = text[end];
    if (c == '.') {   // the end of a sentence, or a second extension
        if (end + 1 == text.size() || !inName(text[end + 1])) return true;
        const size_t next = extensionEnd(text, end + 1);
        return next != 0 && closesName(text, next);
    }
    return !inName(c) && c != '@' && c != '/';
}

}  // namespace

std::span<const std::string_view> fileExtensions() { return extensions; }

bool namesProgram(std::string_view text, size_t end) {
    if (end + 1 >= text.size() || text[end] != '.') return false;
    const size_t extension = extensionEnd(text, end + 1);
    if (extension == 0 || !closesName(text, extension)) return false;
    std::string lower(text.substr(end + 1, extension - end - 1));
    for (char& c : lower) c = char(isAsciiLetter(c) ? c | 0x20 : c);
    return std::binary_search(std::begin(programExtensions), std::end(programExtensions), lower);
}

bool isFileExtension(std::string_view text, size_t begin, size_t end) {
    if (begin < 2 || end > text.size() || text[begin - 1] != '.' || !inName(text[begin - 2])) return false;
    if (!knownExtension(text.substr(begin, end - begin))) return false;
    // the name before the dot may itself end in an extension (arhiv.tar.gz)
    return closesName(text, end);
}
