#include "game/services/Ads.h"

#include "game/services/OnePerProcess.h"

namespace game {

void Ads::OnStart() {
    ClaimOnePerProcess(isConstructed, *this);
}

}  // namespace game
