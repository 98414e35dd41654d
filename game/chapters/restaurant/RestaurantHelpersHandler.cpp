/*
 * Starts one routine per guest that plays the idle pose and, for Talk guests, keeps picking a new
 * state every 1.5 to 2.5 seconds; without an Animator it ends at once.
 */
#include "game/chapters/restaurant/RestaurantHelpersHandler.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace game {

void RestaurantHelpersHandler::OnStart() {
    StartRoutine(Sit());
}

engine::Routine RestaurantHelpersHandler::Sit() {
    auto* animator = gameObject().GetComponentInChildren<engine::Animator>();
    if (!animator) co_return;
    animator->Play("SittingIdle", -1, 0.0f);
    co_await engine::Wait{0.5f};
    if (_animationType != AnimationType::Talk) co_return;
    for (;;) {
        // Two draws: about half the picks stay idle, and each talking state gets about a quarter.
        const char* state = "SittingIdle";
        if (engine::Random::Value() <= 0.5f)
            state = engine::Random::Value() > 0.5f ? "SittingTalk" : "SittingTalkReverse";
        animator->CrossFade(state, 0.25f);
        co_await engine::Wait{engine::Random::Range(1.5f, 2.5f)};
    }
}

}  // namespace game
