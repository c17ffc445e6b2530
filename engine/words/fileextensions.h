// File names in Latin text read back by words: the extension after a name's dot is the
// file's type and stays as written (otchet.odt is отчет.odt, arhiv.tar.gz is архив.tar.gz).
#pragma once
#include <cstddef>
#include <span>
#include <string_view>

// Whether the word text[begin, end) is a known extension of the file name it ends: it
// stands right after a dot that follows the name, and only signs, white space or another
// extension (.tar.gz) come after it.
bool isFileExtension(std::string_view text, size_t begin, size_t end);
// Whether the word that ends at end names a program: a dot and a known extension of programs
// and packages follow it, closing the file name (rar.exe, 7z.exe, vim.deb, libfoo.so).
bool namesProgram(std::string_view text, size_t end);
// The known extensions, small letters, sorted (for measuring the reading of file names).
std::span<const std::string_view> fileExtensions();
