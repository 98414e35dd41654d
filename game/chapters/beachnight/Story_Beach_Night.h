#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/story/Cameras.h"
#include "game/story/CardHelper.h"
#include "game/story/FaceActivity.h"
#include "game/story/LandladyHelper.h"
#include "game/story/StoryBase.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Light;
class ParticleSystem;
class SkinnedMeshRenderer;
class Transform;
class TweenAnimation;
}  // namespace engine

namespace game {

// A night on the beach: the guitar, the bonfire, two chairs and a sky lantern on the dock; the
// outro kisses on the dock and a saucer beams both up before the next level.
class Story_Beach_Night : public StoryBase {
public:
    enum class PositionType : std::int32_t { Sitting = 0, Idle = 1, Dock = 2 };

    class Chairs : public CardHelper {
    public:
        // Scene values
        engine::Ref<engine::Transform> _leftChair;
        engine::Ref<engine::Transform> _rightChair;

        glm::vec3 PointLeftChairSit() const;
        glm::vec3 PointRightChairSit() const;
        glm::vec3 RotLeftChairSit() const;
        glm::vec3 RotRightChairSit() const;

        // Bought: the chairs stand and the landlady sits on the left one.
        void Initialize(engine::Ref<engine::Transform> landlady,
                        engine::Ref<LandladyHelper> landladyHelper);
        engine::Routine OnBought() override;
    };

    class Campfire : public CardHelper {
    public:
        // Scene values
        engine::Ref<engine::GameObject> _fire;
        engine::Ref<engine::Light> _campfireLight;

        glm::vec3 position() const;
        void Initialize() override;
        // A close-up, a flash of light, and the fire pops up.
        engine::Routine OnBought() override;
    };

    class SkyLantern : public CardHelper {
    public:
        // Scene values
        engine::Ref<engine::SkinnedMeshRenderer> _playersLantern;
        engine::Ref<engine::SkinnedMeshRenderer> _environmentLantern;

        static constexpr float kRise = 15.0f;

        // The lanterns are folded away whether bought or not: they flew off.
        void Initialize() override;
        engine::Routine OnBought() override;
    };

    // The flying saucer of the ending and its beam.
    class Ufo {
    public:
        // Scene values
        engine::Ref<engine::GameObject> _ufo;
        engine::Ref<engine::GameObject> _ufoBeam;
        engine::Ref<engine::SkinnedMeshRenderer> _ufoSkinnedMeshRenderer;

        float _defaultYPos = 0.0f;
        std::vector<engine::Ref<engine::TweenAnimation>> _ufoBeamAnimations;

        void Initialize();
        // Spins once on the way and endlessly on arrival, then calls onComplete; with
        // overrideYPos it keeps its own height.
        void MoveTo(glm::vec3 position, std::function<void()> onComplete, float duration,
                    bool overrideYPos);
        void StartBeam();
        void StopBeam();
    };

    // Scene values
    engine::Ref<engine::GameObject> _guitar;
    engine::Ref<engine::GameObject> _cameraIdle;
    engine::Ref<engine::GameObject> _cameraIntro;
    engine::Ref<engine::GameObject> _cameraOutro;
    engine::Ref<engine::GameObject> _cameraDock;
    engine::Ref<engine::GameObject> _cameraDockKissing;
    engine::Ref<engine::GameObject> _cameraCampfire;
    engine::Ref<engine::Transform> _player;
    engine::Ref<engine::Transform> _landlady;
    engine::Ref<engine::Transform> _pointBeg;
    engine::Ref<engine::Transform> _pointLanternPlayer;
    engine::Ref<engine::Transform> _pointLanternLover;
    engine::Ref<LandladyHelper> _landladyHelper;
    engine::Ref<engine::GameObject> _staticCampfireSittingPeople;
    std::vector<engine::Ref<engine::GameObject>> _chairNavMeshObstacles;
    engine::Ref<engine::ParticleSystem> _particlesMusicalNotes;
    Chairs _cardHelperChairs;
    Campfire _cardHelperCampfire;
    Ufo _ufo;
    SkyLantern _cardHelperSkyLantern;
    engine::Ref<engine::SkinnedMeshRenderer> _ground;

    glm::vec3 _posDefaultLandlady{0.0f};

    void SetCamera(Cameras camera) const;
    void StoryBegin() override;
    void CardsCompleted(const Payload& payload) override;
    void Transport(PositionType positionType, bool setIdlePlayer, bool setIdleLover);
    void LandladySitToChair();
    void IsChairObstaclesEnabled(bool isEnabled);

    engine::Routine PlayGuitar();
    engine::Routine ActivateBonfire();
    engine::Routine BuyChair();
    engine::Routine LightSkyLantern();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    void OnCardBought(const Payload& payload);
    std::array<CardHelper*, 3> Helpers();
    engine::Routine Intro();
    engine::Routine CardCompleted();
    engine::Routine GoToBeg();
    engine::Routine Outro(float delay);
    engine::Routine FaceLater(float delay, FaceActivity face);
};

}  // namespace game

template <>
struct engine::EnumRange<game::Story_Beach_Night::PositionType> {
    static constexpr int min = 0;
    static constexpr int max = 2;
};
