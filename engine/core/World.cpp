/*
 * Keeps all objects of a running game and drives them through one frame after another. A new
 * object passes through Register, which gives it a slot and either indexes it for lookups or,
 * while a scene is being built, holds it back until PerformLoad releases the whole set. Activation
 * runs Awake and OnEnable and queues Start, and RunPendingStarts empties that queue at fixed
 * points of Frame. Destroy only puts things on a list, and DestroyQueued works through it after
 * drawing, so objects do not vanish under a running pass. Removal leaves null holes in the object
 * and behaviour lists, which Compact closes later.
 */
#include "engine/core/World.h"

#include "engine/core/Asset.h"
#include "engine/core/FreeMemory.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <algorithm>

namespace engine {

namespace {
// Set by the constructor to the newest world and by Frame to the world whose frame is running.
// Null before the first world is made.
World* gCurrent = nullptr;

// The list is built on the first call, so a world made during static initialisation elsewhere
// still finds it ready.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}

template <class V, class T> void EraseOne(V& v, T* item) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) v.erase(it);
}
} // namespace

// The world that was current is remembered, so worlds can nest: the destructor hands the role
// back.
World::World() : previousCurrent_(gCurrent) {
    gCurrent = this;
    LiveWorlds().push_back(this);
}

World::~World() {
    // Tear down without callbacks: the game is over.
    delayedCalls_.Clear();
    // Objects go while the owned systems still exist. The lists of bare system pointers are
    // emptied before ownedSystems_ frees what they point at.
    objects_.clear();
    systems_.clear();
    foundSystems_.clear();
    ownedSystems_.clear();
    // A world that is no longer the current one leaves the current one alone.
    if (gCurrent == this) gCurrent = previousCurrent_;
    std::erase(LiveWorlds(), this);
}

const std::vector<World*>& World::All() {
    return LiveWorlds();
}

World& World::Current() {
    if (!gCurrent) throw std::logic_error("no world is running");
    return *gCurrent;
}

