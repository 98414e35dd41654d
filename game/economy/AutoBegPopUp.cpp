#include "game/economy/AutoBegPopUp.h"

#include "game/framework/PerRun.h"

namespace game {
namespace {

struct AutoBeg {
    float timeLeft = 0.0f;
};

}  // namespace

float AutoBegPopUp::TimeLeft() {
    return PerRun<AutoBeg>().timeLeft;
}

void AutoBegPopUp::SetTimeLeft(float seconds) {
    PerRun<AutoBeg>().timeLeft = seconds;
}

}  // namespace game
