/*
 * Drives the hand with one restartable routine: each new target stops the running one and starts
 * again there. Pointing requires an enabled component, an unset saved flag and an achieved quest.
 * Collecting a prize sets the flag and disables the component, which turns later calls away.
 */
#include "game/meta/AchievementsTutorial.h"

#include "engine/save/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "game/framework/SaveKeys.h"
#include "game/shell/GameLoop.h"

namespace game {

bool AchievementsTutorial::IsTutorialFinished() {
    return engine::PrefsStore::GetInt(SaveKeys::IsAchievementsTutorialFinished, 0) == 1;
}

void AchievementsTutorial::OnCreate() {
    if (_hand) _hand->SetActive(false);
    if (GameLoop::Level() <= 1) {
        SetEnabled(false);
        return;
    }
    // Takes the same path as a collection: the flag is written again with the same value and the
    // component is disabled.
    if (IsTutorialFinished()) OnAchievementCollected();
}

void AchievementsTutorial::OnEnable() {
    AddEvent<&AchievementsTutorial::OnAchievementCollected>(EventName::AchievementPrizeCollected);
    AddEvent<&AchievementsTutorial::OnAchievementAchieved>(EventName::AchievementAchieved);
}

void AchievementsTutorial::OnAchievementAchieved() {
    // Set first, because PointOpenerButton returns early without it.
    _isAchievementAchieved = true;
    PointOpenerButton();
}

void AchievementsTutorial::Initialize(engine::Transform* trophyIcon, bool isAchieved) {
    if (!enabled()) return;
    _trophyIcon = trophyIcon;
    _isAchievementAchieved = isAchieved;
    if (isAchieved && !IsTutorialFinished()) PointOpenerButton();
}

void AchievementsTutorial::PointOpenerButton() {
    if (!enabled() || IsTutorialFinished() || !_isAchievementAchieved || !_trophyIcon) return;
    if (_hand) _hand->SetActive(true);
    Restart(_trophyIcon.Get());
}

void AchievementsTutorial::PointGetButton(engine::Transform* getButton) {
    if (!enabled() || IsTutorialFinished() || !_isAchievementAchieved || !getButton) return;
    Restart(getButton);
}

void AchievementsTutorial::OnAchievementCollected() {
    if (!enabled()) return;
    engine::PrefsStore::SetInt(SaveKeys::IsAchievementsTutorialFinished, 1);
    StopRoutine(hand_);
    if (_hand) _hand->SetActive(false);
    SetEnabled(false);
}

void AchievementsTutorial::Restart(engine::Transform* endPoint) {
    StopRoutine(hand_);
    hand_ = StartRoutine(HandBehaviour(endPoint));
}

// The target is held as a reference so the loop can end once it is destroyed.
engine::Routine AchievementsTutorial::HandBehaviour(engine::Ref<engine::Transform> endPoint) {
    if (!_hand) co_return;
    engine::Transform& hand = _hand->transform();
    engine::Tweens::Kill(engine::TweenTarget::Of(hand));
    hand.SetLocalScale(glm::vec3(0.0f));
    co_await engine::Wait(0.25f);
    while (endPoint && _hand) {
        hand.SetPosition(endPoint->position());
        hand.SetLocalScale(glm::vec3(1.0f));
        // Four yoyo legs of 0.3 seconds take 1.2 and end back at full scale, leaving a 0.3 second
        // rest in each 1.5 second round.
        engine::Tweens::Scale(hand, 0.75f, 0.3f).SetLoops(4, engine::LoopType::Yoyo);
        co_await engine::Wait(1.5f);
    }
}

}  // namespace game
