// Command-line options of bukvaritsa-cli: parsing, value aliases and the messages for bad ones.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct cliOptions {
    std::string Direction = "forward";
    std::string Mode = "seo";
    std::string Delimiter = "probel";
    std::string Register = "format";
    std::string CustomDelimiter;
    std::string InputEncoding = "utf-8";        // a key of inputEncodingValues
    std::optional<std::string> CustomMapPath;   // absent: the default custom scheme text
    std::optional<std::string> InputPath;       // absent or "-": standard input
    std::optional<std::string> OutputPath;      // absent or "-": standard output
    bool Stats = false;                         // also the statistics texts, on standard error
    std::string Lang = "en";                    // their language: "en" or "ru"
};

struct cliParse {
    cliOptions Options;
    int ExitCode = -1;   // -1: go on and convert; otherwise exit at once with this status
    std::string Out;     // --help or --version text for standard output
    std::string Err;     // one-line message for standard error, ending in a line break
};

// Never throws; bad arguments give ExitCode 2 and a message in Err.
cliParse parseCommandLine(int argc, const char* const argv[]);

// A value another program would type for a setting key, as in "--register upper".
struct valueAlias { std::string_view Alias; std::string_view Key; };

// The setting key for a typed value (a key itself or one of its aliases), or nothing.
std::optional<std::string> resolveSettingValue(std::span<const std::string_view> keys,
                                               std::span<const valueAlias> aliases,
                                               std::string_view typed);

// The value as it may appear inside a one-line message: control characters and bytes of
// no valid UTF-8 sequence are escaped as \xFF, a backslash and a quote with a backslash.
std::string printableValue(std::string_view value);

std::string cliVersionText();
// Every mode key and its English name, one a line, in the order of the window's list.
std::string modeListText();
