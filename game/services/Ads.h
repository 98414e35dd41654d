#pragma once

#include "game/framework/ScriptBase.h"

namespace game {

// The game's single entry to advertisements: the interstitial timer, rewarded advertisements,
// the banner and the pause while a full-screen advertisement is on screen.
class Ads : public ScriptBase {
public:
    static inline bool isConstructed = false;

protected:
    void OnStart() override;
};

}  // namespace game
