/*
 * Implements transform tweens that a plain start-to-end blend can't express: punches, shakes,
 * jumps, look-at turns and added rotations. Startup captures the starting state, and Render
 * computes the result afresh from that state and the eased value, so nothing accumulates between
 * frames. Punch and shake supply only an offset, which their shared base adds to the start.
 * Startup must come before Render, or the offsets would be applied to default values.
 */
#include "engine/tween/TransformPlugins.h"

#include "engine/core/Player.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;

// Shakes draw from their own generator so they don't shift the game's random sequence; it is the
// run's, so every run shakes alike.
struct ShakeRandomSource {
    // The fixed seed makes the sequence repeatable, so adding, removing or reordering draws
    // changes the shakes that follow.
    std::minstd_rand generator{12345u};
};

std::minstd_rand& ShakeRandom() {
    return Player::Current().Module<ShakeRandomSource>().generator;
}

float Uniform(float min, float max) {
    return std::uniform_real_distribution<float>(min, max)(ShakeRandom());
}

glm::vec3 RandomDirection() {
    // Uniform z with a uniform angle spreads directions evenly over the sphere; two uniform angles
    // would crowd the poles. For z = 0.6 the circle's radius is 0.8. The max guards the root
    // against a slightly negative rounding result.
    const float z = Uniform(-1.0f, 1.0f);
    const float angle = Uniform(0.0f, 2.0f * kPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// Dropping one component leaves the direction in the plane across that axis. The result isn't
// normalized and can be zero, so the caller has to check its length.
glm::vec3 Constrain(glm::vec3 direction, AxisConstraint constraint) {
    switch (constraint) {
        case AxisConstraint::X:
            direction.x = 0.0f;
            break;
        case AxisConstraint::Y:
            direction.y = 0.0f;
            break;
        case AxisConstraint::Z:
            direction.z = 0.0f;
            break;
        case AxisConstraint::None:
            break;
    }
    return direction;
}

}  // namespace

// OffsetPlugin -------------------------------------------------------------------------------

void OffsetPlugin::Startup(bool) {
    startRotation_ = transform_->localRotation();
    startVector_ = channel_ == TransformChannel::Scale ? transform_->localScale()
                                                       : transform_->localPosition();
}

void OffsetPlugin::Render(float eased, int, bool) {
    // Forcing zero at and beyond both ends lands the transform exactly on its start, with no
    // residue from the sine or from rounding. An ease that overshoots 0..1 shows the start there
    // too.
    const glm::vec3 offset = eased > 0.0f && eased < 1.0f ? Offset(eased) : glm::vec3(0.0f);
    switch (channel_) {
        case TransformChannel::Position:
            transform_->SetLocalPosition(startVector_ + offset);
            break;
        case TransformChannel::Scale:
            transform_->SetLocalScale(startVector_ + offset);
            break;
        case TransformChannel::Rotation:
            // Multiplying on the right turns about the object's own axes. A zero offset writes the
            // stored rotation itself, without a round trip through a quaternion product.
            transform_->SetLocalRotation(
                offset == glm::vec3(0.0f) ? startRotation_ : startRotation_ * EulerToQuat(offset));
            break;
    }
}

// PunchPlugin --------------------------------------------------------------------------------

PunchPlugin::PunchPlugin(Transform& transform, TransformChannel channel, glm::vec3 punch,
                         int vibrato, float elasticity)
    : OffsetPlugin(transform, channel),
      punch_(punch),
      vibrato_(static_cast<float>(std::max(vibrato, 1))),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

glm::vec3 PunchPlugin::Offset(float t) const {
    // With vibrato 2 and elasticity 0.5, t = 0.25 gives a wave of 1 and 0.75 of the punch; t =
    // 0.75 gives -1, halved to -0.5, then -0.125 of the punch. Elasticity 0 removes the swings
    // past the start.
    float wave = std::sin(t * vibrato_ * kPi);
    if (wave < 0.0f) wave *= elasticity_;
    return punch_ * (wave * (1.0f - t));
}

// ShakePlugin --------------------------------------------------------------------------------

ShakePlugin::ShakePlugin(Transform& transform, TransformChannel channel, float duration,
                         glm::vec3 strength, int vibrato, float randomness, bool fadeOut)
    : OffsetPlugin(transform, channel),
      strength_(strength),
      count_(std::max(
          2, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 1)) * duration)))),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut) {}

