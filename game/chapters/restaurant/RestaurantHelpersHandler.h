#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstdint>

namespace game {

// A seated guest: sits idle, or keeps switching between idling and talking.
class RestaurantHelpersHandler : public engine::Component {
public:
    enum class AnimationType : std::int32_t { Idle = 0, Talk = 1 };

    // Scene values
    AnimationType _animationType = AnimationType::Idle;

protected:
    void OnStart() override;

private:
    engine::Routine Sit();
};

}  // namespace game
