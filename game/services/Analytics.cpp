#include "game/services/Analytics.h"

#include "game/services/OnePerProcess.h"

namespace game {

void Analytics::OnCreate() {
    ClaimOnePerProcess(isConstructed, *this);
}

}  // namespace game
