#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Ease.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <functional>

namespace engine {
class FeedbackSet;
class GameObject;
class Rigidbody;
class Transform;
class WalkInput;
}  // namespace engine

namespace game {

class PlankGameCanvasData;
class PlankPlayerFSM;
class PlankTower;
class TowerManager;

struct IdleStateData {
    engine::Prefab ladderTemplate;
    float ladderExpandSpeed = 2.0f;  // units per second
    float ladderTurnDuration = 2.0f;
    float spaceBetweenPlayerAndLadder = 0.5f;
    float towerBlendShapeDuration = 0.5f;
    float stepSizeForSuccessImage = 0.3f;
    float minLadderScaleZ = 0.3f;
    engine::Ease towerBlendShapeEase = engine::Ease::InOutSine;
    engine::Ease ladderEase = engine::Ease::InOutSine;
};

struct TurnToTowerStateData {
    float turnDuration = 0.5f;
    float jumpDuration = 0.5f;
    float jumpHeight = 0.5f;
};

struct ReachedFinishTowerStateData {
    engine::Ref<engine::FeedbackSet> feedbacks;
};

struct PlankPlayerValues {
    engine::Ref<engine::WalkInput> thirdPersonController;  // set by the initializer
    IdleStateData idleStateData;
    ReachedFinishTowerStateData reachedFinishTowerStateData;
    TurnToTowerStateData turnToTowerStateData;
    engine::Ref<TowerManager> towerManager;
    engine::Ref<PlankGameCanvasData> plankGameCanvasData;
    // Raised when the character reaches a tower its ladder hit.
    engine::Signal<> onReachedTargetPlankTower{"reached tower", "PlankPlayer"};
};

// The main character in the plank game, taken over by the game: what its state machine reads and
// writes of the play (the ladder, the tower it hit, the walk, the turn, the energy earned).
class PlankPlayer : public ScriptBase, public PlankPlayerValues {
public:
    using SceneValues = PlankPlayerValues;
    PlankPlayer() = default;
    explicit PlankPlayer(const SceneValues& values) : PlankPlayerValues(values) {}

    engine::Transform* CurrLadder() const { return currLadder_.Get(); }
    void SetCurrLadder(engine::Transform* ladder);
    PlankTower* TargetPlankTower() const { return targetPlankTower_.Get(); }
    void SetTargetPlankTower(PlankTower* tower);
    bool IsReachedTargetPlankTower() const { return isReachedTargetPlankTower_; }
    void SetIsReachedTargetPlankTower(bool reached) { isReachedTargetPlankTower_ = reached; }
    bool IsTurnToLastTower() const { return isTurnToLastTower_; }
    void SetIsTurnToLastTower(bool turned) { isTurnToLastTower_ = turned; }
    int EarnedEnergy() const { return earnedEnergy_; }
    void SetEarnedEnergy(int energy) { earnedEnergy_ = energy; }
    // The ladder's far end, along the ladder.
    glm::vec3 CurrLadderTipPos() const;

    // Hops and turns to face world -x.
    void jumpAnim(float unused);
    // Hops in place and turns to look along the direction, then runs onTurned.
    void HopAndTurn(const glm::vec3& direction, std::function<void()> onTurned);

private:
    engine::Ref<engine::Transform> currLadder_;
    engine::Ref<PlankTower> targetPlankTower_;
    bool isReachedTargetPlankTower_ = false;
    bool isTurnToLastTower_ = false;
    int earnedEnergy_ = 0;
};

// Takes over the scene's main character: gives it the template's body settings, a copy of the
// template PlankPlayer and a PlankPlayerFSM, and switches off its own movement, its navigation and
// its colliders but its own.
class PlankPlayerInitializer : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::GameObject> mainCharacter;
    engine::Ref<PlankPlayer> plankPlayer;  // on an inactive template object with a rigid body

    // The destination's body (added when it has none) takes the source's settings and motion.
    static engine::Rigidbody& CopyRigidbody(const engine::Rigidbody& source,
                                            engine::GameObject& destination);

protected:
    void OnCreate() override;
};

// An energy pickup on the way: the character's touch pays it at once.
class PlankEnergy : public engine::Component, public engine::TriggerReceiver {
public:
    // Scene values
    int energy = 5;
    bool isTrigger = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider&) override {}
};

}  // namespace game