World* World::TryCurrent() {
    return gCurrent;
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject* World::Register(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    raw->serial_ = nextSerial_++;
    // The slot is the object's index in objects_, so RemoveObjectNow finds it without a search.
    // Compact must rewrite it whenever it moves objects.
    raw->slot_ = objects_.size();
    objects_.push_back(std::move(object));
    // A staged object stays out of the name and tag indexes, so no query can return it before its
    // scene is complete. PerformLoad indexes it later.
    if (staging_) {
        raw->staged_ = true;
        staged_.push_back(raw);
    } else {
        IndexName(*raw);
        IndexTag(*raw);
    }
    return raw;
}

GameObject* World::CreateObject(std::string name, Transform* parent, bool active) {
    GameObject* o = Register(std::unique_ptr<GameObject>(new GameObject(this, std::move(name))));
    o->activeSelf_ = active;
    o->RefreshHierarchyFlag();
    if (parent) {
        // While the counter is above zero PropagateActivation returns at once, so attaching the
        // new object runs no callbacks. It is a counter and not a flag so that such sections may
        // nest.
        ++suppressActivation_;
        o->transform_->SetParent(parent, false);
        --suppressActivation_;
    }
    return o;
}

void World::IndexName(GameObject& o) {
    // Remove needs both the slot given here and the name the object was added under, so a rename
    // has to unindex before it changes name_ and index again afterwards. Tags follow the same
    // rule.
    o.nameSlot_ = byName_.Add(o.name_, &o);
}
void World::UnindexName(GameObject& o) {
    byName_.Remove(o.name_, o.nameSlot_);
}
void World::IndexTag(GameObject& o) {
    o.tagSlot_ = byTag_.Add(o.tag_, &o);
}
void World::UnindexTag(GameObject& o) {
    byTag_.Remove(o.tag_, o.tagSlot_);
}

// Gives a behaviour its place in the frame lists, then activates the component if its object is
// already live. Under a staged object or during a copy, activation is left to the later
// PropagateActivation.
void World::OnComponentAdded(Component& c) {
    if (c.isBehaviour_) {
        auto& b = static_cast<Behaviour&>(c);
        b.slot_ = behaviours_.size();
        behaviours_.push_back(&b);
        // Zero means nothing is known to be ignored yet, so the first pass looks at the behaviour
        // itself. Both lists must grow and shrink together.
        frameSkips_.push_back(0);
    }
    GameObject& o = c.gameObject();
    if (!o.staged_ && suppressActivation_ == 0 && o.activeInHierarchy()) Activate(c);
}

// Awake runs once in a component's life, even if the component is disabled. OnEnable runs on each
// change to enabled, and Start is queued only after it.
void World::Activate(Component& c) {
    if (!c.awoken_) {
        // Set before the call, so an activation that comes back here from inside Awake does not
        // run it twice.
        c.awoken_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
    }
    // Checked after Awake, because Awake may have disabled or destroyed the component or switched
    // its object off.
    if (!c.enabled_ || c.enabledCalled_ || c.destroyQueued_ || !c.owner_->activeInHierarchy()) return;
    c.enabledCalled_ = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    if (c.isBehaviour_) QueueStart(static_cast<Behaviour&>(c));
}

// Runs OnDisable only to answer an earlier OnEnable, so a component that was never enabled hears
// nothing and a second call does nothing.
void World::Deactivate(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

// Carries a change of the object's active state down its tree. It reads the hierarchy flags and
// does not set them, so they must be up to date before the call.
void World::PropagateActivation(GameObject& o, bool nowActive) {
    if (suppressActivation_ > 0 || o.staged_) return;
    // Index loop: a callback may add components.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (nowActive)
            Activate(c);
        else
            Deactivate(c);
    }
    auto children = o.transform_->children();
    // A child that is switched off itself is passed over with its whole subtree, as its effective
    // state did not change. Comparing with nowActive again also stops the walk where a callback
    // has flipped the state meanwhile.
    for (Transform* child : children)
        if (child->gameObject().activeSelf_ && child->gameObject().activeInHierarchy() == nowActive)
            PropagateActivation(child->gameObject(), nowActive);
}

// The two flags keep a behaviour from being queued twice and from starting twice, however often it
// is enabled.
void World::QueueStart(Behaviour& b) {
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    pendingStarts_.push_back(Ref<Behaviour>(&b));
}

// Starts queued by a Start go into pendingStarts_ and wait for the next call, which in Frame comes
// after each fixed step and after the animation step.
void World::RunPendingStarts() {
    // Swapped with the list of the last run, so both keep their room from frame to frame.
    std::vector<Ref<Behaviour>> due = std::move(startsRunning_);
    due.swap(pendingStarts_);
    for (auto& ref : due) {
        Behaviour* b = ref.get();
        if (!b) continue;
        // Cleared even when the start is then skipped, so that the next Activate can queue the
        // behaviour again.
        b->startQueued_ = false;
        if (b->started_ || !b->enabledCalled_) continue; // disabled again before starting: waits
        b->started_ = true;
        Guarded(*b, "Start", [&] { b->Start(); });
    }
    due.clear();
    startsRunning_ = std::move(due);
}

// Copies one object, then its children by recursion, noting each original with its copy in the
// remap. The caller must hold suppressActivation_ up, or added components would wake before their
// fields are filled in.
GameObject* World::CloneTree(const GameObject& original, Transform* parent, Copying& copying,
                             std::string name) {
    auto object =
        std::unique_ptr<GameObject>(new GameObject(this, std::move(name), original.components_.size()));
    object->tag_ = original.tag_;
    object->layer_ = original.layer_;
    object->activeSelf_ = original.activeSelf_;
    object->RefreshHierarchyFlag();
    GameObject* copy = Register(std::move(object));
    copying.remap.Add(&original, copy);
    copying.remap.Add(original.transform_, copy->transform_);
    Transform& t = *copy->transform_;
    t.localPosition_ = original.transform_->localPosition_;
    t.localRotation_ = original.transform_->localRotation_;
    t.localScale_ = original.transform_->localScale_;
    if (parent) t.SetParent(parent, false);
    // Starts at 1 because the first component is the transform, which the new object already has
    // and whose values were copied above.
    for (size_t i = 1; i < original.components_.size(); ++i) {
        const Component& from = *original.components_[i];
        if (!from.type_) {
            Log::WarningOnce("clone:" + original.name_,
                             "'" + original.name_ +
                                 "' has a component of an unregistered type; its copy goes without it");
            continue;
        }
        Component* to = copy->AddComponent(*from.type_);
        to->enabled_ = from.enabled_;
        to->RefreshActiveAndEnabled();
        const FieldSet& fields = from.type_->fields();
        // References copied here still point into the original tree. Copy redirects them once the
        // whole tree exists.
        fields.CopyAll(static_cast<const Component*>(&from), static_cast<Component*>(to));
        copying.remap.Add(&from, to);
        if (fields.mayHoldReferences()) copying.withReferences.push_back(to);
    }
    for (Transform* child : original.transform_->children())
        CloneTree(child->gameObject(), copy->transform_, copying, child->gameObject().name_);
    return copy;
}

GameObject* World::Copy(const GameObject& original, Transform* parent, const Placement* placement) {
    // A copy made while another is assembled (nothing does that now) would find the spare taken
    // and start from an empty one.
    Copying copying = std::move(spareCopying_);
    copying.remap.Clear();
    copying.withReferences.clear();
    ++suppressActivation_;
    // Built without a parent and attached afterwards. If the parent lies inside the original, a
    // copy attached at once would turn up among the children still being walked and be copied in
    // turn.
    GameObject* copy = CloneTree(original, nullptr, copying, original.name_ + "(Clone)");
    // Has to wait for the full tree, since a component may refer to an object that is cloned after
    // it.
    for (Component* c : copying.withReferences) c->type_->fields().RemapAll(c, copying.remap);
    if (parent) copy->transform_->SetParent(parent, false);
    if (placement) copy->transform_->SetPositionAndRotation(placement->position, placement->rotation);
    --suppressActivation_;
    // Handed back before the activation below, so an Awake that instantiates something finds the
    // spare available.
    spareCopying_ = std::move(copying);
    // Callbacks start only now, so Awake sees the final parent, placement, fields and references.
    if (!copy->staged_ && copy->activeInHierarchy()) PropagateActivation(*copy, true);
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    return Copy(original, parent, nullptr);
}

GameObject* World::Instantiate(const GameObject& original, Vec3 position, float rotation, Transform* parent) {
    Placement placement{position, rotation};
    return Copy(original, parent, &placement);
}

// Does nothing for null, for an object already queued and for one of another world. The object
// stays usable until DestroyQueued reaches it.
void World::Destroy(GameObject* object) {
    if (!object || object->destroyQueued_ || object->world_ != this) return;
    object->destroyQueued_ = true;
    destroyObjects_.push_back(Ref<GameObject>(object));
}

void World::Destroy(Component* component) {
    if (!component || component->destroyQueued_) return;
    // The rest of the world reads an object's transform without checking for null, so it may only
    // go together with the object.
    if (component == component->owner_->transform_) {
        Log::Error("a transform cannot be destroyed on its own; destroy '" + component->owner_->name() +
                   "' instead");
        return;
    }
    component->destroyQueued_ = true;
    destroyComponents_.push_back(Ref<Component>(component));
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only the root is marked, because a scene load looks at roots alone. Keeping one object
    // therefore keeps its whole tree.
    object->transform_->root()->gameObject().persistent_ = true;
}

// Looks only through the objects sharing this name. Removed entries can remain in the bucket as
// null, hence the check.
GameObject* World::Find(std::string_view name) const {
    for (GameObject* o : byName_.Bucket(name))
        if (o && o->activeInHierarchy()) return o;
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (GameObject* o : byTag_.Bucket(tag))
        if (o && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    FindGameObjectsWithTag(tag, out);
    return out;
}

size_t World::CountWithTag(std::string_view tag) const {
    size_t n = 0;
    for (GameObject* o : byTag_.Bucket(tag))
        if (o && o->activeInHierarchy()) ++n;
    return n;
}

size_t World::CountWithName(std::string_view name) const {
    size_t n = 0;
    for (GameObject* o : byName_.Bucket(name))
        if (o && o->activeInHierarchy()) ++n;
    return n;
}

// Staged objects are left out, and PerformLoad depends on that to tell the old scene from the one
// just built.
std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->staged_ && !o->transform_->parent()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->staged_) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------------------------------------
// Destruction

void World::DestroyNow(GameObject& root) {
    // Callbacks first, for the whole subtree, then the objects go.
    std::vector<GameObject*> subtree = std::move(spareSubtree_);
    subtree.clear();
    root.VisitDescendants(true, [&](const GameObject& o) {
        subtree.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    // Every OnDisable of the subtree runs before the first OnDestroy. Raw pointers are enough for
    // both passes, since a Destroy called from a callback only queues.
    for (GameObject* o : subtree) {
        o->destroyQueued_ = true;
        for (size_t i = 0; i < o->components_.size(); ++i) Deactivate(*o->components_[i]);
    }
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    // The root must leave its parent's list of children before it is freed.
    root.transform_->DetachFromParent();
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) RemoveObjectNow(**it);
    spareSubtree_ = std::move(subtree);
}

void World::RemoveBehaviour(Behaviour& b) {
    b.CancelInvoke();
    if (b.slot_ < behaviours_.size() && behaviours_[b.slot_] == &b) {
        // The entry is nulled and not erased, because RunBehaviours may be walking the list by
        // index.
        behaviours_[b.slot_] = nullptr;
        ++removedBehaviours_;
    }
}

// Frees an object without running callbacks. DestroyNow has run them before, and a failed scene
// load wants none, as its objects never woke.
void World::RemoveObjectNow(GameObject& o) {
    if (!o.staged_) {
        UnindexName(o);
        UnindexTag(o);
    }
    for (auto& c : o.components_) {
        c->MarkDestroyed();
        if (c->isBehaviour_) RemoveBehaviour(static_cast<Behaviour&>(*c));
    }
    o.MarkDestroyed();
    size_t slot = o.slot_;
    if (slot < objects_.size() && objects_[slot].get() == &o) {
        // This frees the object, so o must not be touched afterwards.
        objects_[slot].reset();
        ++removedObjects_;
    }
}

void World::Compact() {
    // Closing holes costs a walk over the whole list, so it waits for more than 64 of them making
    // up more than a quarter. With 100 holes, a list of 300 is compacted (400 > 300) and one of
    // 400 is not (400 > 400 fails).
    if (removedBehaviours_ > 64 && removedBehaviours_ * 4 > behaviours_.size()) {
        size_t kept = 0;
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            if (!behaviours_[i]) continue;
            behaviours_[kept] = behaviours_[i];
            frameSkips_[kept] = frameSkips_[i];
            // The order is kept, and with it the order of callbacks. Only the slot and the skip
            // byte have to follow the behaviour.
            behaviours_[kept]->slot_ = kept;
            ++kept;
        }
        behaviours_.resize(kept);
        frameSkips_.resize(kept);
        removedBehaviours_ = 0;
    }
    if (removedObjects_ > 64 && removedObjects_ * 4 > objects_.size()) {
        // Leaves no null behind, so the loop below can dereference every entry.
        std::erase(objects_, nullptr);
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
        removedObjects_ = 0;
    }
}

void World::DestroyQueued() {
    // Each batch is swapped out, so that destructions asked for meanwhile make the next one, and
    // both lists keep their room from frame to frame.
    std::vector<Ref<Component>> components = std::move(spareComponents_);
    std::vector<Ref<GameObject>> objects = std::move(spareObjects_);
    // Repeats until both queues are empty, so whatever an OnDestroy asks to destroy still goes in
    // this same call.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        components.clear();
        components.swap(destroyComponents_);
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c || c->owner_->destroyQueued_) continue; // goes with its object
            // Taken now because erasing the component below frees c, while its object is still
            // needed after that.
            GameObject& o = *c->owner_;
            Deactivate(*c);
            if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
            if (c->isBehaviour_) RemoveBehaviour(static_cast<Behaviour&>(*c));
            c->MarkDestroyed();
            std::erase_if(o.components_, [&](auto& p) { return p.get() == c; });
            ++o.componentsVersion_;
        }
        objects.clear();
        objects.swap(destroyObjects_);
        // A parent destroyed in the same batch takes its children with it.
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) DestroyNow(*o);
    }
    components.clear();
    objects.clear();
    spareComponents_ = std::move(components);
    spareObjects_ = std::move(objects);
    Compact();
}

