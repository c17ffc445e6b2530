// Runs the built bukvaritsa-cli as a script would: arguments, standard input, files, exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Handed to posix_spawn below, so that the tool runs with the environment of the test itself.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Status stays -1 when the tool could not be started or died of a signal. No exit status is
// negative, so a comparison with an expected status then fails too.
struct runResult {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Binary, so that line breaks are compared as written. A file that cannot be opened reads as an
// empty string, the same as an empty file.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The stream closes on return, so a tool started afterwards finds the
// data complete.
void writeFile(const fs::path& p, const std::string& data) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << data;
}

// For trace messages: the arguments are put together without quoting, so an empty one or one with
// a space cannot be told apart there.
std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
}

const std::string replacement = "\xEF\xBF\xBD";   // U+FFFD

// Gives each test a fresh folder, in which run() also starts the tool. run() deletes its own
// capture files before it returns, so listing() afterwards shows just what the test and the tool
// have left there.
class cliRun : public testing::Test {
protected:
    fs::path Dir;

    void SetUp() override {
        std::string tmpl = (fs::path(testing::TempDir()) / "cli_test.XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, which is why it needs the writable
        // buffer of a string. On failure the assertion leaves SetUp and Dir stays empty.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr) << std::strerror(errno);
        Dir = tmpl;
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }

    // Runs the tool with input on its standard input; its output streams are captured whole.
    // With appendTo, standard output is that file opened for appending, as by the shell's >>.
    runResult run(const std::vector<std::string>& args, const std::string& input = "",
                  const fs::path& appendTo = {}) {
        // The streams are files, not pipes: the tool can read and write any amount without waiting
        // for this process, which does nothing but wait for the tool to end.
        const fs::path in = Dir / ".stdin", err = Dir / ".stderr";
        const fs::path out = appendTo.empty() ? Dir / ".stdout" : appendTo;
        writeFile(in, input);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        // The mode 0644 matters only when the file is created; a log file passed in appendTo keeps
        // its own permissions.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(),
                                         O_WRONLY | O_CREAT | (appendTo.empty() ? O_TRUNC : O_APPEND), 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The actions take effect in the child in the order they were added, before the program is
        // started. A relative CLI_BINARY would therefore be looked up from Dir, so it has to be an
        // absolute path.
        posix_spawn_file_actions_addchdir_np(&actions, Dir.c_str());   // relative paths name files in Dir
        std::vector<char*> argv{const_cast<char*>(CLI_BINARY)};
        // argv borrows the characters of args, which outlives the call. The casts are there
        // because posix_spawn takes pointers to non-const char.
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        runResult r;
        pid_t pid = 0;
        // posix_spawn returns the error number itself, hence strerror(rc) below and not errno.
        const int rc = posix_spawn(&pid, CLI_BINARY, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            ADD_FAILURE() << "cannot start " << CLI_BINARY << ": " << std::strerror(rc);
            return r;
        }
        int status = 0;
        // The output files may be read only after this wait; before it they could still be
        // incomplete.
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) {
            r.Status = WEXITSTATUS(status);
        } else {
            ADD_FAILURE() << "the tool died with signal " << WTERMSIG(status);
        }
        // With appendTo, Out stays empty and the test reads that file itself.
        if (appendTo.empty()) r.Out = readFile(out);
        r.Err = readFile(err);
        // With appendTo, the input's path stands in for the output's, so the caller's file is
        // kept. Removing the same path a second time does no harm: fs::remove just returns false
        // for a missing file.
        for (const fs::path& p : {in, appendTo.empty() ? out : in, err}) fs::remove(p);
        return r;
    }

