#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/economy/MoneyValue.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <vector>

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace game {

class BegHelperGirlController;
class GridManager;

// A passer-by who walks past the beggar and throws a note onto a reserved board cell; the rich
// passer-by walks slower, offers a rewarded shower of notes and throws them when it is paid.
class BegHelperGirl : public ScriptBase, public engine::IAnimationEventReceiver {
public:
    // Scene values
    engine::Ref<engine::Transform> moneyObject;  // the note carried in the hand (a MoneyObject)
    bool isRewarded = false;                     // the rich passer-by
    engine::Ref<engine::GameObject> wind;        // optional
    std::vector<engine::Ref<engine::GameObject>> randomCharacters;
    engine::Ref<engine::ParticleSystem> throwParticle;  // optional

    bool isAvailable = true;
    MoneyValue selectedMoney = MoneyValue::Level1;
    // Notes in a rich passer-by's shower, and the diamonds he pays when the board is full.
    static constexpr int RichShowerCount = 12;
    static constexpr int RichShowerDiamonds = 20;

    // The board of the scene, found on first need and again once it is gone.
    static GridManager* _GridManager();

    void GoHelp(glm::vec3 characterPos, bool showWind);
    void ThrowMoney();
    // The throw animation's release of the note.
    void Throw();
    void SetRandomCharacter();
    void CloseAllCharacters();
    int GetAvailabelGridCount() const;
    // The tier of a note from luck: one entry in ten (and one more in a hundred per point of
    // calculated luck) is a random tier up to what the character level allows.
    MoneyValue CreateLuckAndGetMoneyValue();

    // The dropped wallet's walker.
    void CustomThrowMoney_DroppedWallet(const std::function<void(bool)>& onSuccess);
    void CustomCloseMoney();
    void CustomSetWallet(glm::vec3 worldPos, MoneyValue throwedMoneyValue);

    void SpeedUp(const Payload& payload);
    bool OnAnimationEvent(std::string_view functionName) override;

    const engine::TweenHandle& WalkTween() const { return walkTween; }
    // The note carried in the hand, kept where it sits in the hand now (for a note that may be
    // given after the passer-by's creation).
    void HoldNote(engine::Transform& note);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Routine Walk(glm::vec3 end);
    engine::Routine RichOfferEnds();
    void OnWalkEnded();
    MoneyValue ChooseMoney();
    // A letter is ready to be thrown: this walk takes it.
    bool TakeLetter();
    void ShowMoney(MoneyValue value);
    void HideMoney();
    void PlayThrow();
    // The world point in front of the scene camera over a board cell.
    static glm::vec3 ThrowTarget(glm::vec3 cellPosition);
    void ThrowShower();

    engine::Ref<engine::Animator> _animator;
    glm::vec3 defaultMoneyPos{0.0f};
    engine::TweenHandle walkTween;
    std::array<MoneyValue, 100> luckList{};
    engine::Ref<BegHelperGirlController> controller;
};

}  // namespace game