// ---------------------------------------------------------------------------------------------
// Scenes

void World::LoadScene(const std::string& name) {
    // The last request before the next frame wins. The name is not checked here, so an unknown one
    // shows up only when the load runs.
    pendingScene_ = name;
}

void World::LoadScene(int index) {
    if (index < 0 || index >= static_cast<int>(sceneList_.size())) {
        Log::Error("there is no scene number " + std::to_string(index) + " in the scene list (" +
                   std::to_string(sceneList_.size()) + " scenes)");
        return;
    }
    pendingScene_ = sceneList_[static_cast<size_t>(index)];
}

// An empty result means either loaded or postponed to the next frame. Callers that need to tell
// the two apart can ask sceneLoadPending.
std::optional<std::string> World::LoadSceneNow(const std::string& name) {
    if (inFrame_ || loading_) {
        // Unloading now would destroy the behaviour that is running; wait for the next frame.
        Log::Warning("scene '" + name + "' asked for during a frame: it loads at the start of the next one");
        pendingScene_ = name;
        return std::nullopt;
    }
    // A load made directly replaces one that was still waiting.
    pendingScene_.reset();
    if (!PerformLoad(name)) return lastLoadError_;
    return std::nullopt;
}

// Ids count up from 1 and are not used again. The map is ordered by id, so handlers run in the
// order they were added.
int World::AddSceneLoadedHandler(std::function<void(const SceneInfo&)> handler) {
    sceneLoadedHandlers_[nextHandler_] = std::move(handler);
    return nextHandler_++;
}