    // The names in Dir, to prove that a failed run left no temporary file behind.
    std::vector<std::string> listing() {
        std::vector<std::string> names;
        // Recursive, so that a file left in a subfolder shows up too, under its path relative to
        // Dir.
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(Dir))
            names.push_back(e.path().lexically_relative(Dir).string());
        // A directory is iterated in no fixed order; sorted, the names can be compared with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// One run: Args on the command line, Input on standard input, and Want as the entire standard
// output, byte for byte.
struct conversionCase {
    std::vector<std::string> Args;
    std::string Input;
    std::string Want;
};

// A row without an option shows its default. Strings with a zero byte are built with an explicit
// length, since a literal alone would end there: а, zero and б are 2 + 1 + 2 = 5 bytes. A literal
// is split after \x80 where a "b" follows, because b is a hexadecimal digit and would be read as
// part of the escape.
const conversionCase conversionCases[] = {
    // defaults: forward, seo, probel, format; no line break is added
    {{},                                                  "Привет, мир!",      "Privet, mir!"},
    {{},                                                  "",                  ""},
    {{},                                                  "а\r\nб\n",          "a\r\nb\n"},
    {{"--direction", "forward"},                          "Щи",                "Shchi"},
    {{"--mode", "gost"},                                  "цирк цапля",        "cirk czaplya"},
    {{"--mode=iso9"},                                     "ПОДЪЕЗД",           "PODʺEZD"},
    {{"--mode", "scientific"},                            "Щука",              "Ščuka"},
    {{"--mode", "airline"},                               "Юлия",              "Iuliia"},
    {{"--mode", "mvd"},                                   "Объект",            "Obieekt"},
    {{"--mode", "fio"},                                   "Ёлка",              "Elka"},
    {{"--mode", "telegram", "--register", "niz"},         "Чай",               "CHAI"},
    {{"--mode", "custom"},                                "Съешь щи",          "Sesh shchi"},
    {{"--mode", "gost", "--mode", "seo"},                 "ц",                 "ts"},   // the last one counts
    {{"--delimiter", "defis"},                            "Съешь же ещё",      "Sesh-zhe-eshchyo"},
    {{"--delimiter", "hyphen"},                           "Съешь\r\nже",       "Sesh-zhe"},
    {{"--delimiter", "nignee"},                           "Съешь же ещё",      "Sesh_zhe_eshchyo"},
    {{"--delimiter", "underscore"},                       "а б",               "a_b"},
    {{"--delimiter", "probel"},                           "а\tб",              "a\tb"},
    {{"--delimiter", "space"},                            "а  б",              "a  b"},
    {{"--delimiter", "custom"},                           "а б",               "ab"},
    {{"--delimiter", "custom", "--custom-delimiter", " + "}, "а б",            "a + b"},
    {{"--delimiter", "custom", "--custom-delimiter", "-x-"}, "а б",            "a-x-b"},
    {{"--delimiter=custom", "--custom-delimiter=", "--register=verh"}, "а б",  "AB"},
    {{"--delimiter", "custom", "--custom-delimiter", "x", "--register", "verh"}, "а б", "AXB"},
    {{"--register", "format"},                            "Москва",            "Moskva"},
    {{"--register", "as-is"},                             "МОСКВА",            "MOSKVA"},
    {{"--register", "verh"},                              "Москва",            "MOSKVA"},
    {{"--register", "upper"},                             "Москва",            "MOSKVA"},
    {{"--register", "niz"},                               "Москва",            "moskva"},
    {{"--register", "lower"},                             "МОСКВА",            "moskva"},
    {{"--register", "sentence"},                          "ПРИВЕТ МИР. ЭТО Я", "Privet mir. Eto ya"},
    {{"--direction", "reverse"},                          "Tolstoy i Krym",    "Толстой и Крым"},
    {{"--direction", "reverse", "--mode", "gost"},        "Shhuka",            "Щука"},
    {{"--direction", "reverse-words"},                    "Yaroslavl i GNU",   "Ярославль и GNU"},
    {{"--direction", "reverse-words", "--mode", "informal"}, "jaschik\n",     "ящик\n"},
    {{"--direction", "reverse", "--mode", "mvd"},         "Nikolai",           "Николай"},
    {{"--direction", "reverse", "--mode", "custom"},      "Novyy",             "Новый"},
    {{"--direction", "reverse", "--delimiter", "hyphen"}, "Privet-mir",        "Привет мир"},
    {{"--direction", "reverse", "--register", "upper"},   "Privet\r\n",        "ПРИВЕТ\r\n"},
    {{"--direction", "reverse", "--delimiter", "custom", "--custom-delimiter", "--"}, "a--b", "а б"},
    // Any bytes are input: each byte that begins no valid sequence is one U+FFFD
    {{},                                                  "\xFF" "а\x80",      replacement + "a" + replacement},
    {{},                                                  "я\xED\xA0\x80я",    "ya" + replacement + replacement + replacement + "ya"},
    {{},                                                  std::string("а\0б", 5), std::string("a\0b", 3)},
    {{"--delimiter", "defis"},                            "\xC3 \xC3",         replacement + "-" + replacement},
    // in reverse a stray byte advances one byte, and the surrogate form stays one U+FFFD
    {{"--direction", "reverse"},                          "\x80xyzab",         replacement + "xызаб"},
    {{"--direction", "reverse"},                          "a\xED\xA0\x80" "b", "а" + replacement + "б"},
};

TEST_F(cliRun, convertsWithEachOptionAndAlias) {
    for (const conversionCase& c : conversionCases) {
        SCOPED_TRACE(joined(c.Args) + " <<< " + c.Input);
        runResult r = run(c.Args, c.Input);
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Out, c.Want);
        // Without --stats a successful run has to leave standard error empty, also when the input
        // holds invalid bytes.
        EXPECT_EQ(r.Err, "");
    }
}

TEST_F(cliRun, readsFileDashOrStandardInputAlike) {
    const std::string text = "Ёжик в тумане.\r\nЦАПЛЯ!";
    const std::string want = "Yozhik v tumane.\r\nTSAPLYA!";
    const fs::path file = Dir / "вход.txt";
    writeFile(file, text);
    // A name that begins with a dash would be taken for an option; the "after --" case shows how
    // it is passed as a file. It is given without its folder, which works because the tool runs in
    // Dir.
    const fs::path dashFile = Dir / "-вход.txt";
    writeFile(dashFile, text);

    struct sourceCase { const char* Name; std::vector<std::string> Args; std::string Stdin; };
    // In the "file" case standard input holds other text, so the expected output proves that the
    // named file was read instead. "file first" has options after the file name.
    const sourceCase cases[] = {
        {"standard input", {},                       text},
        {"dash",           {"-"},                    text},
        {"file",           {file.string()},          "not this"},
        {"file first",     {file.string(), "--register", "format"}, ""},
        {"after --",       {"--mode", "seo", "--", dashFile.filename().string()}, ""},
    };
    for (const sourceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        runResult r = run(c.Args, c.Stdin);
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Out, want);
    }
}

TEST_F(cliRun, writesOutputFileAndReplacesAnExistingOne) {
    const fs::path in = Dir / "in.txt", out = Dir / "out.txt";
    writeFile(in, "Щука\n");
    // The first round has no output file yet. The second starts from one longer than the new
    // result, so that a write without truncation would leave a visible tail.
    for (const char* existing : {"", "a much longer old text that must not survive in part"}) {
        SCOPED_TRACE(existing);
        if (*existing) writeFile(out, existing);
        runResult r = run({"-o", out.string(), in.string()});
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(readFile(out), "Shchuka\n");
        // The exact listing also proves that no temporary file stays beside the output.
        EXPECT_EQ(listing(), (std::vector<std::string>{"in.txt", "out.txt"}));
    }

    // "-o -" is standard output, as "-" is standard input
    runResult r = run({"-o", "-"}, "Я");
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "Ya");

    // the output may be the input file itself: it is read whole first
    runResult same = run({"-o", in.string(), in.string(), "--register", "upper"});
    EXPECT_EQ(same.Status, 0);
    // The input held "Щука" and a line break, and now holds its own conversion; emptying the
    // output before reading the input would have left nothing to convert.
    EXPECT_EQ(readFile(in), "SHCHUKA\n");
}

