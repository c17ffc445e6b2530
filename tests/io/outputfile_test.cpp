// Output files that replace their target only when complete: permissions from the start,
// nothing left behind by a killed writer, long names, read-only targets.
#include "io/outputfile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "tests/testfs.h"

namespace {

namespace fs = std::filesystem;
using testfs::namesIn;
using testfs::readFile;
using testfs::tempFolder;
using testfs::writeFile;

mode_t modeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

// The temporary file's name, when it has one: the folder's only other entry.
fs::path temporaryIn(const fs::path& folder, const std::string& target) {
    for (const std::string& name : namesIn(folder))
        if (name != target) return folder / name;
    return {};
}

struct kindCase { const char* Name; bool Unnamed; };
const kindCase kinds[] = {{"named", false}, {"unnamed", true}};

TEST(outputFile, writesBlocksAndReplacesTheTargetAtTheCommit) {
    for (const kindCase& k : kinds) {
        SCOPED_TRACE(k.Name);
        tempFolder tmp;
        const fs::path target = tmp.Path / "out.txt";
        writeFile(target, "old text, longer than the new one");
        outputTarget o;
        ASSERT_EQ(openOutput(o, target.string(), k.Unnamed), "");
        EXPECT_EQ(writeOutput(o, "new "), "");
        EXPECT_EQ(writeOutput(o, "text"), "");
        EXPECT_EQ(readFile(target), "old text, longer than the new one");
        EXPECT_EQ(commitOutput(o), "");
        EXPECT_EQ(readFile(target), "new text");
        EXPECT_EQ(namesIn(tmp.Path), std::vector<std::string>{"out.txt"});

        outputTarget dropped;
        ASSERT_EQ(openOutput(dropped, target.string(), k.Unnamed), "");
        EXPECT_EQ(writeOutput(dropped, "never seen"), "");
        abandonOutput(dropped);
        EXPECT_EQ(readFile(target), "new text");
        EXPECT_EQ(namesIn(tmp.Path), std::vector<std::string>{"out.txt"});
    }
}

// While the result is written, nobody may read what the finished file will not let them.
TEST(outputFile, temporaryFileHasTheFinalPermissionsFromTheStart) {
    const mode_t oldMask = ::umask(022);
    struct permCase { const char* Name; mode_t Target; mode_t Want; };
    const permCase cases[] = {
        {"new file", 0, 0644},   // what the umask leaves of 0666
        {"private target", 0600, 0600},
        {"group-readable target", 0640, 0640},
        {"executable target", 0755, 0755},
    };
    for (const permCase& c : cases) {
        SCOPED_TRACE(c.Name);
        tempFolder tmp;
        const fs::path target = tmp.Path / "out.txt";
        if (c.Target) {
            writeFile(target, "old");
            ::chmod(target.c_str(), c.Target);
        }
        outputTarget o;
        ASSERT_EQ(openOutput(o, target.string(), /*unnamedTemp=*/false), "");
        const fs::path temp = temporaryIn(tmp.Path, "out.txt");
        ASSERT_FALSE(temp.empty());
        EXPECT_LE(temp.filename().string().size(), 20u);   // short, whatever the target's name
        EXPECT_EQ(modeOf(temp), c.Want);
        EXPECT_EQ(writeOutput(o, std::string(1 << 20, 'x')), "");
        EXPECT_EQ(modeOf(temp), c.Want);
        EXPECT_EQ(commitOutput(o), "");
        EXPECT_EQ(modeOf(target), c.Want);
    }
    ::umask(oldMask);
}

// A writer killed half way: the old target stays, and no temporary file is left.
// SIGKILL cannot be caught, so only a file without a name survives it.
TEST(outputFile, killedWriterLeavesTheOldTargetAndNothingElse) {
    struct killCase { const char* Name; int Signal; bool Unnamed; };
    const killCase cases[] = {
        {"SIGINT, named", SIGINT, false},     {"SIGTERM, named", SIGTERM, false},
        {"SIGHUP, named", SIGHUP, false},     {"SIGINT, unnamed", SIGINT, true},
        {"SIGTERM, unnamed", SIGTERM, true},  {"SIGKILL, unnamed", SIGKILL, true},
    };
    for (const killCase& c : cases) {
        SCOPED_TRACE(c.Name);
        tempFolder tmp;
        const fs::path target = tmp.Path / "out.txt";
        writeFile(target, "old");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // As a tool started from a shell; a background job would have SIGINT ignored.
            for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::signal(sig, SIG_DFL);
            outputTarget o;
            if (!openOutput(o, target.string(), c.Unnamed).empty() ||
                !writeOutput(o, std::string(4 << 20, 'x')).empty())
                ::_exit(3);
            (void)!::write(ready[1], "w", 1);
            for (;;) ::pause();   // half way through a long write
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer did not start";
        ::close(ready[0]);
        EXPECT_EQ(namesIn(tmp.Path).size(), c.Unnamed ? 1u : 2u);
        ::kill(child, c.Signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.Signal) << status;
        EXPECT_EQ(namesIn(tmp.Path), std::vector<std::string>{"out.txt"});
        EXPECT_EQ(readFile(target), "old");
    }
}

// The temporary name does not grow with the target's, so any name the folder takes works.
TEST(outputFile, nameOf250BytesWorks) {
    for (const kindCase& k : kinds) {
        SCOPED_TRACE(k.Name);
        tempFolder tmp;
        const std::string name = std::string(246, 'a') + ".txt";
        for (bool exists : {false, true}) {
            if (exists) writeFile(tmp.Path / name, "old");
            outputTarget o;
            ASSERT_EQ(openOutput(o, (tmp.Path / name).string(), k.Unnamed), "");
            EXPECT_EQ(writeOutput(o, "new"), "");
            EXPECT_EQ(commitOutput(o), "");
            EXPECT_EQ(readFile(tmp.Path / name), "new");
            EXPECT_EQ(namesIn(tmp.Path), std::vector<std::string>{name});
        }
    }
}

// Refused as the shell's > refuses it, and by root as well, whom the system would let write.
TEST(outputFile, readOnlyTargetIsRefused) {
    tempFolder tmp;
    const fs::path target = tmp.Path / "out.txt";
    writeFile(target, "kept");
    ::chmod(target.c_str(), 0444);
    outputTarget o;
    EXPECT_EQ(openOutput(o, target.string()), std::strerror(EACCES));
    EXPECT_EQ(o.Fd, -1);
    EXPECT_EQ(readFile(target), "kept");
    EXPECT_EQ(namesIn(tmp.Path), std::vector<std::string>{"out.txt"});
}

// A link to a regular file: the file it points to is replaced, the link stays a link.
TEST(outputFile, linkToAFileReplacesTheFile) {
    tempFolder tmp;
    fs::create_directory(tmp.Path / "real");
    writeFile(tmp.Path / "real" / "out.txt", "old");
    fs::create_symlink("real/out.txt", tmp.Path / "link");
    outputTarget o;
    ASSERT_EQ(openOutput(o, (tmp.Path / "link").string()), "");
    EXPECT_EQ(writeOutput(o, "new"), "");
    EXPECT_EQ(commitOutput(o), "");
    EXPECT_TRUE(fs::is_symlink(tmp.Path / "link"));
    EXPECT_EQ(readFile(tmp.Path / "real" / "out.txt"), "new");
    EXPECT_EQ(namesIn(tmp.Path / "real"), std::vector<std::string>{"out.txt"});
}

}  // namespace
