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

// The outer house: the player meets the landlady at her run-down house and promises to fix it;
// the repair cards change the house by themselves; at the end she thanks the player and asks
// them in.
class Story3_FixOuterHouse : public StoryBase {
public:
    // Scene values
    engine::Ref<engine::Transform> _landlady;
    engine::Ref<engine::GameObject> _cameraDoor;
    engine::Ref<engine::GameObject> _cameraIdle;
    engine::Ref<engine::Transform> _begPoint;
    engine::Ref<engine::Transform> _inFrontOfDoorPoint;
    engine::Ref<engine::Transform> _introStartPoint;
    engine::Ref<engine::Transform> _pointLandladyIdle;
    engine::Ref<LandladyHelper> _landladyHelper;
    engine::Ref<NavMeshUtility> _landladyNavMeshUtil;

    static constexpr float kFadeTime = 3.0f;

    // Every required card is used.
    bool IsCardsCompleted() const { return ProgressCount() >= requiredCardToEnd; }
    void SetCamera(Cameras camera) const;
    // Places the player only during the chapter's first second.
    void SetCharacterPosition() override;
    void StoryBegin() override;
    // Ends the level once; every call starts an outro of its own.
    void CardsCompleted(const Payload& payload) override;

private:
    engine::Routine Intro();
    engine::Routine Outro(float delay);
    // The landlady and the player turn to each other at the door.
    void FaceEachOther() const;

    engine::Ref<engine::Transform> _playerTransform;
};

}  // namespace game