// The text in UTF-16 of the given byte order, after its byte-order mark.
std::string utf16File(std::u16string_view text, bool littleEndian) {
    std::string bytes;
    // The mark goes through the same loop as the text, so its bytes always agree with the order of
    // the rest. For я, U+044F, little-endian gives 4F 04 and big-endian 04 4F. A character outside
    // the basic plane, such as the emoji below, is two units, each written in this order.
    for (char16_t u : u"\uFEFF" + std::u16string(text)) {
        const char lo = char(u & 0xFF), hi = char(u >> 8);
        bytes += littleEndian ? lo : hi;
        bytes += littleEndian ? hi : lo;
    }
    return bytes;
}

TEST_F(cliRun, customMapFile) {
    const fs::path map = Dir / "map.txt";
    struct mapCase { std::vector<std::string> Args; std::string Map; std::string Input; std::string Want; };
    // Entries are separated by a line break or by "; ". A scheme's entries are laid over a base:
    // with я and щ redefined, the м of "Яма" still becomes m, and an empty file leaves "Yama". A
    // lower-case key serves the capital too, so я=ja turns Я into Ja, while я=JA gives JA.
    const mapCase cases[] = {
        {{"--mode", "custom"},                          "я=ja\r\nщ=sch",  "Яма щи", "Jama schi"},
        // a byte-order mark: skipped in UTF-8, the sign of UTF-16 otherwise
        {{"--mode", "custom"},                          "\xEF\xBB\xBFя=JA\r\nщ=sch", "Яма щи", "JAma schi"},
        {{"--mode", "custom"},                          utf16File(u"я=JA\r\nщ=sch; 😀=:)", true), "Яма щи😀", "JAma schi:)"},
        {{"--mode", "custom"},                          utf16File(u"я=JA\r\nщ=sch", false), "Яма щи", "JAma schi"},
        {{"--mode", "custom"},                          "",               "Яма",    "Yama"},   // the SEO base
        {{"--mode", "custom", "--direction", "reverse"}, "ж=zz; ий=iy",   "zzuk iy", "жук ий"},
        {{"--mode", "seo"},                             "я=ja",           "Яма",    "Yama"},   // read, not used
    };
    for (const mapCase& c : cases) {
        SCOPED_TRACE(c.Map);
        writeFile(map, c.Map);
        std::vector<std::string> args = c.Args;
        // The file is added after the case's own options and is rewritten for each case, so
        // nothing carries over from one scheme to the next.
        args.insert(args.end(), {"--custom-map", map.string()});
        runResult r = run(args, c.Input);
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Out, c.Want);
    }
}

TEST_F(cliRun, badArgumentsExitWithStatus2AndOneLine) {
    // An output file with old contents stands ready in every case, to show that a rejected command
    // line does not touch it.
    const fs::path out = Dir / "out.txt";
    writeFile(out, "old");
    struct badCase { std::vector<std::string> Args; std::vector<std::string> Mentions; };
    // Mentions are pieces the message has to contain: usually the rejected value in quotes, and
    // the option or the keys that would have been accepted. The wording around them is left free.
    const badCase cases[] = {
        {{"--mode", "xyz"},           {"\"xyz\"", "--mode", "seo, gost, iso9, scientific, airline, mvd, telegram, fio, custom"}},
        {{"--mode", "SEO"},           {"\"SEO\"", "seo"}},   // keys are case-sensitive
        {{"--mode", ""},              {"\"\"", "seo"}},
        {{"--direction", "back"},     {"\"back\"", "forward, reverse"}},
        {{"--delimiter", "dash"},     {"\"dash\"", "probel, defis, nignee, custom, space, hyphen, underscore"}},
        {{"--register", "title"},     {"\"title\"", "format, verh, niz, sentence, as-is, upper, lower"}},
        {{"--register", "up\nper"},   {"\"up\\x0Aper\"", "sentence"}},
        {{"--frobnicate"},            {"\"--frobnicate\"", "--mode", "--custom-map", "-o"}},
        {{"--mode=gost", "-x", "in"}, {"\"-x\"", "--delimiter"}},
        {{"one", "two"},              {"\"two\""}},
        {{"--mode"},                  {"--mode"}},
        {{"--stats", "--lang", "de"}, {"\"de\"", "--lang", "en, ru"}},
        {{"--lang", "EN"},            {"\"EN\"", "--lang"}},
        {{"--input-encoding", "latin1"}, {"\"latin1\"", "--input-encoding", "auto, utf-8, utf-16, cp1251, koi8-r"}},
        {{"--input-encoding", "UTF-8"},  {"\"UTF-8\"", "--input-encoding"}},
        {{"--input-encoding"},           {"--input-encoding"}},
    };
    for (const badCase& c : cases) {
        SCOPED_TRACE(joined(c.Args));
        std::vector<std::string> args = c.Args;
        // Put in front, not at the end: in the cases where an option lacks its value, that option
        // has to stay the last argument, or "-o" would follow it and could be taken as the value.
        args.insert(args.begin(), {"-o", out.string()});
        runResult r = run(args, "текст");
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        ASSERT_FALSE(r.Err.empty());
        EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1) << r.Err;   // exactly one line
        for (const std::string& m : c.Mentions) EXPECT_NE(r.Err.find(m), std::string::npos) << r.Err;
        EXPECT_EQ(readFile(out), "old");
    }
    EXPECT_EQ(listing(), std::vector<std::string>{"out.txt"});
}

