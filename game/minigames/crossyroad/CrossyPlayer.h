#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/ScriptBase.h"
#include "game/minigames/TriggerContacts.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class CrossyPlayer;

struct CrossyPlayerValues {
    engine::Ref<engine::Animator> animator;
    float duration = 0.3f;  // one hop, seconds
    float jumpHeight = 1.0f;
    float forwardAmount = 5.0f;
    engine::Ease forwardEase = engine::Ease::OutQuad;
    engine::Ease heightEase = engine::Ease::OutQuad;
};

// The main character in the road-crossing game: every tap that is not on the interface hops it
// one step forward (taps during a hop are dropped); a car ends the play, a pickup pays its energy
// at once.
class CrossyPlayer : public ScriptBase, public CrossyPlayerValues {
public:
    using SceneValues = CrossyPlayerValues;
    CrossyPlayer() = default;
    explicit CrossyPlayer(const SceneValues& values) : CrossyPlayerValues(values) {}

    static constexpr float kHopStartHeight = 0.15f;
    // The radius of the character's sensing sphere around its collider's centre.
    static constexpr float kSenseRadius = 0.3f;

    int EarnedEnergy() const { return earnedEnergy_; }
    void SetEarnedEnergy(int energy) { earnedEnergy_ = energy; }
    bool IsHopping() const;
    // The centre of the character's sensing sphere, in the world.
    glm::vec3 SenseCenter() const;

    void Jump(float crossFade, float offset);

protected:
    void OnUpdate() override;

private:
    void Hop();
    void Sense();
    void HitByCar();
    void Collect(class CrossyEnergy& energy);

    engine::TweenHandle moveTween;
    int earnedEnergy_ = 0;
    TriggerContacts contacts_;
};

// Takes over the scene's main character: gives it a copy of the template CrossyPlayer and
// switches off its walking, its navigation and its colliders but its own.
class CrossyPlayerInitializer : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::GameObject> mainCharacter;
    engine::Ref<CrossyPlayer> crossyPlayer;  // on an inactive object

protected:
    void OnCreate() override;
};

}  // namespace game
