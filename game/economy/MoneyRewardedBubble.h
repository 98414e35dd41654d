#pragma once

#include "engine/core/Ref.h"
#include "game/economy/MoneyValue.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine

namespace game {

// The countdown bubble over a rewarded note: the player keeps the note only by watching the
// bubble's rewarded advertisement before the time runs out. Its object also carries the offer's
// RewardedItem.
class MoneyRewardedBubble : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Image> _filledBar;
    float _lifetime = 10.0f;
    engine::Ref<engine::ParticleSystem> _particleRewardClaimed;
    engine::Ref<engine::ParticleSystem> _particleKilled;

    void Activate(MoneyValue value);
    // The offer was claimed: the bubble pops and the note stays.
    void Deactivate();
    // The time ran out: the note goes.
    void Kill();

    bool IsActive() const { return _isActive; }
    float TimeLeft() const { return _timer; }

protected:
    void OnUpdate() override;

private:
    static void PlayDetached(engine::ParticleSystem* particles);

    float _timer = 0.0f;
    bool _isActive = false;
    MoneyValue _currentMoneyValue = MoneyValue::Null;
};

}  // namespace game
