#pragma once

#include "engine/core/Component.h"

namespace game {

// A component type that scenes may carry on card activity objects; it does nothing.
class CardActivityBase : public engine::Component {};

}  // namespace game
