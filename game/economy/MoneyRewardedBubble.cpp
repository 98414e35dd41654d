/*
 * Runs a countdown that Activate fills and OnUpdate drains. It ends in one of two ways: Kill, once
 * the timer reaches zero, reports the lost offer and destroys the parent note, while Deactivate
 * leaves the note alone and shrinks the bubble away. Both clear _isActive first, so OnUpdate stops
 * counting.
 */
#include "game/economy/MoneyRewardedBubble.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/economy/MoneyObject.h"
#include "game/services/Analytics.h"
#include "game/shell/StoryFlag.h"

#include <algorithm>

namespace game {

void MoneyRewardedBubble::Activate(MoneyValue value) {
    _isActive = true;
    _timer = _lifetime;
    if (_filledBar) _filledBar->SetFillAmount(1.0f);
    _currentMoneyValue = value;
    transform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack, 1.2f);
}

void MoneyRewardedBubble::OnUpdate() {
    if (!_isActive || StoryFlag::IsStoryOngoing()) return;
    // The timer stands still while a story is ongoing. With a lifetime of 10 and 2.5 seconds left,
    // the bar shows 0.25.
    _timer = std::max(_timer - engine::Time::deltaTime(), 0.0f);
    if (_filledBar) _filledBar->SetFillAmount(_lifetime > 0.0f ? _timer / _lifetime : 0.0f);
    if (_timer <= 0.0f) Kill();
}

void MoneyRewardedBubble::PlayDetached(engine::ParticleSystem* particles) {
    if (!particles) return;
    particles->Play();
    particles->Detach();
}

void MoneyRewardedBubble::Kill() {
    _isActive = false;
    Analytics::LogRewardedOfferLoseIt("MoneyBubble", engine::EnumToString(_currentMoneyValue));
    PlayDetached(_particleKilled.Get());
    if (auto* note = gameObject().GetComponentInParent<MoneyObject>()) note->DestroyMoney();
}

void MoneyRewardedBubble::Deactivate() {
    _isActive = false;
    PlayDetached(_particleRewardClaimed.Get());
    engine::Tweens::Kill(transform());
    // The shrink takes half a second, so the callback checks that the object still exists.
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::Tweens::Scale(transform(), 0.0f, 0.5f)
        .SetEase(engine::Ease::InBack, 1.2f)
        .OnComplete([self] {
            if (self) self->SetActive(false);
        });
}

}  // namespace game
