// hotkeys.json: read field by field, written whole.
#include "io/hotkeyfile.h"

#include <nlohmann/json.hpp>

#include "io/fileio.h"

namespace {

using json = nlohmann::json;

// A settings file is a few hundred bytes; anything much larger is not ours.
constexpr uintmax_t largestFile = 64 << 10;

// A missing field or another type, such as 1 or "true", counts as false. The type is checked first
// because get<bool> throws on a mismatch.
bool flag(const json& j, const char* name) {
    const auto it = j.find(name);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

std::string hotkeysPath(std::string_view appData) {
    const std::filesystem::path base = pathFromUtf8(appData.empty() ? "." : appData);
    // Normalising drops the leading dot: on Linux an empty appData gives Bukvaritsa/hotkeys.json.
    return utf8FromPath((base / "Bukvaritsa" / "hotkeys.json").lexically_normal());
}

hotkeySettings parseHotkeySettings(std::string_view bytes) {
    hotkeySettings s;
    // The final false turns off parse exceptions; malformed or empty input yields a discarded
    // value, which is no object and so returns the defaults.
    const json j = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!j.is_object()) return s;
    // Indexed like hotkeyActions. A missing or non-string entry stays empty, and the other keys
    // are still read.
    std::array<std::string, hotkeyActions.size()> texts;
    if (const auto keys = j.find("hotkeys"); keys != j.end() && keys->is_object())
        for (size_t i = 0; i < hotkeyActions.size(); ++i)
            if (const auto k = keys->find(hotkeyActions[i].Name); k != keys->end() && k->is_string())
                texts[i] = k->get<std::string>();
    s.Keys = hotkeysFromTexts(texts);
    s.StartWithWindows = flag(j, "startWithWindows");
    s.KeepRunning = flag(j, "keepRunning");
    return s;
}

std::string formatHotkeySettings(const hotkeySettings& s) {
    json keys = json::object();
    // Names come from the same table the parser searches, so both sides agree on each key's field.
    for (size_t i = 0; i < hotkeyActions.size(); ++i) keys[hotkeyActions[i].Name] = hotkeyText(s.Keys[i]);
    const json j = {{"hotkeys", keys}, {"startWithWindows", s.StartWithWindows}, {"keepRunning", s.KeepRunning}};
    return j.dump(2) + "\n";
}

hotkeySettings loadHotkeySettings(const std::string& path) {
    const fileBytes f = readFileBytes(pathFromUtf8(path), largestFile);
    // An oversized file sets TooBig with Err empty, so both are tested. A file of 65536 bytes is
    // still parsed; one of 65537 gives the defaults.
    if (!f.Err.empty() || f.TooBig) return {};
    return parseHotkeySettings(f.Data);
}

std::string saveHotkeySettings(const hotkeySettings& s, const std::string& path) {
    const std::filesystem::path p = pathFromUtf8(path);
    if (p.has_parent_path())
        if (std::string err = createFolders(p.parent_path()); !err.empty()) return err;
    return replaceFile(p, formatHotkeySettings(s));
}
