/*
 * Shows experience progress and character level on screen, reading both from
 * CharacterLevelManager. The bar is filled at once on start, while later experience events go
 * through SetUI and a delayed routine that ends in the same SetUIImmediate. The level label
 * redraws on LevelUp, in a form chosen by levelNameOnly.
 */
#include "game/economy/LevelBar.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/Currencies.h"
#include "game/shell/QVLocalization.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

// Required experience 0 (no further level) shows a full bar.
float FillOf(int target, int required) {
    // Also keeps the division below from dividing by zero.
    if (required <= 0) return 1.0f;
    return static_cast<float>(target) / static_cast<float>(required);
}

}  // namespace

void LevelBar::OnEnable() {
    AddEvent<&LevelBar::SetUI>(EventName::ManualCharExp);
    AddEvent<&LevelBar::SetUI>(EventName::BegTap);
    // The events are registered before this exit, so a bar with no day label still follows
    // experience.
    if (!dayText) return;
    std::string text = QVLocalization::GetLocalizedString("dayText", "DAY {0}");
    // Only the first placeholder is replaced, its length being 3: on day 4, "DAY {0}" becomes "DAY
    // 4". A translation without it is shown unchanged.
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(Currencies::Day()));
    dayText->text = std::move(text);
}

void LevelBar::OnStart() {
    SetUIImmediate(CharacterLevelManager::CurrentCharacterExperience(),
                   CharacterLevelManager::GetRequiredExperince());
}

// Both numbers are read when the event arrives and shown a second later, so a change during the
// wait appears only through its own event.
void LevelBar::SetUI() {
    StartRoutine(ApplyLater(CharacterLevelManager::CurrentCharacterExperience(),
                            CharacterLevelManager::GetRequiredExperince()));
}

engine::Routine LevelBar::ApplyLater(int target, int required) {
    co_await engine::Wait(1.0f);
    SetUIImmediate(target, required);
    if (!progressText) co_return;
    engine::Transform& t = progressText->transform();
    // Ending the previous pulse and restoring scale 1 keeps overlapping pulses from starting at an
    // enlarged size. The two yoyo loops go 1 to 1.05 and back in 0.2 seconds.
    engine::Tweens::Kill(engine::TweenTarget::Of(t));
    t.SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::Scale(t, 1.05f, 0.1f)
        .SetEase(engine::Ease::InOutBack)
        .SetLoops(2, engine::LoopType::Yoyo);
}

void LevelBar::SetUIImmediate(int target, int required) {
    const float fill = FillOf(target, required);
    fillMask->SetFillAmount(fill);
    progressText->text = std::to_string(target) + "/" + std::to_string(required);
    // The marker is clamped between its end points: 30 of 120 puts it a quarter of the way, 150 of
    // 120 at maxPoint.
    if (expUI && minPoint && maxPoint)
        expUI->SetPosition(
            glm::mix(minPoint->position(), maxPoint->position(), std::clamp(fill, 0.0f, 1.0f)));
}

// This only hides the object; nothing here shows it again.
void LevelBar::CheckOtherCurrency(const Payload&) {
    if (otherCurrencyUI && !QVRemoteConfig::EnableMetaHouse()) otherCurrencyUI->SetActive(false);
}

void CharacterLevelUI::OnEnable() {
    if (levelNameOnly)
        AddEvent<&CharacterLevelUI::SetUIName>(EventName::LevelUp);
    else
        AddEvent<&CharacterLevelUI::SetUI>(EventName::LevelUp);
}

void CharacterLevelUI::OnStart() {
    // The starting text leaves the rank name out; SetUI adds it at the first LevelUp.
    SetUIWithLevelOnly({});
}

void CharacterLevelUI::SetUI() {
    const int level = CharacterLevelManager::CurrentCharacterLevel();
    _levelText->text = "LV " + std::to_string(level) + CharacterLevelManager::GetLevelName(level);
}

void CharacterLevelUI::SetUIName() {
    _levelText->text =
        CharacterLevelManager::GetRawLevelName(CharacterLevelManager::CurrentCharacterLevel());
}

void CharacterLevelUI::SetUIWithLevelOnly(const Payload&) {
    if (levelNameOnly) {
        SetUIName();
        return;
    }
    _levelText->text = "LV " + std::to_string(CharacterLevelManager::CurrentCharacterLevel());
}

}  // namespace game
