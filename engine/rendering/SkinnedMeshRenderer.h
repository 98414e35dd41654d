#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {

// A skinned mesh's blend shapes and their weights (0 to 100), by index.
class SkinnedMeshRenderer : public Component {
public:
    // Scene values
    std::string sharedMesh;                // the mesh shown, by its resource name
    std::vector<float> blendShapeWeights;  // one per blend shape of the mesh

    int blendShapeCount() const { return static_cast<int>(blendShapeWeights.size()); }
    // An index the mesh doesn't have is logged; it reads as 0 and takes no weight.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

private:
    bool CheckIndex(int index) const;
};

}  // namespace engine
