#include "engine/core/Player.h"

#include "engine/core/Random.h"

#include <stdexcept>

namespace engine {
namespace {
std::uint64_t runs = 0;
}  // namespace

Player::Player(PlayerOptions options) : run_(++runs) {
    if (current_) throw std::logic_error("Only one engine::Player can exist at a time");
    current_ = this;
    prefs_ = options.prefs ? std::move(options.prefs) : std::make_unique<MemoryPrefs>();
    PrefsStore::Install(prefs_.get());
    Random::Seed(options.seed);
    const bool hasScenes = !options.buildList.empty();
    world_ = std::make_unique<World>(std::move(options.buildList));
    if (hasScenes) world_->RequestLoad(0);
}

Player::~Player() {
    // Lookups from here on find the modules in the table, as cached ones may already be gone.
    destroying_ = true;
    run_ = ~std::uint64_t{0};
    world_->UnloadAll();  // while Current().world() still answers the objects' destroy hooks
    world_.reset();
    // Last made, first destroyed: a module outlives the ones built on it. Its own destructor still
    // finds it; one asked for after its destruction is made anew and destroyed with the rest.
    while (!moduleOrder_.empty()) {
        OwnedModule last = std::move(moduleOrder_.back());
        moduleOrder_.pop_back();
        last.module.reset();
        modules_.erase(last.type);
    }
    if (PrefsStore::Installed() == prefs_.get()) PrefsStore::Install(nullptr);
    current_ = nullptr;
}

void Player::NoPlayer() {
    throw std::logic_error("No engine::Player is running");
}

void Player::Step(float dt) {
    time_.Advance(dt);

    world_->LoadPendingScene();
    world_->RunStarts();
    RunSlot(FrameSlot::Input);
    world_->RunUpdates();
    routines_.Step(RoutinePhase::Update);
    RunSlot(FrameSlot::Tweens);
    world_->RunLateUpdates();
    routines_.Step(RoutinePhase::EndOfFrame);
    RunSlot(FrameSlot::PostFrame);
    world_->RunDestruction();
}

void Player::RunFor(float seconds, float dt) {
    const Ticks end = time_.unscaled + ToTicks(seconds);
    while (time_.unscaled < end) Step(dt);
}

bool Player::RunUntil(const std::function<bool()>& predicate, float timeout, float dt) {
    const Ticks end = time_.unscaled + ToTicks(timeout);
    while (!predicate()) {
        if (time_.unscaled >= end) return false;
        Step(dt);
    }
    return true;
}

// A slot id carries its slot in its lowest digits (base kFrameSlotCount), so ids of different
// slots never meet.
int Player::OnSlot(FrameSlot slot, std::function<void()> work) {
    return SlotSignal(slot).Add(std::move(work)) * kFrameSlotCount + static_cast<int>(slot);
}

void Player::RemoveSlot(int id) {
    if (id <= 0) return;
    SlotSignal(static_cast<FrameSlot>(id % kFrameSlotCount)).Remove(id / kFrameSlotCount);
}

}  // namespace engine
