// The conversion pipeline: scheme, transliteration, delimiter, letter case, telegram capitals.
#include "engine/pipeline.h"

#include "engine/schemes/custom.h"
#include "engine/forward/forward.h"
#include "engine/forward/joinedletters.h"
#include "engine/schemes/permodecache.h"
#include "engine/text/textcase.h"
#include "engine/text/unicode.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

std::string valueAtIndex(std::span<const std::string_view> values, long long index) {
    if (values.empty()) return {};
    if (index < 0 || index >= static_cast<long long>(values.size())) return std::string(values[0]);
    return std::string(values[static_cast<size_t>(index)]);
}

scheme activeMap(const modeRecord& m, std::string_view customMapText) {
    if (m.CustomText) return parseCustomMap(letterTableMap(m), customMapText);
    return letterTableMap(m);
}

scheme activeMap(std::string_view mode, std::string_view customMapText) { return activeMap(modeFor(mode), customMapText); }

namespace {

// The reverse table of a mode: for one without a custom text the one built at its first
// use, else one built now into own.
const reverseTable& reverseTableFor(const modeRecord& m, std::string_view customMapText, reverseTablePtr& own) {
    if (m.CustomText) {
        own = buildReverseTable(activeMap(m, customMapText), m);
        return *own;
    }
    static perModeCache<reverseTablePtr> tables;
    return *cachedForMode(tables, m, [&] { return buildReverseTable(letterTableMap(m), m); });
}

// The word reader of a mode, like its reverse table: shared per mode without a custom text.
const wordReader& wordReaderFor(const modeRecord& m, std::string_view customMapText, wordReaderPtr& own) {
    if (m.CustomText) {
        own = buildWordReader(activeMap(m, customMapText), m);
        return *own;
    }
    // Kept until the process ends and never taken apart: the words a reader has met may
    // be many, and freeing them one by one at exit costs a tenth of a long conversion.
    static auto& readers = *new perModeCache<wordReaderPtr>();
    return *cachedForMode(readers, m, [&] { return buildWordReader(letterTableMap(m), m); });
}

// A reverse block's source: with the delimiter turned back into spaces, when there is one.
std::string_view reverseSource(const conversionStream& s, blockWork& w, std::string_view block) {
    if (!s.PrepareSource) return block;
    w.Prepared = prepareReverseSource(block, s.Delimiter, s.DelimiterText);
    return w.Prepared;
}

std::string_view finishText(conversionStream& s, const reverseDetails& totals, std::string_view text);

// The result of the next block in two steps: the first may run for several blocks at once,
// each with its own work (and only reads s); the second runs for each block in order.
void transliterateBlock(const conversionStream& s, blockWork& work, std::string_view block);
std::string_view finishBlock(conversionStream& s, blockWork& work);
// The end of the result: white space held back by the delimiter step, if no word came.
std::string_view finishConversion(conversionStream& s);

}  // namespace

const conversionRequest& withValidUserTexts(const conversionRequest& request, std::optional<conversionRequest>& mended) {
    if (isValidUtf8(request.CustomDelimiter) && isValidUtf8(request.CustomMapText)) return request;
    conversionRequest& r = mended.emplace(request);
    r.CustomDelimiter = validUtf8(request.CustomDelimiter);
    r.CustomMapText = validUtf8(request.CustomMapText);
    return r;
}

