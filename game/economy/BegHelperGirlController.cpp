/*
 * Answers requests for a passer-by by sending either the rich one or a random walker from the
 * pool. A pooled walker is removed while he is out and comes back through Release when his walk
 * ends; the rich one is held back by his isAvailable flag and a game-time stamp. A request that
 * finds nobody free is dropped.
 */
#include "game/economy/BegHelperGirlController.h"

#include "engine/core/Random.h"
#include "game/economy/BegController.h"
#include "game/economy/BegHelperGirl.h"
#include "game/shell/GameClock.h"
#include "game/shell/LevelFlow.h"

namespace game {
namespace {

// While the rich passer-by is unavailable SendGirl sends nobody, so this also limits how long the
// others are held back.
constexpr float kRichManAway = 6.0f;

}  // namespace

void BegHelperGirlController::OnEnable() {
    AddEvent<&BegHelperGirlController::SendGirl>(EventName::SendBegHelperGirl);
    AddEvent<&BegHelperGirlController::PostponeRichman>(EventName::AutoBegActivate);
}

// In the order of the checks: one chance in three, room for the shower, the interval, the level
// and a meter more than about a third full.
bool BegHelperGirlController::RichManComes() const {
    // The caller must have checked richMan. With the stamp starting at -40 and an interval of 50,
    // the interval check cannot pass before 10 seconds of game time.
    return engine::Random::Range(0, 3) == 0 && richMan->GetAvailabelGridCount() >= 3 &&
           GameClock::GameTime() - lastRichManSpawn > richManSpawnInterval &&
           LevelFlow::Level() >= 2 && BegController::CurrentBegRate() < -0.35f;
}

void BegHelperGirlController::SendGirl(const Payload& payload) {
    const glm::vec3 position = payload.As<glm::vec3>();
    if (richMan && !richMan->isAvailable) return;
    if (richMan && nextPassedManIsReacman) {
        nextPassedManIsReacman = false;
        SendRichMan(position);
        return;
    }
    if (richMan && RichManComes()) {
        SendRichMan(position);
        return;
    }
    if (availableGirls.empty()) return;
    const auto pick =
        static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(availableGirls.size())));
    engine::Ref<BegHelperGirl> girl = availableGirls[pick];
    availableGirls.erase(availableGirls.begin() + static_cast<std::ptrdiff_t>(pick));
    if (girl) girl->GoHelp(position, windActive);
}

void BegHelperGirlController::SendRichMan(glm::vec3 position) {
    lastRichManSpawn = GameClock::GameTime();
    richMan->GoHelp(position, windActive);
    StartRoutine(RichManLeaves());
}

engine::Routine BegHelperGirlController::RichManLeaves() {
    co_await engine::Wait{kRichManAway};
    SetRichmanAvailable();
}

void BegHelperGirlController::SetRichmanAvailable() {
    if (richMan) richMan->isAvailable = true;
}

void BegHelperGirlController::PostponeRichman(const Payload&) {
    // The stamp lies in the future: at time 100 with an interval of 50 it becomes 150, so the
    // interval check fails until after 200.
    lastRichManSpawn = GameClock::GameTime() + richManSpawnInterval;
}

void BegHelperGirlController::Release(BegHelperGirl* girl) {
    availableGirls.emplace_back(girl);
}

}  // namespace game
