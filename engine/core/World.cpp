/*
 * Owns the game objects through two scenes, the active one and a persistent one that scene loads
 * leave alone, and decides when component hooks run. Attaching, switching and reparenting run
 * hooks at once, unless the object belongs to an open batch. Start and per-frame hooks wait in
 * lists that the frame phases walk. Destruction is queued, then marked, and memory is released in
 * FreeDestroyed, so raw pointers in the lists stay valid while hooks run. Hooks may call back into
 * this class, so flags such as created_ are set before a hook and state is checked again after it.
 */
#include "engine/core/World.h"

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/save/PrefsStore.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace engine {
namespace {
// A component's name for a hook's log line, looked up only when the hook throws.
auto NameOf(const Component& c) {
    return [&c]() -> std::string_view { return c.name(); };
}
}  // namespace

World::World(std::vector<SceneEntry> buildList)
    : buildList_(std::move(buildList)),
      activeScene_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

World::~World() {
    UnloadAll();
}

void World::UnloadAll() {
    // A destroy hook of a persistent object may create one in the active scene.
    do {
        UnloadScene(*activeScene_);
        UnloadScene(*persistent_);
    } while (!activeScene_->objects_.empty());
}

// Creation ---------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
    // A child joins its parent's scene even when that is not the active one, so children of
    // persistent objects are persistent too.
    Scene& scene = parent ? parent->gameObject().scene() : *activeScene_;
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject& object = *owned;
    object.sceneOrder_ = ++lastSceneOrder_;
    scene.objects_.push_back(std::move(owned));
    if (parent) {
        object.transform_.parent_ = parent;
        AddChild(*parent, object.transform_);
    }
    if (batchDepth_ > 0) {
        // While live_ is false, AttachComponent, SetActive, SetEnabled and Reparent record their
        // change but run no hooks; EndBatch catches up.
        object.live_ = false;
        batchObjects_.push_back(&object);
    }
    return object;
}

void World::AttachComponent(GameObject& object, std::unique_ptr<Component> component,
                            unsigned char hooks) {
    Component& c = *component;
    c.object_ = &object;
    c.hooks_ = hooks;
    // Most objects get a few components: one allocation instead of growing from one.
    if (object.components_.capacity() == 0) object.components_.reserve(kFirstCapacity);
    object.components_.push_back(std::move(component));
    object.transform_.MarkChanged();
    // Registered even while inactive or disabled: RunFrameHook checks each component's state when
    // its turn comes.
    if (hooks & Component::kUpdateHook) updateList_.push_back(&c);
    if (hooks & Component::kLateUpdateHook) lateUpdateList_.push_back(&c);
    // A component skipped here keeps created_ false, so a later Activate or SetEnabled still runs
    // its create hook.
    if (!object.live_ || !object.activeInHierarchy() || object.destroyRequested_) return;
    RunCreate(c);
    // Asked again because OnCreate may have disabled the component or switched its object off.
    if (c.enabled_ && object.activeInHierarchy()) EnableComponent(c);
}

void World::EndBatch() {
    // An inner batch only lowers the depth. With two open, the first EndBatch goes from 2 to 1 and
    // returns, and the second activates the objects of both.
    if (--batchDepth_ > 0) return;
    // Taken out of the member first, so a hook that opens its own batch during activation fills a
    // fresh list.
    std::vector<GameObject*> objects = std::move(batchObjects_);
    batchObjects_.clear();
    // Only the batch's top objects are activated; activation walks down to their children.
    std::vector<char> isTop(objects.size());
    // Has to come before live_ is set below: a parent that is not live yet belongs to this batch
    // too, and its own activation will reach the child.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Transform* parent = objects[i]->transform_.parent();
        isTop[i] = !parent || parent->gameObject().live_;
    }
    // All become live before the first hook runs, so a hook that changes another object of the
    // batch takes effect at once.
    for (GameObject* o : objects) o->live_ = true;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject& o = *objects[i];
        if (isTop[i] && !o.destroyRequested_ && o.activeInHierarchy()) Activate(o);
    }
}

