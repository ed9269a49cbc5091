/*
 * Converts between a ControlMap and its JSON form, and loads and saves that form on disk. Reading
 * lays the file's entries over a base map: an entry that is present replaces the whole binding, an
 * absent one keeps the base's. Bad input raises LoadError with the path of the entry, and Load
 * turns that into default controls plus a message. ToJson writes the same entry names that Apply
 * accepts, so a saved map can be read back. Adding a player button needs no change here, because
 * the names come from PlayerButtonTable.
 */
#include "engine/input/ControlsFile.h"

#include "engine/core/JsonText.h"
#include "engine/core/Reflection.h"
#include "engine/data/DataPaths.h"
#include "engine/input/KeyNames.h"

#include <algorithm>
#include <fstream>
#include <functional>

namespace engine {

namespace {

using Lookup = std::function<std::optional<int>(std::string_view)>;

// A binding is one name or a list of names.
std::vector<int> ReadCodes(const Json& j, const std::string& where, const Lookup& lookup, const char* what) {
    // Both forms are brought to one list first, so a single name and a list of one give the same
    // result. An empty list is accepted and leaves the binding without any code, which is how a
    // button is switched off.
    std::vector<Json> names;
    if (j.is_string())
        names.push_back(j);
    else if (j.is_array())
        names.assign(j.begin(), j.end());
    else
        throw LoadError(where + ": expected a " + what + " name or a list of them, found " + DescribeJson(j));
    std::vector<int> codes;
    for (auto& n : names) {
        if (!n.is_string())
            throw LoadError(where + ": expected a " + what + " name, found " + DescribeJson(n));
        auto code = lookup(n.get<std::string>());
        // One unknown name rejects the entire binding, and through the exception the entire file.
        if (!code) throw LoadError(where + ": unknown " + what + " name \"" + n.get<std::string>() + "\"");
        codes.push_back(*code);
    }
    return codes;
}

// Throws naming the first entry of `j` that is not one of `known`.
void CheckObject(const Json& j, const std::string& where, const std::vector<std::string_view>& known) {
    // Checking the names up front makes a misspelt entry an error; otherwise it would be skipped
    // and the default would stay without a word.
    if (!j.is_object()) throw LoadError(where + ": expected an object, found " + DescribeJson(j));
    for (auto& [k, v] : j.items()) {
        if (std::find(known.begin(), known.end(), k) != known.end()) continue;
        std::string list;
        for (std::string_view name : known) list += (list.empty() ? "" : ", ") + std::string(name);
        throw LoadError(where + ": unknown entry \"" + k + "\" (known: " + list + ")");
    }
}

// The entries of a player's keys and of the gamepad: the player buttons, after `first`.
std::vector<std::string_view> ButtonEntries(std::vector<std::string_view> first) {
    // Gives 19 known entries for a player (4 directions and 15 buttons) and 17 for the gamepad
    // (pause, deadZone and the 15).
    for (const PlayerButtonNames& b : PlayerButtonTable()) first.push_back(b.fileEntry);
    return first;
}

void ReadButtons(const Json& j, const std::string& where, const Lookup& lookup, const char* what,
                 std::array<std::vector<int>, kPlayerButtonCount>& buttons) {
    // The index serves the table and the binding array alike, so both must keep the enum's order.
    // Buttons that the file does not mention keep the codes they came with.
    for (size_t b = 0; b < buttons.size(); ++b) {
        const std::string entry(PlayerButtonTable()[b].fileEntry);
        if (j.contains(entry)) buttons[b] = ReadCodes(j[entry], where + "." + entry, lookup, what);
    }
}

void ReadPlayer(const Json& j, const std::string& where, PlayerKeys& keys) {
    CheckObject(j, where, ButtonEntries({"left", "right", "up", "down"}));
    // Pairs each direction's entry name with the list it fills, so the four share one loop.
    std::pair<const char*, std::vector<int>*> slots[] = {
        {"left", &keys.left}, {"right", &keys.right}, {"up", &keys.up}, {"down", &keys.down}};
    for (auto& [name, codes] : slots)
        if (j.contains(name)) *codes = ReadCodes(j[name], where + "." + name, KeyFromName, "key");
    ReadButtons(j, where, KeyFromName, "key", keys.buttons);
}

} // namespace

std::filesystem::path ControlsFile::DefaultPath() {
    return DataPaths::UserDataDir() / "controls.json";
}

// The map is a copy, so an exception half-way through leaves the caller's map as it was.
ControlMap ControlsFile::Apply(const Json& file, ControlMap map) {
    CheckObject(file, "the file", {"players", "pause", "gamepad"});
    if (file.contains("players")) {
        const Json& players = file["players"];
        // A list shorter than four leaves the remaining players alone. Players are told apart by
        // position only, so changing just player 2 takes an empty object for player 1 in front.
        if (!players.is_array() || players.size() > ControlMap::kPlayers)
            throw LoadError("players: expected a list of at most 4 players, found " + DescribeJson(players));
        for (size_t i = 0; i < players.size(); ++i)
            ReadPlayer(players[i], "players[" + std::to_string(i) + "]", map.players[i]);
    }
    if (file.contains("pause")) map.pauseKeys = ReadCodes(file["pause"], "pause", KeyFromName, "key");
    if (file.contains("gamepad")) {
        const Json& pad = file["gamepad"];
        CheckObject(pad, "gamepad", ButtonEntries({"pause", "deadZone"}));
        ReadButtons(pad, "gamepad", GamepadButtonFromName, "button", map.padButtons);
        if (pad.contains("pause"))
            map.padPause = ReadCodes(pad["pause"], "gamepad.pause", GamepadButtonFromName, "button");
        if (pad.contains("deadZone")) {
            const Json& dz = pad["deadZone"];
            // At 0 every stick deflection counts; at 0.2 a stick pushed to a length of 0.1 reads
            // as centred.
            if (!dz.is_number() || dz.get<double>() < 0 || dz.get<double>() >= 1)
                throw LoadError("gamepad.deadZone: expected a number from 0 up to (not including) 1, found " +
                                DescribeJson(dz));
            map.padDeadZone = dz.get<float>();
        }
    }
    return map;
}

namespace {
// Writes a list even for one code or none, a form ReadCodes takes back. The function pointer
// chooses between key names and gamepad button names.
Json Names(const std::vector<int>& codes, std::string (*name)(int)) {
    Json list = Json::array();
    for (int code : codes) list.push_back(name(code));
    return list;
}
} // namespace

// All four players and every button are written, including unbound ones as empty lists. A button
// switched off thus stays off after a reload, where a missing entry would bring its default back.
Json ControlsFile::ToJson(const ControlMap& map) {
    Json players = Json::array();
    for (const PlayerKeys& keys : map.players) {
        Json player = {{"left", Names(keys.left, KeyName)},
                       {"right", Names(keys.right, KeyName)},
                       {"up", Names(keys.up, KeyName)},
                       {"down", Names(keys.down, KeyName)}};
        for (size_t b = 0; b < keys.buttons.size(); ++b)
            player[std::string(PlayerButtonTable()[b].fileEntry)] = Names(keys.buttons[b], KeyName);
        players.push_back(player);
    }
    Json pad = Json::object();
    for (size_t b = 0; b < map.padButtons.size(); ++b)
        pad[std::string(PlayerButtonTable()[b].fileEntry)] = Names(map.padButtons[b], GamepadButtonName);
    pad["pause"] = Names(map.padPause, GamepadButtonName);
    pad["deadZone"] = map.padDeadZone;
    return {{"players", players}, {"pause", Names(map.pauseKeys, KeyName)}, {"gamepad", pad}};
}

std::optional<std::string> ControlsFile::Save(const std::filesystem::path& file, const ControlMap& map) {
    std::error_code ec;
    // The result is not tested here: if the folder is missing, opening the temporary file fails
    // and is reported below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The temporary file sits beside the target, which keeps the rename within one file system.
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        // The braces close the stream before the rename, since Windows may refuse to rename a file
        // that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << ToJson(map).dump(2) << "\n";
        // Pushes buffered text out now, so that a write error shows in the stream's state before
        // it is tested. A failed open is caught by the same test.
        out.flush();
        if (!out) return "cannot write the controls file " + temp.string();
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The old controls file is still in place at this point; only the temporary one is
        // removed.
        std::filesystem::remove(temp, ec);
        return "cannot write the controls file " + file.string();
    }
    return std::nullopt;
}

ControlsFile::Result ControlsFile::Load(const std::filesystem::path& file) {
    Result result{ControlMap::Defaults(), std::nullopt};
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return result;
    auto text = ReadFileText(file);
    std::string problem;
    if (!text) {
        problem = "cannot be read";
    } else {
        try {
            // The result's map is assigned only once the whole file has been accepted. LoadError
            // alone is turned into a message; any other exception goes on to the caller.
            result.map = Apply(ParseJsonText(*text), ControlMap::Defaults());
            return result;
        } catch (const LoadError& e) {
            problem = e.what();
        }
    }
    result.map = ControlMap::Defaults();
    result.error = "controls file " + file.string() + ": " + problem + "; using the default controls";
    return result;
}

} // namespace engine
