/*
 * Decides at creation whether the visit starts asleep, then lays the player on the bed, waits, and
 * walks them off it. The decision is kept in a per-run flag that the scene controller reads to
 * choose between its camera and the joystick. Both ways out of the sleep, the finished walk and
 * the missing mattress, go through the same method, which clears the flag and turns the joystick
 * on.
 */
#include "game/meta/MetaSceneWakeUpHandler.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/framework/PerRun.h"
#include "game/meta/MetaItem.h"
#include "game/meta/MetaSceneController.h"
#include "game/story/CharacterBlendAnimationManager.h"

namespace game {
namespace {

struct Statics {
    bool isSleepingOnStart = false;
};

}  // namespace

bool MetaSceneWakeUpHandler::IsSleepingOnStart() {
    return PerRun<Statics>().isSleepingOnStart;
}

void MetaSceneWakeUpHandler::SetIsSleepingOnStart(bool value) {
    PerRun<Statics>().isSleepingOnStart = value;
}

bool MetaSceneWakeUpHandler::WillWakeUpOnBed() const {
    return MetaSceneController::IsInMetaHouse() && _wakeUpOnBed && Bed &&
           Bed->ActiveItemIndex() > 0;
}

void MetaSceneWakeUpHandler::OnCreate() {
    // Set at creation rather than at start, so the scene controller's start already finds the
    // answer.
    SetIsSleepingOnStart(WillWakeUpOnBed());
}

void MetaSceneWakeUpHandler::OnStart() {
    StartRoutine(WakeUp());
}

engine::Routine MetaSceneWakeUpHandler::WakeUp() {
    if (!WillWakeUpOnBed()) co_return;
    const auto models = Bed->ActiveModelObjects();
    engine::GameObject* model = models.empty() ? nullptr : models.front().Get();
    engine::Collider* mattress =
        model ? model->GetComponentInChildren<engine::Collider>(true) : nullptr;
    if (!mattress) {
        // Without a mattress to lie on the player starts standing, never stuck asleep.
        engine::Log::Warning("The bed's model has no collider: the visit starts awake");
        Awake();
        co_return;
    }
    if (engine::Animator* animator = CharacterBlendAnimationManager::CharacterAnimator())
        animator->Play("Bed_Laying", -1, 0.0f);
    InvokeEvent(EventName::DisableJoystick);
    const glm::vec3 at = model->transform().position();
    // Centred on the model's position, but raised to the top of the collider's box so that the
    // player lies on the mattress and not inside it.
    transform().SetPosition({at.x, mattress->bounds().max().y, at.z});
    transform().SetEulerAngles(Bed->transform().eulerAngles() + glm::vec3(0, 90, 0));
    co_await engine::Wait(kLieFor);
    if (engine::Animator* animator = CharacterBlendAnimationManager::CharacterAnimator())
        animator->CrossFade("Locomation", kToLocomotion);
    engine::Tweens::Rotate(transform(), {0, 210, 0}, kGetUpTime);
    engine::Ref<MetaSceneWakeUpHandler> self(this);
    // The target is half a unit in front of the model at the model's own height, so the player
    // also comes down from the mattress. Control returns about 2.5 seconds after lying down: 1.5
    // lying and 1 getting up.
    engine::Tweens::Move(transform(), at + model->transform().forward() * 0.5f, kGetUpTime)
        .OnComplete([self] {
            // The tween may outlive this component, so the reference is checked before use.
            if (self) self->Awake();
        });
}

void MetaSceneWakeUpHandler::Awake() {
    SetIsSleepingOnStart(false);
    InvokeEvent(EventName::EnableJoystick);
}

}  // namespace game