void World::AddChild(Transform& parent, Transform& child) {
    if (parent.children_.capacity() == 0) parent.children_.reserve(kFirstCapacity);
    parent.children_.push_back(&child);
}

// Activation -------------------------------------------------------------------

bool World::Activate(GameObject& object) {
    // Until a hook has run, nothing can have switched the object off again: the caller found it
    // active, so it is not asked again.
    bool ranHook = false;
    // Goes by index and reads the size each time, because a hook may attach components and make
    // the vector reallocate.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (ranHook && !object.activeInHierarchy()) return true;  // a hook switched it off again
        Component& c = *object.components_[i];
        if (c.destroyRequested_) continue;
        // Create and enable run back to back for one component before the next is looked at: with
        // A before B, A's OnEnable comes before B's OnCreate.
        if (!c.created_) ranHook |= RunCreate(c);
        if (c.enabled_ && !c.enableHookRan_ && (!ranHook || object.activeInHierarchy()))
            ranHook |= EnableComponent(c);
    }
    // Hooks may move children away meanwhile; those are no longer this object's to activate. Most
    // objects have a few children: the copy stays off the heap.
    const std::vector<Transform*>& live = object.transform_.children();
    // Up to 16 children are copied into the array; a 17th sends the whole list to the heap vector.
    constexpr std::size_t kOnStack = 16;
    std::array<Transform*, kOnStack> onStack;
    std::vector<Transform*> onHeap;
    std::span<Transform* const> children;
    if (live.size() <= kOnStack) {
        std::copy(live.begin(), live.end(), onStack.begin());
        children = {onStack.data(), live.size()};
    } else {
        onHeap = live;
        children = onHeap;
    }
    // Walks the copy, but checks each child's parent again. A destroy request from a hook only
    // queues the child, so its pointer is still usable here.
    for (Transform* child : children)
        if (child->parent_ == &object.transform_ && child->gameObject().activeSelf_ &&
            (!ranHook || object.activeInHierarchy()))
            ranHook |= Activate(child->gameObject());
    return ranHook;
}

bool World::RunCreate(Component& c) {
    // Set before the hook, so an activation started from inside OnCreate does not run it a second
    // time.
    c.created_ = true;
    if (!(c.hooks_ & Component::kCreateHook)) return false;
    RunContained("OnCreate", c.object_->name(), [&] { c.OnCreate(); });
    return true;
}

void World::Deactivate(GameObject& object, bool destroying) {
    // When destroying, the object may still count as active, so that check is bypassed and each
    // component gets disabled.
    auto stillOff = [&] { return destroying || !object.activeInHierarchy(); };
    for (std::size_t i = 0; i < object.components_.size() && stillOff(); ++i)
        DisableComponent(*object.components_[i]);
    // A copy, since disable hooks may reparent children and change the live list.
    const std::vector<Transform*> children = object.transform_.children();
    for (Transform* child : children)
        if (child->parent_ == &object.transform_ && child->gameObject().activeSelf_ && stillOff())
            Deactivate(child->gameObject(), destroying);
}

bool World::EnableComponent(Component& c) {
    // The component's own enable or disable hook is still running, so the request is only noted.
    // If OnEnable calls SetEnabled(false), DisableComponent stores Off, OnEnable finishes, and
    // FinishSwitch then disables the component.
    if (c.switching_) {
        c.pendingSwitch_ = Component::Switch::On;
        return false;
    }
    c.switching_ = true;
    // Set even when the class has no enable hook: RunStarts and RunFrameHook read this flag as the
    // sign that the component is on.
    c.enableHookRan_ = true;
    const bool hook = c.hooks_ & Component::kEnableHook;
    if (hook)
        RunContained("OnEnable", NameOf(c), [&] {
            c.BeforeEnable();
            c.OnEnable();
        });
    QueueStart(c);
    FinishSwitch(c);
    return hook;
}

