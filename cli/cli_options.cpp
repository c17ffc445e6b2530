// Command-line options of bukvaritsa-cli: parsing, value aliases and the messages for bad ones.
#include "cli/cli_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/text/decode.h"
#include "engine/pipeline.h"
#include "engine/schemes/schemes.h"
#include "engine/text/unicode.h"

#ifndef BUKVARITSA_VERSION
// The build may define this macro itself as a string literal. Without that, --version prints
// "bukvaritsa-cli unknown".
#define BUKVARITSA_VERSION "unknown"
#endif

namespace {

constexpr std::string_view programName = "bukvaritsa-cli";

// The word to type comes first, the setting key second. resolveSettingValue returns the second
// word without checking it, so it must be spelled exactly as in delimiterValues. A new pair also
// needs the array size raised.
constexpr std::array<valueAlias, 3> delimiterAliases{{
    {"space",      "probel"},
    {"hyphen",     "defis"},
    {"underscore", "nignee"},
}};
constexpr std::array<valueAlias, 3> registerAliases{{
    {"as-is", "format"},
    {"upper", "verh"},
    {"lower", "niz"},
}};
// The languages of the --stats lines.
constexpr std::array<std::string_view, 2> langValues{"en", "ru"};

// One option that takes a setting key: where its value goes and what it accepts.
struct settingOption {
    std::string_view Name;
    // Both spans only view their tables, which must outlive this record.
    std::span<const std::string_view> Keys;
    std::span<const valueAlias> Aliases;
    // Holds the default key at first, then the text as typed, and the matching key once
    // parseCommandLine has resolved it.
    std::string* Target;
};

std::string validValuesText(const settingOption& o) {
    std::string text;
    for (std::string_view k : o.Keys) text += (text.empty() ? "" : ", ") + std::string(k);
    // The comma here is unconditional, so the text reads well only when Keys has at least one
    // entry.
    for (const valueAlias& a : o.Aliases) text += ", " + std::string(a.Alias);
    return text;
}

// Aliases are left out; parseCommandLine appends them to the type name it shows in the help.
std::string joinedAlternatives(const settingOption& o) {
    std::string text;
    for (std::string_view k : o.Keys) text += (text.empty() ? "" : "|") + std::string(k);
    return text;
}

std::string quotedValue(std::string_view value) { return "\"" + printableValue(value) + "\""; }

// CLI11 messages may span lines; ours never do.
std::string oneLine(std::string_view text) {
    std::string line;
    for (char ch : text) {
        if (ch == '\n' || ch == '\r') {
            // A run of line breaks becomes one space and leading breaks vanish: "a\r\nb" gives "a
            // b".
            if (!line.empty() && line.back() != ' ') line += ' ';
        } else {
            line += ch;
        }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

cliParse usageError(std::string message) {
    cliParse p;
    // A status of zero or more makes the caller print the texts and exit, so the default Options
    // in this result are not used.
    p.ExitCode = 2;
    p.Err = std::string(programName) + ": " + message + "\n";
    return p;
}

}  // namespace

std::string modeListText() {
    std::string text;
    for (const modeRecord& m : modeTable) {
        std::string key(m.Mode);
        // Pads the key to 16 columns, or to two spaces past its end if it is longer: "seo" gets 13
        // spaces, while a key of 15 letters grows to 17, so a name never touches its key.
        key.resize(std::max<size_t>(key.size() + 2, 16), ' ');
        text += key + m.NameEn + "\n";
    }
    return text;
}

std::string cliVersionText() { return std::string(programName) + " " + BUKVARITSA_VERSION; }

namespace {

// Characters that a terminal obeys rather than shows: the C1 controls, the line and
// paragraph separators, and the marks that reverse the order of what follows.
bool isControlCharacter(char32_t cp) {
    // Covers what lies above ASCII; printableValue tests the ASCII controls by byte before it
    // decodes.
    return (cp >= 0x80 && cp < 0xA0) || cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

std::string printableValue(std::string_view value) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // Takes an unsigned byte because a negative char would index outside the digits. 0x1B comes
    // out as \x1B.
    const auto escape = [&](unsigned char ch) {
        out += "\\x";
        out += hex[ch >> 4];
        out += hex[ch & 0xF];
    };
    for (size_t i = 0; i < value.size();) {
        const auto ch = static_cast<unsigned char>(value[i]);
        if (ch < 0x80) {
            // The backslash is doubled so that a typed \x1B, shown as \\x1B, differs from a real
            // escape byte, shown as \x1B. The quote is escaped because callers put the result
            // between quotes.
            if (ch == '\\' || ch == '"') {
                out += '\\';
                out += static_cast<char>(ch);
            } else if (ch < 0x20 || ch == 0x7F) {
                escape(ch);
            } else {
                out += static_cast<char>(ch);
            }
            ++i;
            continue;
        }
        // A byte of no valid sequence, or a control character, as the bytes it has.
        const decodedChar c = decodeUtf8At(value, i);
        // The length separates a bad byte from a replacement character that was really typed: that
        // one takes three bytes in UTF-8 and passes unchanged.
        if ((c.Cp == replacementChar && c.Length == 1) || isControlCharacter(c.Cp)) {
            // Escapes the whole sequence byte by byte: U+202E comes out as \xE2\x80\xAE.
            for (size_t k = 0; k < c.Length; ++k) escape(static_cast<unsigned char>(value[i + k]));
        } else {
            out.append(value.substr(i, c.Length));
        }
        i += c.Length;
    }
    return out;
}

std::optional<std::string> resolveSettingValue(std::span<const std::string_view> keys,
                                               std::span<const valueAlias> aliases,
                                               std::string_view typed) {
    // Keys are tried before aliases, so a key wins over an alias of the same spelling. The match
    // is exact, letter case included: "Upper" finds nothing.
    for (std::string_view k : keys)
        if (k == typed) return std::string(k);
    for (const valueAlias& a : aliases)
        if (a.Alias == typed) return std::string(a.Key);
    return std::nullopt;
}

cliParse parseCommandLine(int argc, const char* const argv[]) {
    cliOptions o;
    // These start as the defaults, so an option left out passes the same check as a typed one and
    // resolves to its default key. They stay apart from the options until the values are known to
    // be good.
    std::string typedDirection = o.Direction, typedMode = o.Mode, typedDelimiter = o.Delimiter,
                typedRegister = o.Register, typedEncoding = o.InputEncoding;
    std::string customMapPath, inputPath, outputPath;
    std::string typedLang = o.Lang;

    // The order matters twice: settingHelp is matched to it by index, and the first bad value in
    // this order is the one reported.
    const settingOption settings[] = {
        {"--direction", directionValues, {},               &typedDirection},
        {"--mode",      modeValues,      {},               &typedMode},
        {"--delimiter", delimiterValues, delimiterAliases, &typedDelimiter},
        {"--register",  registerValues,  registerAliases,  &typedRegister},
        {"--input-encoding", inputEncodingValues, {},      &typedEncoding},
    };
    const char* settingHelp[] = {
        "Russian to Latin (forward, the default) or back: by the rules (reverse) or by words with a dictionary (reverse-words)",
        "transliteration scheme (default seo); --list-modes lists them all",
        "what white space becomes in a forward result (in reverse: what is read as a space);\n"
        "default probel: white space stays; custom: --custom-delimiter",
        "letter case of the result (default format: as converted)",
        "how the input's bytes are read (default utf-8); auto: by the byte-order\n"
        "mark, else UTF-8 if valid, else Windows-1251 or KOI8-R, whichever reads as Russian",
    };

    CLI::App app{"Transliterates Russian text between Cyrillic and the Latin alphabet.\n"
                 "Reads FILE (standard input when FILE is absent or \"-\") and writes exactly "
                 "the converted text.",
                 std::string(programName)};
    // Must come before the options are added, since they copy these defaults when created. With
    // it, "--mode a --mode b" means b instead of an error.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // Unknown arguments then stay in remaining() instead of raising a CLI11 error, so the messages
    // below can name them and list the valid options.
    app.allow_extras(true);
    app.set_version_flag("--version", cliVersionText(), "print the version and exit");
    app.get_formatter()->column_width(34);

    for (size_t i = 0; i < std::size(settings); ++i) {
        const settingOption& s = settings[i];
        // 31 modes make too long a line; --list-modes names them.
        std::string typeName = s.Name == "--mode" ? "KEY" : joinedAlternatives(s);
        if (!s.Aliases.empty()) {
            for (const valueAlias& a : s.Aliases) typeName += "|" + std::string(a.Alias);
        }
        // CLI11 keeps a reference to the target and writes it during the parse. No validator is
        // attached: the text is checked afterwards, where aliases are known.
        app.add_option(std::string(s.Name), *s.Target, settingHelp[i])->type_name(typeName);
    }
    app.add_option("--custom-delimiter", o.CustomDelimiter,
                   "the delimiter text for --delimiter custom (may be empty)")
        ->type_name("TEXT");
    // The option pointer is kept so that count() can later tell whether it was given.
    CLI::Option* mapOpt = app.add_option("--custom-map", customMapPath,
                                         "the custom scheme for --mode custom, lines such as я=ja\n"
                                         "(default: the SEO values)")
                              ->type_name("FILE");
    CLI::Option* outOpt =
        app.add_option("-o,--output", outputPath, "write the result to FILE, replacing it only on success")
            ->type_name("FILE");
    app.add_flag("--stats", o.Stats,
                 "also write three lines of statistics to standard error: characters,\n"
                 "letters and lines; replaced and skipped; the top replacements");
    bool listModes = false;
    app.add_flag("--list-modes", listModes, "print every mode key with its name, one a line, and exit");
    app.add_option("--lang", typedLang, "language of the --stats lines (default en)")->type_name("en|ru");
    CLI::Option* inOpt = app.add_option("FILE", inputPath, "input text; \"-\" or none: standard input")
                             ->type_name("");

    std::vector<std::string> args;
    // Set from "--" onward: what follows is passed on untouched, so a file name that starts with
    // "--" and ends in "=" is not split.
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        optionsEnded = optionsEnded || a == "--";
        // CLI11 reads "--custom-delimiter=" as a missing value and takes the next argument;
        // an empty text after "=" is a value like any other.
        if (!optionsEnded && a.size() > 3 && a.starts_with("--") && a.find('=') == a.size() - 1) {
            args.emplace_back(a.substr(0, a.size() - 1));
            args.emplace_back();
        } else {
            args.emplace_back(a);
        }
    }
    std::reverse(args.begin(), args.end());   // CLI11 takes them last first
    try {
        // CLI11 reports help and version requests by exceptions derived from ParseError, so their
        // handlers must stand before the general one, or they would end as usage errors.
        app.parse(args);
    } catch (const CLI::CallForHelp&) {
        cliParse p;
        p.ExitCode = 0;
        p.Out = app.help();
        return p;
    } catch (const CLI::CallForAllHelp&) {
        cliParse p;
        p.ExitCode = 0;
        p.Out = app.help();
        return p;
    } catch (const CLI::CallForVersion& e) {
        cliParse p;
        p.ExitCode = 0;
        p.Out = std::string(e.what()) + "\n";
        return p;
    } catch (const CLI::ParseError& e) {
        return usageError(oneLine(e.what()) + "; see " + std::string(programName) + " --help");
    }

    // Comes before the checks on leftovers and values, so "--list-modes --mode nosuch" still
    // prints the list with status 0.
    if (listModes) {
        cliParse p;
        p.ExitCode = 0;
        p.Out = modeListText();
        return p;
    }

    std::vector<std::string> extras = app.remaining();
    // CLI11 lists the "--" that ends the options among what it did not use.
    std::erase(extras, "--");
    if (!extras.empty()) {
        const std::string& first = extras.front();
        // A lone "-" stands for standard input and is not taken for an option name.
        if (first.size() > 1 && first[0] == '-') {
            std::string valid;
            // Built from the registered options, so a new one appears in the message without an
            // edit here.
            for (const CLI::Option* opt : app.get_options()) {
                for (const std::string& n : opt->get_snames()) valid += (valid.empty() ? "-" : ", -") + n;
                for (const std::string& n : opt->get_lnames()) valid += (valid.empty() ? "--" : ", --") + n;
            }
            return usageError("unknown option " + quotedValue(first) + "; valid options: " + valid);
        }
        return usageError("unexpected argument " + quotedValue(first) + "; only one input FILE may be given");
    }

    for (const settingOption& s : settings) {
        std::optional<std::string> key = resolveSettingValue(s.Keys, s.Aliases, *s.Target);
        if (!key) {
            return usageError("invalid value " + quotedValue(*s.Target) + " for " + std::string(s.Name) +
                              "; valid values: " + validValuesText(s));
        }
        *s.Target = *key;
    }
    // There are no aliases, so a value that passes is already the key and is copied as typed. The
    // message spells the languages out and must change together with langValues.
    if (!resolveSettingValue(langValues, {}, typedLang)) {
        return usageError("invalid value " + quotedValue(typedLang) + " for --lang; valid values: en, ru");
    }
    o.Lang = typedLang;
    o.Direction = typedDirection;
    o.Mode = typedMode;
    o.Delimiter = typedDelimiter;
    o.Register = typedRegister;
    o.InputEncoding = typedEncoding;
    // Tests that the option was given, not that its text is non-empty: an empty path is kept as a
    // path and does not select the default scheme. Here "-" has no special meaning.
    if (mapOpt->count() > 0) o.CustomMapPath = customMapPath;
    // With "-" the path stays absent, which the caller reads as standard output; the input path
    // below works alike.
    if (outOpt->count() > 0 && outputPath != "-") o.OutputPath = outputPath;
    if (inOpt->count() > 0 && inputPath != "-") o.InputPath = inputPath;

    // ExitCode keeps its default of -1, which tells the caller to go on and convert.
    cliParse p;
    p.Options = o;
    return p;
}
