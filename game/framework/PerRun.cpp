#include "game/framework/PerRun.h"

#include "engine/core/Player.h"

namespace game::detail {
namespace {
// The store of the running player: players never overlap, so there is at most one.
RunStore* active = nullptr;
}  // namespace

RunStore::RunStore() {
    active = this;
}

RunStore::~RunStore() {
    // A piece that a later one's destruction asks for again is made anew and goes with the rest.
    while (!pieces_.empty()) {
        const Piece piece = pieces_.back();
        pieces_.pop_back();
        piece.forget();
        piece.destroy(piece.object);
    }
    active = nullptr;
}

RunStore& RunStore::Current() {
    if (active) return *active;
    return engine::Player::Current().Module<RunStore>();
}

}  // namespace game::detail