void World::DisableComponent(Component& c) {
    if (c.switching_) {
        c.pendingSwitch_ = Component::Switch::Off;
        return;
    }
    if (c.enableHookRan_) {
        c.switching_ = true;
        c.enableHookRan_ = false;
        // OnDisable and AfterDisable are contained separately, so a throw in the first does not
        // skip the second.
        RunContained("OnDisable", NameOf(c), [&] { c.OnDisable(); });
        RunContained("OnDisable", NameOf(c), [&] { c.AfterDisable(); });
    }
    // Also for a disabled component, whose routines run while its object is active.
    Player::Current().routines().StopAll(c);
    FinishSwitch(c);
}

// Carries out the last switch that the component's own hooks asked for while they ran.
void World::FinishSwitch(Component& c) {
    c.switching_ = false;
    // Cleared before acting on it, because the calls below come back here and must not find the
    // old request again.
    const Component::Switch pending = std::exchange(c.pendingSwitch_, Component::Switch::None);
    // Switching on needs the full check, since the hook may also have disabled the component,
    // deactivated its object or asked for destruction.
    if (pending == Component::Switch::On && !c.enableHookRan_ && CanEnable(c)) EnableComponent(c);
    if (pending == Component::Switch::Off && c.enableHookRan_) DisableComponent(c);
}

bool World::CanEnable(const Component& c) const {
    const GameObject& object = *c.object_;
    return c.enabled_ && !c.destroyRequested_ && !c.destroyed_ && object.live_ &&
           !object.destroyed_ && object.activeInHierarchy();
}

void World::QueueStart(Component& c) {
    // A component waits in the queue at most once, and since started_ is not reset, switching it
    // off and on does not repeat its start.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void World::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    const bool was = object.activeInHierarchy();
    object.activeSelf_ = active;
    if (!object.live_ || object.destroyed_) return;
    // Hooks run only if the effective state changed. Under an inactive parent, both values are
    // false and just the object's own flag is kept for later.
    const bool now = object.activeInHierarchy();
    if (was == now) return;
    if (now)
        Activate(object);
    else
        Deactivate(object, false);
}

void World::SetEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    GameObject& object = *c.object_;
    if (!object.live_ || !object.activeInHierarchy() || c.destroyRequested_ || c.destroyed_) return;
    if (enabled) {
        // Reached when a hook enables a component that its object's activation has not come to
        // yet; that walk then finds created_ set and skips the create step.
        if (!c.created_) RunCreate(c);
        if (c.enabled_ && !c.enableHookRan_) EnableComponent(c);
    } else {
        DisableComponent(c);
    }
}

void World::Reparent(Transform& child, Transform* parent) {
    GameObject& object = child.gameObject();
    // Read before unlinking, because the answer depends on the old parent.
    const bool was = object.activeInHierarchy();
    if (Transform* old = child.parent_) std::erase(old->children_, &child);
    child.parent_ = parent;
    child.MarkChanged();
    if (parent) {
        AddChild(*parent, child);
        // Keeps a child in the same scene as its parent. With a null parent, the object becomes a
        // root of the scene it is already in.
        if (&parent->gameObject().scene() != &object.scene())
            MoveToScene(object, parent->gameObject().scene());
    }
    if (!object.live_ || object.destroyed_) return;
    const bool now = object.activeInHierarchy();
    if (was && !now) Deactivate(object, false);
    // Also when it stays active: a hook may move a child out before its parent's activation reached
    // it. Activating runs only the hooks that have not run yet.
    if (now && (!was || !object.destroyRequested_)) Activate(object);
}

void World::MoveToScene(GameObject& object, Scene& target) {
    Scene& source = *object.scene_;
    auto it = std::find_if(source.objects_.begin(), source.objects_.end(),
                           [&](const auto& o) { return o.get() == &object; });
    if (it != source.objects_.end()) {
        // The object joins the end of the target's list, so it takes a new order number. Moving
        // the unique_ptr leaves its address unchanged, and pointers to it stay valid.
        object.sceneOrder_ = ++lastSceneOrder_;
        target.objects_.push_back(std::move(*it));
        source.objects_.erase(it);
    }
    object.scene_ = &target;
    // Scene lists own parents and children alike, one entry each, so every descendant has to be
    // moved as well.
    for (Transform* child : object.transform_.children()) MoveToScene(child->gameObject(), target);
}

