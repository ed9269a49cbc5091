#include "engine/core/Asset.h"

#include <stdexcept>

namespace engine {

AssetRegistry& AssetRegistry::Get() {
    static AssetRegistry registry;
    return registry;
}

void AssetRegistry::RegisterKind(const std::string& kind, Loader loader) {
    loaders_[kind] = std::move(loader);
}

std::shared_ptr<const void> AssetRegistry::Load(const std::string& kind, const std::string& name) {
    std::string key = kind + "/" + name;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto loader = loaders_.find(kind);
    if (loader == loaders_.end())
        throw std::runtime_error("unknown kind of data '" + kind + "' in '@" + key + "'");
    auto data = loader->second(name);
    cache_[key] = data;
    return data;
}

} // namespace engine
