#pragma once

#include "game/shell/IniKeyTable.h"
#include "game/shell/SectionPair.h"

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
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
    // The pairs refer to texts the table owns.
    IniParser2(const IniParser2&) = delete;
    IniParser2& operator=(const IniParser2&) = delete;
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

    IniKeyTable keyPairs;
    // Upper-cased, in file order, repeated headers included.
    std::vector<std::string> sections;

private:
    void Parse(const std::string& iniPath);
    std::string_view Own(std::string text);
    SectionPair OwnedPair(const std::string& sectionName, const std::string& settingName);

    // The resource's text, its names upper-cased in place: the pairs read from it point here.
    std::unique_ptr<std::string> text_;
    // Names and values added later; a deque keeps each text where it is.
    std::deque<std::string> added_;
};

} // namespace holdout
