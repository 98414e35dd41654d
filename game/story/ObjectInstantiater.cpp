/*
 * Loads prefabs by name and instantiates them at two points of the component's life, each behind
 * its own switch. A failed load is logged and skips only that object.
 */
#include "game/story/ObjectInstantiater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Resources.h"

namespace game {
namespace {

engine::Prefab LoadOrWarn(const char* path) {
    engine::Prefab prefab = engine::Resources::Load(path);
    if (!prefab) engine::Log::Warning("No resource '{}' to instantiate", path);
    return prefab;
}

}  // namespace

void ObjectInstantiater::OnCreate() {
    if (!instantiatePlayer) return;
    const engine::Prefab prefab = LoadOrWarn(kPlayerResource);
    if (!prefab) return;
    engine::GameObject& player = engine::Instantiate(prefab);
    // The offset shifts the player's body vertically against the navigation mesh; a prefab without
    // an agent is left as it is.
    if (auto* agent = player.GetComponent<engine::NavMeshAgent>())
        agent->baseOffset = navMeshBaseOffset;
}

void ObjectInstantiater::OnStart() {
    if (!instantiateHelperGirls) return;
    const engine::Prefab prefab = LoadOrWarn(kHelperGirlsResource);
    if (!prefab) return;
    // Placed at the world origin with no rotation, only the height being adjustable.
    engine::Instantiate(prefab, {0.0f, posOffsetHelperGirls, 0.0f},
                        glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
