#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A shared, read-only piece of data loaded by kind and name ("@sprites/Hero" is kind "sprites",
// name "Hero"). T names its kind in `static constexpr const char* kAssetKind`.
template <class T> struct Asset {
    std::shared_ptr<const T> data;
    std::string name;

    explicit operator bool() const { return data != nullptr; }
    const T* operator->() const { return data.get(); }
    const T& operator*() const { return *data; }
    bool operator==(const Asset& o) const { return data == o.data; }
};

// Loaders by kind, registered by the engine modules, with a cache by name. A loader throws
// std::exception with a message naming the file and the problem. The cache follows the scenes:
// after each scene load, what no object (nor any other data) holds any more is let go.
class AssetRegistry {
public:
    using Loader = std::function<std::shared_ptr<const void>(const std::string& name)>;
    // Run after data was let go, so the kind can give back what it shared between pieces (the
    // sprites' atlas pages); and by holders outside the scene (caches of data turned into
    // something else) to drop what only they still hold.
    using ReleaseHook = std::function<void()>;

    static AssetRegistry& Get();
    void RegisterKind(const std::string& kind, Loader loader, ReleaseHook afterRelease = {});
    bool HasKind(const std::string& kind) const { return kinds_.count(kind) != 0; }
    std::shared_ptr<const void> Load(const std::string& kind, const std::string& name);
    template <class T> Asset<T> LoadAs(const std::string& name) {
        return {std::static_pointer_cast<const T>(Load(T::kAssetKind, name)), name};
    }
    // Forgets loaded data, so edited files are read again (tests, the --data overlay).
    void ClearCache() { cache_.clear(), current_.clear(), previous_.clear(); }
    // Called after each scene load with the scene's name: lets go of every piece that neither
    // that scene nor the one before it (the last other scene) uses (what only the cache holds, and
    // what that piece alone held), so a long session keeps what two scenes use, not what every
    // scene it went through used. The scene before stays because players go back to it (a level
    // and its menu, in turn, with restarts between), and making its pictures again would slow
    // that load. Returns how many pieces were let go.
    size_t ReleaseUnused(const std::string& scene);
    // A holder of data outside the scene objects: its hook drops what only it holds, before the
    // cache looks. Returns an id for RemoveHolder.
    int AddHolder(ReleaseHook dropUnused);
    void RemoveHolder(int id) { holders_.erase(id); }
    size_t cachedCount() const { return cache_.size(); }

private:
    struct Kind {
        Loader loader;
        ReleaseHook afterRelease;
    };
    std::map<std::string, Kind> kinds_;
    std::map<std::string, std::shared_ptr<const void>> cache_;
    std::map<int, ReleaseHook> holders_;
    // What the scene loaded last (named scene_) and the one before it used when they loaded.
    std::string scene_;
    std::vector<std::shared_ptr<const void>> current_, previous_;
    int nextHolder_ = 1;
};

} // namespace engine
