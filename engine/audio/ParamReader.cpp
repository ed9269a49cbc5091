/*
 * Reads one JSON object field by field and records each key that is taken, so that CheckAllUsed
 * can refuse the rest. The typed readers go through Take and report problems through Fail, which
 * puts the field's path in front. The reader only refers to the object, which must outlive it.
 */
#include "engine/audio/ParamReader.h"

#include "engine/core/Reflection.h"

#include <cmath>

namespace engine {

namespace {
// to_string writes six decimals, so the end is trimmed for messages: "0.050000" becomes "0.05" and
// "20.000000" becomes "20".
std::string FormatNumber(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
} // namespace

ParamReader::ParamReader(const Json& object, std::string path) : json_(object), path_(std::move(path)) {
    if (!json_.is_object())
        throw LoadError((path_.empty() ? std::string("the file") : path_) +
                        ": expected an object {...}, found " + DescribeJson(json_));
}

void ParamReader::Fail(const std::string& key, const std::string& problem) const {
    throw LoadError(PathOf(key) + ": " + problem);
}

bool ParamReader::Has(const char* key) const {
    return json_.contains(key);
}

// Asking with Has does not mark a key as used; only Take does. The pointer leads into the JSON
// object itself.
const Json* ParamReader::Take(const char* key) {
    auto it = json_.find(key);
    if (it == json_.end()) return nullptr;
    used_.insert(key);
    return &*it;
}

float ParamReader::Number(const char* key, float fallback, float min, float max) {
    const Json* j = Take(key);
    // The fallback skips the range check, so a caller may pass one outside the range to stand for
    // "not given".
    if (!j) return fallback;
    if (!j->is_number()) Fail(key, "expected a number, found " + DescribeJson(*j));
    double v = j->get<double>();
    if (!std::isfinite(v) || v < min || v > max)
        Fail(key,
             FormatNumber(v) + " is out of range (" + FormatNumber(min) + " to " + FormatNumber(max) + ")");
    return static_cast<float>(v);
}

float ParamReader::RequiredNumber(const char* key, float min, float max) {
    if (!Has(key)) Fail(key, "is missing");
    return Number(key, 0, min, max);
}

int ParamReader::Integer(const char* key, int fallback, int min, int max) {
    const Json* j = Take(key);
    if (!j) return fallback;
    if (!j->is_number_integer()) Fail(key, "expected a whole number, found " + DescribeJson(*j));
    // Read as a wider type so that a value too big for int meets the range check before the cast.
    long long v = j->get<long long>();
    if (v < min || v > max)
        Fail(key, std::to_string(v) + " is out of range (" + std::to_string(min) + " to " +
                      std::to_string(max) + ")");
    return static_cast<int>(v);
}

bool ParamReader::Flag(const char* key, bool fallback) {
    const Json* j = Take(key);
    if (!j) return fallback;
    if (!j->is_boolean()) Fail(key, "expected true or false, found " + DescribeJson(*j));
    return j->get<bool>();
}

std::string ParamReader::Text(const char* key, const std::string& fallback) {
    const Json* j = Take(key);
    if (!j) return fallback;
    if (!j->is_string()) Fail(key, "expected a text, found " + DescribeJson(*j));
    return j->get<std::string>();
}

ParamReader ParamReader::Object(const char* key) {
    const Json* j = Take(key);
    if (!j) Fail(key, "is missing");
    if (!j->is_object()) Fail(key, "expected an object {...}, found " + DescribeJson(*j));
    // The child reader keeps its own set of used keys, so it needs its own CheckAllUsed.
    return ParamReader(*j, PathOf(key));
}

// Call this after the last read; a field read later would be refused as unknown.
void ParamReader::CheckAllUsed() const {
    for (auto& [key, value] : json_.items())
        if (!used_.count(key)) Fail(key, "unknown field");
}

} // namespace engine
