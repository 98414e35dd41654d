#pragma once

#include "engine/core/Component.h"

namespace game {

// On a camera: that camera draws without fog, whatever the scene's setting.
class FogDisabler : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPreRender();
    void OnPostRender();

    bool revertFogState_ = false;
};

}  // namespace game
