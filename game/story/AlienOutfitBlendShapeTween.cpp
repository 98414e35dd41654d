/*
 * Starts an endless there-and-back tween of the blend shape weight on enable and kills it on
 * disable, because a tween with -1 loops never completes by itself.
 */
#include "game/story/AlienOutfitBlendShapeTween.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/TweenExtensions.h"

namespace game {

void AlienOutfitBlendShapeTween::OnEnable() {
    auto* mesh = GetComponent<engine::SkinnedMeshRenderer>();
    if (!mesh) return;
    // Keeps a second enable from stacking two tweens on one weight.
    engine::Tweens::Kill(*mesh);
    mesh->SetBlendShapeWeight(0, 0.0f);
    TweenExtensions::DOBlendShape(*mesh, 0, kFullWeight, kLegSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void AlienOutfitBlendShapeTween::OnDisable() {
    if (auto* mesh = GetComponent<engine::SkinnedMeshRenderer>()) engine::Tweens::Kill(*mesh);
}

}  // namespace game