TEST_F(cliRun, unreadableOrUnwritablePathsExitWithStatus1) {
    const fs::path in = Dir / "in.txt", out = Dir / "out.txt", folder = Dir / "folder";
    writeFile(in, "текст");
    writeFile(out, "old");
    fs::create_directory(folder);
    const std::string missing = (Dir / "missing.txt").string();
    // A path below a regular file, which the system refuses with ENOTDIR.
    const std::string underFile = (in / "out.txt").string();

    struct ioCase { std::vector<std::string> Args; std::string Path; int Errno; };
    // Each way a path can fail here, with the error the message has to report: missing, a folder,
    // and below a file, for the input, the scheme or the output. The folder given as --custom-map
    // comes without "--mode custom": the scheme file is read, and its failure reported, even when
    // the mode does not use it.
    const ioCase cases[] = {
        {{missing, "-o", out.string()},                                   missing,         ENOENT},
        {{folder.string(), "-o", out.string()},                           folder.string(), EISDIR},
        {{"--mode", "custom", "--custom-map", missing, "-o", out.string(), in.string()}, missing, ENOENT},
        {{"--custom-map", folder.string(), "-o", out.string(), in.string()}, folder.string(), EISDIR},
        {{"-o", underFile, in.string()},                                  underFile,       ENOTDIR},
        {{"-o", folder.string(), in.string()},                            folder.string(), EISDIR},
    };
    for (const ioCase& c : cases) {
        SCOPED_TRACE(joined(c.Args));
        runResult r = run(c.Args, "");
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Out, "");
        // The path in quotes has to be the one that failed, since several of these command lines
        // name two or three.
        EXPECT_NE(r.Err.find("\"" + c.Path + "\""), std::string::npos) << r.Err;
        EXPECT_NE(r.Err.find(std::strerror(c.Errno)), std::string::npos) << r.Err;
        EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1) << r.Err;
        // In most cases out.txt is the intended output; a failure to read the input or the scheme
        // has to leave its old contents in place.
        EXPECT_EQ(readFile(out), "old");
    }
    EXPECT_EQ(listing(), (std::vector<std::string>{"folder", "in.txt", "out.txt"}));
}

TEST_F(cliRun, devicesAreWrittenInPlace) {
    // /dev/full is a Linux device on which every write fails with ENOSPC, a full disk on demand.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    runResult full = run({"-o", "/dev/full"}, "текст");
    EXPECT_EQ(full.Status, 1);
    EXPECT_NE(full.Err.find(std::strerror(ENOSPC)), std::string::npos) << full.Err;

    // never replaced by a regular file, which as root would be possible
    runResult null = run({"-o", "/dev/null"}, "текст");
    EXPECT_EQ(null.Status, 0) << null.Err;
    // Writing by way of a new file renamed over the target would turn the device into a regular
    // file.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// "-o /dev/stdout >> log.txt" appends to log.txt, as the shell asked; so do the other
// names of the standard output and a link to one of them.
TEST_F(cliRun, standardOutputByNameIsWrittenInPlace) {
    const fs::path log = Dir / "log.txt";
    fs::create_symlink("/dev/stdout", Dir / "to-stdout");
    for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "to-stdout"}) {
        SCOPED_TRACE(name);
        // A name the system lacks is skipped. "to-stdout" is relative to Dir and not to this
        // process's folder, so the second test looks for the link there. For the absolute names,
        // Dir / name is the name itself.
        if (!fs::exists(name) && !fs::is_symlink(Dir / name)) continue;
        writeFile(log, "old line\n");
        // log becomes the tool's standard output, opened for appending, while -o names that same
        // stream by its path.
        runResult r = run({"-o", name}, "Щука\n", log);
        EXPECT_EQ(r.Status, 0) << r.Err;
        // Both lines have to be there: truncating the file or replacing it by a new one would lose
        // the old line.
        EXPECT_EQ(readFile(log), "old line\nShchuka\n");
        // The link must still be a link, not a regular file that took its place.
        EXPECT_TRUE(fs::is_symlink(Dir / "to-stdout"));
    }
}

TEST_F(cliRun, readOnlyOutputFileIsRefused) {
    const fs::path out = Dir / "out.txt";
    writeFile(out, "old");
    // Only the file is read-only; its folder can still be written to. A rename over the file would
    // therefore succeed, and the refusal has to come from the file's own permissions.
    fs::permissions(out, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);   // 0444
    runResult r = run({"-o", out.string()}, "текст");
    EXPECT_EQ(r.Status, 1);
    // The message has to give the quoted path, a colon and the system's reason, in this form.
    EXPECT_NE(r.Err.find("\"" + out.string() + "\": " + std::strerror(EACCES)), std::string::npos) << r.Err;
    EXPECT_EQ(readFile(out), "old");
    EXPECT_EQ(listing(), std::vector<std::string>{"out.txt"});
}

TEST_F(cliRun, outputNameOf250Bytes) {
    // 246 + 4 = 250 bytes. File names on Linux usually end at 255, so a temporary name made by
    // adding more than five bytes to this one would fail.
    const std::string name = std::string(246, 'n') + ".txt";
    // Once with no file of that name and once over an existing one.
    for (const char* existing : {"", "old"}) {
        SCOPED_TRACE(existing);
        if (*existing) writeFile(Dir / name, existing);
        runResult r = run({"-o", name}, "Щука");
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(readFile(Dir / name), "Shchuka");
        EXPECT_EQ(listing(), std::vector<std::string>{name});
    }
}

