#pragma once

#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// On the scene camera's object: after every frame's late updates the object and its Camera take
// the live virtual camera's pose and field of view. A change of live camera blends from where
// the scene camera stood over defaultBlend seconds (ease in and out); 0 cuts.
class CameraBrain : public Component {
public:
    // Scene values
    float defaultBlend = 2.0f;

    VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
    bool IsBlending() const { return blendElapsed_ < blendLength_; }

protected:
    void OnLateUpdate() override;

private:
    CameraPose Current() const;
    void Apply(const CameraPose& pose);

    Ref<VirtualCamera> live_;
    CameraPose blendFrom_;
    float blendElapsed_ = 0.0f;
    float blendLength_ = 0.0f;
    float noiseTime_ = 0.0f;
};

}  // namespace engine
