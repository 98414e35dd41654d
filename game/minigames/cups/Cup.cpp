/*
 * Writes the energy amount into the gift's label at start.
 */
#include "game/minigames/cups/Cup.h"

#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace game {

void EnergyGift::OnStart() {
    if (text) text->text = fmt::format("{}", amount);
}

}  // namespace game
