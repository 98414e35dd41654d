/*
 * Builds tweens that animate a Transform and hands back a handle to each. There are two ways in:
 * simple values go through Make with a getter and a setter, while motions that need their own
 * state go through MakeWith, which builds a plugin inside the player's record. The public
 * functions mostly pick an axis, a channel or world against local space and pass on to a shared
 * helper. The Transform is both what gets written and the target that the tween is registered
 * under, which is how Kill and IsTweening find it again. Those queries share the running player's
 * module but don't create one.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"

namespace engine::Tweens {

namespace {

// T follows from the type of `end` and selects the mixing rules: component by component for floats
// and vectors, slerp for a quaternion. The getter must return that type and the setter accept it.
template <class Getter, class Setter, class T>
TweenHandle Make(Transform& transform, Getter getter, Setter setter, const T& end, float duration) {
    return Tween::To(TweenTarget(transform), std::move(getter), std::move(setter), end, duration);
}

// The transform is passed twice, as the record's target and as the plugin's first constructor
// argument, so a plugin used here must take a Transform first. The other arguments are forwarded,
// so a moved vector isn't copied on the way.
template <class P, class... Args>
TweenHandle MakeWith(Transform& transform, float duration, Args&&... args) {
    return TweenPlayer::Instance().Create<P>(TweenTarget(transform), duration, transform,
                                             std::forward<Args>(args)...);
}

TweenHandle MoveTo(Transform& transform, glm::vec3 end, float duration, bool snapping, bool local) {
    // The callables run in later frames, after this call's parameters are gone, so the pointer and
    // `local` are captured by value.
    Transform* t = &transform;
    auto get = [t, local] { return local ? t->localPosition() : t->position(); };
    auto set = [t, local](const glm::vec3& p) {
        if (local)
            t->SetLocalPosition(p);
        else
            t->SetPosition(p);
    };
    return Make(transform, get, set, end, duration).SetSnapping(snapping);
}

TweenHandle MoveAxis(Transform& transform, int axis, float end, float duration, bool snapping,
                     bool local) {
    Transform* t = &transform;
    auto get = [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; };
    // Reads the whole position again at every write and replaces one component, so tweens on
    // different axes can run together. With MoveX at 5 while MoveY has just written 3, this writes
    // (5, 3, z); a vector kept from the start would undo the other tween's work.
    auto set = [t, axis, local](float v) {
        glm::vec3 p = local ? t->localPosition() : t->position();
        p[axis] = v;
        if (local)
            t->SetLocalPosition(p);
        else
            t->SetPosition(p);
    };
    // The tweened value is a single float, so snapping rounds this axis alone: x at 2.6 is written
    // as 3 while a y of 0.4 stays as it is. MoveTo rounds all three components.
    return Make(transform, get, set, end, duration).SetSnapping(snapping);
}

TweenHandle ScaleAxis(Transform& transform, int axis, float end, float duration) {
    Transform* t = &transform;
    auto get = [t, axis] { return t->localScale()[axis]; };
    // As in MoveAxis, the other two components are read fresh so that tweens on them keep their
    // progress.
    auto set = [t, axis](float v) {
        glm::vec3 s = t->localScale();
        s[axis] = v;
        t->SetLocalScale(s);
    };
    return Make(transform, get, set, end, duration);
}

TweenHandle RotateTo(Transform& transform, glm::vec3 end, float duration, RotateMode mode,
                     bool local) {
    Transform* t = &transform;
    switch (mode) {
        // Mixes the angles as plain numbers, so whole turns count: from 0 to 720, an eased
        // fraction of 0.5 writes 360. A quaternion can't hold the extra turns and would lose them.
        case RotateMode::FastBeyond360:
            return Make(
                transform, [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); },
                [t, local](const glm::vec3& e) {
                    local ? t->SetLocalEulerAngles(e) : t->SetEulerAngles(e);
                },
                end, duration);
        // In the two axis modes the mode alone picks the space and `local` is not used, so Rotate
        // and LocalRotate give the same tween.
        case RotateMode::WorldAxisAdd:
            return MakeWith<RotateAddPlugin>(transform, duration, end, false);
        case RotateMode::LocalAxisAdd:
            return MakeWith<RotateAddPlugin>(transform, duration, end, true);
        case RotateMode::Fast:
            break;
    }
    return local ? LocalRotateQuaternion(transform, EulerToQuat(end), duration)
                 : RotateQuaternion(transform, EulerToQuat(end), duration);
}

// Linear replaces the default ease, so the plugin gets the plain fraction of the loop and its
// motion isn't bent a second time.
TweenHandle Offset(Transform& transform, TransformChannel channel, glm::vec3 punch, float duration,
                   int vibrato, float elasticity) {
    return MakeWith<PunchPlugin>(transform, duration, channel, punch, vibrato, elasticity)
        .SetEase(Ease::Linear);
}

TweenHandle Shake(Transform& transform, TransformChannel channel, float duration,
                  glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
    // The first duration sets the record's timing; the second is a constructor argument of the
    // plugin.
    return MakeWith<ShakePlugin>(transform, duration, channel, duration, strength, vibrato,
                                 randomness, fadeOut)
        .SetEase(Ease::Linear);
}

}  // namespace

TweenHandle Move(Transform& transform, glm::vec3 end, float duration, bool snapping) {
    return MoveTo(transform, end, duration, snapping, false);
}

TweenHandle LocalMove(Transform& transform, glm::vec3 end, float duration, bool snapping) {
    return MoveTo(transform, end, duration, snapping, true);
}

TweenHandle MoveX(Transform& t, float end, float d, bool snapping) {
    return MoveAxis(t, 0, end, d, snapping, false);
}
TweenHandle MoveY(Transform& t, float end, float d, bool snapping) {
    return MoveAxis(t, 1, end, d, snapping, false);
}
TweenHandle MoveZ(Transform& t, float end, float d, bool snapping) {
    return MoveAxis(t, 2, end, d, snapping, false);
}
TweenHandle LocalMoveX(Transform& t, float end, float d, bool snapping) {
    return MoveAxis(t, 0, end, d, snapping, true);
}
TweenHandle LocalMoveY(Transform& t, float end, float d, bool snapping) {
    return MoveAxis(t, 1, end, d, snapping, true);
}
TweenHandle LocalMoveZ(Transform& t, float end, float d, bool snapping) {
    return MoveAxis(t, 2, end, d, snapping, true);
}

TweenHandle Rotate(Transform& transform, glm::vec3 end, float duration, RotateMode mode) {
    return RotateTo(transform, end, duration, mode, false);
}

TweenHandle LocalRotate(Transform& transform, glm::vec3 end, float duration, RotateMode mode) {
    return RotateTo(transform, end, duration, mode, true);
}

// Slerp takes the shorter way round: from 0 to 270 degrees about one axis, it turns 90 degrees
// backwards.
TweenHandle RotateQuaternion(Transform& transform, glm::quat end, float duration) {
    Transform* t = &transform;
    return Make(
        transform, [t] { return t->rotation(); }, [t](const glm::quat& r) { t->SetRotation(r); },
        end, duration);
}

TweenHandle LocalRotateQuaternion(Transform& transform, glm::quat end, float duration) {
    Transform* t = &transform;
    return Make(
        transform, [t] { return t->localRotation(); },
        [t](const glm::quat& r) { t->SetLocalRotation(r); }, end, duration);
}

TweenHandle LookAt(Transform& transform, glm::vec3 worldPoint, float duration,
                   AxisConstraint constraint, glm::vec3 up) {
    return MakeWith<LookAtPlugin>(transform, duration, worldPoint, constraint, up);
}

TweenHandle Scale(Transform& transform, glm::vec3 end, float duration) {
    Transform* t = &transform;
    return Make(
        transform, [t] { return t->localScale(); },
        [t](const glm::vec3& s) { t->SetLocalScale(s); }, end, duration);
}

// Every axis ends at the same value but travels its own distance: from (1, 2, 4) to 2, the eased
// halfway point is (1.5, 2, 3).
TweenHandle Scale(Transform& transform, float end, float duration) {
    return Scale(transform, glm::vec3(end), duration);
}
TweenHandle ScaleX(Transform& t, float end, float d) {
    return ScaleAxis(t, 0, end, d);
}
TweenHandle ScaleY(Transform& t, float end, float d) {
    return ScaleAxis(t, 1, end, d);
}
TweenHandle ScaleZ(Transform& t, float end, float d) {
    return ScaleAxis(t, 2, end, d);
}

TweenHandle PunchPosition(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
    return Offset(t, TransformChannel::Position, punch, d, vibrato, elasticity);
}
TweenHandle PunchScale(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
    return Offset(t, TransformChannel::Scale, punch, d, vibrato, elasticity);
}
TweenHandle PunchRotation(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
    return Offset(t, TransformChannel::Rotation, punch, d, vibrato, elasticity);
}

TweenHandle ShakePosition(Transform& t, float d, glm::vec3 strength, int vibrato, float randomness,
                          bool fadeOut) {
    return Shake(t, TransformChannel::Position, d, strength, vibrato, randomness, fadeOut);
}
TweenHandle ShakeRotation(Transform& t, float d, glm::vec3 strength, int vibrato, float randomness,
                          bool fadeOut) {
    return Shake(t, TransformChannel::Rotation, d, strength, vibrato, randomness, fadeOut);
}
TweenHandle ShakeScale(Transform& t, float d, glm::vec3 strength, int vibrato, float randomness,
                       bool fadeOut) {
    return Shake(t, TransformChannel::Scale, d, strength, vibrato, randomness, fadeOut);
}

TweenHandle Jump(Transform& transform, glm::vec3 end, float jumpPower, int jumps, float duration) {
    return MakeWith<JumpPlugin>(transform, duration, end, jumpPower, jumps, false);
}

TweenHandle LocalJump(Transform& transform, glm::vec3 end, float jumpPower, int jumps,
                      float duration) {
    return MakeWith<JumpPlugin>(transform, duration, end, jumpPower, jumps, true);
}

// The points are taken by value and moved on into the plugin, so a caller that passes a temporary
// pays for no copy.
TweenHandle Path(Transform& transform, std::vector<glm::vec3> points, float duration, PathType type,
                 PathMode mode, int resolution) {
    return MakeWith<PathPlugin>(transform, duration, std::move(points), type, mode, resolution,
                                false);
}

TweenHandle LocalPath(Transform& transform, std::vector<glm::vec3> points, float duration,
                      PathType type, PathMode mode, int resolution) {
    return MakeWith<PathPlugin>(transform, duration, std::move(points), type, mode, resolution,
                                true);
}

// Asks for an existing module rather than Instance, which would make one just to find nothing to
// kill. Without a module the count is 0.
int Kill(const TweenTarget& target, bool complete) {
    TweenPlayer* player = TweenPlayer::Existing();
    return player ? player->KillTarget(target.id(), complete) : 0;
}

int KillAll(bool complete) {
    TweenPlayer* player = TweenPlayer::Existing();
    return player ? player->KillAll(complete) : 0;
}

bool IsTweening(const TweenTarget& target, bool playingOnly) {
    TweenPlayer* player = TweenPlayer::Existing();
    return player && player->IsTweening(target.id(), playingOnly);
}

int ActiveCount() {
    TweenPlayer* player = TweenPlayer::Existing();
    return player ? player->ActiveCount() : 0;
}

}  // namespace engine::Tweens