void ShakePlugin::Startup(bool relative) {
    OffsetPlugin::Startup(relative);
    const int count = count_;
    // The first and last points stay zero so the shake leaves from and returns to the start. A
    // count of 5 makes six points, of which the loop fills four; count_ is at least 2, so one is
    // always filled.
    points_.assign(static_cast<std::size_t>(count) + 1, glm::vec3(0.0f));
    glm::vec3 direction = RandomDirection();
    for (int k = 1; k < count; ++k) {
        // The cross product is perpendicular to the direction, so turning about it tilts the
        // reversed direction by exactly the drawn angle. Nearly parallel vectors give no usable
        // axis to normalize, and the direction is then just reversed.
        const glm::vec3 axis = glm::cross(direction, RandomDirection());
        const float turn = glm::radians(Uniform(-randomness_, randomness_));
        direction = glm::length(axis) > 1e-6f
                        ? glm::angleAxis(turn, glm::normalize(axis)) * -direction
                        : -direction;
        // With a count of 5 the fade runs 0.8, 0.6, 0.4, 0.2 for k = 1 to 4.
        const float fade =
            fadeOut_ ? 1.0f - static_cast<float>(k) / static_cast<float>(count) : 1.0f;
        // Strength scales each axis separately, so a zero component keeps that axis still.
        points_[k] = strength_ * direction * fade;
    }
}

glm::vec3 ShakePlugin::Offset(float t) const {
    const float position = t * static_cast<float>(points_.size() - 1);
    // With six points, t = 0.5 gives position 2.5, halfway between points 2 and 3. The cap keeps k
    // + 1 inside the vector when t reaches 1. Startup must have filled the points first.
    const std::size_t k = std::min(points_.size() - 2, static_cast<std::size_t>(position));
    const float f = position - static_cast<float>(k);
    return points_[k] * (1.0f - f) + points_[k + 1] * f;
}

// JumpPlugin ---------------------------------------------------------------------------------

JumpPlugin::JumpPlugin(Transform& transform, glm::vec3 end, float power, int jumps, bool local)
    : transform_(&transform),
      endGiven_(end),
      power_(power),
      jumps_(std::max(jumps, 1)),
      local_(local) {}

void JumpPlugin::Startup(bool relative) {
    start_ = local_ ? transform_->localPosition() : transform_->position();
    // endGiven_ is left as passed in, so a repeated Startup doesn't add the start twice.
    end_ = relative ? start_ + endGiven_ : endGiven_;
}

void JumpPlugin::Render(float eased, int increments, bool snapping) {
    const float hops = eased * static_cast<float>(jumps_);
    // The fraction is the progress within the current hop. With 2 jumps, eased 0.25 gives f = 0.5,
    // the top of the first hop; eased 1 gives f = 0, so the tween ends on the ground line.
    const float f = hops - std::floor(hops);
    glm::vec3 p = TweenValueTraits<glm::vec3>::Mix(start_, end_, eased);
    if (increments != 0) p += (end_ - start_) * static_cast<float>(increments);
    // 4f(1 - f) is a parabola that is 0 at both ends of a hop and 1 in its middle, so power_ is
    // the peak height.
    p.y += power_ * 4.0f * f * (1.0f - f);
    if (snapping) p = glm::round(p);
    if (local_)
        transform_->SetLocalPosition(p);
    else
        transform_->SetPosition(p);
}

// LookAtPlugin -------------------------------------------------------------------------------

LookAtPlugin::LookAtPlugin(Transform& transform, glm::vec3 point, AxisConstraint constraint,
                           glm::vec3 up)
    : transform_(&transform), point_(point), constraint_(constraint), up_(up) {}

void LookAtPlugin::Startup(bool) {
    start_ = transform_->rotation();
    const glm::vec3 direction = Constrain(point_ - transform_->position(), constraint_);
    // A point at the transform's own position, or one that differs only along the dropped axis,
    // gives no direction; the tween then keeps the start rotation.
    end_ = glm::length(direction) < 1e-6f ? start_ : LookRotation(direction, up_);
}

float LookAtPlugin::Distance() const {
    return TweenValueTraits<glm::quat>::Distance(start_, end_);
}

void LookAtPlugin::Render(float eased, int, bool) {
    transform_->SetRotation(TweenValueTraits<glm::quat>::Mix(start_, end_, eased));
}

// RotateAddPlugin ----------------------------------------------------------------------------

RotateAddPlugin::RotateAddPlugin(Transform& transform, glm::vec3 degrees, bool localAxes)
    : transform_(&transform), degrees_(degrees), localAxes_(localAxes) {}

void RotateAddPlugin::Startup(bool) {
    start_ = transform_->rotation();
}

void RotateAddPlugin::Render(float eased, int increments, bool) {
    // Scaling the angles before making a quaternion preserves whole turns, which blending two
    // rotations would lose. For 90 degrees, eased 0.5 with 2 increments gives 225.
    const glm::vec3 angles = degrees_ * (eased + static_cast<float>(increments));
    if (angles == glm::vec3(0.0f)) {
        transform_->SetRotation(start_);
        return;
    }
    const glm::quat turn = EulerToQuat(angles);
    // Right multiplication turns about the object's own axes, left multiplication about the
    // world's.
    transform_->SetRotation(localAxes_ ? start_ * turn : turn * start_);
}

}  // namespace engine
