/*
 * Reads layer names, the matrix of touching layers and gravity from JSON, and keeps them in one
 * shared instance. EnsureLoaded calls LoadFromData while nothing is loaded; that finds the file
 * and passes it to Apply. Apply parses into locals before it changes any setting, so a rejected
 * file leaves the earlier ones whole. Names go to the Layers registry, while the matrix and
 * gravity stay here.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/data/DataPaths.h"
#include "engine/data/JsonFile.h"

namespace engine {

namespace {
constexpr const char* kFileName = "layers.json";
constexpr Vec2 kDefaultGravity{0, -9.81f};
constexpr const char* kAnyLayer = "*";

using Names = std::array<std::string, Layers::kCount>;

Names ReadNames(const Json& list) {
    if (!list.is_array()) throw LoadError("\"layers\" must be a list of names, found " + DescribeJson(list));
    if (list.size() > Layers::kCount)
        throw LoadError("\"layers\" names " + std::to_string(list.size()) + " layers; there are only 32");
    // A name's place in the list is its layer number. An empty string leaves that number unnamed:
    // ["Default", "", "Water"] makes Water layer 2.
    Names names{};
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string())
            throw LoadError("\"layers\"[" + std::to_string(i) + "] must be a name, found " +
                            DescribeJson(list[i]));
        std::string name = list[i].get<std::string>();
        if (name == kAnyLayer) throw LoadError("\"*\" stands for every layer and cannot name one");
        // Empty names are exempt, so several layers may stay unnamed.
        for (size_t k = 0; k < i && !name.empty(); ++k)
            if (names[k] == name) throw LoadError("the layer \"" + name + "\" is named twice");
        names[i] = std::move(name);
    }
    return names;
}

// The layers a name in a pair stands for: one layer, or every layer for "*".
uint32_t LayerBits(const Json& name, const Names& names, const std::string& where) {
    if (!name.is_string()) throw LoadError(where + " must hold layer names, found " + DescribeJson(name));
    std::string text = name.get<std::string>();
    if (text == kAnyLayer) return UINT32_MAX;
    // Unnamed layers are stored as empty strings, so without the empty check a pair holding ""
    // would match the first of them instead of being reported.
    for (size_t i = 0; i < names.size(); ++i)
        if (!text.empty() && names[i] == text) return 1u << i;
    throw LoadError(where + " names the unknown layer \"" + text + "\"");
}

Vec2 ReadGravity(const Json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw LoadError("\"gravity\" must be [x, y] in units per second squared, found " + DescribeJson(j));
    return {j[0].get<float>(), j[1].get<float>()};
}

// "ignore" starts from every layer touching every other and takes pairs away; "touch" starts
// from none and adds them.
std::array<uint32_t, Layers::kCount> ReadMatrix(const Json& file, const Names& names) {
    bool ignoring = file.contains("ignore"), touching = file.contains("touch");
    if (ignoring && touching) throw LoadError("give either \"ignore\" or \"touch\", not both");
    std::array<uint32_t, Layers::kCount> touches{};
    // With neither key present this fill is the result: every layer touches every other.
    touches.fill(touching ? 0u : UINT32_MAX);
    if (!ignoring && !touching) return touches;
    const char* key = ignoring ? "ignore" : "touch";
    const Json& pairs = file[key];
    if (!pairs.is_array())
        throw LoadError(std::string("\"") + key + "\" must be a list of [layer, layer] pairs");
    for (size_t i = 0; i < pairs.size(); ++i) {
        std::string where = std::string("\"") + key + "\"[" + std::to_string(i) + "]";
        if (!pairs[i].is_array() || pairs[i].size() != 2)
            throw LoadError(where + " must be a pair [layer, layer], found " + DescribeJson(pairs[i]));
        uint32_t a = LayerBits(pairs[i][0], names, where), b = LayerBits(pairs[i][1], names, where);
        // Both directions are written, which keeps the matrix symmetric. For the pair of layers 2
        // and 5, a is 1<<2 and b is 1<<5: row 2 changes bit 5 and row 5 changes bit 2. With "*"
        // and layer 3, row 3 changes every bit and each other row changes bit 3.
        for (size_t layer = 0; layer < touches.size(); ++layer) {
            uint32_t others = (a >> layer) & 1u ? b : 0u;
            others |= (b >> layer) & 1u ? a : 0u;
            touches[layer] = ignoring ? touches[layer] & ~others : touches[layer] | others;
        }
    }
    return touches;
}
} // namespace

PhysicsSettings& PhysicsSettings::Get() {
    static PhysicsSettings settings;
    return settings;
}

// Clearing loaded_ makes the next EnsureLoaded read the file again.
void PhysicsSettings::Reset() {
    touches_.fill(UINT32_MAX);
    gravity_ = kDefaultGravity;
    Layers::Get().Reset();
    loaded_ = false;
}

void PhysicsSettings::EnsureLoaded() {
    if (!loaded_) LoadFromData();
}

void PhysicsSettings::LoadFromData() {
    // Set before the search, so that a missing or broken file is reported once and not looked for
    // again at every EnsureLoaded.
    loaded_ = true;
    auto path = DataPaths::Get().Find(kFileName);
    if (!path) {
        Log::Warning(std::string(kFileName) +
                     " is not in the data directory: only the layer \"Default\" is named "
                     "and every layer touches every other");
        return;
    }
    try {
        Apply(ReadJsonFile(*path, kFileName), kFileName);
    } catch (const LoadError& e) {
        Log::Error(std::string(e.what()) + "; the layer settings stay at their defaults");
    }
}

void PhysicsSettings::Apply(const Json& file, const std::string& fileName) {
    Names names;
    std::array<uint32_t, Layers::kCount> touches;
    Vec2 gravity = kDefaultGravity;
    try {
        if (!file.is_object())
            throw LoadError("expected an object with \"layers\", found " + DescribeJson(file));
        // Unknown keys are refused because a misspelt "ignore" would otherwise silently leave
        // every layer touching every other.
        for (auto it = file.begin(); it != file.end(); ++it)
            if (it.key() != "layers" && it.key() != "ignore" && it.key() != "touch" && it.key() != "gravity")
                throw LoadError("unknown key \"" + it.key() + "\" (known: layers, ignore, touch, gravity)");
        if (!file.contains("layers")) throw LoadError("\"layers\" is missing");
        names = ReadNames(file["layers"]);
        touches = ReadMatrix(file, names);
        if (file.contains("gravity")) gravity = ReadGravity(file["gravity"]);
    } catch (const LoadError& e) {
        // The helpers know only the key at fault, so the file name is put in front here.
        throw LoadError(fileName + ": " + e.what());
    }
    // From here on the settings change. The registry is emptied first so that names from an
    // earlier file do not linger on layers this one leaves unnamed.
    Layers::Get().Reset();
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty()) Layers::Get().SetName(static_cast<int>(i), names[i]);
    touches_ = touches;
    gravity_ = gravity;
    // Settings applied directly count as loaded too, so a later EnsureLoaded does not replace them
    // with the data file.
    loaded_ = true;
}

} // namespace engine