void World::RemoveSceneLoadedHandler(int id) {
    sceneLoadedHandlers_.erase(id);
}

// Builds the new scene beside the old one and removes the old one only after the build succeeded,
// so a failed load leaves the running scene as it was.
bool World::PerformLoad(const std::string& name) {
    // Clears loading_ on every way out, early returns and exceptions included.
    struct Flag {
        bool& f;
        explicit Flag(bool& flag) : f(flag) { f = true; }
        ~Flag() { f = false; }
    } loading(loading_);
    if (!builder_) {
        lastLoadError_ = "no scene data is available to load '" + name + "'";
        return false;
    }
    staging_ = true;
    staged_.clear();
    std::optional<std::string> error;
    try {
        error = builder_->BuildScene(*this, name);
    } catch (const std::exception& e) {
        error = "scene '" + name + "': " + e.what();
    }
    staging_ = false;
    auto built = std::move(staged_);
    staged_.clear();
    if (error) {
        // Takes back what the builder made before it failed, last object first.
        for (auto it = built.rbegin(); it != built.rend(); ++it) RemoveObjectNow(**it);
        lastLoadError_ = error;
        return false;
    }
    lastLoadError_.reset();

    // roots() returns a separate list, so destroying objects inside the loop does not disturb it.
    for (GameObject* root : roots())
        if (!root->persistent_) DestroyNow(*root);

    // The whole scene is indexed before any of it wakes, so the first Awake can already find every
    // object. The staged flag must drop too, or PropagateActivation would refuse the object.
    for (GameObject* o : built) {
        o->staged_ = false;
        IndexName(*o);
        IndexTag(*o);
    }
    auto it = std::find(sceneList_.begin(), sceneList_.end(), name);
    activeScene_ = {name, it == sceneList_.end() ? -1 : static_cast<int>(it - sceneList_.begin())};
    // Starting from the roots is enough, because PropagateActivation goes down to the children
    // itself.
    for (GameObject* o : built)
        if (!o->transform_->parent() && o->IsAlive() && o->activeInHierarchy()) PropagateActivation(*o, true);

    if (++scenesLoaded_ > 1) {
        // Runs over a copy, so a handler may add or remove handlers, itself included, during the
        // pass. Such changes count from the next load.
        auto handlers = sceneLoadedHandlers_;
        for (auto& [id, handler] : handlers) {
            try {
                handler(activeScene_);
            } catch (const std::exception& e) {
                Log::Error(std::string("scene-loaded handler: ") + e.what());
            }
        }
    }
    // What the scenes before alone used goes, so a long session does not pile up every level's
    // templates, pictures and sounds; a restart keeps everything, the new copy holds the same.
    builder_->SceneReplaced(*this);
    AssetRegistry::Get().ReleaseUnused(name);
    ReturnFreeMemoryToSystem();
    return true;
}

