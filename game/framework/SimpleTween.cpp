/*
 * Each time it is enabled, the tween component snaps its object to the begin marker and starts
 * separate position, rotation and scale tweens towards the end marker, through the rigid body or
 * the transform. Only the position tween is kept as the main tween, and the timed events hang on
 * its updates, so they need position tracking. Callbacks capture copies and references instead of
 * the component, because it may destroy itself right after starting them. A second component sends
 * its object along a path of waypoints.
 */
#include "game/framework/SimpleTween.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsStep.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/framework/PerRun.h"
#include "game/framework/UtilityCorvyn.h"

namespace game {
namespace {

struct SimpleTweenStatics {
    engine::Ref<engine::Transform> parentTransform;
};

// Fires the events the main tween has passed on this update.
void FireEvents(std::vector<SimpleTween::TweenEvent>& events, const engine::TweenHandle& tween,
                engine::GameObject& object) {
    // A factor of -1 turns "greater than" into "less than", so one comparison serves both
    // directions. With tweenPosition 0.3 and fireIfBigger, an even loop fires above 0.3; an odd
    // loop gets threshold -0.7 and x = -elapsed, so it fires below 0.7.
    const int c = tween.CompletedLoops();
    const float x0 = tween.Elapsed(false);
    const bool odd = c % 2 == 1;
    for (SimpleTween::TweenEvent& e : events) {
        const float b = odd != !e.fireIfBigger ? -1.0f : 1.0f;
        const float threshold = b * (odd ? 1.0f - e.tweenPosition : e.tweenPosition);
        const float x = b * x0;
        // Without singleFire the listeners run on every update spent past the threshold.
        if (!e.singleFire) {
            if (x > threshold) e.tweenEvent.Invoke(object);
            continue;
        }
        // Going back below the threshold re-arms the event, so it can fire again in a later loop.
        // Both tests are strict: landing exactly on the threshold changes nothing.
        if (e.isFired && x < threshold) e.isFired = false;
        if (!e.isFired && x > threshold) {
            e.tweenEvent.Invoke(object);
            e.isFired = true;
        }
    }
}

}  // namespace

engine::Ref<engine::Transform>& SimpleTween::parentTransform() {
    return PerRun<SimpleTweenStatics>().parentTransform;
}

void SimpleTween::OnCreate() {
    if (!collisionEvents.empty()) engine::PhysicsStep::Require();  // contacts come from the step
}

void SimpleTween::OnEnable() {
    if (!end) return;
    SetUpMarkers();
    // Drops the handle of an earlier enable, which would otherwise remain when this one starts no
    // position tween.
    main_ = {};
    if (useRigidBody)
        StartRigidBodyTweens();
    else
        StartTransformTweens();
    if (trackScale) {
        auto scale = engine::Tweens::Scale(transform(), end->transform().localScale(), duration);
        Shaped(scale.SetDelay(delay)).Goto(duration * startFrom, true);
    }
    // Has to follow the tween setup, which assigns main_. The destroy below removes just this
    // component, not the object being tweened.
    WatchEvents();
    if (destroyAfterRun) engine::Destroy(*this);
}

// Parked markers are deactivated and moved under the shared holder, so a marker that was a child
// of the tweened object doesn't travel with it. The holder is created again if it has been
// destroyed.
void SimpleTween::SetUpMarkers() {
    if (!parentTransform())
        parentTransform() = &engine::GameObject::Create("SimpleTweenObjects").transform();
    engine::Transform* holder = parentTransform().Get();
    const auto park = [&](engine::GameObject& marker) {
        marker.SetActive(false);
        if (!disableUnparenting) marker.transform().SetParent(holder);
    };
    // The object may be its own begin marker and is then left alone, since parking would
    // deactivate it. The end marker gets no such check, so it must be another object.
    if (!begin)
        begin = &gameObject();
    else if (begin.Get() != &gameObject())
        park(*begin);
    park(*end);
    const engine::Transform& from = begin->transform();
    if (trackPosition) transform().SetPosition(from.position());
    if (trackRotation) transform().SetRotation(from.rotation());
    if (trackScale) transform().SetLocalScale(from.localScale());
}

engine::TweenHandle& SimpleTween::Shaped(engine::TweenHandle& tween) const {
    tween.SetEase(ease).SetLoops(loopCount, loopType);
    return tween;
}

void SimpleTween::StartRigidBodyTweens() {
    auto* body = GetComponent<engine::Rigidbody>();
    // Without a body neither position nor rotation is tweened and main_ stays empty, so no timed
    // events fire; the scale tween still runs.
    if (!body) return;
    // Kinematic, so that forces and gravity don't pull the body off the tweened path.
    body->isKinematic = true;
    const engine::Transform& to = end->transform();
    if (trackPosition) {
        if (moveYOnly)
            main_ = engine::Tween::To(
                engine::TweenTarget::Of(*body), [body] { return body->position().y; },
                [body](float y) {
                    // Reads x and z afresh on every step, leaving other code free to move the body
                    // sideways.
                    glm::vec3 p = body->position();
                    p.y = y;
                    body->MovePosition(p);
                },
                to.position().y, duration);
        else
            main_ = engine::Tween::To(
                engine::TweenTarget::Of(*body), [body] { return body->position(); },
                [body](const glm::vec3& p) { body->MovePosition(p); }, to.position(), duration);
        Shaped(main_.SetDelay(delay));
    }
    if (trackRotation) {
        auto turn = engine::Tween::To(
            engine::TweenTarget::Of(*body), [body] { return body->rotation(); },
            [body](const glm::quat& r) { body->MoveRotation(r); },
            engine::EulerToQuat(to.eulerAngles()), duration);
        Shaped(turn.SetDelay(delay)).Goto(duration * startFrom, true);
    }
}

void SimpleTween::StartTransformTweens() {
    const engine::Transform& to = end->transform();
    if (trackPosition) {
        main_ = moveYOnly ? engine::Tweens::MoveY(transform(), to.position().y, duration)
                          : engine::Tweens::Move(transform(), to.position(), duration);
        Shaped(main_.SetDelay(delay));
        JumpWhenStarted(main_);
    }
    if (!trackRotation) return;
    // The turn waits for the delay on a timer of its own, which goes with the object.
    engine::Transform* self = &transform();
    // Copied for the callback, which may run after this component is gone. The marker is held by
    // reference, so its rotation is read when the delay ends, not now.
    const engine::Ref<engine::GameObject> marker = end;
    const float length = duration;
    const float jumpTo = duration * startFrom;
    const engine::Ease shape = ease;
    const int loops = loopCount;
    const engine::LoopType type = loopType;
    UtilityCorvyn::GetEmptyTween(delay)
        .SetTarget(engine::TweenTarget(*self))
        .OnComplete([self, marker, length, jumpTo, shape, loops, type] {
            // No turn starts if the marker was destroyed or the object was switched off during the
            // delay.
            if (!marker || !self->gameObject().activeInHierarchy()) return;
            engine::Tweens::RotateQuaternion(*self, marker->transform().rotation(), length)
                .SetEase(shape)
                .SetLoops(loops, type)
                .Goto(jumpTo, true);
        });
}

// A tween can't move itself while it updates, so the jump comes from a timer of the delay's length.
void SimpleTween::JumpWhenStarted(engine::TweenHandle tween) const {
    // With duration 2 and startFrom 0.25 the tween jumps to 0.5. A zero jump needs no timer, and
    // without a delay the jump is made at once.
    const float jumpTo = duration * startFrom;
    if (jumpTo == 0.0f) return;
    if (delay <= 0.0f) {
        tween.Goto(jumpTo, true);
        return;
    }
    UtilityCorvyn::GetEmptyTween(delay)
        .SetTarget(engine::TweenTarget(transform()))
        .OnComplete([tween, jumpTo]() mutable { tween.Goto(jumpTo, true); });
}

void SimpleTween::WatchEvents() {
    firing_.reset();
    if (tweenEvents.empty() || !main_.IsActive()) return;
    // Works on a copy, so isFired changes never reach the scene values and each enable starts from
    // them again. The callback shares ownership, which keeps the list alive without the component.
    firing_ = std::make_shared<std::vector<TweenEvent>>(tweenEvents);
    auto events = firing_;
    const engine::Ref<engine::GameObject> object = &gameObject();
    engine::TweenHandle tween = main_;
    main_.OnUpdate([events, object, tween] {
        if (object) FireEvents(*events, tween, *object);
    });
}

// Only objects tagged Player or Opponent count. Listeners receive this object, not the one that
// hit it.
void SimpleTween::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || collisionEvents.empty()) return;
    if (!collision.gameObject->CompareTag("Player") &&
        !collision.gameObject->CompareTag("Opponent"))
        return;
    for (TweenObjectEvent& e : collisionEvents) e.Invoke(gameObject());
}

void TweenWaypoint::OnStart() {
    if (!waypointParent) return;
    // Positions are sampled once, in child order; moving a waypoint afterwards doesn't change the
    // path.
    std::vector<glm::vec3> points;
    for (const engine::Transform* child : waypointParent->children())
        points.push_back(child->position());
    engine::Tweens::Path(transform(), std::move(points), duration, pathType, pathMode, 10)
        .SetEase(ease)
        .SetDelay(delay)
        .SetLookAt(0.01f);
}

}  // namespace game
