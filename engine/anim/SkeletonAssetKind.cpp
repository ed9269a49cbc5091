// Makes fields of type Asset<SkeletonData> load from "@skeletons/Name".
#include "engine/anim/SkeletonReader.h"
#include "engine/core/Asset.h"

namespace {
[[maybe_unused]] const bool registered = [] {
    engine::AssetRegistry::Get().RegisterKind(engine::SkeletonData::kAssetKind, [](const std::string& name) {
        return std::shared_ptr<const void>(engine::SkeletonReader::Load(name));
    });
    return true;
}();
} // namespace