// ---------------------------------------------------------------------------------------------
// The level's clock

void World::HoldLevelClock(std::string_view reason) {
    if (std::find(levelHolds_.begin(), levelHolds_.end(), reason) == levelHolds_.end())
        levelHolds_.emplace_back(reason);
}

void World::ReleaseLevelClock(std::string_view reason) {
    std::erase(levelHolds_, reason);
}

// Climbs from the object to its root and stops at the first match, so an object deep under an
// interface root runs on the interface's clock whatever lies between them.
Clock World::ClockOf(const GameObject& object) const {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (o.isInterfaceRoot() || o.persistent()) return Clock::Interface;
    }
    return Clock::Level;
}

// The frame

void World::RemoveSystem(EngineSystem* system) {
    std::erase(systems_, system);
    // The same system may be remembered under several types, so all remembered results are dropped
    // and looked up again on demand. A system the world owns stays allocated until the world ends.
    foundSystems_.clear();
}

void World::ReportCallbackFailure(Component& c, const char* what, const char* message) {
    Log::Error(std::string(what) + " of " + c.typeName() + " on '" + c.gameObject().name() + "': " + message);
}

void World::RunSystems(void (EngineSystem::*step)(World&)) {
    // By index: a system may bring in another one (RequireSystem) during its step; the newcomer
    // runs this step too.
    for (size_t i = 0; i < systems_.size(); ++i) (systems_[i]->*step)(*this);
}