conversionStream startConversion(const conversionRequest& settings) {
    conversionStream s;
    // Every field but the source, which the blocks bring; the user's texts made valid UTF-8
    // here, the one place a request is read.
    std::optional<conversionRequest> mended;
    const conversionRequest& r = withValidUserTexts(settings, mended);
    const std::optional<directionKind> direction = findDirection(r.Direction);
    s.Direction = direction.value_or(directionKind::Forward);
    s.Mode = &modeFor(r.Mode);
    s.Delimiter = delimiterOf(r.Delimiter);
    s.Case = letterCaseOf(r.Register);
    s.DelimiterText = delimiterText(s.Delimiter, r.CustomDelimiter);
    s.Reverse = s.Direction != directionKind::Forward;
    s.Words = s.Direction == directionKind::ReverseWords;
    s.ChangesCase = s.Case != letterCase::AsConverted;
    s.Telegram = s.Mode->TelegramCapitals && direction == directionKind::Forward;
    const modeRecord& mode = *s.Mode;

    // A block may end after an ASCII byte that is no letter, so no neighbour rule (the
    // upper-case rule, GOST's ц, the y and i rules) sees past it; not after a carriage
    // return, so CR LF stays whole; and not after a byte that some key, Latin form or
    // delimiter to turn back holds, so no match can reach across. A line feed qualifies
    // unless a custom delimiter holds one; then the blocks end at other such bytes, and
    // a run without any is cut between two characters.
    for (unsigned b = 0; b < 0x80; ++b) s.CutAfter[b] = !isLetter(b) && b != '\r';
    if (s.Reverse) {
        const std::string_view turnedBack = s.DelimiterText;
        s.PrepareSource = !turnedBack.empty();
        if (s.Words) {
            // Words are read whole, each with the words beside it on its line: a block ends
            // after a line feed, and a line too long to wait for is cut after white space.
            s.WordReader = &wordReaderFor(mode, r.CustomMapText, s.OwnWords);
            for (unsigned b = 0; b < 0x80; ++b) s.CutAfter[b] = b == '\n';
        } else {
            const scheme mp = activeMap(mode, r.CustomMapText);
            s.ReverseTable = &reverseTableFor(mode, r.CustomMapText, s.OwnReverse);
            size_t longest = 0;
            for (const reverseEntry& e : buildReverseEntries(mp, mode)) {
                for (const char ch : e.Latin) s.CutAfter[static_cast<unsigned char>(ch)] = false;
                longest = std::max(longest, e.Latin.size());
            }
            // A match reads up to its length on, a rule two bytes, in the text with the delimiter
            // turned back: so many delimiters (and the start of one more) in the bytes read.
            const size_t delimiterSize = std::max<size_t>(turnedBack.size(), 1);
            s.Reach = (longest + 8) * delimiterSize + delimiterSize - 1;
        }
        for (const char ch : turnedBack) s.CutAfter[static_cast<unsigned char>(ch)] = false;
        s.Totals = reverseDetails();
    } else {
        s.JoinWords = s.Delimiter != delimiterKind::Space;
        // An ending reads two letters on, and the rules one more: three characters of four bytes.
        s.Reach = 16;
        // The built-in tables are made once, a custom text's table each time.
        if (mode.CustomText)
            s.OwnForward = buildForwardTable(activeMap(mode, r.CustomMapText));
        else
            s.Forward = &builtInForwardTable(mode);
        const forwardTable& t = s.Forward ? *s.Forward : s.OwnForward;
        for (unsigned b = 0; b < 0x80; ++b)
            if (findEntry(t, b) >= 0) s.CutAfter[b] = false;
    }
    return s;
}

size_t nextBlockLength(const conversionStream& s, std::string_view text, size_t blockSize) {
    if (text.size() < blockSize || blockSize == 0) return 0;
    const std::string_view head = text.substr(0, blockSize);
    if (s.CutAfter['\n']) {
        const size_t lf = head.rfind('\n');
        if (lf != std::string_view::npos) return lf + 1;
    }
    for (size_t k = head.size(); k-- > 0;)
        if (s.CutAfter[static_cast<unsigned char>(head[k])]) return k + 1;
    for (size_t k = head.size(); k < text.size(); ++k)
        if (s.CutAfter[static_cast<unsigned char>(text[k])]) return k + 1;
    return 0;
}

