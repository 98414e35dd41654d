/*
 * Reads and writes blend shape weights by index, each access passing CheckIndex first. The valid
 * range comes from the weight list's size, so a set never grows it: with 3 weights, index 3 is
 * logged and refused.
 */
#include "engine/rendering/SkinnedMeshRenderer.h"

#include "engine/core/Log.h"

namespace engine {

bool SkinnedMeshRenderer::CheckIndex(int index) const {
    if (index >= 0 && index < blendShapeCount()) return true;
    Log::Error("Blend shape index {} is out of range on '{}' ({} blend shapes)", index, name(),
               blendShapeCount());
    return false;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return CheckIndex(index) ? blendShapeWeights[static_cast<std::size_t>(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (CheckIndex(index)) blendShapeWeights[static_cast<std::size_t>(index)] = weight;
}

}  // namespace engine
