#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// What the car's and the house's repair steps share: the close-up of the repaired part and the
// ways old pieces give way to new ones. Missing pieces are skipped, so a scene that lacks one
// still shows the rest.
namespace RepairSteps {

using ObjectRef = engine::Ref<engine::GameObject>;
using ObjectList = std::vector<ObjectRef>;

inline constexpr float kShotDuration = 1.5f;

// The close-up on the repaired part: the step's own shot, released right after the zoom.
void Shot(engine::Transform* target, glm::vec3 lookAtOffset, float fieldOfView);
engine::Transform* TransformOf(const ObjectRef& object);

void SetActive(const ObjectRef& object, bool active);
// Scales the object to zero and switches it off when that ends.
engine::TweenHandle ShrinkAway(const ObjectRef& object, float duration, float delay = 0.0f);
// Switches the object on at scale zero and scales it to one.
engine::TweenHandle GrowIn(const ObjectRef& object, float duration, float delay = 0.0f);
// Every old piece off and every new one on. Lists of different lengths still change all of
// their pieces: a piece without a partner goes or comes on its own.
void Swap(const ObjectList& olds, const ObjectList& news);
// The same with the old pieces shrinking away and the new ones growing in.
void ScaleSwap(const ObjectList& olds, const ObjectList& news, float duration, float delay = 0.0f);

// Runs the change after a delay of scaled time.
engine::Routine After(float delay, std::function<void()> change);
engine::Routine DestroyAfter(ObjectRef object, float delay);

}  // namespace RepairSteps
}  // namespace game
