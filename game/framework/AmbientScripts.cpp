/*
 * Unrelated scene components that mostly move or light their own object. Some start endless yoyo
 * tweens in OnStart, some run a routine, and others recompute a value each frame. They share no
 * state, and a missing component, child or scene reference is skipped.
 */
#include "game/framework/AmbientScripts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/framework/TweenExtensions.h"
#include "game/shell/SceneCamera.h"

#include <cmath>

namespace game {

void LookTowardsCamera::OnCreate() {
    engine::Camera* camera = SceneCamera::main();
    Turn();
    if (auto* canvas = GetComponent<engine::Canvas>(); canvas && camera)
        canvas->worldCamera = camera;
}

void LookTowardsCamera::Turn() {
    engine::Camera* camera = SceneCamera::main();
    if (!camera) return;
    // The direction runs from the camera to the object, so forward points away from the viewer and
    // text is not mirrored.
    transform().SetRotation(
        engine::LookRotation(transform().position() - camera->transform().position()));
}

void NewsPaperScript::OnStart() {
    StartRoutine(ComeApart());
}

// Pieces are released at 1 s, shrink from 2 s to 2.5 s, and change layer at 3 s.
engine::Routine NewsPaperScript::ComeApart() {
    co_await engine::Wait(1.0f);
    for (auto& body : rigidbodies) {
        if (!body) continue;
        // Hands the piece over to the physics simulation, which until now did not move it.
        body->isKinematic = false;
        engine::GameObject* piece = &body->gameObject();
        engine::Tweens::Scale(piece->transform(), 0.01f, 0.5f).SetDelay(1.0f).OnComplete([piece] {
            piece->SetActive(false);
        });
    }
    co_await engine::Wait(2.0f);
    // Tested again because a body may have been destroyed during the wait.
    for (auto& body : rigidbodies)
        if (body) body->gameObject().layer = kSpentLayer;
}

void FireAnimation::OnStart() {
    // The bob runs between the starting height and 0.025 above it, half a second each way.
    engine::Tweens::LocalMoveY(transform(), transform().localPosition().y + 0.025f, 0.5f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void FireAnimation::OnEnable() {
    StartRoutine(Flicker());
}

engine::Routine FireAnimation::Flicker() {
    for (;;) {
        co_await engine::Wait(0.1f);
        // Ten times a second a new random yaw replaces the old one, with pitch and roll set to
        // zero.
        transform().SetEulerAngles({0.0f, engine::Random::Range(-180.0f, 180.0f), 0.0f});
    }
}

void FireAnimation::KillTweens() {
    engine::Tweens::Kill(transform());
}

void PointLightLoop::OnStart() {
    auto* light = GetComponent<engine::Light>();
    if (!light) return;
    // The tween starts from the current value, so this fixes the lower end of the pulse.
    light->intensity = 1.0f;
    engine::Tween::To(
        engine::TweenTarget::Of(*light), [light] { return light->intensity; },
        [light](float v) { light->intensity = v; }, 1.5f, 1.0f)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void PuppetControlLookAt::OnStart() {
    if (transform().childCount() == 0) return;
    auto* face = transform().GetChild(0)->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
    if (!face) return;
    TweenExtensions::DOBlendShape(*face, 0, 100.0f, 1.0f, engine::Ease::Linear, false)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void PuppetControlLookAt::OnUpdate() {
    if (target) transform().LookAt(target->position());
}

void PuppyFace::OnUpdate() {
    // The sine is moved to 0..2 before scaling: -1 gives 10, 0 gives 22 and 1 gives 34.
    if (auto* face = GetComponent<engine::SkinnedMeshRenderer>())
        face->SetBlendShapeWeight(0, (std::sin(customTime) + 1.0f) * 12.0f + 10.0f);
    // Twenty radians a second make about three full swings a second, whatever the frame rate.
    customTime += engine::Time::deltaTime() * 20.0f;
}

void SpawnObjectPlatformSelector::OnStart() {
    // No platform is tested here; the choice is fixed.
    if (defaultObject) defaultObject->SetActive(true);
    if (iOSObject) iOSObject->SetActive(false);
}

}  // namespace game
