#include "game/shell/IniParser2.h"

#include "engine/core/Log.h"
#include "engine/data/DataPaths.h"
#include "engine/data/Resources.h"

#include <string_view>

namespace holdout {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Upper case for ASCII and for the two-byte UTF-8 letters the tables may use as names: Latin-1
// (à..þ) and Cyrillic (а..я, ѐ..џ).
std::string Upper(std::string_view s) {
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 32);
            continue;
        }
        if (i + 1 >= out.size()) break;
        unsigned char n = static_cast<unsigned char>(out[i + 1]);
        if (c == 0xC3 && n >= 0xA0 && n <= 0xBE && n != 0xB7) {
            out[i + 1] = static_cast<char>(n - 0x20);
        } else if (c == 0xD0 && n >= 0xB0 && n <= 0xBF) {
            out[i + 1] = static_cast<char>(n - 0x20);
        } else if (c == 0xD1 && n >= 0x80 && n <= 0x8F) {
            out[i] = static_cast<char>(0xD0);
            out[i + 1] = static_cast<char>(n + 0x20);
        } else if (c == 0xD1 && n >= 0x90 && n <= 0x9F) {
            out[i] = static_cast<char>(0xD0);
            out[i + 1] = static_cast<char>(n - 0x10);
        }
        if (c >= 0xC0) ++i;
    }
    return out;
}

SectionPair Pair(std::string_view section, std::string_view key) {
    return {Upper(section), Upper(key)};
}
} // namespace

IniParser2::IniParser2(const std::string& iniPath) {
    auto text = engine::Resources::LoadText(iniPath);
    if (!text) throw IniResourceMissingError("Unable to locate " + iniPath);
    std::string_view all = *text;
    // An editor's byte-order mark is an encoding marker, not part of the first line.
    if (all.substr(0, 3) == "\xEF\xBB\xBF") all.remove_prefix(3);
    Parse(iniPath, all);
}

std::unique_ptr<IniParser2> IniParser2::LoadOrReport(const std::string& iniPath) {
    try {
        return std::make_unique<IniParser2>(iniPath);
    } catch (const std::exception& e) {
        engine::Log::Error("cannot read the INI resource \"" + iniPath + "\": " + e.what());
        return nullptr;
    }
}

void IniParser2::Parse(const std::string& iniPath, std::string_view text) {
    std::optional<std::string> current;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? end : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);

        line = Trimmed(line);
        if (line.empty()) continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = Upper(line.substr(1, line.size() - 2));
            sections.push_back(*current);
            continue;
        }
        if (!current) current = "ROOT";
        size_t eq = line.find('=');
        SectionPair pair{*current, Upper(Trimmed(line.substr(0, eq)))};
        std::optional<std::string> value;
        if (eq != std::string_view::npos) value = std::string(Trimmed(line.substr(eq + 1)));
        auto [it, added] = keyPairs.try_emplace(std::move(pair), std::move(value));
        if (!added)
            throw IniDuplicateKeyError("INI resource \"" + iniPath + "\": section \"" + it->first.Section +
                                       "\" holds the key \"" + it->first.Key + "\" more than once");
    }
}

std::optional<std::string> IniParser2::GetSetting(const std::string& sectionName,
                                                  const std::string& settingName) const {
    auto it = keyPairs.find(Pair(sectionName, settingName));
    if (it == keyPairs.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> IniParser2::EnumSection(const std::string& sectionName) const {
    std::string section = Upper(sectionName);
    std::vector<std::string> keys;
    for (auto& [pair, value] : keyPairs)
        if (pair.Section == section) keys.push_back(pair.Key);
    return keys;
}

void IniParser2::PutSetting(SectionPair pair, std::optional<std::string> value) {
    keyPairs.insert_or_assign(std::move(pair), std::move(value));
}

void IniParser2::AddSetting(const std::string& sectionName, const std::string& settingName,
                            const std::string& settingValue) {
    PutSetting(Pair(sectionName, settingName), settingValue);
}

void IniParser2::AddSetting(const std::string& sectionName, const std::string& settingName) {
    PutSetting(Pair(sectionName, settingName), std::nullopt);
}

void IniParser2::DeleteSetting(const std::string& sectionName, const std::string& settingName) {
    keyPairs.erase(Pair(sectionName, settingName));
}

std::string IniParser2::GetFullPath(const std::string& localPath) {
    std::string dir(Trimmed(engine::DataPaths::Get().dataDir().string()));
    if (dir.empty() || (dir.back() != '/' && dir.back() != '\\')) dir += '/';
    std::string_view local = Trimmed(localPath);
    if (!local.empty() && (local.front() == '/' || local.front() == '\\')) local.remove_prefix(1);
    return dir + std::string(local);
}

} // namespace holdout
