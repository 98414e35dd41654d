#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/story/Cameras.h"
#include "game/story/CardHelper.h"
#include "game/story/StoryBase.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class LandladyHelper;
class NavMeshUtility;

// The second space episode: stranded on an alien market, the player buys the five parts of a
// rocket from the forge keepers; then an alien celebrity carries the landlady off. Ends into the
// next level.
class Story_Space_Ep2 : public StoryBase {
public:
    enum class MarketNPCAnims : std::int32_t { Locomotion = 0, Forge = 1 };

    // A forge keeper at his stall.
    class MarketNPC {
    public:
        // Scene values
        engine::Ref<game::NavMeshUtility> NavMeshUtility;
        engine::Ref<engine::Animator> _anim;

        engine::Ref<engine::Transform> _transform;
        glm::vec3 _posIdle{0.0f};
        glm::vec3 _rotIdle{0.0f};  // Euler degrees

        void Initialize();
        void PlayAnim(MarketNPCAnims anim);
        // Walks back to his stall and turns as he stood there.
        void ReturnToIdle();
        engine::Transform* transform() const { return _transform.Get(); }
    };

    // One part of the rocket and the keeper who forges it.
    class RocketPart : public CardHelper {
    public:
        // Scene values
        Story_Space_Ep2::MarketNPC MarketNPC;
        std::vector<engine::Ref<engine::Transform>> _parts;  // the first is the main piece
        std::string _screenMessage;
        std::string _localizationKey;
        engine::Ref<engine::ParticleSystem> _activationParticle;

        engine::Transform* MainTransform() const;
        // The keeper stands left of the part.
        bool IsNpcOnLeft() const;
        // Where the keeper forges: a unit towards his side and a unit back from the main piece.
        glm::vec3 PosRepair() const;

        void Initialize() override;
        engine::Routine OnBought() override;
    };

    // Scene values
    engine::Ref<engine::GameObject> _money;
    engine::Ref<engine::GameObject> _idleCamera;
    engine::Ref<engine::GameObject> _introCamera;
    engine::Ref<engine::GameObject> _leftMarketsCamera;
    engine::Ref<engine::GameObject> _rightMarketsCamera;
    engine::Ref<engine::GameObject> _outroCamera;
    engine::Ref<engine::Transform> _player;
    engine::Ref<engine::Transform> _landlady;
    engine::Ref<engine::Transform> _pointBeg;
    engine::Ref<engine::Transform> _pointPickupGirl;
    engine::Ref<engine::Transform> _pointExit;
    engine::Ref<engine::Transform> _pointIntroPlayer;
    engine::Ref<engine::Transform> _pointIntroLandlady;
    engine::Ref<engine::Transform> _pointIdleLandlady;
    engine::Ref<LandladyHelper> _landladyHelper;
    engine::Ref<engine::Animator> _animAlienCelebrity;
    RocketPart _cardHelperRockets;
    RocketPart _cardHelperEngines;
    RocketPart _cardHelperHull;
    RocketPart _cardHelperWings;
    RocketPart _cardHelperExternalFuelTank;

    void SetCamera(Cameras camera) const;
    void ClearFlags();

    void InitializeStory() override;
    void StoryBegin() override;
    void CardsCompleted(const Payload& payload) override;

    engine::Routine BuyHull();
    engine::Routine BuyRockets();
    engine::Routine BuyWings();
    engine::Routine BuyFuel();
    engine::Routine BuyEngines();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    // The five parts, as card helpers.
    std::array<CardHelper*, 5> Parts();
    void OnCardBought(const Payload& payload);
    engine::Routine Intro();
    engine::Routine BuyPart(RocketPart* rocketPart);
    engine::Routine OnRocketPartBought(RocketPart* rocketPart);
    engine::Routine CardCompleted();
    engine::Routine GoToBeg();
    engine::Routine Outro(float delay);
};

}  // namespace game
