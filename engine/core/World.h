#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Transform;

// The objects of the loaded scenes and their lifecycle: activation, hooks, start, update and
// deferred destruction.
class World {
public:
    explicit World(std::vector<SceneEntry> buildList);
    ~World();
    // Destroys every object of every scene, running their hooks; the player calls it while the
    // world is still reachable, so those hooks may use it.
    void UnloadAll();

    // Creation ----------------------------------------------------------------
    GameObject& CreateObject(std::string name, Transform* parent);
    // hooks: the Component::Hook bits of the hooks its class overrides.
    void AttachComponent(GameObject& object, std::unique_ptr<Component> component,
                         unsigned char hooks);
    // While a batch is open, new objects run no hooks; they start when the outermost batch closes.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // State changes -------------------------------------------------------------
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void Reparent(Transform& child, Transform* parent);
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void MakePersistent(GameObject& object);

    // Scenes ------------------------------------------------------------------
    void RequestLoad(int buildIndex);
    bool HasPendingLoad() const { return pendingLoad_.has_value(); }
    const Scene& ActiveScene() const { return *activeScene_; }
    Scene& ActiveSceneMutable() { return *activeScene_; }
    const Scene& PersistentScene() const { return *persistent_; }
    const std::vector<SceneEntry>& BuildList() const { return buildList_; }
    int AddSceneLoadedListener(std::function<void(const Scene&)> listener);
    void RemoveSceneLoadedListener(int id);

    // Frame phases --------------------------------------------------------------
    void LoadPendingScene();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunDestruction();

    template <class F>
    void ForEachObject(F&& visit) const {
        for (const Scene* scene : {activeScene_.get(), persistent_.get()})
            for (const auto& o : scene->objects_) visit(*o);
    }

private:
    // Room for this many children or components when the first arrives.
    static constexpr std::size_t kFirstCapacity = 4;
    static void AddChild(Transform& parent, Transform& child);

    void RunFrameHook(const std::vector<Component*>& list, std::string_view what,
                      void (Component::*hook)());
    // Each returns whether it ran a hook of a component.
    bool Activate(GameObject& object);
    bool RunCreate(Component& c);
    // While destroying, the object stays active; otherwise a hook that switches it on again ends
    // it.
    void Deactivate(GameObject& object, bool destroying);
    bool EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void FinishSwitch(Component& c);
    bool CanEnable(const Component& c) const;
    void QueueStart(Component& c);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    static void Detach(GameObject& object);
    void SettleHierarchies();
    void FreeDestroyed();
    void UnloadScene(Scene& scene);
    void MoveToScene(GameObject& object, Scene& target);

    std::vector<SceneEntry> buildList_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistent_;
    std::optional<int> pendingLoad_;
    std::uint64_t lastSceneOrder_ = 0;  // objects join the end of a scene's list
    int batchDepth_ = 0;
    std::vector<GameObject*> batchObjects_;
    std::vector<Component*> startQueue_;
    // The live components whose class has the hook, in creation order.
    std::vector<Component*> updateList_;
    std::vector<Component*> lateUpdateList_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    bool hasFreed_ = false;
    Signal<const Scene&> sceneLoaded_{"scene-loaded listener", "SceneManager"};
};

}  // namespace engine
