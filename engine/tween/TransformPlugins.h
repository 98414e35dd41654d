#pragma once

#include "engine/tween/TweenPlugin.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace engine {

class Transform;

// Which part of a transform an offset tween shakes or punches (all local).
enum class TransformChannel { Position, Scale, Rotation };

// How a rotation tween turns.
enum class RotateMode {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // through the Euler angles, so whole turns count
    WorldAxisAdd,   // adds the Euler angles about the world axes
    LocalAxisAdd,   // adds the Euler angles about the object's own axes
};

// Which axis a look-at tween keeps: Y turns only about the vertical axis.
enum class AxisConstraint { None, X, Y, Z };

// A tween that moves a transform away from its start and back to it exactly at the end.
class OffsetPlugin : public TweenPlugin {
public:
    OffsetPlugin(Transform& transform, TransformChannel channel)
        : transform_(&transform), channel_(channel) {}

    void Startup(bool relative) override;
    bool ApplyFrom(bool, const TweenValue*) override { return false; }
    void Render(float eased, int increments, bool snapping) override;

protected:
    // The offset at t in 0..1 (Euler degrees for rotations).
    virtual glm::vec3 Offset(float t) const = 0;

private:
    Transform* transform_;
    TransformChannel channel_;
    glm::vec3 startVector_{0.0f};
    glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Swings toward the punch and back, `vibrato` half swings with a falling amplitude; swings past
// the start are scaled by elasticity (0..1).
class PunchPlugin final : public OffsetPlugin {
public:
    PunchPlugin(Transform& transform, TransformChannel channel, glm::vec3 punch, int vibrato,
                float elasticity);
    float Distance() const override { return glm::length(punch_); }

protected:
    glm::vec3 Offset(float t) const override;

private:
    glm::vec3 punch_;
    float vibrato_;
    float elasticity_;
};

// Jumps between random offsets within strength, about `vibrato` times a second; each new
// direction turns from the opposite of the last by up to `randomness` degrees.
class ShakePlugin final : public OffsetPlugin {
public:
    ShakePlugin(Transform& transform, TransformChannel channel, float duration, glm::vec3 strength,
                int vibrato, float randomness, bool fadeOut);
    void Startup(bool relative) override;
    float Distance() const override { return glm::length(strength_); }

protected:
    glm::vec3 Offset(float t) const override;

private:
    glm::vec3 strength_;
    int count_;  // jumps over the duration
    float randomness_;
    bool fadeOut_;
    std::vector<glm::vec3> points_;
};

// Moves to an end position while jumping `jumps` times to `power` above the straight line.
class JumpPlugin final : public TweenPlugin {
public:
    JumpPlugin(Transform& transform, glm::vec3 end, float power, int jumps, bool local);
    void Startup(bool relative) override;
    bool ApplyFrom(bool, const TweenValue*) override { return false; }
    float Distance() const override { return glm::length(end_ - start_); }
    void Render(float eased, int increments, bool snapping) override;

private:
    Transform* transform_;
    glm::vec3 endGiven_;
    float power_;
    int jumps_;
    bool local_;
    glm::vec3 start_{0.0f};
    glm::vec3 end_{0.0f};
};

// Turns a transform to look at a world point (the point is taken when the tween starts).
class LookAtPlugin final : public TweenPlugin {
public:
    LookAtPlugin(Transform& transform, glm::vec3 point, AxisConstraint constraint, glm::vec3 up);
    void Startup(bool relative) override;
    bool ApplyFrom(bool, const TweenValue*) override { return false; }
    float Distance() const override;
    void Render(float eased, int increments, bool snapping) override;

private:
    Transform* transform_;
    glm::vec3 point_;
    AxisConstraint constraint_;
    glm::vec3 up_;
    glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat end_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Adds Euler angles to the start rotation about the world or the object's own axes; whole turns
// count, and incremental loops keep turning.
class RotateAddPlugin final : public TweenPlugin {
public:
    RotateAddPlugin(Transform& transform, glm::vec3 degrees, bool localAxes);
    void Startup(bool relative) override;
    bool ApplyFrom(bool, const TweenValue*) override { return false; }
    float Distance() const override { return glm::length(degrees_); }
    void Render(float eased, int increments, bool snapping) override;

private:
    Transform* transform_;
    glm::vec3 degrees_;
    bool localAxes_;
    glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
