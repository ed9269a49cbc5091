#pragma once

#include "engine/anim/SkeletonData.h"
#include "engine/core/Json.h"

#include <memory>
#include <string>

namespace engine {

// Reads skeleton files (skeletons/<Name>.json, described in docs/skeletons.md). Every problem
// throws LoadError naming the file and the element.
class SkeletonReader {
public:
    // Finds the file through the data paths.
    static std::shared_ptr<SkeletonData> Load(const std::string& name);
    // `file` is how messages name the source.
    static std::shared_ptr<SkeletonData> Parse(const Json& json, const std::string& name,
                                               const std::string& file);
};

} // namespace engine
