#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/chapters/kit/RoutineSlot.h"
#include "game/story/MysteriousMan.h"
#include "game/story/StoryBase.h"

#include <array>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class LandladyHelper;
class NavMeshUtility;
class StoryFightCharacter;

// The street fight: a gang threatens the landlady; the character steps in, and each card is a
// fight move against the gang. When the required cards are done she thanks the character and
// takes them to her place, and the next level loads.
class Story_Fight : public StoryBase {
public:
    // Scene values
    engine::Ref<engine::Transform> firstMoveTarget;
    engine::Ref<engine::Transform> fightWaitTarget;  // the waiting spot between moves
    engine::Ref<engine::Transform> cinematicEntryCam;
    engine::Ref<engine::Transform> gangLookAtTarget;
    engine::Ref<engine::Transform> endPosition;
    engine::Ref<engine::Transform> fightPosition;   // for the flying kick
    engine::Ref<engine::Transform> fightPosition2;  // for the hurricane kick
    MysteriousManSpawner mystManSpawner;
    engine::Ref<engine::Transform> _player;
    engine::Ref<engine::Transform> _landladyGirl;
    engine::Ref<LandladyHelper> _landladyHelper;
    engine::Ref<StoryFightCharacter> _storyFightCharacter;
    engine::Ref<NavMeshUtility> _landladyNavMeshUtility;

    static constexpr std::array<std::string_view, 4> kThreatPoints{
        "Point - Threat Gangster (1)", "Point - Threat Gangster (2)", "Point - Threat Gangster (3)",
        "Point - Threat Big Gangster"};
    static constexpr std::array<std::string_view, 4> kIdlePoints{
        "Point - Idle Gangster (1)", "Point - Idle Gangster (2)", "Point - Idle Gangster (3)",
        "Point - Idle Big Gangster"};
    static constexpr float kReturnWait = 3.5f;
    static constexpr float kBoomerangReturnWait = 5.0f;
    static constexpr float kFadeTime = 3.0f;

    void StoryBegin() override;
    // Ends the level once; every call starts an outro of its own.
    void CardsCompleted(const Payload& payload) override;
    // A move's animator state: the character goes to the move's spot and, after the latest move's
    // wait, back to the waiting spot.
    void FightState(const Payload& payload);

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    using GangPoints = std::array<engine::Ref<engine::Transform>, 4>;
    // The gang's points by name; empty (with a warning) when one is missing.
    static GangPoints FindPoints(const std::array<std::string_view, 4>& names,
                                 std::string_view chapter);
    // The walk back to the waiting spot; on arrival the player begs again.
    void WalkBackToWait() const;

    engine::Routine Intro();
    engine::Routine ReturnAfter(float wait);
    engine::Routine Outro(float delay);
    engine::Routine MysteriousMan();

    GangPoints threatPoints_;
    GangPoints idlePoints_;
    // The one return to the waiting spot, restarted by every move.
    RoutineSlot returnSlot_;
};

}  // namespace game