void World::MakePersistent(GameObject& object) {
    // The whole tree moves, because parent and child must share a scene: a call on a grandchild
    // keeps its root and all siblings too.
    GameObject& root = object.transform_.root().gameObject();
    if (root.scene_ != persistent_.get()) MoveToScene(root, *persistent_);
}

// Destruction ------------------------------------------------------------------

void World::RequestDestroy(GameObject& object) {
    if (object.destroyRequested_ || object.destroyed_) return;
    // Only flags and queues the object; its disable and destroy hooks run in RunDestruction. The
    // flag keeps repeated requests from queuing it twice.
    object.destroyRequested_ = true;
    destroyObjects_.push_back(&object);
}

void World::RequestDestroy(Component& c) {
    if (c.destroyRequested_ || c.destroyed_) return;
    c.destroyRequested_ = true;
    c.object_->transform_.MarkChanged();
    destroyComponents_.push_back(&c);
}

void World::RunDestruction() {
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Hooks may request more destruction, so the lists are taken out first and the outer loop
        // runs until no new request is left.
        std::vector<GameObject*> objects = std::move(destroyObjects_);
        std::vector<Component*> components = std::move(destroyComponents_);
        destroyObjects_.clear();
        destroyComponents_.clear();
        for (GameObject* o : objects) DestroyNow(*o);
        // The component may have gone with its object in the loop above. Nothing is freed until
        // both loops are done, so reading its flag is still valid.
        for (Component* c : components)
            if (!c->destroyed_) DestroyComponentNow(*c);
    }
    FreeDestroyed();
}

void World::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    // Disable hooks run across the active hierarchy before any of its destroy hooks. They may also
    // move children, so the hierarchy is collected afterwards.
    if (object.live_ && object.activeInHierarchy()) Deactivate(object, true);
    std::vector<GameObject*> hierarchy;
    object.VisitHierarchy(true, [&](const GameObject& o) {
        hierarchy.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    // Marks the whole hierarchy before the first OnDestroy, so a hook that requests destruction of
    // a sibling or child does not queue it again.
    for (GameObject* o : hierarchy) o->destroyRequested_ = true;
    for (GameObject* o : hierarchy) {
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (!o->components_[i]->destroyed_) DestroyComponentNow(*o->components_[i]);
        o->MarkDestroyed();
    }
    Detach(object);
    hasFreed_ = true;
}

void World::DestroyComponentNow(Component& c) {
    DisableComponent(c);
    // A component whose object was never activated was not created either, so it gets no
    // OnDestroy, though AfterDestroy still runs.
    if (c.created_) RunContained("OnDestroy", NameOf(c), [&] { c.OnDestroy(); });
    RunContained("OnDestroy", NameOf(c), [&] { c.AfterDestroy(); });
    Player::Current().routines().StopAll(c);  // one its destroy hook started
    c.MarkDestroyed();
    hasFreed_ = true;
}

void World::Detach(GameObject& object) {
    if (Transform* parent = object.transform_.parent_)
        std::erase(parent->children_, &object.transform_);
    object.transform_.parent_ = nullptr;
    object.transform_.MarkChanged();
}

// Destroy hooks may move objects into or out of a dying hierarchy: what was destroyed leaves its
// live parent, and what lives under a destroyed parent goes with it.
void World::SettleHierarchies() {
    // Orphans are gathered first and destroyed after the walk, because their hooks may add objects
    // to the lists being walked. Those hooks may also move objects again, so passes repeat until
    // one finds no orphan.
    for (;;) {
        std::vector<GameObject*> orphans;
        ForEachObject([&](GameObject& o) {
            const Transform* parent = o.transform_.parent_;
            if (!parent || o.destroyed_ == parent->gameObject().destroyed_) return;
            if (o.destroyed_)
                Detach(o);
            else
                orphans.push_back(&o);
        });
        if (orphans.empty()) return;
        for (GameObject* o : orphans) DestroyNow(*o);
    }
}

void World::FreeDestroyed() {
    if (!hasFreed_) return;
    SettleHierarchies();
    // Cleared only after settling, which may destroy more objects and set it again.
    hasFreed_ = false;
    auto dead = [](const Component* c) { return c->destroyed_; };
    // The lists hold raw pointers, so dead entries must leave them before the scenes release the
    // objects and components below.
    std::erase_if(updateList_, dead);
    std::erase_if(lateUpdateList_, dead);
    std::erase_if(startQueue_, dead);
    // Requests that hooks made while a scene was unloading, for what is gone already.
    std::erase_if(destroyComponents_, dead);
    std::erase_if(destroyObjects_, [](const GameObject* o) { return o->destroyed_; });
    for (Scene* scene : {activeScene_.get(), persistent_.get()}) {
        std::erase_if(scene->objects_, [](const auto& o) { return o->destroyed_; });
        for (const auto& o : scene->objects_)
            std::erase_if(o->components_, [](const auto& c) { return c->destroyed_; });
    }
}

void World::UnloadScene(Scene& scene) {
    // Destroy hooks may create objects here, or keep one with DontDestroyOnLoad.
    for (;;) {
        bool any = false;
        // A hook of an earlier root may have destroyed this one or moved it to the other scene, so
        // both are checked for each root.
        for (GameObject* root : scene.rootObjects())
            if (!root->destroyed_ && root->scene_ == &scene) {
                DestroyNow(*root);
                any = true;
            }
        FreeDestroyed();
        if (!any) return;
    }
}

// Scenes -----------------------------------------------------------------------

void World::RequestLoad(int buildIndex) {
    // One request is held at a time; a later one replaces it.
    pendingLoad_ = buildIndex;
}

void World::LoadPendingScene() {
    if (!pendingLoad_) return;
    const int index = *pendingLoad_;
    // Reset before any hook runs, so a load requested during unloading or building is kept for the
    // next call.
    pendingLoad_.reset();
    PrefsStore::Flush();  // a scene load is where the save's disk syncs go unnoticed
    UnloadScene(*activeScene_);
    const SceneEntry& entry = buildList_.at(static_cast<std::size_t>(index));
    activeScene_ = std::make_unique<Scene>(SceneNameFromPath(entry.path), index);
    // The builder can assemble whole hierarchies before any hook runs; EndBatch then activates
    // them from their top objects down.
    BeginBatch();
    RunContained("scene builder", activeScene_->name(), [&] {
        if (entry.build) entry.build();
    });
    EndBatch();
    // With no outer batch open, the create and enable hooks of the new scene have run by now,
    // while its start hooks still wait for RunStarts.
    sceneLoaded_.Raise(*activeScene_);
}

int World::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
    return sceneLoaded_.Add(std::move(listener));
}

