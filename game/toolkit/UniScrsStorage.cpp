/*
 * Keeps progress in the settings store and raw bytes in files. Integer arrays are stored as text
 * joined by "|", so {3, 0, 12} becomes "3|0|12"; reading splits the text and hands each piece to
 * ParseDecimal, and text that fails is copied to a side key before the array reads as empty. The
 * setters save the store at once, so a value does not wait for a later save. SaveBinary reports
 * failure by throwing, LoadBinary by an empty vector.
 */
#include "engine/core/Log.h"
#include "engine/data/DataPaths.h"
#include "engine/data/Resources.h"
#include "engine/data/SettingsStore.h"
#include "game/toolkit/UniScrs.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <string_view>

namespace holdout {

using engine::SettingsStore;

namespace {
// The characters are listed outright, so the result does not depend on the locale and negative
// char values need no cast, as std::isspace would require.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Empty text is a valid array without elements, but an empty piece is not: "1||2" and "1|" are
// refused, since ParseDecimal needs a digit. One bad piece rejects the whole text.
std::optional<std::vector<int>> ParseArray(const std::string& text) {
    std::vector<int> out;
    if (text.empty()) return out;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        auto element = UniScrs::ParseDecimal(
            std::string_view(text).substr(start, bar == std::string::npos ? bar : bar - start));
        if (!element) return std::nullopt;
        out.push_back(*element);
        if (bar == std::string::npos) return out;
        start = bar + 1;
    }
}

template <class T> std::string Joined(const std::vector<T>& array, const std::string& comma) {
    std::string out;
    for (size_t i = 0; i < array.size(); ++i) {
        if (i > 0) out += comma;
        out += std::to_string(static_cast<long long>(array[i]));
    }
    return out;
}

// Text that is not an array is never overwritten unseen: it goes to "<name>.damaged" first.
void KeepDamagedAside(const std::string& name, const std::string& text) {
    SettingsStore& store = SettingsStore::Get();
    store.SetString(name + ".damaged", text);
    store.Save();
    engine::Log::WarningOnce("StoredIntArray.damaged." + name,
                             "the stored progress \"" + name +
                                 "\" is not a list of whole numbers joined by \"|\" (" + text +
                                 "); it was kept as \"" + name + ".damaged\" and reads as empty");
}
} // namespace

// Takes surrounding white space and one sign: " -7 " gives -7, while "+", "- 7" and "7x" give
// nothing.
std::optional<int> UniScrs::ParseDecimal(std::string_view piece) {
    while (!piece.empty() && IsSpace(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && IsSpace(piece.back())) piece.remove_suffix(1);
    bool negative = false;
    if (!piece.empty() && (piece.front() == '+' || piece.front() == '-')) {
        negative = piece.front() == '-';
        piece.remove_prefix(1);
    }
    // from_chars accepts a minus sign itself, so without this test "--7" would parse as 7.
    if (piece.empty() || piece.front() < '0' || piece.front() > '9') return std::nullopt;
    long long magnitude = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), magnitude);
    if (error != std::errc{} || end != piece.data() + piece.size()) return std::nullopt;
    // The sign is applied in 64 bits so that -2147483648 passes, although its magnitude does not
    // fit an int.
    long long value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

// A missing key reads as empty without a warning. Damaged text stays under its own key as well,
// until a later StoredIntArraySet replaces it.
std::vector<int> UniScrs::StoredIntArrayGet(const std::string& name) {
    const engine::Json& values = SettingsStore::Get().contents();
    auto it = values.find(name);
    if (it == values.end()) return {};
    // A number left under an array key by something else is no array either.
    std::string text = it->is_string() ? it->get<std::string>() : it->dump();
    if (it->is_string())
        if (auto array = ParseArray(text)) return *array;
    KeepDamagedAside(name, text);
    return {};
}

void UniScrs::StoredIntArraySet(const std::string& name, const std::vector<int>& array) {
    SettingsStore::Get().SetString(name, IntArrayToStr(array, "|"));
    SettingsStore::Get().Save();
}

// Only ever lengthens: {5, 2} with SizeArray 4 becomes {5, 2, 0, 0}, and an array already long
// enough is not written again. A damaged one reads as empty, so it is replaced by zeros after its
// text was put aside.
void UniScrs::StoredIntArrayInit(const std::string& name, int SizeArray) {
    std::vector<int> stored = StoredIntArrayGet(name);
    if (static_cast<long long>(stored.size()) >= SizeArray) return;
    std::vector<int> grown = IntArrayInit(SizeArray);
    std::copy(stored.begin(), stored.end(), grown.begin());
    StoredIntArraySet(name, grown);
}

void UniScrs::StoredBoolSet(const std::string& name, bool value) {
    SettingsStore::Get().SetInt(name, value ? 1 : 0);
    SettingsStore::Get().Save();
}

// Only a stored 1 is true; another number reads as false, not as the default.
bool UniScrs::StoredBoolGet(const std::string& name, bool DefaultValue) {
    return SettingsStore::Get().GetInt(name, DefaultValue ? 1 : 0) == 1;
}

std::vector<int> UniScrs::IntArrayInit(int SizeArray) {
    // A negative size gives an empty vector; converted straight to size_t it would become a huge
    // one.
    return std::vector<int>(SizeArray > 0 ? static_cast<size_t>(SizeArray) : 0, 0);
}

std::string UniScrs::IntArrayToStr(const std::vector<int>& array, const std::string& comma) {
    return Joined(array, comma);
}
std::string UniScrs::UshortArrayToStr(const std::vector<uint16_t>& array, const std::string& comma) {
    return Joined(array, comma);
}
std::string UniScrs::ByteArrayToStr(const std::vector<uint8_t>& array, const std::string& comma) {
    return Joined(array, comma);
}

// The path is the data directory, then "\Resources\", then the name and ".bytes", joined as text:
// on this platform the backslashes are part of the file name, as they always were.
void UniScrs::SaveBinary(const std::vector<uint8_t>& bytes, const std::string& filename) {
    if (filename.find_first_of("/\\") != std::string::npos || filename.find("..") != std::string::npos)
        throw UnsafeFileNameError("SaveBinary: the file name \"" + filename +
                                  "\" would leave the resources directory (it holds a separator or \"..\")");
    std::string path = engine::DataPaths::Get().dataDir().string() + "\\Resources\\" + filename + ".bytes";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("SaveBinary: cannot write " + path);
}

// The old contents of `bytes` are replaced in either case, and an empty result does not tell a
// missing resource from one without bytes.
void UniScrs::LoadBinary(std::vector<uint8_t>& bytes, const std::string& filename) {
    bytes = engine::Resources::LoadBytes(filename).value_or(std::vector<uint8_t>{});
}

} // namespace holdout
