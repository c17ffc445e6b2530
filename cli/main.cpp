// bukvaritsa-cli: runs the transliteration engine over a file or standard input.
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_io.h"
#include "cli/cli_options.h"
#include "engine/schemes/custom.h"
#include "engine/text/decode.h"
#include "engine/pipeline.h"
#include "engine/text/utf16.h"
#include "io/fileio.h"
#include "io/inputfile.h"
#include "io/outputfile.h"
#include "stats/textstats.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

int fail(const std::string& message) {
    std::fputs(("bukvaritsa-cli: " + message + "\n").c_str(), stderr);
    return 1;
}

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";

// Far more than any scheme of pairs needs; /dev/zero given by mistake ends here.
constexpr size_t customMapLimit = size_t{1} << 20;

// The input's pieces as UTF-8 text: the encoding is settled on the first piece ("auto":
// on at least encodingSampleSize bytes, however they arrive), and a character cut at a
// piece's edge waits for the next one. UTF-8 pieces pass without a copy.
struct decodingReader {
    inputFile& Input;
    std::string_view Key;
    std::optional<textDecoder> Decoder;
    std::string Decoded;
    std::string Sample;          // the pieces "auto" read before it decided
    std::string_view Held;       // what was read to decide, handed over first
    bool InputEnded = false;
    bool Done = false;

    std::string_view nextBytes() {
        if (!Held.empty()) return std::exchange(Held, {});
        if (InputEnded) return {};
        const std::string_view piece = readPiece(Input);
        InputEnded = piece.empty();
        return piece;
    }

    void decide() {
        std::string_view sample = nextBytes();
        // A pipe's first write may be a line of ASCII, and the rest in a code page.
        if (Key == "auto" && !sample.empty() && sample.size() < encodingSampleSize) {
            Sample.assign(sample);
            while (Sample.size() < encodingSampleSize) {
                const std::string_view more = nextBytes();
                if (more.empty()) break;
                Sample.append(more);
            }
            sample = Sample;
        }
        Decoder.emplace();
        Decoder->Encoding = *resolveEncoding(Key, sample, InputEnded);
        Held = sample;
    }

    // The next piece of text; empty at the end of the input or after a failure.
    std::string_view next() {
        if (!Decoder) decide();
        if (Held.empty()) Sample = std::string();   // handed over before this call
        while (!Done) {
            const std::string_view piece = nextBytes();
            if (piece.empty()) {
                Done = true;
                Decoded = decodeBlock(*Decoder, {}, true);
            } else if (Decoder->Encoding == textEncoding::utf8 && Decoder->Pending.empty() &&
                       (!Decoder->AtStart || piece.size() >= utf8Mark.size())) {
                // UTF-8 passes as it is, the first piece too: only its byte-order mark goes.
                std::string_view text = piece;
                if (Decoder->AtStart && text.starts_with(utf8Mark)) text.remove_prefix(utf8Mark.size());
                Decoder->AtStart = false;
                if (!text.empty()) return text;
                continue;
            } else {
                Decoded = decodeBlock(*Decoder, piece, false);
            }
            if (!Decoded.empty()) return Decoded;
        }
        return {};
    }
};

std::string named(const std::string& path) { return "\"" + printableValue(path) + "\""; }

// The folder that an output path names ("a" of "a/") or lies in ("a" of "a/b.txt") when it
// does not exist; the system would say "No such file or directory", or "Is a directory".
std::string missingFolder(const std::string& path) {
    const std::filesystem::path folder = pathFromUtf8(path).parent_path();
    std::error_code ec;
    if (folder.empty() || std::filesystem::status(folder, ec).type() != std::filesystem::file_type::not_found) return {};
    return utf8FromPath(folder);
}