// The tool is killed while its output is open, half way through a long input: the old
// file stays, and nothing else is left. The open file has the target's permissions.
TEST_F(cliRun, killedWhileWritingLeavesTheOldFileAlone) {
    const fs::path out = Dir / "out.txt";
    // The first three signals can be caught by a program, SIGKILL cannot. Its round therefore
    // passes only if nothing needs cleaning up after the tool's death.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(strsignal(sig));
        writeFile(out, "old");
        // Tighter than the usual 0644, so that the check of the open file's permissions below can
        // tell the two apart.
        fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write);   // 0600
        int input[2];
        ASSERT_EQ(pipe(input), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        // Without this the tool would hold a writing end of its own input and could never see that
        // input end.
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;   // as from an interactive shell, whatever this test runs under
        sigemptyset(&defaults);
        // Ignored signals stay ignored across the start of a program. Under nohup, for example,
        // the tool would inherit an ignored SIGHUP and survive that round.
        for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        // The set of signals above has no effect without this flag.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        const std::string outArg = out.string();
        char* argv[] = {const_cast<char*>(CLI_BINARY), const_cast<char*>("-o"), const_cast<char*>(outArg.c_str()),
                        nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, CLI_BINARY, &actions, &attributes, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        // The tool now holds the one reading end. If it dies early, the writes below fail instead
        // of blocking for good.
        close(input[0]);
        const std::string block(1 << 20, 'z');
        // 8 MiB, far more than a pipe holds, so these writes return only because the tool keeps
        // reading. The pipe then stays open, which leaves the tool in the middle of its input.
        for (int i = 0; i < 8; ++i) ASSERT_EQ(write(input[1], block.data(), block.size()), ssize_t(block.size()));

        // The output is open once the tool holds a descriptor of a file in Dir.
        std::string temp;
        // At most 1000 tries, 10 ms apart: about ten seconds before the test gives up.
        for (int wait = 0; wait < 1000 && temp.empty(); ++wait) {
            std::error_code ec;
            // The error code covers a process that has already gone and a descriptor closed
            // between the listing and the reading of its link.
            for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
                const fs::path target = fs::read_symlink(fd.path(), ec);
                // The target is compared by its folder because the name is the tool's choice.
                // Linux shows an open file that has no name as a path in its folder as well,
                // marked as deleted. What is kept is the path under /proc, through which such a
                // file can still be examined.
                if (!ec && target.string().starts_with(Dir.string() + "/")) temp = fd.path();
            }
            if (temp.empty()) usleep(10000);
        }
        ASSERT_FALSE(temp.empty()) << "the tool never opened its output";
        struct stat st {};
        // stat follows the /proc link to the open file itself, whether or not it has a name in
        // Dir.
        ASSERT_EQ(stat(temp.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);

        kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        // Closed only after the tool has ended. Closed earlier, the tool could see the end of its
        // input, finish normally and replace the old file before the signal reached it.
        close(input[1]);
        // The tool has to die of the signal itself. An exit status of its own, even a failing one,
        // would not pass.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_EQ(readFile(out), "old");
        EXPECT_EQ(listing(), std::vector<std::string>{"out.txt"});
    }
}

// One run with both output streams compared whole, so a row also shows that the statistics never
// mix with the converted text.
struct statsCase {
    std::vector<std::string> Args;
    std::string Input;
    std::string Want;   // standard output
    std::string Stats;  // standard error: the statistics panel's three lines
};

// "Привет, мир!" has 6 + 2 + 3 + 1 = 12 characters. Its 9 letters are replaced; the comma, the
// space and the exclamation mark are the 3 skipped. и and р occur twice and lead the details;
// equal counts follow in code point order, so П comes before в. A CR LF is two characters but one
// line break: "Цирк" with it has 6 characters and 2 lines, the last one empty. The totals are zero
// in every row.
const statsCase statsCases[] = {
    {{"--stats"}, "Привет, мир!", "Privet, mir!",
     "Current text: 12 characters · 9 letters · 1 line\n"
     "Replacements: 9 · skipped: 3 · total: 0 transliterations / 0 characters\n"
     "Details: и→i (2); р→r (2); П→P (1); в→v (1); е→e (1); м→m (1); т→t (1)\n"},
    {{"--stats", "--lang", "ru"}, "Привет, мир!", "Privet, mir!",
     "Текущий текст: 12 символов · 9 букв · 1 строка\n"
     "Замены: 9 · пропущено: 3 · всего: 0 транслитераций / 0 символов\n"
     "Детализация: и→i (2); р→r (2); П→P (1); в→v (1); е→e (1); м→m (1); т→t (1)\n"},
    // the stored value counts, not GOST's c before и
    {{"--stats", "--lang=en", "--mode", "gost"}, "Цирк\r\n", "Cirk\r\n",
     "Current text: 6 characters · 4 letters · 2 lines\n"
     "Replacements: 4 · skipped: 2 · total: 0 transliterations / 0 characters\n"
     "Details: Ц→Cz (1); и→i (1); к→k (1); р→r (1)\n"},
    // reverse: the reverse conversion's own figures; the Latin source's characters
    {{"--stats", "--lang", "ru", "--direction", "reverse", "--delimiter", "hyphen"}, "Privet-mir", "Привет мир",
     "Текущий текст: 10 символов · 9 букв · 1 строка\n"
     "Замены: 9 · пропущено: 1 · всего: 0 транслитераций / 0 символов\n"
     "Детализация: i→и (2); r→р (2); P→П (1); e→е (1); m→м (1); t→т (1); v→в (1)\n"},
    {{"--stats"}, "Hello", "Hello",
     "Current text: 5 characters · 5 letters · 1 line\n"
     "Replacements: 0 · skipped: 5 · total: 0 transliterations / 0 characters\n"
     "Details: no replacements yet\n"},
    // no input at all: the panel's zero state
    {{"--stats"}, "", "",
     "Current text: 0 characters · 0 letters · 0 lines\n"
     "All time: 0 transliterations · 0 characters\n"
     "Replacements: start typing\n"},
    {{"--stats", "--lang", "ru"}, "", "",
     "Текущий текст: 0 символов · 0 букв · 0 строк\n"
     "За всё время: 0 транслитераций · 0 символов\n"
     "Замены: начните вводить текст\n"},
    // without --stats, --lang alone changes nothing
    {{"--lang", "ru"}, "Я", "Ya", ""},
};

TEST_F(cliRun, statsOnStandardError) {
    for (const statsCase& c : statsCases) {
        SCOPED_TRACE(joined(c.Args) + " <<< " + c.Input);
        runResult r = run(c.Args, c.Input);
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Out, c.Want);
        EXPECT_EQ(r.Err, c.Stats);
    }
}

// A stray byte of a custom scheme value is U+FFFD in the statistics too.
TEST_F(cliRun, statsOfACustomSchemeWithAStrayByte) {
    const fs::path map = Dir / "map.txt";
    // The value of я is j and one byte that is no valid UTF-8.
    writeFile(map, "я=j\xFF");
    runResult r = run({"--stats", "--mode", "custom", "--custom-map", map.string()}, "я");
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "j" + replacement);
    // The breakdown has to show the same U+FFFD as the output, so that standard error stays valid
    // UTF-8.
    EXPECT_NE(r.Err.find("Details: я→j" + replacement + " (1)\n"), std::string::npos) << r.Err;
}

