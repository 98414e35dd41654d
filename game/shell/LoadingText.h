#pragma once

#include "engine/core/Component.h"

namespace game {

// A label that fades in and then pulses while something loads.
class LoadingText : public engine::Component {
public:
    void ShowLoadingText();

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void KillTweens();
};

}  // namespace game
