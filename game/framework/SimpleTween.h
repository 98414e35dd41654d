#pragma once

#include "engine/core/Component.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PathPlugin.h"
#include "engine/tween/TweenHandle.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Tweens its object from one marker object to another: position, rotation and scale.
class SimpleTween : public engine::Component, public engine::CollisionReceiver {
public:
    // Listeners take the tweened object.
    class TweenObjectEvent : public engine::ListenerList<engine::GameObject&> {};
    // Fires as the main tween passes its position in a loop.
    struct TweenEvent {
        TweenObjectEvent tweenEvent;
        float tweenPosition = 0.0f;
        bool singleFire = true;
        bool fireIfBigger = true;
        bool isFired = false;
    };

    // Scene values
    engine::Ref<engine::GameObject> begin;
    engine::Ref<engine::GameObject> end;
    bool trackPosition = true;
    bool trackRotation = true;
    bool trackScale = true;
    float duration = 0.0f;
    float startFrom = 0.0f;  // the fraction of the duration to jump to
    float delay = 0.0f;
    engine::LoopType loopType = engine::LoopType::Restart;
    int loopCount = 0;
    engine::Ease ease = engine::kDefaultEase;
    std::vector<TweenEvent> tweenEvents;
    std::vector<TweenObjectEvent> collisionEvents;
    bool useRigidBody = false;
    bool moveYOnly = false;
    bool destroyAfterRun = false;
    bool disableUnparenting = false;

    // The holder of unparented markers (one a run).
    static engine::Ref<engine::Transform>& parentTransform();

    // The events as the running main tween fires them (they outlive this component).
    const std::vector<TweenEvent>* firingEvents() const { return firing_.get(); }
    const engine::TweenHandle& mainTween() const { return main_; }

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void SetUpMarkers();
    void StartRigidBodyTweens();
    void StartTransformTweens();
    void JumpWhenStarted(engine::TweenHandle tween) const;
    void WatchEvents();
    engine::Routine RotateAfterDelay();
    engine::TweenHandle& Shaped(engine::TweenHandle& tween) const;

    engine::TweenHandle main_;
    std::shared_ptr<std::vector<TweenEvent>> firing_;
};

// Moves its object along the positions of a parent's children, facing along the path.
class TweenWaypoint : public engine::Component {
public:
    // Scene values
    engine::Ref<engine::Transform> waypointParent;
    float duration = 0.0f;
    engine::PathType pathType = engine::PathType::Linear;
    engine::PathMode pathMode = engine::PathMode::Full3D;
    engine::Ease ease = engine::kDefaultEase;
    float delay = 0.0f;

protected:
    void OnStart() override;
};

}  // namespace game
