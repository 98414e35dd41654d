#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/story/Cameras.h"
#include "game/story/CardHelper.h"
#include "game/story/StoryBase.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Rigidbody;
class SkinnedMeshRenderer;
class TrailRenderer;
class Transform;
class TweenAnimation;
}  // namespace engine

namespace game {

class LandladyHelper;
class MarketItem;
class MysteriousManController;
class NavMeshUtility;

// The first space episode: the player wakes in a pod on an alien station, begs sneaking against
// a wall while two guardians patrol, gets past them with toilet paper, an alien costume and a
// space weapon, then smashes the landlady's pod. Ends into the next level.
class Story_Space_Ep1 : public StoryBase {
public:
    enum class GuardAnim : std::int32_t {
        Arguing = 0,
        HitDeath = 1,
        Kick = 2,
        PowerShow = 3,
        PowerUp = 4,
        Locomotion = 5,
        CrouchToStand = 6,
        Crouch = 7
    };

    // An alien guardian walking its two-point patrol; once neutralized (saved) it is gone.
    class Guardian : public CardHelper {
    public:
        static constexpr const char* kNoName = "NO NAME";

        // Scene values
        engine::Ref<engine::Transform> Transform;
        std::string _name = kNoName;
        engine::Ref<engine::Transform> _pointPatrolEnd;
        engine::Ref<engine::GameObject> _normalBody;
        engine::Ref<engine::GameObject> _hulkBody;
        engine::Ref<engine::ParticleSystem> _heartParticles;
        engine::Ref<engine::ParticleSystem> _starExplosionParticles;

        engine::Ref<engine::Animator> _anim;
        glm::vec3 _posPatrolStart{0.0f};
        engine::Ref<game::NavMeshUtility> _navMeshUtility;
        bool _isPatrolling = false;
        bool _isMovingTowardsEnd = false;
        std::map<GuardAnim, std::string> _dictAnimations;

        // "SpaceGuardian_" + the name; guardians sharing a name are told apart by their index.
        std::string IsNeutralizedString() const;
        bool IsNeutralized() const;
        void SetIsNeutralized(bool neutralized) const;
        // Saved as out, but still playing the scene that takes it out.
        bool InPlay() const { return !IsNeutralized() || _onStage; }

        void Initialize() override;
        void ClearPrefs() override;
        engine::Routine StartPatrol();
        engine::Routine ActivateHulkBody();
        void StopPatrol();
        void GoToEndPoint();
        void ArgueWith(const Guardian& other);
        void PlayAnim(GuardAnim anim);
        void PlayHeartParticles();
        void PlayStarExplosionParticles();
        void Neutralized();
        // The key by index, for a guardian whose name another one shares.
        void KeyByIndex(int index) { _keyIndex = index; }
        void SetOnStage(bool onStage) { _onStage = onStage; }

    private:
        int _keyIndex = -1;
        bool _onStage = false;
        int _patrolRun = 0;  // the patrol that drives the guardian
    };

    // Scene values
    engine::Ref<engine::GameObject> _spaceWeapon;
    engine::Ref<engine::GameObject> _toiletPaper;
    engine::Ref<engine::GameObject> _mallet;
    engine::Ref<engine::GameObject> _idleCamera;
    engine::Ref<engine::GameObject> _introCamera;
    engine::Ref<engine::GameObject> _guardsCamera;
    engine::Ref<engine::GameObject> _spaceCamera;
    engine::Ref<engine::GameObject> _distractGuards;
    engine::Ref<engine::GameObject> _landladyPodCameraClose;
    engine::Ref<engine::GameObject> _landladyPodCamera;
    engine::Ref<engine::Transform> _player;
    engine::Ref<engine::Transform> _landlady;
    engine::Ref<engine::Transform> _pointBeg;
    engine::Ref<engine::Transform> _pointSmashCapsule;
    engine::Ref<engine::Transform> _pointShootSpaceWeapon;
    engine::Ref<engine::Transform> _pointInCapsule;
    engine::Ref<engine::Transform> _pointStandUp;
    engine::Ref<engine::Transform> _pointGotoBeg;
    engine::Ref<engine::Transform> _pointDistract;
    engine::Ref<engine::Transform> _spacePodLiquidPlayer;
    engine::Ref<engine::Transform> _spacePodLiquidLandlady;
    engine::Ref<engine::Transform> _spacePodPlayer;
    engine::Ref<engine::Transform> _spacePodLandlady;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> _gravityWaves;
    engine::Ref<engine::TrailRenderer> _toiletPaperTrail;
    engine::Ref<engine::TweenAnimation> _toiletPaperRotationAnim;
    engine::Ref<LandladyHelper> _landladyHelper;
    Guardian _guardA;
    Guardian _guardB;
    engine::Ref<engine::GameObject> _brokenSpacePodGlassParent;
    std::vector<engine::Ref<engine::Rigidbody>> _glassShards;
    engine::Ref<engine::ParticleSystem> _waterSplashUp;
    engine::Ref<engine::ParticleSystem> _waterSplashDown;
    engine::Ref<engine::ParticleSystem> _weaponProjectile;
    engine::Ref<engine::ParticleSystem> _weaponExplosion;
    engine::Ref<engine::ParticleSystem> _evilLaughParticle;
    engine::Ref<engine::ParticleSystem> _malletParticle;
    engine::Ref<MysteriousManController> _mysteriousManController;
    engine::Ref<engine::GameObject> _redLight;
    engine::Ref<engine::GameObject> _greenLight;
    engine::Ref<engine::GameObject> _spaceCutscene;
    engine::Ref<engine::Transform> _spaceCutsceneEarth;
    engine::Ref<engine::Transform> _spaceCutseneSpacePlanet;
    engine::Ref<engine::Transform> _spaceCutsceneLightspeedTransform;
    engine::Ref<engine::SkinnedMeshRenderer> _spaceCutsceneUFO;
    engine::Ref<engine::SkinnedMeshRenderer> _spaceCutsceneLightSpeedEffect;
    std::shared_ptr<MarketItem> alienItem;
    // Market items are assets that outlive every scene.
    MarketItem* lastEquippedOutfit = nullptr;

    // The character animator's "IsSneaking".
    static bool IsSneaking();
    static void SetIsSneaking(bool sneaking);

    void SetCamera(Cameras camera) const;
    // The ItemEquip handler: remembers an outfit's clothes other than the alien item.
    void SaveLastEquip(const Payload& payload);
    void TryStartPatrol();
    Guardian* GetActiveGuardian();
    void ClearFlags();

    void InitializeStory() override;
    void StoryBegin() override;
    void CardsCompleted(const Payload& payload) override;

    engine::Routine ThrowToiletPaper();
    engine::Routine DistractGuardians();
    engine::Routine BuySpaceWeapon();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    void OnCardBought(const Payload& payload);
    // Guardians sharing a name would share a saved key: each then keeps one by its index.
    void KeepGuardianKeysApart();
    void GuardianBalloon(const Guardian& guardian, std::string text) const;
    engine::Routine IntroCinematic();
    engine::Routine SpaceTravelCutscene();
    engine::Routine CardCompleted();
    engine::Routine GoToBeg();
    engine::Routine Outro(float delay);
    void MalletBlow();
};

}  // namespace game
