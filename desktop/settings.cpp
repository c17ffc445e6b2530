// The window's remembered settings in settings.json.
#include "desktop/settings.h"

#include <climits>
#include <filesystem>
#include <span>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/schemes/custom.h"
#include "engine/schemes/modes.h"
#include "engine/pipeline.h"
#include "io/fileio.h"
#include "io/filelock.h"

namespace {

using json = nlohmann::json;

// A settings file is a few kilobytes with a long custom scheme; anything this large is not ours.
constexpr uintmax_t settingsFileLimit = 4u << 20;

// One row per remembered field: its key in the file, its place in the record and, for a
// choice, the values it may take. A new field is one row here.
using settingsField = std::variant<std::string userSettings::*, int userSettings::*, bool userSettings::*>;
struct settingsRow {
    const char* Key;
    settingsField Field;
    std::span<const std::string_view> Allowed = {};   // empty: any text
};
const settingsRow settingsRows[] = {
//   key                field                             allowed values
    {"language",        &userSettings::Language,          languageValues},
    {"direction",       &userSettings::Direction,         directionValues},
    {"mode",            &userSettings::Mode,              modeValues},
    {"delimiter",       &userSettings::Delimiter,         delimiterValues},
    {"customDelimiter", &userSettings::CustomDelimiter},
    {"letterCase",      &userSettings::LetterCase,        registerValues},
    {"customScheme",    &userSettings::CustomScheme},
    {"windowLeft",      &userSettings::WindowLeft},
    {"windowTop",       &userSettings::WindowTop},
    {"windowRight",     &userSettings::WindowRight},
    {"windowBottom",    &userSettings::WindowBottom},
    {"maximised",       &userSettings::Maximised},
    {"hotkeyAuto",      &userSettings::HotkeyAuto},
    {"hotkeyForward",   &userSettings::HotkeyForward},
    {"hotkeyReverse",   &userSettings::HotkeyReverse},
    {"startWithWindows", &userSettings::StartWithWindows},
    {"keepRunning",     &userSettings::KeepRunning},
};

bool allowed(const settingsRow& row, const std::string& value) {
    if (row.Allowed.empty()) return true;
    for (std::string_view v : row.Allowed)
        if (v == value) return true;
    return false;
}

// Takes the row's value from v into s; false, and s unchanged, when v does not fit.
bool take(const settingsRow& row, const json& v, userSettings& s) {
    if (auto text = std::get_if<std::string userSettings::*>(&row.Field)) {
        if (!v.is_string() || !allowed(row, v.get_ref<const std::string&>())) return false;
        s.**text = v.get<std::string>();
    } else if (auto number = std::get_if<int userSettings::*>(&row.Field)) {
        if (!v.is_number_integer()) return false;
        const auto n = v.get<long long>();
        if (n < INT_MIN || n > INT_MAX || (v.is_number_unsigned() && v.get<unsigned long long>() > INT_MAX))
            return false;
        s.**number = int(n);
    } else {
        if (!v.is_boolean()) return false;
        s.*std::get<bool userSettings::*>(row.Field) = v.get<bool>();
    }
    return true;
}

void put(const settingsRow& row, const userSettings& s, json& out) {
    std::visit([&](auto field) { out[row.Key] = s.*field; }, row.Field);
}

}  // namespace

userSettings defaultSettings() {
    userSettings s;
    s.CustomScheme = defaultCustomMapText();
    return s;
}

bool hasWindowPlacement(const userSettings& s) {
    return s.WindowRight > s.WindowLeft && s.WindowBottom > s.WindowTop;
}

std::string settingsPath(std::string_view appData) { return appFilePath(appData, "settings.json"); }

parsedSettings parseSettingsJson(std::string_view bytes) {
    parsedSettings r{defaultSettings(), false};
    // JSON has no place for a NUL byte, which the reader would take for the end.
    if (bytes.find('\0') != std::string_view::npos) return r;
    const json doc = json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return r;
    r.Whole = true;
    for (const settingsRow& row : settingsRows) {
        const auto it = doc.find(row.Key);
        if (it != doc.end() && !take(row, *it, r.Settings)) r.Whole = false;
    }
    return r;
}

std::string formatSettingsJson(const userSettings& s) {
    json out = json::object();
    for (const settingsRow& row : settingsRows) put(row, s, out);
    // Keys in the rows' order would need an ordered object; sorted keys read as well.
    return out.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

settingsFileContent readSettingsFile(const std::string& path) {
    const std::filesystem::path p = pathFromUtf8(path);
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::symlink_status(p, ec);
    settingsFileContent r;
    r.Parsed.Settings = defaultSettings();
    // A name that cannot even be looked at counts as taken: nothing may be written over it.
    r.Present = ec ? ec != std::errc::no_such_file_or_directory : std::filesystem::exists(st);
    if (!r.Present) return r;
    const fileBytes file = readFileBytes(p, settingsFileLimit);
    if (!file.TooBig && file.Err.empty()) r.Parsed = parseSettingsJson(file.Data);
    return r;
}

userSettings loadSettingsFrom(const std::string& path) { return readSettingsFile(path).Parsed.Settings; }

userSettings loadSettings(std::string_view appData) { return loadSettingsFrom(settingsPath(appData)); }

savedSettings saveSettingsTo(const userSettings& s, const std::string& path, std::chrono::milliseconds lockWait) {
    const updatedFile u = updateFileUnderLock(pathFromUtf8(path), lockWait, [&] {
        const settingsFileContent old = readSettingsFile(path);
        return fileUpdate{old.Present && !old.Parsed.Whole, formatSettingsJson(s)};
    });
    return {u.Err, u.KeptAside};
}

savedSettings saveSettings(const userSettings& s, std::string_view appData) {
    return saveSettingsTo(s, settingsPath(appData));
}
