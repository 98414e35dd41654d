#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"

namespace game {

class MetaItem;

// On the house's player: once the bed has been upgraded the visit starts with the player lying
// on it, who gets up and walks off the bed before the joystick comes on.
class MetaSceneWakeUpHandler : public ScriptBase {
public:
    // Scene values
    engine::Ref<MetaItem> Bed;
    bool _wakeUpOnBed = true;

    static constexpr float kLieFor = 1.5f;
    static constexpr float kGetUpTime = 1.0f;
    static constexpr float kToLocomotion = 0.7f;

    // From the house scene's creation until the wake-up walk ends, when the visit starts asleep.
    static bool IsSleepingOnStart();
    static void SetIsSleepingOnStart(bool value);
    bool WillWakeUpOnBed() const;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine WakeUp();
    void Awake();
};

}  // namespace game
