/*
 * Measures speed from the change in position between frames, so it works whatever moves the
 * object, then smooths it and hands it to the animator.
 */
#include "game/story/AnimatorSpeedSetter.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace game {

void AnimatorSpeedSetter::OnCreate() {
    _self = &transform();
    _animator = GetComponent<engine::Animator>();
    // From where it stands, so its first frame is not read as a dash from the origin.
    _previousPosition = transform().position();
}

void AnimatorSpeedSetter::OnUpdate() {
    const float dt = engine::Time::deltaTime();
    // A frame time near zero would blow up the division below.
    if (dt <= kMinFrameTime || !_self) return;
    const glm::vec3 position = _self->position();
    _velocity = (position - _previousPosition) / dt;
    _previousPosition = position;
    const float speed = glm::length(_velocity);
    // At 0.35 units per second and a maximum of 0.7 the share is 0.5. With no positive maximum,
    // any movement counts as full speed.
    const float share = _maxMovementSpeed > 0.0f ? std::min(speed / _maxMovementSpeed, 1.0f)
                                                 : (speed > 0.0f ? 1.0f : 0.0f);
    // A 0.02 second frame closes 0.08 of the gap; the cap stops long frames from overshooting.
    _velocityMagnitude += (share - _velocityMagnitude) * std::min(kSmoothing * dt, 1.0f);
    if (_animator) _animator->SetFloat(kSpeed, _velocityMagnitude);
}

}  // namespace game
