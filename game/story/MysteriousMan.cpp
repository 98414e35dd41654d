/*
 * Creates the character from a resource, fits him to a reference pose and hands back the
 * controller through which his animations are played. Spawn applies the navigation settings first
 * and then attaches the listed items to bones of his animator. PlayAnim maps each enum value to a
 * state name and cross-fades to it. Missing pieces lead to an early return or a skipped step, so a
 * caller has to be ready for a null controller.
 */
#include "game/story/MysteriousMan.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/story/NavMeshUtility.h"

namespace game {

void MysteriousManController::PlayAnim(MysteriousAnims anim, float normalizedTransitionDuration) {
    // Stays null for a value outside the listed cases, such as a number cast from scene data, and
    // then the current animation continues.
    const char* state = nullptr;
    switch (anim) {
        case MysteriousAnims::Locomotion:
            state = "Locomotion";
            break;
        case MysteriousAnims::FollowMe:
            state = "animSecretMan_FollowMe";
            break;
        case MysteriousAnims::PushButton:
            state = "animSecretMan_PushButton";
            break;
        case MysteriousAnims::SecretTalk:
            state = "animSecretMan_SecretTalk";
            break;
        case MysteriousAnims::ReadMenu:
            state = "animRestaurant_SecretMan_Menu";
            break;
        case MysteriousAnims::ReadNews:
            state = "animBeach_SecretMan_ReadingNews";
            break;
        case MysteriousAnims::Crouch:
            state = "Crouching Idle";
            break;
        case MysteriousAnims::SneakGarbage:
            state = "Crouching Look Left";
            break;
    }
    if (state && Animator) Animator->CrossFade(state, normalizedTransitionDuration);
}

engine::GameObject* MysteriousManSpawner::MystManItem::SpawnItem(engine::Animator& animator) const {
    engine::Transform* bone = animator.GetBoneTransform(_holdedBone);
    // The bone is looked up before anything is created, so a failed lookup leaves no stray item in
    // the scene.
    if (!bone) {
        engine::Log::Warning("The mysterious man has no bone {} for his item",
                             static_cast<int>(_holdedBone));
        return nullptr;
    }
    engine::GameObject& item = engine::Instantiate(_holdedItemTemplate, bone);
    // The item is already a child of the bone, so scale, position and rotation are relative to it
    // and follow the hand through each animation.
    item.transform().SetLocalScale(_itemLocalScale);
    item.transform().SetLocalPosition(_itemLocalPos);
    item.transform().SetLocalRotation(engine::EulerToQuat(_itemLocalRot));
    return &item;
}

MysteriousManController* MysteriousManSpawner::Spawn() const {
    if (!_referenceTransform) return nullptr;
    engine::Prefab prefab = engine::Resources::Load(kResource);
    if (!prefab) {
        engine::Log::Warning("No resource '{}'", kResource);
        return nullptr;
    }
    engine::GameObject& man = engine::Instantiate(prefab);
    // Position and rotation are taken in world space, but the scale is the reference's local one:
    // under a parent scaled by 2, a reference with local scale 1 still gives a man of scale 1.
    man.transform().SetPositionAndRotation(_referenceTransform->position(),
                                           _referenceTransform->rotation());
    man.transform().SetLocalScale(_referenceTransform->localScale());
    auto* controller = man.GetComponent<MysteriousManController>();
    if (!controller) return nullptr;
    // These setters act on the agent that NavMeshUtility finds in its OnCreate and do nothing
    // while it has none.
    if (game::NavMeshUtility* walking = controller->NavMeshUtility.Get()) {
        walking->SetIsNavMeshEnabled(_isNavActive);
        walking->SetSpeed(_navSpeed);
        walking->SetBaseOffset(_navBaseOffset);
    }
    if (_mystManItems.empty()) return controller;
    // Results are ignored on purpose of order: an item whose bone is missing is logged and
    // skipped, and the following ones are still attached.
    if (auto* animator = man.GetComponent<engine::Animator>())
        for (const MystManItem& item : _mystManItems) item.SpawnItem(*animator);
    return controller;
}

}  // namespace game
