#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/story/Cameras.h"
#include "game/story/StoryBase.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class LandladyHelper;
class NavMeshUtility;

// The inner house: the door opens, the player walks in and promises the landlady a better room;
// the indoor repair cards change the room by themselves; at the end the two dance and the next
// level loads.
class Story4_FixInnerHouse : public StoryBase {
public:
    // Scene values
    engine::Ref<engine::Transform> _landlady;
    engine::Ref<engine::Transform> _pointDancePlayer;
    engine::Ref<engine::Transform> _pointDanceLandlady;
    engine::Ref<engine::Transform> _pointBeg;
    engine::Ref<engine::Transform> _pointInHouse;
    engine::Ref<engine::Transform> _pointLandladyStand;
    engine::Ref<engine::GameObject> _cameraIntro;
    engine::Ref<engine::GameObject> _cameraIdle;
    engine::Ref<NavMeshUtility> _navMeshUtilityLandlady;
    engine::Ref<LandladyHelper> _landladyHelper;

    static constexpr float kFadeTime = 2.4f;

    void SetCamera(Cameras camera) const;
    void StoryBegin() override;
    // Ends the level once; every call starts an outro of its own.
    void CardsCompleted(const Payload& payload) override;
    // Walks the player into the room, then the two turn to each other.
    engine::Routine GoToLandladyAndLookEachOther();

private:
    engine::Routine Intro();
    engine::Routine Outro(float delay);
    engine::Routine WalkPlayer(glm::vec3 target);

    engine::Ref<engine::Transform> _player;
};

}  // namespace game
