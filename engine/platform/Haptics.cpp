/*
 * Records the played patterns in the current player's state, in order, while haptics are on.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Player.h"

namespace engine {
namespace {
struct HapticsState {
    bool enabled = true;
    std::vector<HapticPattern> played;
};
HapticsState& State() {
    return Player::Current().Module<HapticsState>();
}
}  // namespace

bool Haptics::enabled() {
    return State().enabled;
}
void Haptics::SetEnabled(bool enabled) {
    State().enabled = enabled;
}

void Haptics::Play(HapticPattern pattern) {
    // A pattern played while off is dropped, not held back until haptics return.
    if (State().enabled) State().played.push_back(pattern);
}

const std::vector<HapticPattern>& Haptics::Played() {
    // Switching haptics off leaves earlier entries in the list.
    return State().played;
}

}  // namespace engine
