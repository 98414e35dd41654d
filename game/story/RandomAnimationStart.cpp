/*
 * Gives each character its own starting phase so that copies of one prefab do not move in step.
 * OnStart takes either the clip player or the animator, and animation events named Clap lead to a
 * delayed trigger.
 */
#include "game/story/RandomAnimationStart.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace game {

void RandomAnimationStart::OnStart() {
    if (useAnimation) {
        if (auto* clips = GetComponent<engine::Animation>()) {
            clips->SetNormalizedTime(engine::Random::Value());
            clips->Play();
        }
        return;
    }
    if (beginAnims.empty()) return;
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) return;
    // The upper bound is exclusive: three names give an index from 0 to 2.
    const int state = engine::Random::Range(0, static_cast<int>(beginAnims.size()));
    // The last argument is normalized time, so 0.25 enters the state a quarter of the way through.
    animator->Play(beginAnims[static_cast<std::size_t>(state)], 0, engine::Random::Value());
    for (const std::string& name : setBools) animator->SetBool(name, true);
    for (const std::string& name : randomFloats) animator->SetFloat(name, engine::Random::Value());
}

void RandomAnimationStart::Clap() {
    StartRoutine(ClapLater(engine::Random::Value()));
}

bool RandomAnimationStart::OnAnimationEvent(std::string_view functionName) {
    // False tells the sender that the event was not handled here.
    if (functionName != kClap) return false;
    Clap();
    return true;
}

engine::Routine RandomAnimationStart::ClapLater(float delay) {
    co_await engine::Wait(delay);
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger(kClap);
}

}  // namespace game