namespace {

void transliterateBlock(const conversionStream& s, blockWork& w, std::string_view block) {
    w.Converted.clear();
    if (s.Reverse) {
        w.Totals = reverseDetails();
        if (s.Words)
            reverseWordsInto(w.Converted, reverseSource(s, w, block), *s.WordReader, w.Totals);
        else
            reverseInto(w.Converted, reverseSource(s, w, block), *s.ReverseTable, w.Totals);
    } else {
        translitInto(w.Converted, block, s.Forward ? *s.Forward : s.OwnForward, *s.Mode);
    }
}

std::string_view finishBlock(conversionStream& s, blockWork& w) { return finishText(s, w.Totals, w.Converted.view()); }

// The steps after the transliteration of a block, whose result is text: the reverse
// figures added up, then the delimiter, the letter case and the telegram capitals.
std::string_view finishText(conversionStream& s, const reverseDetails& totals, std::string_view text) {
    if (s.Reverse) {
        s.Totals.Replaced += totals.Replaced;
        s.Totals.Omitted += totals.Omitted;
        for (const auto& [key, count] : totals.Replacements) s.Totals.Replacements[key] += count;
    }
    if (s.JoinWords) {
        s.Delimited.clear();
        replaceWhitespacePiece(s.Delimited, s.Join, text, s.DelimiterText);
        text = s.Delimited;
    }
    if (s.ChangesCase) {
        if (s.Case == letterCase::Sentence) {
            s.Cased.clear();
            capitalizeSentencesPiece(s.Cased, text, s.CapNext);
        } else {
            s.Cased = applyRegister(text, s.Case);
        }
        text = s.Cased;
    }
    if (s.Telegram) {
        s.Capitals = upperText(text);
        text = s.Capitals;
    }
    return text;
}

}  // namespace

conversionResult convertText(const conversionRequest& r) {
    conversionStream s = startConversion(r);
    blockWork w;
    conversionResult result;
    std::string_view text;
    if (s.Words) {
        reverseDetails& d = result.Details.emplace();
        transliterateBlock(s, w, r.SourceText);
        d.Result = w.Converted.view();
        text = finishText(s, w.Totals, d.Result);
    } else if (s.Reverse) {
        // The details keep the result before the case step, written into them piece by
        // piece rather than into a block's buffer and copied.
        reverseDetails& d = result.Details.emplace();
        const std::string_view source = reverseSource(s, w, r.SourceText);
        d.Result.reserve(2 * source.size());   // Cyrillic letters take two bytes where Latin ones take one or two
        adviseHugePages(d.Result.data(), d.Result.capacity());
        reverseInPieces(source, *s.ReverseTable, w.Totals, [&](std::string_view piece) { d.Result.append(piece); });
        text = finishText(s, w.Totals, d.Result);
    } else {
        transliterateBlock(s, w, r.SourceText);
        text = finishBlock(s, w);
    }
    result.Text = text;   // before the finish, which may reuse text's buffer
    result.Text += finishConversion(s);
    if (result.Details) {
        result.Details->Replaced = s.Totals.Replaced;
        result.Details->Omitted = s.Totals.Omitted;
        result.Details->Replacements = std::move(s.Totals.Replacements);
    }
    return result;
}

