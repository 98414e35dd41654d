#include "game/story/CharacterBlendAnimationManager.h"

#include "engine/core/GameObject.h"
#include "game/framework/PerRun.h"

namespace game {
namespace {

struct CharacterAnimation {
    engine::Ref<engine::Animator> characterAnimator;
    FaceActivity currentFaceActivity = FaceActivity::SadSoft;
};

}  // namespace

engine::Animator* CharacterBlendAnimationManager::CharacterAnimator() {
    return PerRun<CharacterAnimation>().characterAnimator.Get();
}

void CharacterBlendAnimationManager::SetCharacterAnimator(engine::Animator* animator) {
    PerRun<CharacterAnimation>().characterAnimator = animator;
}

FaceActivity CharacterBlendAnimationManager::CurrentFaceActivity() {
    return PerRun<CharacterAnimation>().currentFaceActivity;
}

void CharacterBlendAnimationManager::OnEnable() {
    AddEvent<&CharacterBlendAnimationManager::MakeFaceAnim>(EventName::FaceEmoteChange);
}

void CharacterBlendAnimationManager::MakeFaceAnim(FaceActivity face) {
    PerRun<CharacterAnimation>().currentFaceActivity = face;
}

void CharacterBlendAnimationManager::OnCreate() {
    SetCharacterAnimator(gameObject().GetComponentInChildren<engine::Animator>(true));
}

}  // namespace game
