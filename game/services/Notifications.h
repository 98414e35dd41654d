#pragma once

#include "game/framework/ScriptBase.h"

namespace game {

// Carried by the persistent service object; has no behaviour of its own.
class Notifications : public ScriptBase {};

}  // namespace game
