/*
 * Answers one animation event by playing the particle at the slam point and running the table's
 * blend shape 0 up to 100, then dropping it straight back to 0.
 */
#include "game/story/TableBlendShapeHandler.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "game/framework/TweenExtensions.h"

namespace game {

bool TableBlendShapeHandler::OnAnimationEvent(std::string_view functionName) {
    if (functionName != "OnSlammedToTable") return false;
    OnSlammedToTable();
    return true;
}

void TableBlendShapeHandler::OnSlammedToTable() {
    if (_target && _particle) {
        _particle->transform().SetPosition(_target->position());
        _particle->Play();
    }
    if (!_table) return;
    // A slam during a running jump starts over from the flat table.
    _table->SetBlendShapeWeight(0, 0.0f);
    if (_tweenBlendShape.IsActive()) _tweenBlendShape.Kill();
    // The callback holds the table itself, so it doesn't depend on this handler.
    engine::Ref<engine::SkinnedMeshRenderer> table = _table;
    _tweenBlendShape =
        TweenExtensions::DOBlendShape(*_table, 0, 100.0f, kJumpSeconds).OnComplete([table] {
            if (table) table->SetBlendShapeWeight(0, 0.0f);
        });
}

}  // namespace game
