#include "engine/input/ControlsFile.h"

#include "engine/core/JsonText.h"
#include "engine/core/Reflection.h"
#include "engine/data/DataPaths.h"
#include "engine/input/KeyNames.h"

#include <fstream>
#include <functional>

namespace engine {

namespace {

using Lookup = std::function<std::optional<int>(std::string_view)>;

// A binding is one name or a list of names.
std::vector<int> ReadCodes(const Json& j, const std::string& where, const Lookup& lookup, const char* what) {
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
        if (!code) throw LoadError(where + ": unknown " + what + " name \"" + n.get<std::string>() + "\"");
        codes.push_back(*code);
    }
    return codes;
}

void CheckObject(const Json& j, const std::string& where, std::initializer_list<const char*> known) {
    if (!j.is_object()) throw LoadError(where + ": expected an object, found " + DescribeJson(j));
    for (auto& [k, v] : j.items()) {
        bool ok = false;
        for (const char* name : known) ok = ok || k == name;
        if (!ok) {
            std::string list;
            for (const char* name : known) list += (list.empty() ? "" : ", ") + std::string(name);
            throw LoadError(where + ": unknown entry \"" + k + "\" (known: " + list + ")");
        }
    }
}

void ReadPlayer(const Json& j, const std::string& where, PlayerKeys& keys) {
    CheckObject(j, where, {"left", "right", "up", "down", "build"});
    std::pair<const char*, std::vector<int>*> slots[] = {{"left", &keys.left},
                                                         {"right", &keys.right},
                                                         {"up", &keys.up},
                                                         {"down", &keys.down},
                                                         {"build", &keys.build}};
    for (auto& [name, codes] : slots)
        if (j.contains(name)) *codes = ReadCodes(j[name], where + "." + name, KeyFromName, "key");
}

} // namespace

std::filesystem::path ControlsFile::DefaultPath() {
    return DataPaths::UserDataDir() / "controls.json";
}

ControlMap ControlsFile::Apply(const Json& file, ControlMap map) {
    CheckObject(file, "the file", {"players", "pause", "gamepad"});
    if (file.contains("players")) {
        const Json& players = file["players"];
        if (!players.is_array() || players.size() > ControlMap::kPlayers)
            throw LoadError("players: expected a list of at most 4 players, found " + DescribeJson(players));
        for (size_t i = 0; i < players.size(); ++i)
            ReadPlayer(players[i], "players[" + std::to_string(i) + "]", map.players[i]);
    }
    if (file.contains("pause")) map.pauseKeys = ReadCodes(file["pause"], "pause", KeyFromName, "key");
    if (file.contains("gamepad")) {
        const Json& pad = file["gamepad"];
        CheckObject(pad, "gamepad", {"build", "pause", "deadZone"});
        if (pad.contains("build"))
            map.padBuild = ReadCodes(pad["build"], "gamepad.build", GamepadButtonFromName, "button");
        if (pad.contains("pause"))
            map.padPause = ReadCodes(pad["pause"], "gamepad.pause", GamepadButtonFromName, "button");
        if (pad.contains("deadZone")) {
            const Json& dz = pad["deadZone"];
            if (!dz.is_number() || dz.get<double>() < 0 || dz.get<double>() >= 1)
                throw LoadError("gamepad.deadZone: expected a number from 0 up to (not including) 1, found " +
                                DescribeJson(dz));
            map.padDeadZone = dz.get<float>();
        }
    }
    return map;
}

namespace {
Json Names(const std::vector<int>& codes, std::string (*name)(int)) {
    Json list = Json::array();
    for (int code : codes) list.push_back(name(code));
    return list;
}
} // namespace

Json ControlsFile::ToJson(const ControlMap& map) {
    Json players = Json::array();
    for (const PlayerKeys& keys : map.players)
        players.push_back({{"left", Names(keys.left, KeyName)},
                           {"right", Names(keys.right, KeyName)},
                           {"up", Names(keys.up, KeyName)},
                           {"down", Names(keys.down, KeyName)},
                           {"build", Names(keys.build, KeyName)}});
    return {{"players", players},
            {"pause", Names(map.pauseKeys, KeyName)},
            {"gamepad",
             {{"build", Names(map.padBuild, GamepadButtonName)},
              {"pause", Names(map.padPause, GamepadButtonName)},
              {"deadZone", map.padDeadZone}}}};
}

std::optional<std::string> ControlsFile::Save(const std::filesystem::path& file, const ControlMap& map) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << ToJson(map).dump(2) << "\n";
        out.flush();
        if (!out) return "cannot write the controls file " + temp.string();
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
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
