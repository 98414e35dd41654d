#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/chapters/market/Cloth.h"
#include "game/story/Cameras.h"
#include "game/story/StoryMarketBase.h"

#include <array>

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

// The market's first episode: out of the garbage container and into the market, where the
// player begs under the agents' eyes, eats noodles, flees on a skateboard and hides in a
// disguise; then the player sneaks out and the next level loads.
class Story_Market_Ep1 : public StoryMarketBase {
public:
    // Scene values
    engine::Ref<engine::GameObject> _noodleSplash;  // a skinned mesh: blend shape 0 splashes
    engine::Ref<engine::GameObject> _skate;         // carried along until the ride detaches it
    engine::Ref<engine::GameObject> _noodleStick;
    engine::Ref<engine::GameObject> _noodle;
    engine::Ref<engine::GameObject> _idleCamera;
    engine::Ref<engine::GameObject> _disguiseCamera;
    engine::Ref<engine::GameObject> _introCameraGarbage;
    engine::Ref<engine::GameObject> _introCameraUfoWreck;
    engine::Ref<engine::GameObject> _introCameraWoods;
    engine::Ref<engine::GameObject> _introMarket;
    engine::Ref<engine::GameObject> _noodleCamera;
    engine::Ref<engine::Transform> _player;
    engine::Ref<engine::Transform> _pointBeg;
    engine::Ref<engine::Transform> _pointDisguise;
    engine::Ref<engine::Transform> _pointInGarbage;
    engine::Ref<engine::Transform> _pointOutGarbage;
    engine::Ref<engine::Transform> _pointMarketEntrance;
    engine::Ref<engine::Transform> _pointRunFromAgent;
    engine::Ref<engine::Transform> _fakeSkate;
    engine::Ref<engine::Transform> _pointSkateStart;
    engine::Ref<engine::Transform> _pointSkateFall;
    engine::Ref<engine::Transform> _pointExit;
    engine::Ref<engine::Transform> _pointEatNoodle;
    engine::Ref<engine::Transform> _pointEatNoodleExitAgent;
    engine::Ref<engine::GameObject> _introScene;
    engine::Ref<engine::Transform> _garbageLeftLid;
    engine::Ref<engine::Transform> _marketLeftDoor;
    engine::Ref<engine::Transform> _marketRightDoor;
    engine::Ref<engine::Animator> _animGarbage;
    engine::Ref<engine::ParticleSystem> _noodleParticles;
    std::array<SpecialAgent, 4> _specialAgents;
    Cloth _disguise;

    SpecialAgent& AgentLeft() { return _specialAgents[0]; }
    SpecialAgent& AgentRight() { return _specialAgents[1]; }
    SpecialAgent& AgentRightSection() { return _specialAgents[2]; }
    SpecialAgent& AgentLeftSection() { return _specialAgents[3]; }

    void SetCamera(Cameras camera) const;
    // Only the left section's agent stays in sight, patrolling; the others leave.
    void SendAgentsInToMarket();
    void ClearPrefs();
    void StoryBegin() override;
    // Ends the level once; every call starts an outro of its own.
    void CardsCompleted(const Payload& payload) override;

    engine::Routine EatNoodle();
    engine::Routine Skate();
    engine::Routine WearGlasses();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    void OnCardBought(const Payload& payload);
    engine::Routine IntroCinematic();
    engine::Routine Outro(float delay);
    engine::Routine GoToBeg();
    engine::Routine CardCompleted();

    engine::Ref<engine::NavMeshAgent> _playerNavMesh;
};

}  // namespace game
