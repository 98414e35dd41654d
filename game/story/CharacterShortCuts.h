#pragma once

#include "engine/core/Component.h"

namespace game {

// A marker on the character's object; it holds nothing and does nothing.
class CharacterShortCuts : public engine::Component {};

}  // namespace game
