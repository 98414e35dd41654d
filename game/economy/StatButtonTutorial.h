#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

// A hint hand over a stat button, shown while the button can be pressed, until it is pressed
// once; then it is gone for good.
class StatButtonTutorial : public engine::Component {
public:
    // Scene values
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;  // the hint hand

    virtual void Click();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
};

}  // namespace game
