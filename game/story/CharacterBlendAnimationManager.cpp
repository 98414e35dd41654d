#include "game/story/CharacterBlendAnimationManager.h"

#include "engine/core/GameObject.h"
#include "game/framework/PerRun.h"

namespace game {
namespace {

struct CharacterAnimation {
    engine::Ref<engine::Animator> characterAnimator;
};

}  // namespace

engine::Animator* CharacterBlendAnimationManager::CharacterAnimator() {
    return PerRun<CharacterAnimation>().characterAnimator.Get();
}

void CharacterBlendAnimationManager::SetCharacterAnimator(engine::Animator* animator) {
    PerRun<CharacterAnimation>().characterAnimator = animator;
}

void CharacterBlendAnimationManager::OnCreate() {
    SetCharacterAnimator(gameObject().GetComponentInChildren<engine::Animator>(true));
}

}  // namespace game