TEST_F(cliRun, statsWithAnOutputFileAndAfterAFailedWrite) {
    const fs::path out = Dir / "out.txt";
    runResult r = run({"--stats", "-o", out.string()}, "щи");
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(readFile(out), "shchi");
    // rfind with position 0 can match only at the very beginning, so this asks whether the message
    // starts with the line.
    EXPECT_EQ(r.Err.rfind("Current text: 2 characters · 2 letters · 1 line\n", 0), 0u) << r.Err;

    // a failed write reports only the failure, on its one line
    runResult failed = run({"--stats", "-o", Dir.string()}, "щи");
    EXPECT_EQ(failed.Status, 1);
    EXPECT_EQ(failed.Err.find('\n'), failed.Err.size() - 1) << failed.Err;
    EXPECT_EQ(failed.Err.find("Current text"), std::string::npos) << failed.Err;
}

TEST_F(cliRun, contextSchemesByKey) {
    // The scheme looks at neighbours: the first Е of "Елена" begins a word and becomes Ye, the
    // second е is a plain e. In "въехала" and "подъезд" the ъ disappears and the е after it
    // becomes ye. The hyphen then takes the place of the spaces.
    runResult r = run({"--mode", "wikipedia", "--delimiter", "hyphen"}, "Елена въехала в подъезд");
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "Yelena-vyekhala-v-podyezd");
    runResult bad = run({"--mode", "wiki"}, "щи");
    EXPECT_EQ(bad.Status, 2);
    // The list of accepted keys in the message has to include these schemes as well, not just the
    // nine that the test of bad arguments names.
    EXPECT_NE(bad.Err.find("yandex-money"), std::string::npos) << bad.Err;
}

// "Привет, мир!\r\nЁж" in each encoding.
const std::string privetUtf8 = "Привет, мир!\r\nЁж";
const std::string privetCp1251 = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!\r\n\xA8\xE6";
const std::string privetKoi8 = "\xF0\xD2\xC9\xD7\xC5\xD4, \xCD\xC9\xD2!\r\n\xB3\xD6";
// The length is explicit because the text is full of zero bytes: 16 characters of two bytes each
// are 32. There is no byte-order mark; the cases that need one put it in front.
const std::string privetUtf16le = std::string("\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\x04,\0 \0"
                                              "\x3C\x04\x38\x04\x40\x04!\0\r\0\n\0\x01\x04\x36\x04", 32);
// Turns little-endian UTF-16 into big-endian and back. The bound i + 1 < size leaves an odd last
// byte where it is and does nothing for an empty string.
std::string swappedPairs(std::string s) {
    for (size_t i = 0; i + 1 < s.size(); i += 2) std::swap(s[i], s[i + 1]);
    return s;
}

TEST_F(cliRun, inputEncodings) {
    const std::string latin = "Privet, mir!\r\nYozh";
    // Without the option the input is taken as UTF-8, so two bytes of a code page come out as two
    // U+FFFD. A leading byte-order mark is dropped and never reaches the output. UTF-16 without a
    // mark is read as little-endian, and an odd byte at its end becomes one U+FFFD. In the reverse
    // row the length 14 is the two bytes of the mark and six letters of two bytes.
    const struct {
        std::vector<std::string> Args;
        std::string Input;
        std::string Want;
    } cases[] = {
        {{},                                  privetUtf8,                          latin},
        {{},                                  "\xEF\xBB\xBF" + privetUtf8,          latin},   // the mark is dropped
        {{"--input-encoding", "utf-8"},       "\xEF\xBB\xBF" + privetUtf8,          latin},
        {{},                                  "\xCF\xF0!",                         replacement + replacement + "!"},
        {{"--direction", "reverse"},          "\xEF\xBB\xBF" "a\xED\xA0\x80" "b",  "а" + replacement + "б"},
        {{"--input-encoding", "cp1251"},      privetCp1251,                        latin},
        {{"--input-encoding", "koi8-r"},      privetKoi8,                          latin},
        {{"--input-encoding", "utf-16"},      "\xFF\xFE" + privetUtf16le,          latin},
        {{"--input-encoding", "utf-16"},      privetUtf16le,                       latin},   // LE without a mark
        {{"--input-encoding", "utf-16"},      "\xFE\xFF" + swappedPairs(privetUtf16le), latin},
        {{"--input-encoding", "utf-16"},      privetUtf16le + "x",                 latin + replacement},
        {{"--input-encoding", "auto"},        privetCp1251,                        latin},
        {{"--input-encoding", "auto"},        privetKoi8,                          latin},
        {{"--input-encoding", "auto"},        "\xFF\xFE" + privetUtf16le,          latin},
        {{"--input-encoding", "auto"},        "\xEF\xBB\xBF" + privetUtf8,          latin},
        {{"--input-encoding", "auto"},        privetUtf8,                          latin},
        {{"--input-encoding", "cp1251", "--direction", "reverse"}, "Privet",      "Привет"},
        {{"--input-encoding", "utf-16", "--direction", "reverse"}, std::string("\xFF\xFEP\0r\0i\0v\0e\0t\0", 14), "Привет"},
        {{"--input-encoding=auto", "--input-encoding", "koi8-r"}, privetKoi8,    latin},   // the last counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.Args) + " <<< " + c.Input);
        runResult fromStdin = run(c.Args, c.Input);
        EXPECT_EQ(fromStdin.Status, 0) << fromStdin.Err;
        EXPECT_EQ(fromStdin.Out, c.Want);
        const fs::path in = Dir / "in.txt";
        writeFile(in, c.Input);
        std::vector<std::string> args = c.Args;
        args.push_back(in.string());
        // This run has empty standard input, so the text can have come only from the named file.
        EXPECT_EQ(run(args).Out, c.Want) << "from a file";
    }
}

// The tool with standard input and output on pipes of ours, standard error into a file.
struct toolOnPipes {
    // Stays -1 when the tool was not started.
    pid_t Pid = -1;
    int Input = -1;       // what the tool reads
    int InputSeen = -1;   // our copy of its reading end: how much still waits in the pipe
    int Output = -1;      // what the tool writes
};

