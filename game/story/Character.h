#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "game/economy/MarketItem.h"
#include "game/story/CharacterType.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

// The style shown in each outfit slot; Undefined shows no entry of the slot.
enum class CharacterHairType : std::int32_t {
    Undefined = -1,
    MessyWithExtras = 0,
    Messy = 1,
    Stylish = 2,
    StylishRed = 3
};
enum class CharacterShoeType : std::int32_t {
    Undefined = -1,
    BareFoot = 0,
    CasualShoes = 1,
    SuitShoes = 2
};
enum class CharacterClothType : std::int32_t {
    Undefined = -1,
    RaggedClothes = 0,
    CasualClothes = 1,
    Suit = 2,
    Swimsuit = 3,
    Alien = 4
};
enum class CharacterBeardType : std::int32_t { Undefined = -1, MessyBeard = 0, CloseShaved = 1 };
enum class CharacterPantsType : std::int32_t { Undefined = -1, NoPatches = 0, Casual = 1 };

// One body type's outfit pieces. Each slot shows one style at a time; wearing a piece records
// its market item as unlocked and worn.
class Character {
public:
    // One entry of a slot.
    template <class T>
    struct CharacterItem {
        engine::Ref<engine::GameObject> _obj;
        engine::Ref<engine::GameObject> _iosObj;  // the other platform's variant, always hidden
        std::shared_ptr<MarketItem> _item;
        std::shared_ptr<MarketItem> _iosItem;
        T _type{};

        T Type() const { return _type; }
        engine::GameObject* Obj() const { return _obj.Get(); }
        void SetActiveAccordingTo(T target) const;
    };

    // Scene values
    std::shared_ptr<MarketItem> defaultOutfit;
    std::shared_ptr<MarketItem> defaultOutfitIOS;
    CharacterType _characterType = CharacterType::MainMale;
    engine::Ref<engine::GameObject> _defaultHair;
    engine::Ref<engine::GameObject> _defaultHairIOSOverride;
    std::vector<engine::Ref<engine::GameObject>> _defaultWearables;
    std::vector<engine::Ref<engine::GameObject>> _defaultWearables_IOS_Override;
    std::vector<CharacterItem<CharacterHairType>> _hairs;
    std::vector<CharacterItem<CharacterShoeType>> _shoes;
    std::vector<CharacterItem<CharacterBeardType>> _beards;
    std::vector<CharacterItem<CharacterClothType>> _clothes;
    std::vector<CharacterItem<CharacterPantsType>> _pants;
    engine::Ref<engine::GameObject> _dirtBody;  // its skinned mesh's blend shape 0 fades the dirt
    engine::Ref<engine::GameObject> _sunGlasses;
    engine::Ref<engine::GameObject> _goldenWatch;
    engine::Ref<engine::GameObject> _sponge;
    engine::Ref<engine::GameObject> _flowers;
    engine::Ref<engine::GameObject> _ringBoxOpen;
    engine::Ref<engine::GameObject> _moneyBanknote;
    engine::Ref<engine::GameObject> _ringBoxClosed;
    engine::Ref<engine::GameObject> _particleDust;
    engine::Ref<engine::ParticleSystem> _particleHair;
    engine::Ref<engine::ParticleSystem> _particleStunLoop;
    engine::Ref<engine::ParticleSystem> _particleSurrounding;
    engine::Ref<engine::ParticleSystem> _particleStunExplosion;

    CharacterShoeType CurrentShoeType = CharacterShoeType::BareFoot;
    CharacterHairType CurrentHairType = CharacterHairType::MessyWithExtras;
    CharacterClothType CurrentClothType = CharacterClothType::RaggedClothes;
    CharacterPantsType CurrentPantsType = CharacterPantsType::NoPatches;

    void Initialize() {}
    void WearDefaults(bool wear);
    void WearPants(CharacterPantsType t);
    void WearHair(CharacterHairType t, bool isTemporary);
    void WearClothes(CharacterClothType t);
    void WearShoes(CharacterShoeType t, bool isTemporary);
    void WearBeard(CharacterBeardType t);
    // Cut hair flies from the head (the male body only).
    void PlayParticleHair(glm::vec3 offset);
    engine::GameObject* GetCasualShoes() const;

    // Every entry of a slot shows or hides for the style.
    template <class T>
    static void SetSlot(const std::vector<CharacterItem<T>>& slot, T target) {
        for (const CharacterItem<T>& item : slot) item.SetActiveAccordingTo(target);
    }
};

template <class T>
void Character::CharacterItem<T>::SetActiveAccordingTo(T target) const {
    if (_iosObj) _iosObj->SetActive(false);
    if (_obj) _obj->SetActive(_type == target);
    if (_type != target || !_item) return;
    if (!_item->isUnlocked()) _item->Unlock();
    _item->Equip(false);
}

}  // namespace game
