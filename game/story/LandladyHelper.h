#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

class NavMeshUtility;
class Story3_FixOuterHouse;

enum class LandladyCheerType : std::int32_t { Yess = 0, Thanks = 1, JustFistBump = 2, Yey = 3 };
enum class GirlAnim : std::int32_t {
    Undefined = -1,
    Locomotion = 0,
    Limo_Idle = 1,
    Limo_Talk = 2,
    Limo_Phone = 3
};

// The landlady, the player's partner through many chapters: she becomes the landlord when the
// player plays the female body, cheers while the house is repaired, and gives the chapters her
// poses, balloons and moves. Animation changes are cross-fades by state name.
class LandladyHelper : public ScriptBase {
public:
    // Scene values
    engine::Ref<game::NavMeshUtility> NavMeshUtility;
    std::string _meshLandlady;
    std::string _meshLandlord;
    std::string _avatarLandlady;
    std::string _avatarLandlord;
    engine::Ref<engine::Animator> _animLandladyGirl;
    engine::Ref<engine::NavMeshAgent> _agentLandlady;

    static constexpr float kCheerDelay = 2.0f;

    void LandladyCheer(LandladyCheerType type);
    void PleaseHelpMe(std::string text, std::string key);
    void ThankYouSoMuch();
    void PlayAnim(GirlAnim anim, float normalizedTransitionDuration = 0.05f);
    void Dance();
    void Wave();
    void FixBedroom_KissThePlayer();
    void CapsuleIdle();
    void FallFromCapsule();
    void SpaceEp1FinalPose();
    void GetOnBike();
    void BeachNight_SkyLantern();
    void BeachNight_KissPlayer();
    void BeachNight_UfoCatch();
    void BeachNight_Warming();
    void LoungeSit();
    void LayDownOnSea();
    void LayDownOnBeach();
    void LayDownOnBeach_LookToPlayer(bool isInstant = false);
    void LayDownOnBeach_Sunscreen();
    void ResetAnimator();
    void SetAnimatorSpeed(float speed);
    void SetHappiness(float happiness, float duration);
    void SetDestination(glm::vec3 targetPos);
    void UpdateModel();

protected:
    void OnEnable() override;

private:
    void Fade(const char* state, float normalizedTransitionDuration);
    void OnExteriorRepair();
    void OnIndoorRepair();
    engine::Routine RandomCheer();

    int _numOfCheerType = 0;
    engine::Ref<Story3_FixOuterHouse> _outerHouse;  // the scene's, if any
};

}  // namespace game