namespace {

std::string_view finishConversion(conversionStream& s) {
    if (!s.JoinWords) return {};
    // Held white space has no letter case: the case steps would leave it as it is.
    s.Delimited.clear();
    finishWhitespace(s.Delimited, s.Join);
    return s.Delimited;
}

// The offsets of text up to end that fall within an occurrence of the delimiter, as turning
// it back finds them from the start of text (where none is split).
std::vector<bool> withinDelimiter(std::string_view text, size_t end, std::string_view delimiter) {
    std::vector<bool> within(end + 1);
    for (size_t hit = text.find(delimiter); hit < end; hit = text.find(delimiter, hit + delimiter.size()))
        for (size_t k = hit + 1; k < hit + delimiter.size() && k <= end; ++k) within[k] = true;
    return within;
}

// The length of a block cut between two characters about size bytes into text, for a run
// without a place to cut: before a character's first byte, not after a carriage return
// (CR LF stays whole), not within a letter written as a letter and a mark, and not within
// a delimiter to turn back. 0 for none.
size_t cutBetweenCharacters(const conversionStream& s, std::string_view text, size_t size) {
    if (s.Words) return 0;   // a word is read whole
    const size_t last = std::min(size, text.size() - 1);
    const std::string_view delimiter = s.DelimiterText;
    const std::vector<bool> within =
        s.PrepareSource && delimiter.size() > 1 ? withinDelimiter(text, last, delimiter) : std::vector<bool>();
    for (size_t k = last; k > 0; --k) {
        const auto b = static_cast<unsigned char>(text[k]), before = static_cast<unsigned char>(text[k - 1]);
        if ((b & 0xC0) == 0x80 || before == '\r' || joinsLetterBefore(text, k)) continue;
        if (!within.empty() && within[k]) continue;
        return k;
    }
    return 0;
}

// How long a line the reading by words waits for before it cuts one after white space
// (where the words on each side of the cut no longer see each other).
constexpr size_t longestLineByWords = size_t{1} << 20;

// The length of a block that ends after the last space or tab within about size bytes of
// text, or the first after them within another block; 0 for none.
size_t cutAfterWhiteSpace(std::string_view text, size_t size, size_t blockSize) {
    const size_t end = std::min(text.size(), size + blockSize);
    for (size_t k = std::min(size, end); k-- > 0;)
        if (text[k] == ' ' || text[k] == '\t') return k + 1;
    for (size_t k = size; k < end; ++k)
        if (text[k] == ' ' || text[k] == '\t') return k + 1;
    return 0;
}

// A block converted with the bytes around it that the rules read: s.Behind before it (the
// end of the block before, when that was cut between two characters) and up to s.Reach
// bytes of what follows. Returns the bytes of text it took: length, or more when its last
// match (a reverse entry, a forward ending of two letters) ran on.
size_t transliterateAmid(conversionStream& s, blockWork& w, std::string_view text, size_t length) {
    // In reverse, the delimiter is turned back in the block and in what follows apart:
    // the block ends where no occurrence is split, and offsets count the text turned back.
    const std::string_view block = text.substr(0, length), ahead = text.substr(length, s.Reach);
    const std::string_view delimiter = s.DelimiterText;
    std::string view = s.Behind;
    const size_t begin = view.size();
    size_t end = begin + length;
    if (s.PrepareSource) {
        turnDelimiterBackPiece(view, block, delimiter, false);
        end = view.size();
        turnDelimiterBackPiece(view, ahead, delimiter, true);
    } else {
        view.append(block);
        view.append(ahead);
    }
    w.Converted.clear();
    size_t stop = 0;
    if (s.Reverse) {
        w.Totals = reverseDetails();
        stop = reverseRangeInto(w.Converted, view, begin, end, *s.ReverseTable, w.Totals);
    } else {
        stop = translitRangeInto(w.Converted, view, begin, end, s.Forward ? *s.Forward : s.OwnForward, *s.Mode);
    }
    // After a place to cut, the next block needs nothing of this one.
    const bool safeEnd = stop == end && s.CutAfter[static_cast<unsigned char>(view[stop - 1])];
    const size_t keep = safeEnd ? 0 : std::min<size_t>(stop, 4);
    s.Behind = view.substr(stop - keep, keep);
    if (!s.PrepareSource) return stop - begin;
    return length + turnedBackSourceLength(ahead, delimiter, stop - end);
}

// Threads that stay for a whole conversion, each taking one block of every round: so that
// each keeps what its own memories learnt (the choices by neighbours, the search's room)
// from one block to the next, and a round costs no threads made and ended.
struct blockCrew {
    std::mutex Lock;
    std::condition_variable Begin, End;
    std::function<void(size_t)> Job;   // the round's, for a block's index
    size_t Blocks = 0;                 // in the round
    size_t Round = 0;                  // counts the rounds begun
    size_t Busy = 0;                   // workers still at the round's blocks
    bool Stop = false;
    std::vector<std::thread> Workers;   // worker k takes block k + 1

