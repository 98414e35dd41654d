#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

// A cup of the cups game; its model (visual) is lifted and shaken while the cup stays put.
class Cup : public engine::Component {
public:
    // Scene values
    engine::Ref<engine::Transform> visual;
};

// What lies under a cup.
class CupGiftAbs : public engine::Component {};

// Energy under a cup; its text shows the amount.
class EnergyGift : public CupGiftAbs {
public:
    // Scene values
    float amount = 10.0f;
    engine::Ref<engine::Text> text;

protected:
    void OnStart() override;
};

}  // namespace game
