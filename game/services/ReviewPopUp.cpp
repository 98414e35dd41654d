#include "game/services/ReviewPopUp.h"

namespace game {

void ReviewPopUp::OnCreate() {
    Instance = this;
}

}  // namespace game
