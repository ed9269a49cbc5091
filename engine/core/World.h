#pragma once

#include "engine/core/DelayedCalls.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectIndex.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/RemapContext.h"
#include "engine/core/Time.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class World;

// A module of the engine (physics, drawing, animation, sound, input) hooked into the frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame(World&) {}
    virtual void FixedStep(World&) {}
    virtual void Animate(World&) {}
    virtual void Draw(World&) {}
    virtual void EndFrame(World&) {}
};

// Builds the objects of a named scene into a world that is staging them. Returns an error text
// (naming the file and what is wrong) or nothing on success.
class SceneBuilder {
public:
    virtual ~SceneBuilder() = default;
    virtual std::optional<std::string> BuildScene(World& world, const std::string& name) = 0;
    // After a load, once the scene before is gone: what only that scene needed may go.
    virtual void SceneReplaced(World&) {}
};

struct SceneInfo {
    std::string name;
    int index = -1;
};

// The running game: every scene object, the frame loop, scenes, time, delayed calls and the random
// source. One world is current at a time; the game's static helpers reach it through Current().
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();
    // Every world that exists, in the order they were made (tools and tests may hold several).
    static const std::vector<World*>& All();

    // --- time and randomness
    const Time& time() const { return time_; }
    void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
    Random& random() { return random_; }

    // --- the level's clock. While any reason holds it (the pause window, an advert over the
    // level) the level stands still: its objects get no Update, LateUpdate or FixedUpdate, their
    // delayed calls wait, physics takes no step and their animations and particles do not advance;
    // on release everything picks up where it was. Objects under a canvas and objects kept across
    // scene loads are on the interface's clock and run on. Holding a reason twice, or releasing
    // one that is not held, changes nothing; each holder releases its own, and holds outlast
    // scene loads.
    void HoldLevelClock(std::string_view reason);
    void ReleaseLevelClock(std::string_view reason);
    bool levelClockHeld() const { return !levelHolds_.empty(); }
    const std::vector<std::string>& levelClockHolds() const { return levelHolds_; }
    // The clock an object runs on: the interface's when it or an ancestor is an interface root or
    // is kept across scene loads, the level's otherwise.
    Clock ClockOf(const GameObject& object) const;
    // The object stands still this frame: the level's clock is held and the object runs on it.
    bool HeldStill(const GameObject& object) const {
        return levelClockHeld() && ClockOf(object) == Clock::Level;
    }

    // --- the frame: pending scene load, first activations, fixed steps (FixedUpdate, physics),
    // Update, delayed calls, animation, LateUpdate, drawing, end-of-frame destruction.
    void Frame(float deltaTime);

    // --- objects
    GameObject* CreateObject(std::string name, Transform* parent = nullptr, bool active = true);
    // Deep copy of a template or of a live object. References between objects of the copied tree
    // are pointed at their copies. The copy is named after the original plus "(Clone)".
    GameObject* Instantiate(const GameObject& original, Vec3 position, float rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Takes effect at the end of the frame (children go too), then OnDestroy runs.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    // Queries see active objects only, in creation order.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // The same objects without a list, for the queries of every frame; `visit` must neither
    // create objects nor change tags.
    template <class Visit> void ForEachWithTag(std::string_view tag, Visit&& visit) const {
        for (GameObject* o : byTag_.Bucket(tag))
            if (o && o->activeInHierarchy()) visit(o);
    }
    // The same objects into a list the caller keeps (emptied first; raw pointers or Ref handles),
    // which keeps its room for the next frame.
    template <class List> void FindGameObjectsWithTag(std::string_view tag, List& into) const {
        into.clear();
        ForEachWithTag(tag, [&](GameObject* o) { into.emplace_back(o); });
    }
    size_t CountWithTag(std::string_view tag) const;
    size_t CountWithName(std::string_view name) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (o && !o->staged_ && (includeInactive || o->activeInHierarchy()))
                for (T* c : o->GetComponents<T>()) out.push_back(c);
        return out;
    }
    template <class T> T* FindObjectOfType() const {
        for (auto& o : objects_)
            if (o && !o->staged_ && o->activeInHierarchy())
                if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    // Root objects in creation order (persistent ones included).
    std::vector<GameObject*> roots() const;
    // Every object in creation order, inactive ones included.
    std::vector<GameObject*> AllObjects() const;

    // --- scenes
    void SetSceneList(std::vector<std::string> names) { sceneList_ = std::move(names); }
    const std::vector<std::string>& sceneList() const { return sceneList_; }
    void SetSceneBuilder(SceneBuilder* builder) { builder_ = builder; }
    // Takes effect at the start of the next frame.
    void LoadScene(const std::string& name);
    void LoadScene(int index);
    // A load asked for that the next frame begins with.
    bool sceneLoadPending() const { return pendingScene_.has_value(); }
    // Loads at once (start-up, tools); returns the error text on failure, for the caller to report.
    // Asked for from inside a frame it waits for the next one, like LoadScene.
    std::optional<std::string> LoadSceneNow(const std::string& name);
    const SceneInfo& activeScene() const { return activeScene_; }
    const std::optional<std::string>& lastLoadError() const { return lastLoadError_; }
    // Called after every scene load except the first one.
    int AddSceneLoadedHandler(std::function<void(const SceneInfo&)> handler);
    void RemoveSceneLoadedHandler(int id);

    // --- staging of a scene being built: objects exist but get no callbacks and are not found
    bool staging() const { return staging_; }
    // A scene load is under way: the old scene's objects are going, so nothing made now should stay.
    bool loadingScene() const { return loading_; }

    // --- systems
    void AddSystem(EngineSystem* system) { systems_.push_back(system); }
    void RemoveSystem(EngineSystem* system);
    // The first system that is a T. Modules ask for theirs many times a frame, so what was found
    // is remembered until a system leaves (one added behind it cannot come first).
    template <class T> T* GetSystem() const {
        const void* key = &SystemKey<T>::tag;
        for (const FoundSystem& f : foundSystems_)
            if (f.key == key) return static_cast<T*>(f.system);
        for (auto* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) {
                foundSystems_.push_back({key, t});
                return t;
            }
        return nullptr;
    }
    // The world's system of type T, created (and owned by the world) on first use. Components
    // reach their module this way, so a world has only the modules its objects use.
    template <class T> T& RequireSystem() {
        if (T* t = GetSystem<T>()) return *t;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSystem(owned.get());
        ownedSystems_.push_back(std::move(owned));
        return ref;
    }

    DelayedCalls& delayedCalls() { return delayedCalls_; }

    // Runs a callback of a component, reporting instead of propagating what it throws.
    template <class F> void Guarded(Component& c, const char* what, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            ReportCallbackFailure(c, what, e.what());
        }
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class Behaviour;

    // What a copy under way has made so far.
    struct Copying {
        RemapContext remap;
        std::vector<Component*> withReferences; // copied components whose fields may hold references
    };
    struct Placement {
        Vec3 position;
        float rotation;
    };
    GameObject* Register(std::unique_ptr<GameObject> object);
    GameObject* Copy(const GameObject& original, Transform* parent, const Placement* placement);
    GameObject* CloneTree(const GameObject& original, Transform* parent, Copying& copying, std::string name);
    void OnComponentAdded(Component& c);
    void Activate(Component& c);
    void PropagateActivation(GameObject& o, bool nowActive);
    void Deactivate(Component& c);
    void QueueStart(Behaviour& b);
    void RunPendingStarts();
    void RunBehaviours(void (Behaviour::*callback)(), const char* what, uint8_t skip);
    void RunSystems(void (EngineSystem::*step)(World&));
    void DestroyQueued();
    void DestroyNow(GameObject& object);
    void RemoveObjectNow(GameObject& object);
    void RemoveBehaviour(Behaviour& b);
    void Compact();
    void IndexName(GameObject& o);
    void UnindexName(GameObject& o);
    void IndexTag(GameObject& o);
    void UnindexTag(GameObject& o);
    void ReportCallbackFailure(Component& c, const char* what, const char* message);
    bool PerformLoad(const std::string& name);

    Time time_;
    std::vector<std::string> levelHolds_;
    Random random_;
    double fixedAccumulator_ = 0;
    uint64_t nextSerial_ = 1;

    std::vector<std::unique_ptr<GameObject>> objects_; // creation order; null where removed
    size_t removedObjects_ = 0;
    std::vector<Behaviour*> behaviours_; // creation order; null where removed
    std::vector<uint8_t> frameSkips_;    // beside each, the frame calls it does not take
    size_t removedBehaviours_ = 0;
    int suppressActivation_ = 0; // > 0 while a copy is being assembled
    Copying spareCopying_;       // kept between copies for its room
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    // Lists of the per-frame passes kept empty between passes for their room (a pass that finds
    // its spare taken, when called from inside another, starts from an empty one).
    std::vector<Ref<Behaviour>> startsRunning_;
    std::vector<Ref<GameObject>> spareObjects_;
    std::vector<Ref<Component>> spareComponents_;
    std::vector<GameObject*> spareSubtree_;
    ObjectIndex byName_;
    ObjectIndex byTag_;

    std::vector<std::string> sceneList_;
    SceneBuilder* builder_ = nullptr;
    std::optional<std::string> pendingScene_;
    SceneInfo activeScene_;
    std::optional<std::string> lastLoadError_;
    int scenesLoaded_ = 0;
    std::map<int, std::function<void(const SceneInfo&)>> sceneLoadedHandlers_;
    int nextHandler_ = 1;
    bool staging_ = false;
    bool inFrame_ = false;
    bool loading_ = false;
    std::vector<GameObject*> staged_;

    std::vector<EngineSystem*> systems_;
    template <class T> struct SystemKey {
        static constexpr char tag = 0; // its address tells the types apart
    };
    struct FoundSystem {
        const void* key;
        void* system; // already cast to the type of the key
    };
    mutable std::vector<FoundSystem> foundSystems_;
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
    DelayedCalls delayedCalls_;
    World* previousCurrent_ = nullptr;
};

} // namespace engine