void World::RemoveSceneLoadedListener(int id) {
    sceneLoaded_.Remove(id);
}

// Frame phases -----------------------------------------------------------------

void World::RunStarts() {
    // The size is read each time, so components that an OnStart hook creates or enables get their
    // start in this same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        c->startQueued_ = false;
        if (c->started_ || !c->enableHookRan_ || c->destroyRequested_) continue;
        // Set for components without a start hook too, because RunFrameHook calls only those that
        // have started.
        c->started_ = true;
        if (c->hooks_ & Component::kStartHook)
            RunContained("OnStart", NameOf(*c), [&] { c->OnStart(); });
    }
    // Components queued but still disabled are queued again when enabled.
    startQueue_.clear();
}

void World::RunUpdates() {
    RunFrameHook(updateList_, "OnUpdate", &Component::OnUpdate);
}

void World::RunLateUpdates() {
    RunFrameHook(lateUpdateList_, "OnLateUpdate", &Component::OnLateUpdate);
}

// Components added meanwhile wait for the next frame.
void World::RunFrameHook(const std::vector<Component*>& list, std::string_view what,
                         void (Component::*hook)()) {
    // The list may grow during the loop but must not shrink. Entries are removed only in
    // FreeDestroyed, so destruction and scene unloading must not run from inside these hooks.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Checked at each turn, so a component disabled by an earlier one is skipped in the same
        // frame.
        if (c->started_ && c->enableHookRan_) RunContained(what, NameOf(*c), [&] { (c->*hook)(); });
    }
}

}  // namespace engine
