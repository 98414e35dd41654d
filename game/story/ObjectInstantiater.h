#pragma once

#include "engine/core/Component.h"

namespace game {

// Creates the player character (on creation) and the passers-by group (on its first frame) in a
// scene that does not hold them itself.
class ObjectInstantiater : public engine::Component {
public:
    static constexpr const char* kPlayerResource = "MainCharacter";
    static constexpr const char* kHelperGirlsResource = "Helper Girls";

    // Scene values
    bool instantiatePlayer = false;
    bool instantiateHelperGirls = true;
    float navMeshBaseOffset = 0.0f;
    float posOffsetHelperGirls = 0.0f;

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace game