    void work(size_t k) {
        size_t seen = 0;
        for (;;) {
            std::unique_lock<std::mutex> hold(Lock);
            Begin.wait(hold, [&] { return Stop || Round != seen; });
            if (Stop) return;
            seen = Round;
            if (k + 1 >= Blocks) continue;
            hold.unlock();
            Job(k + 1);
            hold.lock();
            if (--Busy == 0) End.notify_one();
        }
    }
    size_t Wanted = 0;      // workers to make at the first round of several blocks
    explicit blockCrew(size_t others) : Wanted(others) {}
    // Made when first needed, so that a text of one block makes none; fewer when the system
    // has no more threads to give.
    void hire() {
        for (size_t k = 0; k < Wanted; ++k) {
            try {
                Workers.emplace_back([this, k] { work(k); });
            } catch (const std::system_error&) {
                break;
            }
        }
        Wanted = 0;
    }
    ~blockCrew() {
        {
            std::lock_guard<std::mutex> hold(Lock);
            Stop = true;
        }
        Begin.notify_all();
        for (std::thread& t : Workers) t.join();
    }
    // Runs job for each block, block 0 and those past the workers on this thread.
    void run(size_t blocks, const std::function<void(size_t)>& job) {
        if (blocks > 1 && Wanted > 0) hire();
        const size_t taken = std::min(Workers.size(), blocks > 0 ? blocks - 1 : 0);
        if (taken > 0) {
            {
                std::lock_guard<std::mutex> hold(Lock);
                Job = job;
                Blocks = blocks;
                Busy = taken;
                ++Round;
            }
            Begin.notify_all();
        }
        if (blocks > 0) job(0);
        for (size_t k = taken + 1; k < blocks; ++k) job(k);
        if (taken > 0) {
            std::unique_lock<std::mutex> hold(Lock);
            End.wait(hold, [&] { return Busy == 0; });
        }
    }
};

// The piece the reading by words takes at most at once, where whole lines fit in it: a block
// read by words takes many times its size while it is read (each of its distinct words as
// written and analysed, where its words stand), so the blocks are read a piece at a time.
constexpr size_t piecesByWords = size_t{1} << 14;

// Reads the blocks by words in pieces of whole lines, a window of pieces at a time: each
// thread of the crew takes the next piece of the window as it is done with one, and the
// window's results are written in order. (A piece ends after a line feed, where the reading
// by words does not look across, so the result is the blocks' own.)
bool readByWordsInPieces(conversionStream& s, blockCrew& crew, size_t threads, const std::vector<std::string_view>& blocks,
                         const std::function<bool(std::string_view, std::string_view)>& write) {
    std::vector<std::string_view> pieces;
    for (std::string_view rest : blocks)
        while (!rest.empty()) {
            size_t length = nextBlockLength(s, rest, piecesByWords);
            if (length == 0) length = rest.size();
            pieces.push_back(rest.substr(0, length));
            rest.remove_prefix(length);
        }
    const size_t window = 4 * threads;
    if (s.Work.size() < window) s.Work.resize(window);
    std::vector<std::exception_ptr> errors(window);
    for (size_t from = 0; from < pieces.size(); from += window) {
        const size_t to = std::min(pieces.size(), from + window);
        std::atomic<size_t> next{from};
        crew.run(std::min(threads, to - from), [&](size_t) {
            for (size_t k; (k = next++) < to;) {
                try {
                    transliterateBlock(s, s.Work[k - from], pieces[k]);
                } catch (...) {
                    errors[k - from] = std::current_exception();
                }
            }
        });
        for (const std::exception_ptr& e : errors)
            if (e) std::rethrow_exception(e);
        for (size_t k = from; k < to; ++k)
            if (!write(pieces[k], finishBlock(s, s.Work[k - from]))) return false;
    }
    return true;
}

// Transliterates the blocks at once, each on a thread of the crew.
void transliterateAll(const conversionStream& s, blockCrew& crew, std::vector<blockWork>& work,
                      const std::vector<std::string_view>& blocks) {
    std::vector<std::exception_ptr> errors(blocks.size());
    crew.run(blocks.size(), [&](size_t k) {
        try {
            transliterateBlock(s, work[k], blocks[k]);
        } catch (...) {
            errors[k] = std::current_exception();
        }
    });
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}

}  // namespace