// The caller owns the three descriptors it gets back and closes them, and collects the process
// with statusOf. Closing Input is what ends the tool's input.
toolOnPipes startOnPipes(const std::vector<std::string>& args, const fs::path& err) {
    int in[2], out[2];
    toolOnPipes t;
    if (pipe(in) != 0 || pipe(out) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return t;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Done after the two dup2 actions, which need these descriptors. Left open in the tool, in[1]
    // would keep its input from ever ending.
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> argv{const_cast<char*>(CLI_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int rc = posix_spawn(&t.Pid, CLI_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) ADD_FAILURE() << "cannot start " << CLI_BINARY << ": " << std::strerror(rc);
    // Otherwise this process would itself hold a writing end of the output, and readAll would wait
    // forever after the tool had ended.
    close(out[1]);
    t.Input = in[1];
    // Both copies of the reading end share one pipe, so asking this one how much waits tells how
    // much the tool has not read yet.
    t.InputSeen = in[0];
    t.Output = out[0];
    return t;
}

// A write to a pipe may take just a part of the data; the rest is sent in further rounds. A failed
// assertion leaves only this helper, and the test that called it goes on.
void writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        ASSERT_GT(n, 0) << std::strerror(errno);
        data.remove_prefix(size_t(n));
    }
}

// Reads until the last writing end is closed, which for the tool's output means until it ends or
// closes it. After an error other than an interrupted call, returns what has arrived so far.
std::string readAll(int fd) {
    std::string all;
    char buffer[65536];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        all.append(buffer, size_t(n));
    }
    return all;
}

// The exit status, -1 when the tool died of a signal.
int statusOf(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    ADD_FAILURE() << "the tool died with signal " << WTERMSIG(status);
    return -1;
}

// "auto" decides on the text, not on how it arrives: the first write of a pipe, taken by a
// read of its own, is too little to tell UTF-8 from a code page.
TEST_F(cliRun, autoDecidesOnMoreThanTheFirstWriteOfAPipe) {
    toolOnPipes t = startOnPipes({"--input-encoding", "auto"}, Dir / "err.txt");
    writeAll(t.Input, "Hello\n");
    // Until the tool has read those bytes, so that the rest comes in a read of its own.
    for (int waiting = 0; ; usleep(1000)) {
        // The number of bytes still waiting in the pipe; zero means that the tool has taken the
        // first write.
        ASSERT_EQ(ioctl(t.InputSeen, FIONREAD, &waiting), 0);
        if (waiting == 0) break;
    }
    // Bytes of a code page after plain ASCII. Had the encoding been settled as UTF-8 on "Hello"
    // alone, these would come out as U+FFFD.
    writeAll(t.Input, privetCp1251);
    // The tool gets its end of input here; the few bytes it writes fit in the pipe, so reading
    // them afterwards is soon enough.
    close(t.Input);
    close(t.InputSeen);
    const std::string out = readAll(t.Output);
    close(t.Output);
    EXPECT_EQ(statusOf(t.Pid), 0) << readFile(Dir / "err.txt");
    EXPECT_EQ(out, "Hello\nPrivet, mir!\r\nYozh");
}

// Another program shortens the input file while the tool waits to write: it stops with an
// error, not a bus error, and does not take what it read for the whole text.
TEST_F(cliRun, inputThatShrinksWhileItIsRead) {
    const fs::path in = Dir / "in.txt";
    std::string text;
    while (text.size() < (size_t{24} << 20)) text += "Съешь же ещё этих мягких французских булок, да выпей чаю.\n";
    writeFile(in, text);
    toolOnPipes t = startOnPipes({in.string()}, Dir / "err.txt");
    // The text comes from the named file, so standard input is not needed.
    close(t.Input);
    close(t.InputSeen);
    // The first byte of the result: the tool has read a piece of the file and now waits,
    // with far more than a pipe holds still to write, so it reads no further for now.
    char first = 0;
    ASSERT_EQ(read(t.Output, &first, 1), 1);
    // Cut to 1000 bytes, far before the place the tool has reached. In a file mapped into memory,
    // touching a page past the new end would raise SIGBUS, and statusOf would report a death by
    // signal.
    ASSERT_EQ(truncate(in.c_str(), 1000), 0);
    // Emptying the pipe lets the waiting tool go on to its next read, where it meets the shortened
    // file.
    readAll(t.Output);
    close(t.Output);
    // What had already been written does not make the run a success: the status has to say that
    // the text is incomplete.
    EXPECT_EQ(statusOf(t.Pid), 1);
    EXPECT_EQ(readFile(Dir / "err.txt"),
              "bukvaritsa-cli: cannot read \"" + in.string() + "\": the input changed while it was being read\n");
}

TEST_F(cliRun, customMapOverOneMebibyteIsRefused) {
    const fs::path big = Dir / "big.txt";
    // The first line is 6 bytes, so the file is 1048576 + 6 bytes, just over the limit. The one
    // entry is valid, so the size alone is the reason for the refusal.
    writeFile(big, "я=ja\n" + std::string(size_t{1} << 20, '#'));
    // /dev/zero never ends and reports no useful size, so the limit has to hold for the bytes
    // actually read. A tool that first read the whole file would never return.
    for (const std::string path : {big.string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        runResult r = run({"--mode", "custom", "--custom-map", path}, "я");
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err, "bukvaritsa-cli: custom scheme \"" + path + "\" is larger than 1 MiB, the most it may be\n");
    }
}

TEST_F(cliRun, missingOutputFolderIsNamed) {
    const std::string noFolder = (Dir / "no").string();
    // A path that ends in a slash names the missing folder itself, the one with out.txt a file
    // inside it. The last is relative to Dir, where the tool runs.
    for (const std::string& path : {noFolder + "/", noFolder + "/out.txt", std::string("nonexist/")}) {
        SCOPED_TRACE(path);
        runResult r = run({"-o", path}, "я");
        EXPECT_EQ(r.Status, 1);
        // The folder is reported without its final slash, while the path before it is repeated as
        // it was given.
        const std::string folder = path == "nonexist/" ? "nonexist" : noFolder;
        EXPECT_EQ(r.Err, "bukvaritsa-cli: cannot write \"" + path + "\": the folder \"" + folder + "\" does not exist\n");
    }
}

