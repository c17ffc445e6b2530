// The command-line tool's input: a regular file in pieces, and one that shrinks while it is read.
#include "io/inputfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/testfs.h"

namespace {

using testfs::tempFolder;

TEST(inputfile, aRegularFileInPiecesAsItIs) {
    tempFolder tmp;
    std::string text;
    for (size_t k = 0; text.size() < inputPieceSize + 1000; ++k) text += "строка " + std::to_string(k) + "\n";
    testfs::writeFile(tmp.Path / "in.txt", text);
    inputFile in;
    ASSERT_EQ(openInputFile(in, (tmp.Path / "in.txt").string()), "");
    std::string read;
    for (std::string_view piece; !(piece = readPiece(in)).empty();) read += piece;
    EXPECT_EQ(in.Err, "");
    EXPECT_TRUE(read == text);
}

// Another program shortens the file between two pieces: an error, not a crash, and not a
// shorter text taken for the whole.
TEST(inputfile, aFileThatShrinksWhileItIsRead) {
    tempFolder tmp;
    const std::filesystem::path path = tmp.Path / "in.txt";
    testfs::writeFile(path, std::string(3 * inputPieceSize, 'x'));
    inputFile in;
    ASSERT_EQ(openInputFile(in, path.string()), "");
    const std::string_view first = readPiece(in);
    EXPECT_EQ(first.size(), inputPieceSize);
    ASSERT_EQ(truncate(path.c_str(), 4096), 0);
    std::string rest;
    for (std::string_view piece; !(piece = readPiece(in)).empty();) rest += piece;
    EXPECT_EQ(in.Err, "the input changed while it was being read");
}

}  // namespace
