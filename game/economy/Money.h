#pragma once

#include "engine/core/Ref.h"
#include "game/economy/MoneyValue.h"

#include <string>

namespace engine {
class GameObject;
class MeshFilter;
}  // namespace engine

namespace game {

// The look of one note tier, set on the note template.
struct Money {
    // Shows this tier; its child "Text" prints the value, its second child is the same-tier
    // highlight.
    engine::Ref<engine::GameObject> MoneyMesh;
    MoneyValue moneyValue = MoneyValue::Level1;
    // The space chapters' meshes and the holders they go into.
    std::string _alienMoneyMesh;
    std::string _alienMoneyOutlineMesh;
    engine::Ref<engine::MeshFilter> _moneyMeshFilter;
    engine::Ref<engine::MeshFilter> _outlineMeshFilter;
    bool _moveAlienTextHigher = false;

    // Swaps in the space meshes (and lifts the value text when asked).
    void SetAlienMesh();
};

}  // namespace game
