/*
 * Loads an INI resource and turns it into rows of whole numbers, one value per wave. Read takes
 * the wave count from the first section's name through WavesInSectionName, requires the other
 * sections to agree, then looks up every row key by key. The first problem found ends the reading
 * with its message.
 */
#include "game/waves/WaveTable.h"

#include "game/toolkit/UniScrs.h"

namespace holdout {

std::optional<int> WaveTable::WavesInSectionName(const std::string& section) {
    size_t first = section.find('_');
    if (first == std::string::npos) return std::nullopt;
    size_t second = section.find('_', first + 1);
    // "MaxObjects_12" and "MaxObjects_12_b" both leave "12" to parse.
    std::string count =
        section.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    return UniScrs::ParseDecimal(count);
}

WaveTable::Result WaveTable::Read(const std::string& resource) {
    Result result;
    auto fail = [&](const std::string& problem) {
        result.error = "wave table \"" + resource + "\": " + problem;
        result.table.reset();
        // The lambda holds result by reference and its unique_ptr cannot be copied, so it is moved
        // out; Read must return at once after calling fail.
        return std::move(result);
    };
    try {
        result.table = std::make_unique<IniParser2>(resource);
    } catch (const std::exception& e) {
        return fail(std::string("cannot be read: ") + e.what());
    }
    const std::vector<std::string>& sections = result.table->sections;
    if (sections.empty()) return fail("it has no sections");
    std::optional<int> waves = WavesInSectionName(sections.front());
    if (!waves || *waves < 1)
        return fail("the first section [" + sections.front() + "] does not name a number of waves after '_'");
    if (*waves > kMostWaves)
        return fail("the first section [" + sections.front() + "] names " + std::to_string(*waves) +
                    " waves, a level holds at most " + std::to_string(kMostWaves));
    for (const std::string& section : sections) {
        std::optional<int> named = WavesInSectionName(section);
        // Compares optionals, so a section without a number differs from the count as well. Only
        // the number is checked: a section with an unlisted row name passes and stays unread.
        if (named != waves)
            return fail("section [" + section + "] does not name " + std::to_string(*waves) +
                        " waves as the first section [" + sections.front() + "] does");
    }
    result.waves = *waves;
    for (size_t row = 0; row < kRowCount; ++row) {
        // For 3 waves the first row comes from "MaxObjects_3", keys y1 to y3.
        std::string section = std::string(kRowNames[row]) + "_" + std::to_string(*waves);
        result.rows[row].resize(static_cast<size_t>(*waves));
        for (int w = 1; w <= *waves; ++w) {
            std::string key = "y" + std::to_string(w);
            std::optional<std::string> text = result.table->GetSetting(section, key);
            if (!text) return fail("section [" + section + "] has no key \"" + key + "\"");
            std::optional<int> value = UniScrs::ParseDecimal(*text);
            if (!value)
                return fail("key \"" + key + "\" of section [" + section + "] holds \"" + *text +
                            "\", which is not a whole number");
            if (*value < 0 || *value > kRowLargest[row])
                return fail("key \"" + key + "\" of section [" + section + "] holds " +
                            std::to_string(*value) + ", which is not from 0 to " +
                            std::to_string(kRowLargest[row]));
            // Keys count from 1 and the row from 0, so y1 lands at index 0.
            result.rows[row][static_cast<size_t>(w - 1)] = *value;
        }
    }
    return result;
}

} // namespace holdout
