#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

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
// std::exception with a message naming the file and the problem.
class AssetRegistry {
public:
    using Loader = std::function<std::shared_ptr<const void>(const std::string& name)>;

    static AssetRegistry& Get();
    void RegisterKind(const std::string& kind, Loader loader);
    bool HasKind(const std::string& kind) const { return loaders_.count(kind) != 0; }
    std::shared_ptr<const void> Load(const std::string& kind, const std::string& name);
    template <class T> Asset<T> LoadAs(const std::string& name) {
        return {std::static_pointer_cast<const T>(Load(T::kAssetKind, name)), name};
    }
    // Forgets loaded data, so edited files are read again (tests, the --data overlay).
    void ClearCache() { cache_.clear(); }

private:
    std::map<std::string, Loader> loaders_;
    std::map<std::string, std::shared_ptr<const void>> cache_;
};

} // namespace engine
