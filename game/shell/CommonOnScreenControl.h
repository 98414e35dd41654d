#pragma once

#include "engine/core/Component.h"

namespace game {

// Only marks an object of the scenes.
class CommonOnScreenControl : public engine::Component {};

}  // namespace game
