#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/story/Cameras.h"
#include "game/story/CardHelper.h"
#include "game/story/LandladyHelper.h"
#include "game/story/MysteriousMan.h"
#include "game/story/StoryBase.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class NavMeshObstacle;
class ParticleSystem;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game {

// Puts sand dust under the player's feet when the foot-burn animation's events call it.
class BeachAnimationEvent_Player : public engine::Component,
                                   public engine::IAnimationEventReceiver {
public:
    // Scene values
    engine::Ref<engine::ParticleSystem> _particleSandDustLeft;
    engine::Ref<engine::ParticleSystem> _particleSandDustRight;

    // 1 is the left foot, anything else the right.
    void OnFeetBurned(int isLeftFoot);
    bool OnAnimationEvent(std::string_view functionName) override;
    bool OnAnimationEvent(std::string_view functionName, int intParameter) override;
};

// The hot beach: sunscreen for the landlady (and a gangster chase), a swim ring, a sunbed and the
// king's lifesaver; the outro runs into the sea and loads the next level.
class Story_Beach : public StoryBase {
public:
    class SunbedAndUmbrella : public CardHelper {
    public:
        // Scene values
        engine::Ref<engine::GameObject> _sunbed;
        engine::Ref<engine::SkinnedMeshRenderer> _umbrella;
        glm::vec4 _vignetteColorHot{1.0f, 0.0f, 0.0f, 1.0f};
        std::vector<engine::Ref<engine::ParticleSystem>> _headSmokes;

        // Unbought: the red vignette flickers and the head smokes from the first frame.
        void Initialize() override;
        engine::Routine OnBought() override;
    };

    class Searing : public CardHelper {
    public:
        // Scene values
        engine::Ref<engine::GameObject> _playerSearing;

        void Initialize() override;
        engine::Routine OnBought() override;
    };

    class KingsLifesaver : public CardHelper {
    public:
        // Scene values
        engine::Ref<engine::GameObject> _kingsLifesaver;

        glm::vec3 SitRotation() const;
        void MoveKingsLifesaver(glm::vec3 position);
        void Initialize() override;
        engine::Routine OnBought() override;
    };

    class GangstersHandler : public CardHelper {
    public:
        // Scene values
        engine::Ref<engine::Animator> _animBigGangster;
        std::vector<engine::Ref<engine::Animator>> _animNormalGangsters;
        std::vector<engine::Ref<engine::NavMeshAgent>> _agentsGangsters;  // the big one's first

        static constexpr float kChaseTimeLimit = 10.0f;

        void Initialize() override;
        engine::Routine OnBought() override;
        // The gang runs after the player in file behind the big gangster until he is within a
        // unit of the escape point, or the time limit ends it.
        engine::Routine ChasePlayer(engine::Ref<engine::Transform> escapePoint);
        void DisableGangsters();
        void PlayAnimationForNormalGangsters(const std::string& animationPrefix,
                                             int numRunAnimationVariation);
        engine::Transform* transform() const;
    };

    // Scene values
    engine::Ref<engine::GameObject> _sunscreenTube;
    engine::Ref<engine::Transform> _seabed;
    engine::Ref<engine::GameObject> _cameraIdle;
    engine::Ref<engine::GameObject> _cameraIntro;
    engine::Ref<engine::GameObject> _cameraPutOnSunscreenToGirl;
    engine::Ref<engine::GameObject> _cameraOutro;
    engine::Ref<engine::GameObject> _cameraSunbed;
    engine::Ref<engine::GameObject> _cameraSunbedCloseUp;
    engine::Ref<engine::GameObject> _cameraINeedLifesaver;
    engine::Ref<engine::Transform> _player;
    engine::Ref<engine::Transform> _landlady;
    engine::Ref<engine::Transform> _pointBeg;
    engine::Ref<engine::Transform> _pointBeachLandlady;
    engine::Ref<engine::Transform> _pointBeachPlayer;
    engine::Ref<engine::Transform> _pointNearLandlady;
    engine::Ref<engine::Transform> _pointNearSunbed;
    engine::Ref<engine::Transform> _pointSunbed;
    engine::Ref<engine::Transform> _pointEscape;
    engine::Ref<engine::ParticleSystem> _particleSunscreen;
    MysteriousManSpawner _mystManSpawner;
    engine::Ref<engine::ParticleSystem> _particleWaterSplash;
    glm::vec4 _vignetteColorCool{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Ref<engine::NavMeshObstacle> _sunbedNavMeshObstacle;
    GangstersHandler _cardHelperGangstersHandler;
    engine::Ref<LandladyHelper> _landladyHelper;
    SunbedAndUmbrella _cardHelperSunbedAndUmbrella;
    Searing _cardHelperSearing;
    KingsLifesaver _cardHelperKingsLifesaver;

    glm::vec3 PointPlayerSwim() const;
    bool IsAnyLifesaverBought() const;

    void SetCamera(Cameras camera) const;
    void StoryBegin() override;
    void CardsCompleted(const Payload& payload) override;
    void TeleportCharactersToTheOutro(bool movePlayer);

    engine::Routine PutOnSunscreenToLandlady();
    engine::Routine BuySunbedAndUmbrella();
    engine::Routine BuySearing();
    engine::Routine BuyKingsRing();

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void OnCardBought(const Payload& payload);
    std::array<CardHelper*, 4> Helpers();
    engine::Routine Intro();
    engine::Routine TryToSwimWithoutAnyLifesaver();
    engine::Routine CardCompleted();
    engine::Routine GoToBeg();
    engine::Routine Outro(float delay);
};

}  // namespace game