// Names are echoed as text a terminal shows: control characters and bytes that are not
// UTF-8 as \xNN, so a message is one line of valid UTF-8.
TEST_F(cliRun, echoedNamesEscapeControlAndInvalidBytes) {
    // Invalid bytes and control characters are escaped byte by byte. The c1 and rtl names are
    // valid UTF-8 and are escaped as well, since a terminal would act on them instead of showing
    // them. Ordinary Cyrillic passes unchanged.
    const struct { std::string Name; std::string Shown; } cases[] = {
        {"bad\xFF" "name.txt",          "bad\\xFFname.txt"},
        {"two\nlines\x1B[31m.txt",      "two\\x0Alines\\x1B[31m.txt"},
        {"c1\xC2\x9B" "x.txt",          "c1\\xC2\\x9Bx.txt"},
        {"rtl\xE2\x80\xAE" "txt.exe",   "rtl\\xE2\\x80\\xAEtxt.exe"},
        {"ёжик.txt",                    "ёжик.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        // No file has such a name, so the error message is what echoes it.
        runResult r = run({c.Name});
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Err, "bukvaritsa-cli: cannot read \"" + c.Shown + "\": " + std::strerror(ENOENT) + "\n");
    }
}

TEST_F(cliRun, statsDescribeTheDecodedText) {
    // 12 characters of the first line, the CR LF and the two letters of the second make 16. The
    // letters are 9 + 2 = 11, and the skipped are the 3 signs and the 2 characters of the line
    // break. The figures are the same for each encoding, although the input is 16 bytes in a code
    // page and 34 in UTF-16 with its mark.
    const std::string want = "Current text: 16 characters · 11 letters · 2 lines\n"
                             "Replacements: 11 · skipped: 5 · total: 0 transliterations / 0 characters\n";
    for (const auto& [encoding, bytes] : {std::pair{"cp1251", privetCp1251}, std::pair{"koi8-r", privetKoi8},
                                          std::pair{"utf-16", "\xFF\xFE" + privetUtf16le},
                                          std::pair{"auto", privetCp1251}}) {
        SCOPED_TRACE(encoding);
        runResult r = run({"--stats", "--input-encoding", encoding}, bytes);
        EXPECT_EQ(r.Status, 0);
        // Compares the first two lines and leaves the details line out.
        EXPECT_EQ(r.Err.substr(0, want.size()), want);
    }
}

TEST_F(cliRun, helpAndVersion) {
    runResult help = run({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Err, "");
    // Words the help has to contain; its wording and layout are otherwise free.
    for (const char* word : {"--direction", "--mode", "--delimiter", "--custom-delimiter", "--register",
                             "--custom-map", "-o", "FILE", "hyphen", "--list-modes", "as-is", "--stats", "--lang",
                             "--input-encoding", "koi8-r"})
        EXPECT_NE(help.Out.find(word), std::string::npos) << word;

    runResult modes = run({"--list-modes"});
    EXPECT_EQ(modes.Status, 0);
    EXPECT_EQ(modes.Err, "");
    std::vector<std::string> lines;
    // Takes just the lines that end in a line break, so a last line without one would be missing
    // from the count below.
    for (size_t start = 0, end; (end = modes.Out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(modes.Out.substr(start, end - start));
    // An assertion, because the checks below index up to lines[31], which would be out of range in
    // a shorter list.
    ASSERT_EQ(lines.size(), 32u) << modes.Out;
    EXPECT_EQ(lines[0], "seo             SEO (Yandex and Google)");
    EXPECT_EQ(lines[9], "wikipedia       Wikipedia");
    EXPECT_EQ(lines[30], "yandex-money    Yandex Money");
    EXPECT_EQ(lines[31], "informal        Informal Latin");
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        // A key holds no space, so it ends at the first of the spaces that pad it to the column of
        // names.
        const std::string key = line.substr(0, line.find(' '));
        // every key listed is one that --mode takes
        EXPECT_EQ(run({"--mode", key}, "щи").Status, 0);
    }

    // The mode is one that otherwise ends with status 2; --version has to win over it.
    runResult version = run({"--version", "--mode", "xyz"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out, "bukvaritsa-cli 1.0.0\n");
}

}  // namespace

namespace {

// Past the size of one piece of input, through a pipe and from a file: no character is
// cut where one piece ends and the next begins.
TEST_F(cliRun, inputEncodingsAcrossPieces) {
    std::string utf16 = "\xFF\xFE", cp1251, want;
    for (int i = 0; i < 400000; ++i) {
        // After the two bytes of the mark, each round adds 6 bytes: a surrogate pair and one
        // Cyrillic letter. The pairs begin at bytes 2 + 6k, so a boundary at byte 65536, for
        // example, falls in the middle of the pair that begins at 65534. The explicit length is
        // needed for the zero byte.
        utf16 += std::string("\x3D\xD8\x00\xDE\x29\x04", 6);   // 😀 Щ
        cp1251 += "\xD9\xF3";                                    // Щу
        want += "😀Shch";
    }
    // The UTF-16 text is 2.4 million bytes and the other 800000. The second row gives the same
    // bytes to auto, which has to recognise them by their mark.
    const struct { const char* Encoding; std::string Bytes; std::string Want; } cases[] = {
        {"utf-16", utf16, want},
        {"auto", utf16, want},
        {"cp1251", cp1251, [] { std::string w; for (int i = 0; i < 400000; ++i) w += "Shchu"; return w; }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Encoding);
        runResult piped = run({"--input-encoding", c.Encoding}, c.Bytes);
        EXPECT_EQ(piped.Status, 0) << piped.Err;
        // On a mismatch just the size is printed, not megabytes of text; a wrong size already
        // hints at a character lost or doubled at a boundary.
        EXPECT_TRUE(piped.Out == c.Want) << "through a pipe: " << piped.Out.size() << " bytes";
        const fs::path in = Dir / "big.txt";
        writeFile(in, c.Bytes);
        runResult fromFile = run({"--input-encoding", c.Encoding, in.string()});
        EXPECT_TRUE(fromFile.Out == c.Want) << "from a file: " << fromFile.Out.size() << " bytes";
    }
}

}  // namespace
