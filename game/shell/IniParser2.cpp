/*
 * Reads an INI resource into a table of section and key pairs whose lookups ignore case, and lets
 * settings be added, replaced and deleted in memory. The constructor loads the whole text, and
 * Parse cuts it into lines, upper-casing names inside that buffer and storing views of it.
 * Settings added later have no place in the buffer, so Own keeps their text in added_. Queries
 * upper-case their arguments the same way before searching, while values keep their case.
 * LoadOrReport serves callers that want null rather than an exception.
 */
#include "game/shell/IniParser2.h"

#include "engine/core/Log.h"
#include "engine/data/DataPaths.h"
#include "engine/data/Resources.h"

#include <algorithm>
#include <cstring>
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
// (à..þ) and Cyrillic (а..я, ѐ..џ). Every change keeps the length, so it is done in place.
void UpperInPlace(char* text, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            text[i] = static_cast<char>(c - 32);
            continue;
        }
        // A lead byte with nothing after it stays as it is. The check also passes over the third
        // and fourth bytes of longer sequences, which are below 0xC0.
        if (c < 0xC0 || i + 1 >= size) continue;
        unsigned char n = static_cast<unsigned char>(text[i + 1]);
        // 0xB7 is the division sign here, which has no case, and 0xBF (ÿ) is left out because its
        // capital lies outside this block.
        if (c == 0xC3 && n >= 0xA0 && n <= 0xBE && n != 0xB7) {
            text[i + 1] = static_cast<char>(n - 0x20);
        } else if (c == 0xD0 && n >= 0xB0 && n <= 0xBF) {
            text[i + 1] = static_cast<char>(n - 0x20);
        } else if (c == 0xD1 && n >= 0x80 && n <= 0x8F) {
            // These capitals sit under the other lead byte: р (D1 80) becomes Р (D0 A0).
            text[i] = static_cast<char>(0xD0);
            text[i + 1] = static_cast<char>(n + 0x20);
        } else if (c == 0xD1 && n >= 0x90 && n <= 0x9F) {
            text[i] = static_cast<char>(0xD0);
            text[i + 1] = static_cast<char>(n - 0x10);
        }
        ++i;
    }
}

std::string Upper(std::string_view s) {
    std::string out(s);
    UpperInPlace(out.data(), out.size());
    return out;
}

// Where the line starting at `pos` ends: at a line feed or a carriage return, whichever is first.
size_t LineEnd(std::string_view text, size_t pos) {
    const char* begin = text.data() + pos;
    size_t rest = text.size() - pos;
    const void* feed = std::memchr(begin, '\n', rest);
    size_t length = feed ? static_cast<size_t>(static_cast<const char*>(feed) - begin) : rest;
    if (const void* ret = std::memchr(begin, '\r', length))
        length = static_cast<size_t>(static_cast<const char*>(ret) - begin);
    return pos + length;
}

constexpr std::string_view kRoot = "ROOT";
} // namespace

IniParser2::IniParser2(const std::string& iniPath) {
    auto text = engine::Resources::LoadText(iniPath);
    if (!text) throw IniResourceMissingError("Unable to locate " + iniPath);
    // The table's views point into this string, so its characters must not move while the table is
    // in use.
    text_ = std::make_unique<std::string>(std::move(*text));
    Parse(iniPath);
}

std::unique_ptr<IniParser2> IniParser2::LoadOrReport(const std::string& iniPath) {
    try {
        return std::make_unique<IniParser2>(iniPath);
    } catch (const std::exception& e) {
        engine::Log::Error("cannot read the INI resource \"" + iniPath + "\": " + e.what());
        return nullptr;
    }
}

