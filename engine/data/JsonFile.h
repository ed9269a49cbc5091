#pragma once

#include "engine/core/Json.h"

#include <filesystem>
#include <string>

namespace engine {

// Reads and parses a JSON data file. Throws LoadError naming the file, and for a syntax error
// the line and column.
Json ReadJsonFile(const std::filesystem::path& path, const std::string& displayName);

// Layers one object description over another: keys of `over` replace those of `base`, except
// "components" (matched by "type", fields replaced one by one) and "children" (matched by "name",
// merged the same way). An entry with "remove": true deletes its match. `over` is taken apart:
// a caller done with its description hands it over with std::move and nothing is copied.
void MergeObject(Json& base, Json over);
// The same for lists of objects matched by name (a scene's "objects").
void MergeObjectList(Json& base, Json over);

} // namespace engine
