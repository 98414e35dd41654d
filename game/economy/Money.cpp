/*
 * Puts the space meshes into a note tier's holders, skipping a mesh that has no name or holder.
 */
#include "game/economy/Money.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/ui/Text.h"

namespace game {

void Money::SetAlienMesh() {
    if (!_alienMoneyOutlineMesh.empty() && _outlineMeshFilter)
        _outlineMeshFilter->mesh = _alienMoneyOutlineMesh;
    // The text lift below also depends on this check.
    if (_alienMoneyMesh.empty() || !_moneyMeshFilter) return;
    if (_moveAlienTextHigher && MoneyMesh)
        if (auto* text = MoneyMesh->GetComponentInChildren<engine::Text>(true))
            text->transform().SetLocalPosition({0.0f, 0.13f, 0.0f});
    _moneyMeshFilter->mesh = _alienMoneyMesh;
}

}  // namespace game