int run(const cliOptions& o) {
    conversionRequest request;
    request.Direction = o.Direction;
    request.Mode = o.Mode;
    request.Delimiter = o.Delimiter;
    request.Register = o.Register;
    request.CustomDelimiter = o.CustomDelimiter;
    // Read even when the mode is not custom, so a mistyped path is reported at once.
    if (o.CustomMapPath) {
        const fileBytes map = readFileBytes(pathFromUtf8(*o.CustomMapPath), customMapLimit, fileKinds::anyReadable);
        if (!map.Err.empty()) return fail("cannot read custom scheme " + named(*o.CustomMapPath) + ": " + map.Err);
        if (map.TooBig) return fail("custom scheme " + named(*o.CustomMapPath) + " is larger than 1 MiB, the most it may be");
        request.CustomMapText = customMapFileText(map.Data);
    } else {
        request.CustomMapText = defaultCustomMapText();
    }

    // The statistics read the custom scheme as the conversion does: valid UTF-8.
    std::optional<conversionRequest> mended;
    const std::string& customMapText = withValidUserTexts(request, mended).CustomMapText;

    // Opened before the input: a bad output path is reported before any work, and until
    // the commit the target stays as it was, whatever happens to the tool.
    outputTarget output;
    if (o.OutputPath) {
        const std::string err = openOutput(output, *o.OutputPath);
        if (!err.empty()) {
            const std::string folder = missingFolder(*o.OutputPath);
            return fail("cannot write " + named(*o.OutputPath) + ": " +
                        (folder.empty() ? err : "the folder " + named(folder) + " does not exist"));
        }
    } else {
        useStandardOutput(output);
    }
    // Whatever ends the run before the commit (an error, no memory) drops the output.
    struct dropUncommitted {
        outputTarget& Output;
        ~dropUncommitted() { abandonOutput(Output); }
    } guard{output};
    const auto cannotWrite = [&](const std::string& err) {
        return fail("cannot write " + (o.OutputPath ? named(*o.OutputPath) : "standard output") + ": " + err);
    };

    inputFile input;
    if (o.InputPath) {
        const std::string err = openInputFile(input, *o.InputPath);
        if (!err.empty()) return fail("cannot read " + named(*o.InputPath) + ": " + err);
    } else {
        openStandardInput(input);
    }

    // Block by block, so memory stays bounded whatever the size of the input: each block
    // is converted, counted and written before the next is read.
    // The key was checked with the options; the output is UTF-8 whatever came in.
    decodingReader reader{input, o.InputEncoding, std::nullopt, {}, {}, {}, false, false};
    statsTally tally;
    std::string writeErr;
    const std::optional<reverseDetails> details = convertStream(
        request, streamBlockSize, [&] { return reader.next(); },
        [&](std::string_view block, std::string_view result) {
            if (o.Stats) addToTally(tally, block, !readsLatin(request.Direction), request.Mode, customMapText);
            writeErr = writeOutput(output, result);
            return writeErr.empty();
        });
    if (!writeErr.empty()) return cannotWrite(writeErr);
    if (!input.Err.empty())
        return fail("cannot read " + (o.InputPath ? named(*o.InputPath) : "standard input") + ": " + input.Err);
    // Closed first: Windows does not replace a file that is still open.
    closeInput(input);
    const std::string err = commitOutput(output);
    if (!err.empty()) return cannotWrite(err);

    // The statistics panel of the window for this input; the command line keeps no
    // all-time totals, so they are 0 and 0. An empty input shows the panel's zero state.
    if (o.Stats) {
        const statsTexts t = tallyStatsTexts(o.Lang, allTimeStats(), tally, details);
        const std::string statsLines = t.Current + "\n" + t.AllTime + "\n" + t.Replacements + "\n";
        std::fwrite(statsLines.data(), 1, statsLines.size(), stderr);
    }
    return 0;
}

// The reading by words makes many small records as it meets new words, on every thread: the
// heap then grows in large steps rather than a page at a time, and keeps what was freed for
// the next block. (Pages are still taken only as they are touched.)
void tuneHeap() {
#if defined(__GLIBC__)
    mallopt(M_TOP_PAD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

int start(int argc, const char* const argv[]) {
    tuneHeap();
    useBinaryStandardStreams();
    try {
        cliParse p = parseCommandLine(argc, argv);
        if (p.ExitCode >= 0) {
            std::fputs(p.Out.c_str(), stdout);
            std::fputs(p.Err.c_str(), stderr);
            return p.ExitCode;
        }
        return run(p.Options);
    } catch (const std::bad_alloc&) {
        return fail("not enough memory for this input");
    }
}

}  // namespace

#ifdef _WIN32
// The arguments as the system holds them, in UTF-16: the narrow ones went through the
// ANSI code page, which turns Cyrillic names into question marks. Converted to UTF-8
// here, once; the paths become wide again where files are opened.
int wmain(int argc, wchar_t* argv[]) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.push_back(utf16ToText(reinterpret_cast<const char16_t*>(argv[i]), wcslen(argv[i])));
    std::vector<const char*> pointers;
    for (const std::string& a : args) pointers.push_back(a.c_str());
    pointers.push_back(nullptr);
    return start(argc, pointers.data());
}
#else
int main(int argc, char* argv[]) { return start(argc, argv); }
#endif
