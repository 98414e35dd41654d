#include "game/services/Analytics.h"

#include "game/services/OnePerProcess.h"
#include "game/services/Pallax.h"

namespace game {

void Analytics::OnCreate() {
    ClaimOnePerProcess(isConstructed, *this);
}

void Analytics::LogClickCount(int count) {
    Pallax::Instance().ANALYTICS_CustomEvent("InGame:ClickCountToSpeedUp",
                                             static_cast<float>(count));
}

}  // namespace game