// Calls one frame callback on every started and enabled behaviour. Entries must not shift during
// the pass, which is why Compact runs only from DestroyQueued, after the passes of the frame.
void World::RunBehaviours(void (Behaviour::*callback)(), const char* what, uint8_t skip) {
    size_t n = behaviours_.size(); // those added during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        // Calls a behaviour does not take are skipped without reaching into it; what it takes is
        // learnt from it before each call, as its empty versions note themselves when reached.
        if (frameSkips_[i] & skip) continue;
        Behaviour* b = behaviours_[i];
        if (!b || !b->started_ || !b->enabledCalled_) continue;
        // For a behaviour without its own Update, the first pass stores 0 and calls the empty
        // version, which notes itself. The second pass copies that note here and skips the call,
        // and from the third on the check at the top suffices.
        frameSkips_[i] = b->ignoredFrameCalls_;
        if (frameSkips_[i] & skip) continue;
        // Asked for each behaviour: one earlier in the pass may have held or released the level.
        if (HeldStill(b->gameObject())) continue;
        try {
            (b->*callback)();
        } catch (const std::exception& e) {
            ReportCallbackFailure(*b, what, e.what());
        }
    }
}

void World::Frame(float deltaTime) {
    // A frame of one world may run inside another's, so the outer world is put back at the end.
    World* outer = gCurrent;
    gCurrent = this;
    inFrame_ = true;
    time_.deltaTime = deltaTime;
    // The first frame does not advance the clocks. Three frames of 0.02 leave time at 0.04.
    if (time_.frameCount > 0) {
        time_.time += deltaTime;
        if (!levelClockHeld()) time_.levelTime += deltaTime;
    }
    ++time_.frameCount;

    RunSystems(&EngineSystem::BeginFrame);
    if (pendingScene_) {
        std::string name = *pendingScene_;
        // Cleared before the load, so a scene asked for by a callback during it is kept for the
        // next frame.
        pendingScene_.reset();
        // Asked for from inside the game, so no caller hears of the failure: it is reported here.
        if (!PerformLoad(name)) Log::Error(*lastLoadError_);
    }
    RunPendingStarts();

    fixedAccumulator_ += deltaTime;
    // Runs as many whole steps as have built up and carries the rest over. If the step were 0.02,
    // a frame of 0.05 would run two and leave 0.01, and a second such frame would run three. The
    // small tolerance keeps rounding from pushing a due step into the next frame.
    while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-6) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        time_.inFixedStep = true;
        // Code running in a fixed step reads the step's length as its deltaTime. The frame's own
        // value is put back before the pending starts run.
        time_.deltaTime = Time::kFixedDeltaTime;
        RunBehaviours(&Behaviour::FixedUpdate, "FixedUpdate", Behaviour::kIgnoresFixedUpdate);
        RunSystems(&EngineSystem::FixedStep);
        time_.inFixedStep = false;
        time_.deltaTime = deltaTime;
        RunPendingStarts();
    }

    RunBehaviours(&Behaviour::Update, "Update", Behaviour::kIgnoresUpdate);
    delayedCalls_.RunDue(time_.time, time_.levelTime, levelHolds_);
    RunSystems(&EngineSystem::Animate);
    RunPendingStarts();
    RunBehaviours(&Behaviour::LateUpdate, "LateUpdate", Behaviour::kIgnoresLateUpdate);
    RunSystems(&EngineSystem::Draw);
    // Comes after drawing, so an object destroyed in this frame is still there for the draw step,
    // and no behaviour pass is under way when lists are compacted.
    DestroyQueued();
    RunSystems(&EngineSystem::EndFrame);
    inFrame_ = false;
    // With no outer world this one stays current, so Current() keeps working between frames.
    gCurrent = outer ? outer : this;
}

} // namespace engine
