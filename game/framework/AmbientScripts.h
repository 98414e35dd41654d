#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// Small scripts that make a scene look alive.

// Turns its object so that a text on it reads toward the scene camera.
class LookTowardsCamera : public engine::Component {
protected:
    void OnCreate() override;
    void OnUpdate() override { Turn(); }

private:
    void Turn();
};

// A newspaper that comes apart: its pieces drop, shrink away and move to another layer.
class NewsPaperScript : public engine::Component {
public:
    // Scene values
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;

    static constexpr int kSpentLayer = 12;

protected:
    void OnStart() override;

private:
    engine::Routine ComeApart();
};

// A flame that bobs up and down and flickers round its vertical axis.
class FireAnimation : public engine::Component {
protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override { KillTweens(); }
    void OnDestroy() override { KillTweens(); }

private:
    engine::Routine Flicker();
    void KillTweens();
};

// A light whose intensity pulses between 1 and 1.5.
class PointLightLoop : public engine::Component {
protected:
    void OnStart() override;
};

// A puppet that keeps looking at its target while its face (the first child's blend shape 0)
// works.
class PuppetControlLookAt : public engine::Component {
public:
    // Scene values
    engine::Ref<engine::Transform> target;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

// A face whose blend shape 0 swings between 10 and 34.
class PuppyFace : public engine::Component {
public:
    float customTime = 0.0f;

protected:
    void OnUpdate() override;
};

// Shows the default object; the other platform's stays hidden.
class SpawnObjectPlatformSelector : public engine::Component {
public:
    // Scene values
    engine::Ref<engine::GameObject> defaultObject;
    engine::Ref<engine::GameObject> iOSObject;

protected:
    void OnStart() override;
};

}  // namespace game
