#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class ClickableObjects;

// The shower: its camera, the bucket that tips over and the water while the player showers.
class ShowerHandler : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::GameObject> _showerCam;
    engine::Ref<engine::Transform> _rotatingBucket;
    engine::Ref<engine::ParticleSystem> _bubbleStream;
    engine::Ref<engine::ParticleSystem> _waterStream;

    static constexpr float kTipTime = 1.0f;

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void OnStarted(ClickableObjects* activity);
    void OnStopped(ClickableObjects* activity);
    engine::Routine Shower();
    bool BucketShown() const;

    engine::RoutineHandle shower_;
    glm::quat bucketRest_{1, 0, 0, 0};
};

}  // namespace game
