#pragma once

#include "engine/core/Ref.h"
#include "game/economy/MoneyValue.h"

namespace engine {
class GameObject;
}

namespace game {

class GridValueHolder;

// The payload of MoneyMergeMechanic: two equal notes to merge into the next tier.
struct MoneyMergeParameters {
    engine::Ref<engine::GameObject> first;   // stays in the target cell
    engine::Ref<engine::GameObject> second;  // moves in
    engine::Ref<GridValueHolder> target;
    MoneyValue value = MoneyValue::Level1;  // the tier of both
};

}  // namespace game
