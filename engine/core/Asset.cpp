#include "engine/core/Asset.h"

#include <stdexcept>
#include <unordered_set>

namespace engine {

AssetRegistry& AssetRegistry::Get() {
    static AssetRegistry registry;
    return registry;
}

void AssetRegistry::RegisterKind(const std::string& kind, Loader loader, ReleaseHook afterRelease) {
    kinds_[kind] = {std::move(loader), std::move(afterRelease)};
}

std::shared_ptr<const void> AssetRegistry::Load(const std::string& kind, const std::string& name) {
    std::string key = kind + "/" + name;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto found = kinds_.find(kind);
    if (found == kinds_.end())
        throw std::runtime_error("unknown kind of data '" + kind + "' in '@" + key + "'");
    auto data = found->second.loader(name);
    cache_[key] = data;
    return data;
}

int AssetRegistry::AddHolder(ReleaseHook dropUnused) {
    holders_[nextHolder_] = std::move(dropUnused);
    return nextHolder_++;
}

size_t AssetRegistry::ReleaseUnused(const std::string& scene) {
    auto holders = holders_;
    for (auto& [id, dropUnused] : holders) dropUnused();
    // In use now: held by more than the cache and the holds on what the scenes used.
    std::unordered_multiset<const void*> held;
    for (const auto& data : current_) held.insert(data.get());
    for (const auto& data : previous_) held.insert(data.get());
    std::vector<std::shared_ptr<const void>> inUse;
    for (const auto& [key, data] : cache_)
        if (data.use_count() > 1 + static_cast<long>(held.count(data.get()))) inUse.push_back(data);
    // A restart keeps the scene before as it was; another scene makes the last one the scene before.
    if (scene != scene_) previous_ = std::move(current_);
    current_ = std::move(inUse);
    scene_ = scene;
    size_t released = 0;
    // A piece let go may have held others (a skeleton its pictures, through a holder), so the
    // holders and the cache look again until nothing more goes.
    for (bool more = true; more;) {
        more = false;
        for (auto it = cache_.begin(); it != cache_.end();) {
            if (it->second.use_count() > 1) {
                ++it;
                continue;
            }
            it = cache_.erase(it);
            ++released;
            more = true;
        }
        if (more)
            for (auto& [id, dropUnused] : holders) dropUnused();
    }
    // Also when nothing went from the cache itself: a holder may have let go of pieces it made.
    for (auto& [name, kind] : kinds_)
        if (kind.afterRelease) kind.afterRelease();
    return released;
}

} // namespace engine
