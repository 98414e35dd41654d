#pragma once

#include "engine/core/Component.h"

namespace game {

// A test screen of the publisher service layer: four buttons that show a rewarded or an
// interstitial advertisement and load or destroy the banner, straight through the layer.
class PallaxDemoScript : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGUI();
    void ShowRewarded();
    void ShowInterstitial();

    int drawer_ = 0;
};

}  // namespace game
