/*
 * Hands out the chef's props as plain pointers; the restaurant chapter does the showing, hiding
 * and playing, and nothing here changes their state.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

// The chef's props, switched by the restaurant chapter.
class RestaurantChefHandler : public engine::Component {
public:
    // Scene values
    engine::Ref<engine::GameObject> _plateTop;
    engine::Ref<engine::GameObject> _sword;
    engine::Ref<engine::GameObject> _servicePlate;
    // Takes the place of the chef's meat while it slides from his hand.
    engine::Ref<engine::GameObject> _dummyMeat;
    engine::Ref<engine::GameObject> _meat;
    // Swapped with _meat between the two halves of the tricks.
    engine::Ref<engine::GameObject> _meatReverse;
    engine::Ref<engine::GameObject> _menu;
    engine::Ref<engine::ParticleSystem> _particleSalt;

    // The pointers do not own the props and may be null, so look them up again after a wait.
    engine::GameObject* TopPlate() const { return _plateTop.Get(); }
    engine::GameObject* Sword() const { return _sword.Get(); }
    engine::GameObject* ServicePlate() const { return _servicePlate.Get(); }
    engine::GameObject* DummyMeat() const { return _dummyMeat.Get(); }
    engine::GameObject* Meat() const { return _meat.Get(); }
    engine::GameObject* MeatReverse() const { return _meatReverse.Get(); }
    engine::GameObject* Menu() const { return _menu.Get(); }
    engine::ParticleSystem* ParticleSalt() const { return _particleSalt.Get(); }
};

}  // namespace game