void IniParser2::Parse(const std::string& iniPath) {
    std::string_view text = *text_;
    // An editor's byte-order mark is an encoding marker, not part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Names are upper-cased where they stand, and the pairs point at them.
    auto upper = [&](std::string_view name) {
        // The view is read-only, so its offset is applied to the owned string to reach writable
        // bytes.
        UpperInPlace(text_->data() + (name.data() - text_->data()), name.size());
        return name;
    };
    // One entry per line at most: the table never grows while it is read.
    keyPairs.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::optional<std::string_view> current;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = LineEnd(text, pos);
        std::string_view line = text.substr(pos, end - pos);
        // A carriage return and line feed together count as one line end. On an unterminated last
        // line the comparison fails and pos steps past the size, which ends the loop.
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);

        line = Trimmed(line);
        if (line.empty()) continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            // Only the line was trimmed, not the name: [ a ] opens the section " A ", spaces
            // included.
            current = upper(line.substr(1, line.size() - 2));
            sections.emplace_back(*current);
            continue;
        }
        // Keys ahead of the first header fall under ROOT, which is not added to sections.
        if (!current) current = kRoot;
        size_t eq = line.find('=');
        SectionPair pair{*current, upper(Trimmed(line.substr(0, eq)))};
        IniKeyTable::Value value;
        // Splitting at the first '=' gives "a=b=c" the value "b=c". "a=" holds an empty value,
        // while a bare "a" holds none.
        if (eq != std::string_view::npos) value = Trimmed(line.substr(eq + 1));
        if (!keyPairs.try_emplace(pair, value))
            throw IniDuplicateKeyError("INI resource \"" + iniPath + "\": section \"" +
                                       std::string(pair.Section) + "\" holds the key \"" +
                                       std::string(pair.Key) + "\" more than once");
    }
}

std::optional<std::string> IniParser2::GetSetting(const std::string& sectionName,
                                                  const std::string& settingName) const {
    std::string section = Upper(sectionName), key = Upper(settingName);
    const IniKeyTable::Value* value = keyPairs.find({section, key});
    // A missing key and a key without a value look alike to the caller; "a=" gives an empty string
    // instead.
    if (!value || !*value) return std::nullopt;
    return std::string(**value);
}

std::vector<std::string> IniParser2::EnumSection(const std::string& sectionName) const {
    std::string section = Upper(sectionName);
    std::vector<std::string> keys;
    keyPairs.ForEach([&](const SectionPair& pair, const IniKeyTable::Value&) {
        if (pair.Section == section) keys.emplace_back(pair.Key);
    });
    return keys;
}

std::string_view IniParser2::Own(std::string text) {
    // The view points at the stored string itself, so added_ must not move its elements as it
    // grows. Nothing is taken out of it when a setting is replaced or deleted.
    return added_.emplace_back(std::move(text));
}

SectionPair IniParser2::OwnedPair(const std::string& sectionName, const std::string& settingName) {
    return {Own(Upper(sectionName)), Own(Upper(settingName))};
}

void IniParser2::AddSetting(const std::string& sectionName, const std::string& settingName,
                            const std::string& settingValue) {
    keyPairs.insert_or_assign(OwnedPair(sectionName, settingName), Own(settingValue));
}

void IniParser2::AddSetting(const std::string& sectionName, const std::string& settingName) {
    keyPairs.insert_or_assign(OwnedPair(sectionName, settingName), std::nullopt);
}

void IniParser2::DeleteSetting(const std::string& sectionName, const std::string& settingName) {
    std::string section = Upper(sectionName), key = Upper(settingName);
    keyPairs.erase({section, key});
}

std::string IniParser2::GetFullPath(const std::string& localPath) {
    std::string dir(Trimmed(engine::DataPaths::Get().dataDir().string()));
    if (dir.empty() || (dir.back() != '/' && dir.back() != '\\')) dir += '/';
    std::string_view local = Trimmed(localPath);
    // One leading separator is dropped because dir already ends in one: "data" and "/a.ini" give
    // "data/a.ini".
    if (!local.empty() && (local.front() == '/' || local.front() == '\\')) local.remove_prefix(1);
    return dir + std::string(local);
}

} // namespace holdout
