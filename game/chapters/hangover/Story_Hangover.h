#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/particles/ParticleInstance.h"
#include "engine/scene/Resources.h"
#include "game/story/Cameras.h"
#include "game/story/StoryBase.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class LandladyHelper;
class NavMeshUtility;

// The morning after the party: the player wakes up in a wrecked house, and four cards repair it
// (a cleaner, the bells that wake the guests, the giraffe hidden, the hanging man fired out of the
// cannon); the landlord finds it clean enough and the next level loads.
class Story_Hangover : public StoryBase, public ICamera {
public:
    // The smoke and the sparkles, one instance of each made on first use.
    class ParticleHandler {
    public:
        // Scene values
        engine::Prefab _smokeTemplate;
        engine::Prefab _cleanedSparklesTemplate;

        // Scaled, then moved to each position in turn and played there.
        void PlaySmokeParticles(float scale, const std::vector<glm::vec3>& positions);
        void PlayCleanedSparkles();

        engine::ParticleInstance _instantiatedSmoke;
        engine::ParticleInstance _instantiatedCleanedSparkles;
    };

    // The floor, the pillows, the balloons and the cleaner who tidies them.
    class HouseKeepingHandler {
    public:
        // Scene values
        std::vector<engine::Ref<engine::Transform>> _cleanerPath;
        std::vector<engine::Ref<engine::GameObject>> _baloons;
        engine::Ref<engine::GameObject> _fixedFloor;
        engine::Ref<engine::GameObject> _normalPillows;
        engine::Ref<engine::GameObject> _damagedFloor;
        engine::Ref<engine::GameObject> _messyPillows;
        engine::Ref<engine::GameObject> _cleaner;

        static bool IsHouseCleaned();
        static void SetIsHouseCleaned(bool cleaned);

        void Initialize();
        void IsFloorCleaned(bool isCleaned);
        void IsPillowsCleaned(bool isCleaned);
        void IsBalloonsCleaned(bool isCleaned);
        // The cleaner walks the path for 3 s; the house is tidy 0.5 s after the start.
        engine::Routine CleanTheHouse();
    };

    class GiraffeHandler {
    public:
        // Scene values
        engine::Ref<engine::Animator> _animatorGiraffe;
        engine::Ref<engine::GameObject> _giraffe;
        engine::Ref<engine::GameObject> _camoLamp;
        engine::Ref<engine::Transform> _pointGiraffe;

        static bool IsGiraffeHidden();
        static void SetIsGiraffeHidden(bool hidden);

        void Initialize();
        void Hide();
        // 0.5 s of licking; nothing when the giraffe is not shown.
        engine::Routine Lick();
        // A close-up, then the giraffe gone in a puff of smoke and the lamp in its place (2 s).
        engine::Routine HideTheGiraffe(ParticleHandler* particleHandler);
    };

    // The party guests asleep on the floor: each a cheap posed model and an animated one that
    // stands up and walks out.
    class HangoverCrowdHandler {
    public:
        struct CharacterPair {
            engine::Ref<engine::MeshRenderer> RendererOfStaticMesh;
            engine::Ref<engine::Animator> AnimatorOfDynamicCharacter;
            engine::Ref<NavMeshUtility> NavMeshUtilityOfDynamicCharacter;
        };
        enum class DeactivationType : std::int32_t {
            OnlyAnimatedObjects = 0,
            OnlyStaticMeshes = 1,
            All = 2,
        };

        // Scene values
        std::vector<CharacterPair> _characterPairs;

        static bool DidCrowdWakeUp();
        static void SetDidCrowdWakeUp(bool wokeUp);

        void Initialize();
        void SetActive(DeactivationType deactivationType, bool isActive);
        // Each guest wakes after a random pause and walks out; the routine itself takes a frame.
        engine::Routine OnCrowdWokedUp(ParticleHandler* particleHandler,
                                       engine::Ref<engine::Transform> player);
    };

    // The cannon and the man hanging next to it.
    class CannonHandler {
    public:
        // Scene values
        engine::Ref<engine::Transform> _cannon;
        engine::Ref<engine::MeshRenderer> _hangingManRenderer;
        engine::Ref<engine::Animator> _hangingManAnimator;
        engine::Ref<NavMeshUtility> _hangingManNavMeshUtility;
        engine::Ref<engine::ParticleSystem> _cannonParticle;
        engine::Ref<engine::ParticleSystem> _bumpParticle;
        engine::Ref<engine::ParticleSystem> _windParticle;

        static constexpr float kJumpTime = 1.0f;

        static bool IsCannonShooted();
        static void SetIsCannonShooted(bool shot);

        void Initialize();
        // "PLEASE HELP ME!" under a close-up (2 s).
        engine::Routine FocusToCannonGuy();
        // Ends once the man has landed, or a second after his jump should have ended.
        engine::Routine FireTheCannon();
        void MoveCannonGuyToOutside();

    private:
        engine::Transform* Man() const;
    };

    // Scene values
    engine::Ref<engine::GameObject> _bellL;
    engine::Ref<engine::GameObject> _bellR;
    engine::Ref<engine::GameObject> _cameraIdle;
    engine::Ref<engine::GameObject> _cameraIntro;
    engine::Ref<engine::GameObject> _cameraSleep;
    engine::Ref<engine::GameObject> _cameraNote;
    engine::Ref<engine::Transform> _player;
    engine::Ref<engine::Transform> _landlord;
    engine::Ref<engine::Transform> _pointBeg;
    engine::Ref<engine::Transform> _pointWakeUpPeople;
    engine::Ref<engine::Transform> _pointSleep;
    engine::Ref<engine::Transform> _pointNote;
    ParticleHandler _particleHandler;
    engine::Ref<NavMeshUtility> _landlordNavMeshUtility;
    engine::Ref<engine::Animator> _landlordAnimator;
    engine::Ref<LandladyHelper> _landladyHelper;
    engine::Ref<NavMeshUtility> _landladyNavMeshUtility;
    CannonHandler _cannonHandler;
    GiraffeHandler _giraffeHandler;
    HouseKeepingHandler _houseKeeping;
    HangoverCrowdHandler _hangoverCrowd;

    static bool IsFocusedToCannonGuy();
    static void SetIsFocusedToCannonGuy(bool focused);
    // Forgets the five saved scene keys.
    static void ClearFlags();

    void SetCamera(Cameras camera) override;
    void StoryBegin() override;
    void CardsCompleted(const Payload& payload) override;

    engine::Routine HouseKeeping();
    engine::Routine WakePeopleUp();
    engine::Routine HideTheGiraffe();
    engine::Routine FireTheCannon();

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void OnCardBought(const Payload& payload);
    engine::Routine IntroCinematic();
    engine::Routine CardCompleted();
    engine::Routine GoToBeg();
    engine::Routine Outro(float delay);
    engine::Routine WearSwimsuitSoon();
    void LandlordWalksIn();
};

// Rings a bell: its sound and sparkle, called by the bell's animation.
class HangoverBellHandler : public engine::Component, public engine::IAnimationEventReceiver {
public:
    // Scene values
    engine::Ref<engine::ParticleSystem> _bellParticle;

    void BellRinged();
    bool OnAnimationEvent(std::string_view functionName) override;
};

// The giraffe's own component: it does nothing of its own.
class GiraffeHandler : public engine::Component {};

}  // namespace game
