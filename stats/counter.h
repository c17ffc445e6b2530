// The all-time counter: conversions and replaced characters over all runs, kept in stats.json.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reverse/reverse.h"
#include "stats/alltime.h"

// The four setting keys, the trimmed source and the trimmed result, joined with "|".
std::string conversionSignature(std::string_view direction, std::string_view mode, std::string_view delimiter,
                                std::string_view registerKey, std::string_view source, std::string_view result);

// What the window read from its controls when the statistics timer fired.
struct countRequest {
    std::string_view Direction;
    std::string_view Mode;
    std::string_view Delimiter;
    std::string_view Register;
    std::string_view SourceText;        // the whole source box, untrimmed
    std::string_view ResultText;        // the whole result box, untrimmed
    std::string_view CustomDelimiter;   // read only to redo a reverse conversion
    std::string_view CustomMapText;
    // A reverse conversion's details when the caller has them; otherwise a counted
    // reverse conversion is run again from the fields above.
    const reverseDetails* Details = nullptr;
};

struct counterState {
    allTimeStats Stats;
    std::string LastSignature;
};

struct countDecision {
    bool Count = false;      // false: nothing changes, nothing is saved or refreshed
    counterState State;      // the totals and the last signature after the decision
    int64_t Added = 0;       // what Symbols grew by
    // Set after a counted reverse conversion: the panel is refreshed with these, so it
    // keeps the reverse figures. After a forward count the panel counts for itself.
    std::optional<reverseDetails> RefreshDetails;
};

// The whole decision of the statistics timer. A conversion counts once: not when the
// trimmed source or result is empty, nor when its signature equals the last one
// counted. Forward adds countReplaced of the trimmed source; reverse adds the
// conversion's own Replaced.
countDecision decideAllTimeCount(const countRequest& request, const counterState& state);

// stats.json under the application-data folder, or under the working directory when
// appData is empty. Paths are UTF-8.
std::string statsPath(std::string_view appData);

// A record from the file's bytes, or nothing when they break the file's rules.
std::optional<allTimeStats> parseStatsJson(std::string_view bytes);
// The file's exact four-line form.
std::string formatStatsJson(const allTimeStats& s);

// What has the file's name: nothing, a file of the rules, or something else.
struct statsFileContent {
    bool Present = false;               // something has the name
    std::optional<allTimeStats> Stats;  // its totals; none when it cannot be read or breaks the rules
};
statsFileContent readStatsFile(const std::string& path);

// 0 and 0 for a missing, unreadable or invalid file.
allTimeStats loadStatsFrom(const std::string& path);
allTimeStats loadStats(std::string_view appData);

// How long a count waits while another copy of the program writes the file.
constexpr std::chrono::milliseconds statsLockWait{500};

struct addedToFile {
    std::optional<allTimeStats> Stats;   // the file's totals after the write; none when nothing was written
    std::string Err;                     // why not, for tests and logs
    std::string KeptAside;               // where an unusable file went before the write; empty when none did
};
// Several copies of the program share the file, so a count never writes its own totals:
// holding the file's lock (stats.json.lock beside it), it reads the file again (0 and 0
// when missing), adds increment and writes the sum atomically, then removes temporary
// files that killed writers left. A file that cannot be read or breaks the rules holds
// totals that a person may still rescue, so it is renamed aside first, and when it
// cannot be, nothing is written. When the lock stays taken for lockWait or the write
// fails, the file is left alone and the caller keeps the increment for its next count.
addedToFile addToStatsFile(const allTimeStats& increment, const std::string& path,
                           std::chrono::milliseconds lockWait = statsLockWait);

// Replaces the file atomically: the old file stays whole when anything fails. The
// error is for tests and logs; the window ignores it.
std::string saveStatsTo(const allTimeStats& s, const std::string& path);
std::string saveStats(const allTimeStats& s, std::string_view appData);