std::optional<reverseDetails> convertStream(const conversionRequest& settings, size_t blockSize,
                                            const std::function<std::string_view()>& read,
                                            const std::function<bool(std::string_view, std::string_view)>& write,
                                            size_t threads) {
    conversionStream s = startConversion(settings);
    if (threads == 0) threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    s.Work.resize(threads);
    // Blocks cut but not yet converted: views into what was read, converted and written
    // before it changes.
    std::vector<std::string_view> batch;
    blockCrew crew(threads - 1);
    const auto flush = [&] {
        if (s.Words) {
            if (!readByWordsInPieces(s, crew, threads, batch, write)) return false;
            batch.clear();
            return true;
        }
        transliterateAll(s, crew, s.Work, batch);
        for (size_t k = 0; k < batch.size(); ++k)
            if (!write(batch[k], finishBlock(s, s.Work[k]))) return false;
        batch.clear();
        return true;
    };
    // What follows the last cut of what was read, until more input gives a place to cut.
    std::string carry;
    size_t searched = 0;   // carry holds no place to cut before this offset
    for (;;) {
        const std::string_view piece = read();
        const bool atEnd = piece.empty();
        std::string_view text = piece;
        // A piece large enough to keep every thread busy (a mapped file's) is converted in
        // place, not copied: only its head up to the first place to cut joins what was
        // carried, as a block of its own. A smaller one (a pipe's) joins it whole.
        const bool large = !atEnd && piece.size() >= threads * blockSize;
        if (!carry.empty()) {
            // (Not after a cut between two characters: the next block needs the bytes before it.)
            const size_t head = large && s.Behind.empty() ? nextBlockLength(s, piece, 1) : 0;
            if (head > 0) {
                carry.append(piece.substr(0, head));
                batch.push_back(carry);
                if (batch.size() == threads && !flush()) return std::nullopt;
                text = piece.substr(head);
                searched = 0;
            } else {
                carry.append(piece);
                text = carry;
            }
        }
        size_t done = 0;
        // A block cut between two characters, or the one after it, is converted at once with
        // the bytes around it: the blocks before it first.
        const auto amid = [&](std::string_view rest, size_t length) -> std::optional<size_t> {
            if (!flush()) return std::nullopt;
            const size_t took = transliterateAmid(s, s.Work[0], rest, length);
            if (!write(rest.substr(0, took), finishBlock(s, s.Work[0]))) return std::nullopt;
            return took;
        };
        // Enough for a block for each thread first, unless the input has ended.
        while (atEnd || large || text.size() >= threads * blockSize) {
            const std::string_view rest = text.substr(done);
            // A run without a place to cut is searched once, not again after every read.
            const size_t skip = done == 0 ? searched : 0;
            size_t size = blockSize;
            if (skip == 0) {
                // Short of two rounds of blocks, the rest is shared out evenly, so that no
                // thread waits for one alone to finish the last block.
                if (batch.empty() && rest.size() < 2 * threads * blockSize)
                    size = std::max((rest.size() + threads - 1) / threads, blockSize / 8);
                if (rest.size() < size) {   // too little for a block: the end, or more input, decides
                    searched = 0;
                    break;
                }
            }
            // A place to cut is looked for within a block past the size only; the run is cut
            // between two characters when none comes.
            const size_t searchEnd = std::min(rest.size(), size + blockSize);
            size_t length = 0;
            if (skip > 0) {
                if (skip < searchEnd) length = nextBlockLength(s, rest.substr(skip, searchEnd - skip), 1);
                if (length) length += skip;
            } else {
                length = nextBlockLength(s, rest.substr(0, searchEnd), size);
            }
            if (!length && s.Words && rest.size() >= std::max(size + blockSize, longestLineByWords))
                length = cutAfterWhiteSpace(rest, size, blockSize);
            if (!length && rest.size() >= size + blockSize + s.Reach) {
                const size_t cut = cutBetweenCharacters(s, rest, size);
                if (cut) {
                    const std::optional<size_t> took = amid(rest, cut);
                    if (!took) return std::nullopt;
                    done += *took;
                    searched = 0;
                    continue;
                }
            }
            if (!length) {
                searched = rest.size() >= blockSize ? searchEnd : 0;
                break;
            }
            if (!s.Behind.empty()) {
                const std::optional<size_t> took = amid(rest, length);
                if (!took) return std::nullopt;
                done += *took;
            } else {
                batch.push_back(rest.substr(0, length));
                if (batch.size() == threads && !flush()) return std::nullopt;
                done += length;
            }
            searched = 0;
        }
        const std::string_view rest = text.substr(done);
        if (atEnd && !rest.empty()) {
            if (s.Behind.empty()) {
                batch.push_back(rest);
            } else if (!amid(rest, rest.size())) {
                return std::nullopt;
            }
        }
        if (!flush()) return std::nullopt;
        if (atEnd) break;
        if (text.data() == carry.data())
            carry.erase(0, done);
        else
            carry.assign(rest);
    }
    const std::string_view tail = finishConversion(s);
    if (!tail.empty() && !write({}, tail)) return std::nullopt;
    if (!s.Reverse) return std::nullopt;
    return std::move(s.Totals);
}
