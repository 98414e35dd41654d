/*
 * Switches the pieces of one body through SetSlot, which shows the matching entries, hides the
 * rest and equips the shown item. A style without an entry empties its slot. The Current fields
 * remember the last lasting choice of hair, shoes, clothes and pants; beards are not remembered.
 */
#include "game/story/Character.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "game/story/CharacterBlendAnimationManager.h"

namespace game {

void Character::WearDefaults(bool wear) {
    for (const auto& piece : _defaultWearables)
        if (piece) piece->SetActive(wear);
    if (_defaultHair) _defaultHair->SetActive(wear);
    // An outfit that is already unlocked is not equipped again here.
    if (wear && defaultOutfit && !defaultOutfit->isUnlocked()) {
        defaultOutfit->Unlock();
        defaultOutfit->Equip(false);
    }
}

void Character::WearPants(CharacterPantsType t) {
    SetSlot(_pants, t);
    CurrentPantsType = t;
}

// A temporary style is shown, and its item equipped, without touching CurrentHairType.
void Character::WearHair(CharacterHairType t, bool isTemporary) {
    SetSlot(_hairs, t);
    if (!isTemporary) CurrentHairType = t;
}

void Character::WearClothes(CharacterClothType t) {
    SetSlot(_clothes, t);
    CurrentClothType = t;
    // Outfits other than these two hide the separate pants; going back to casual clothes needs its
    // own WearPants call.
    if (t != CharacterClothType::RaggedClothes && t != CharacterClothType::CasualClothes)
        WearPants(CharacterPantsType::Undefined);
}

void Character::WearShoes(CharacterShoeType t, bool isTemporary) {
    SetSlot(_shoes, t);
    if (!isTemporary) CurrentShoeType = t;
}

void Character::WearBeard(CharacterBeardType t) {
    SetSlot(_beards, t);
}

void Character::PlayParticleHair(glm::vec3 offset) {
    if (_characterType != CharacterType::MainMale || !_particleHair) return;
    engine::Animator* animator = CharacterBlendAnimationManager::CharacterAnimator();
    engine::Transform* head =
        animator ? animator->GetBoneTransform(engine::HumanBone::Head) : nullptr;
    if (!head) {
        engine::Log::Warning("No head bone for the hair particles");
        return;
    }
    _particleHair->transform().SetPosition(head->position() + offset);
    _particleHair->Play();
}

engine::GameObject* Character::GetCasualShoes() const {
    for (const auto& shoe : _shoes)
        if (shoe._type == CharacterShoeType::CasualShoes) return shoe.Obj();
    // Without a casual pair the first entry stands in.
    return _shoes.empty() ? nullptr : _shoes.front().Obj();
}

}  // namespace game
