#pragma once

#include "engine/core/Json.h"

#include <set>
#include <string>

namespace engine {

// Reads the fields of one JSON object of a sound file, with ranges, and refuses fields it does
// not know (a misspelt "frequncy" would otherwise be silently ignored). Errors are LoadError
// with the path of the field in front: "layers[1].envelope.attack: ...".
class ParamReader {
public:
    ParamReader(const Json& object, std::string path);

    bool Has(const char* key) const;
    float Number(const char* key, float fallback, float min, float max);
    float RequiredNumber(const char* key, float min, float max);
    int Integer(const char* key, int fallback, int min, int max);
    bool Flag(const char* key, bool fallback);
    std::string Text(const char* key, const std::string& fallback);
    // The value of a field for the caller to read itself (arrays, objects); null when absent.
    const Json* Take(const char* key);
    ParamReader Object(const char* key);

    std::string PathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    const std::string& path() const { return path_; }
    // Fails on any field that was never asked for.
    void CheckAllUsed() const;
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;

private:
    const Json& json_;
    std::string path_;
    std::set<std::string> used_;
};

} // namespace engine
