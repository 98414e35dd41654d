/*
 * Declares a beach chapter built from one StoryBase subclass and three nested helpers: one for the
 * shark, one for the sea look and one for the snorkel card. The helpers are held by value, so they
 * are created and destroyed with the chapter, while scene objects are reached through Refs. Longer
 * scenes return a Routine, which another scene can co_await to run steps in sequence; actions that
 * return void give the caller nothing to wait on.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/story/Cameras.h"
#include "game/story/CardHelper.h"
#include "game/story/LandladyHelper.h"
#include "game/story/StoryBase.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {
// Forward declarations are enough for the Ref members here. A source file that calls into one of
// these classes has to include its full header.
class Animator;
class GameObject;
class NavMeshAgent;
class ParticleSystem;
class MeshRenderer;
class SkinnedMeshRenderer;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace game {

// At sea on a duck ring with a shark circling: gloves, a snorkel, a bat and a sausage; after the
// last card the shark flees and both swim away into the next level.
class Story_Beach_SharkAttack : public StoryBase {
public:
    // The values run from 0 to 3 without gaps. The EnumRange specialization at the end of the
    // header repeats those limits, so a new value has to be added in both places.
    enum class SharkAnimation : std::int32_t { Intro = 0, Idle = 1, GetHit = 2, EatBat = 3 };

    // Moves and animates the shark along its paths of points.
    class SharkHandler {
    public:
        // Scene values
        engine::Ref<engine::Animator> _sharkAnimator;
        engine::Ref<engine::ParticleSystem> _sharkParticles;
        engine::Ref<engine::ParticleSystem> _batParticle;
        engine::Ref<engine::SkinnedMeshRenderer> _baseballBatInsideMouth;
        engine::Ref<engine::Transform> _parentOfPointsIdle;
        engine::Ref<engine::Transform> _parentOfPointsIntro;

        // Plain positions rather than Refs to nodes: once copied here, a point does not follow its
        // scene object if that moves.
        std::vector<glm::vec3> _posIdle;
        std::vector<glm::vec3> _posIntro;
        engine::Ref<engine::Transform> _shark;

        void Initialize();
        void PlayAnimation(SharkAnimation animation, bool move);
        // Round the idle points without end, from the first.
        void StartIdleLoop();
        // Takes a position, not a node, so the target is fixed at the moment of the call and does
        // not track a moving object.
        void ChaseMeat(glm::vec3 targetPos);
        // Flees to the point under a close-up and shrinks away.
        void Run(glm::vec3 targetPos);
        void SetActiveBatInsideMouth(bool isActive);
        // The Ref is passed by value because a coroutine keeps its parameters in its own frame; a
        // reference to a caller's temporary could dangle after the first suspension.
        engine::Routine ChargeToPlayer(engine::Ref<engine::Transform> player);
        engine::Routine ComeInFrontOfPlayer(engine::Ref<engine::Transform> player,
                                            float upOffsetMultiplier,
                                            float forwardOffsetMultiplier);
        engine::Routine CrashBatInsideMouth();

    private:
        void KillTweens();
    };

    // The undersea look.
    class Sea {
    public:
        // Scene values
        std::vector<engine::Ref<engine::GameObject>> _seaObjects;
        engine::Ref<engine::SkinnedMeshRenderer> _seaWaves;

        std::vector<engine::Ref<engine::MeshRenderer>> _renderersOfSea;

        void Initialize();
        void TransitionToSea();
        void CloseSea();
    };

    class Snorkel : public CardHelper {
    public:
        // Scene values
        engine::Ref<engine::GameObject> _snorkel;

        void Initialize() override;
        // Returns a Routine, so the reaction to the purchase can spread over several frames.
        engine::Routine OnBought() override;
    };

    // Scene values
    engine::Ref<engine::GameObject> _boxingGlovesL;
    engine::Ref<engine::GameObject> _boxingGlovesR;
    engine::Ref<engine::GameObject> _baseballBat;
    engine::Ref<engine::GameObject> _lifesaverDuck;
    engine::Ref<engine::GameObject> _sausage;
    engine::Ref<engine::GameObject> _playerSeabed;
    engine::Ref<engine::GameObject> _landladySeabed;
    engine::Ref<engine::GameObject> _cameraIdle;
    engine::Ref<engine::GameObject> _cameraIntro;
    engine::Ref<engine::GameObject> _cameraUndersea;
    engine::Ref<engine::GameObject> _cameraOutro;
    engine::Ref<engine::GameObject> _cameraUnderseaSideLook;
    engine::Ref<engine::Transform> _player;
    engine::Ref<engine::Transform> _landlady;
    engine::Ref<engine::Transform> _pointBeg;
    engine::Ref<engine::ParticleSystem> _particlePunch;
    engine::Ref<engine::ParticleSystem> _particleBubbleBlast;
    engine::Ref<engine::ParticleSystem> _particleBubbleBreathe;
    engine::Ref<engine::TrailRenderer> _sausageTrail;
    Sea _seaHandler;
    Snorkel _cardHelperSnorkel;
    engine::Ref<LandladyHelper> _landladyHelper;
    SharkHandler _sharkHandler;

    // Const because switching cameras acts on scene objects and changes no member of the chapter.
    void SetCamera(Cameras camera) const;
    void StoryBegin() override;
    void CardsCompleted(const Payload& payload) override;

    engine::Routine PunchTheShark();
    engine::Routine UseSnorkel();
    engine::Routine HitTheSharkUsingBat();
    engine::Routine TryToEscapeByPlayingFetchWithShark();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void OnCardBought(const Payload& payload);
    engine::Routine Intro();
    engine::Routine Dive();
    engine::Routine Emerge();
    engine::Routine CardCompleted();
    engine::Routine GoToBeg();
    engine::Routine Outro(float delay);

    engine::Ref<engine::NavMeshAgent> _playerAgent;
    engine::Ref<engine::Animator> _playerAnimator;
};

}  // namespace game

// Stands outside namespace game because a specialization must be declared in a namespace enclosing
// the primary template. Both limits are inclusive: min matches Intro and max matches EatBat, so a
// fifth animation with value 4 needs max raised to 4.
template <>
struct engine::EnumRange<game::Story_Beach_SharkAttack::SharkAnimation> {
    static constexpr int min = 0;
    static constexpr int max = 3;
};
