#pragma once

#include "game/shell/SectionPair.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace holdout {

// The packaged resource does not exist. The message is "Unable to locate " and the name.
struct IniResourceMissingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A section names the same key twice (repeated headers of a section count as one section).
struct IniDuplicateKeyError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A packaged INI table (the language texts, the wave tables), read whole at construction. Sections
// and keys are case-insensitive; values keep their case. A line without "=" is a key without value.
class IniParser2 {
public:
    // Throws IniResourceMissingError or IniDuplicateKeyError.
    explicit IniParser2(const std::string& iniPath);
    // The table, or nothing after one message naming the resource and the problem.
    static std::unique_ptr<IniParser2> LoadOrReport(const std::string& iniPath);

    std::optional<std::string> GetSetting(const std::string& sectionName,
                                          const std::string& settingName) const;
    std::vector<std::string> EnumSections() const { return sections; }
    std::vector<std::string> EnumSection(const std::string& sectionName) const;
    // In memory only: nothing writes a table back.
    void AddSetting(const std::string& sectionName, const std::string& settingName,
                    const std::string& settingValue);
    void AddSetting(const std::string& sectionName, const std::string& settingName);
    void DeleteSetting(const std::string& sectionName, const std::string& settingName);
    // The data directory joined with a relative path.
    static std::string GetFullPath(const std::string& localPath);

    std::unordered_map<SectionPair, std::optional<std::string>> keyPairs;
    // Upper-cased, in file order, repeated headers included.
    std::vector<std::string> sections;

private:
    void Parse(const std::string& iniPath, std::string_view text);
    void PutSetting(SectionPair pair, std::optional<std::string> value);
};

} // namespace holdout
