#pragma once

#include "engine/animation/HumanBone.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/EaseCurves.h"
#include "engine/tween/TweenHandle.h"
#include "game/story/CharacterAnimationSituation.h"
#include "game/story/FaceActivity.h"
#include "game/story/TalkingOwner.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

class NavMeshUtility;
class StoryBase;

// The one-line steps a chapter's routines are made of. Each takes the scene values as they are
// (a missing one is skipped), so a routine reads like its table.
namespace steps {

// Seconds a non-player character may take for an awaited walk before it is placed at its target.
inline constexpr float kNpcWalkTimeLimit = 10.0f;

// The story flag: begging and board input wait while it is held.
void Story(bool ongoing);
bool StoryHeld();
void Animate(CharacterAnimationSituation situation);
// The player's navigation-mesh agent on or off.
void PlayerNavigation(bool enabled);
void Face(FaceActivity face);
// The player at the node's position and rotation at once.
void Place(const engine::Ref<engine::Transform>& node);
// The player walks to the node; nothing waits for the arrival.
void Walk(const engine::Ref<engine::Transform>& target);
// The same, and onArrival runs when the player gets there.
void Walk(const engine::Ref<engine::Transform>& target, std::function<void()> onArrival);
// To black and back, half the seconds each way.
void Fade(float seconds);
void Flip(const engine::Ref<engine::GameObject>& object);
void Show(const engine::Ref<engine::GameObject>& object, bool shown);
void Balloon(TalkingOwner owner, std::string message, std::string key, float duration, float delay);
// A close-up of the target, released after set + unset seconds; from a custom position when one
// is given.
void CloseUp(const engine::Ref<engine::Transform>& target, glm::vec3 lookOffset, float fov,
             float setTime, float unsetTime, glm::vec3 from = glm::vec3(0.0f));
// A close-up of one of the player's bones, through the custom camera when one is given.
void CloseUp(engine::HumanBone bone, glm::vec3 lookOffset, float fov, float setTime,
             float unsetTime, engine::VirtualCamera* customCamera = nullptr);
// A shot with no target: the scene camera stays where it stands and turns by the offset.
void Shot(glm::vec3 lookOffset, float fov, float setTime, float unsetTime, bool forced = false);
// A character turned over a quarter second to face the target and moved there by a tween; a null
// handle for a missing character.
engine::TweenHandle TweenWalk(const engine::Ref<engine::Transform>& who, glm::vec3 target,
                              float seconds);
// The object shown at local scale `from` and grown to 1 over the seconds after the delay, with a
// back ease's overshoot (a prop that pops in).
void PopIn(const engine::Ref<engine::GameObject>& object, float from, float seconds,
           float delay = 0.0f, float overshoot = engine::detail::curves::kBackOvershoot);
// Tweens the transform to world Euler angles (degrees).
void Turn(const engine::Ref<engine::Transform>& transform, glm::vec3 angles, float seconds);
// Turns the transform about the vertical axis only until it faces the point.
void LookAt(const engine::Ref<engine::Transform>& transform, glm::vec3 point, float seconds);
// A character placed at the point at once, then turned over the seconds to face the target.
void StandAt(const engine::Ref<engine::Transform>& who, const engine::Ref<engine::Transform>& point,
             glm::vec3 facing, float seconds);
// A non-player character sent walking to the node; nothing waits for the arrival.
void SendWalking(const engine::Ref<NavMeshUtility>& walker,
                 const engine::Ref<engine::Transform>& target);
// The node's position; the origin for a missing node.
glm::vec3 PositionOf(const engine::Ref<engine::Transform>& node);
glm::vec3 PositionOf(const engine::Ref<engine::GameObject>& object);
// The scene's player (the object tagged "Player"); null with a warning when there is none.
engine::Transform* Player();
// No required card used yet and no intro played since the last chapter end.
bool FirstVisit();

// Walks a non-player character and ends on arrival; after the time limit it is placed at the
// target with a warning naming the walker, so a blocked path never holds a chapter.
engine::Routine NpcWalk(engine::Ref<NavMeshUtility> walker, glm::vec3 target,
                        float timeLimit = kNpcWalkTimeLimit);
// Begging again where the player stands: the player looks at the camera, the story flag is
// released and the character's animator runs at its normal speed again.
void BackToBegging();
// The walk back to the begging point that ends a card's scene: the player walks there (arrival or
// the walk's limit; no walk without the point), then begs again.
engine::Routine GoToBeg(StoryBase& chapter, engine::Ref<engine::Transform> pointBeg);
// The character's animator: its playback speed, a trigger set or reset.
void SetCharacterSpeed(float speed);
void SetCharacterTrigger(std::string_view trigger);
void ResetCharacterTrigger(std::string_view trigger);
// A card scene's last step: back to begging while the chapter goes on; once it is complete only
// the story flag is released, for the outro waiting on it.
engine::Routine CardCompleted(const StoryBase& chapter, std::function<engine::Routine()> goToBeg);
// The outro's gate: waits, then waits while the story flag is held (a card's scene still
// playing), then takes the flag.
engine::Routine OutroGate(float delay);

// The scene's object of that name; logs a warning naming what is missing and gives null.
engine::GameObject* FindNamed(std::string_view name, std::string_view chapter);

}  // namespace steps
}  // namespace game
