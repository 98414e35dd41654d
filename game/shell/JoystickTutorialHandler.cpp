/*
 * Sends the joystick image round a path with a tween that starts itself again on completion, while
 * OnUpdate polls the pointer for the player's first real input. Path positions are copied once in
 * OnStart, so moving the path objects later changes nothing.
 */
#include "game/shell/JoystickTutorialHandler.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"

#include <glm/gtx/norm.hpp>

namespace game {
namespace {

constexpr float kLapTime = 3.0f;
constexpr int kPathResolution = 10;
constexpr float kLeastMoveSquared = 1e-10f;

}  // namespace

void JoystickTutorialHandler::OnStart() {
    // Unset points are skipped. If none are left the image stays still, but input still ends the
    // hint.
    for (const auto& point : _path)
        if (point) points_.push_back(point->position());
    MoveAlongPath();
}

void JoystickTutorialHandler::MoveAlongPath() {
    if (!_joystick || points_.empty()) return;
    engine::Tweens::Path(*_joystick, points_, kLapTime, engine::PathType::CatmullRom,
                         engine::PathMode::Full3D, kPathResolution)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<JoystickTutorialHandler>(this)] {
            if (self) self->MoveAlongPath();
        });
}

void JoystickTutorialHandler::OnUpdate() {
    const glm::vec3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        _isTouched = true;
        _touchDownPos = pointer;
    }
    // Squared lengths are compared: 1e-10 stands for a distance of 0.00001, so practically any
    // movement counts. _isTouched requires that the press itself was seen here.
    if (engine::Input::GetMouseButton(0) && _isTouched &&
        glm::distance2(pointer, _touchDownPos) >= kLeastMoveSquared) {
        Finish();
        return;
    }
    // A tap without movement ends the hint too.
    if (engine::Input::GetMouseButtonUp(0)) Finish();
}

void JoystickTutorialHandler::Finish() {
    if (_joystick) engine::Tweens::Kill(*_joystick);
    engine::Destroy(gameObject());
}

}  // namespace game
