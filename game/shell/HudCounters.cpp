/*
 * Keeps three HUD labels in step with the saved level and the currencies. Their refresh methods
 * are subscribed to events in OnEnable and also run once at the beginning, so a label is filled
 * before its first event. A refresh rereads the whole value and doesn't add up changes, so one
 * event is enough to catch up.
 */
#include "game/shell/HudCounters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/Currencies.h"
#include "game/shell/LevelFlow.h"

#include <cmath>
#include <string>

namespace game {

void LevelText::OnEnable() {
    AddEvent<&LevelText::SetLevel>(setLevelOn);
    SetLevel();
}

void LevelText::SetLevel() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    // Level 3 and stage 2 with the default prefix, no offset and addStages give "LEVEL 3-2".
    text->text = prefix + std::to_string(LevelFlow::Level() + offset);
    if (addStages) text->text += "-" + std::to_string(LevelFlow::Stage());
}

void MoneyText::OnEnable() {
    AddEvent<&MoneyText::UpdateUI>(EventName::CoinEarned);
    AddEvent<&MoneyText::UpdateUI>(EventName::CoinSpent);
}

void MoneyText::OnStart() {
    text_ = GetComponent<engine::Text>();
    UpdateUI();
}

void MoneyText::UpdateUI() {
    // A coin event can come after OnEnable but before OnStart has looked up the text.
    if (!text_) return;
    // Stopping the old pulse and resetting the scale to 1 keeps quick changes from starting at a
    // half-grown size.
    tweener_.Kill();
    text_->text = std::to_string(Currencies::Diamond());
    transform().SetLocalScale(glm::vec3(1.0f));
    tweener_ = engine::Tweens::Scale(transform(), 1.1f, 0.15f).SetLoops(2, engine::LoopType::Yoyo);
}

void EnergyText::OnEnable() {
    AddEvent<&EnergyText::UpdateUI>(EventName::EnergyEarned);
    AddEvent<&EnergyText::UpdateUI>(EventName::EnergySpent);
}

void EnergyText::OnStart() {
    UpdateUI();
}

void EnergyText::UpdateUI() {
    const float energy = Currencies::Energy();
    const float whole = std::floor(energy);
    // Energy 3.25 shows as "3" with the icon a quarter full.
    const float fill = energy - whole;
    moneyText->text = std::to_string(static_cast<long long>(whole));
    energyIcon->SetFillAmount(fill);
    // prevFill_ starts at 0, so the first refresh pulses if there is any fraction.
    if (fill > prevFill_) {
        tweener_.Kill();
        engine::Transform& number = moneyText->transform();
        number.SetLocalScale(glm::vec3(1.0f));
        tweener_ = engine::Tweens::Scale(number, 1.1f, 0.15f)
                       .SetEase(engine::Ease::OutBack)
                       .SetLoops(2, engine::LoopType::Yoyo);
    }
    prevFill_ = fill;
}

}  // namespace game
