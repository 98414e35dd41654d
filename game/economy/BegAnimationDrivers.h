#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

// A prop's animator that starts in step with the character and mirrors the begging intensity.
class BegAnimatorHelper : public engine::Component {
public:
    // Scene values
    engine::Ref<engine::Animator> source;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::Animator> animator_;
};

// A blend shape that follows another animator's loop.
class BegBlendShapeHelper : public engine::Component {
public:
    // Scene values
    engine::Ref<engine::Animator> source;
    bool pingPong = false;
    float offset = 0.0f;

    // The weight (0..100) for a normalized time of the source's state.
    float ConvertAnimatorTimeToBlendShapeWeight(float time) const;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer_;
};

}  // namespace game
