#pragma once

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/Scene.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// Points in the frame where engine modules (input, tweens, ...) do their work.
enum class FrameSlot { Input, Tweens, PostFrame };
inline constexpr int kFrameSlotCount = 3;

struct PlayerOptions {
    std::vector<SceneEntry> buildList;
    // The saved preferences; an in-memory store when none is given.
    std::unique_ptr<PrefsBackend> prefs;
    std::uint32_t seed = 1;
};

// The engine's player: owns the world and runs the frame loop. One exists at a time.
//
// Frame order: pending scene load, start hooks, input, update hooks, routines, tweens,
// late-update hooks, end-of-frame routines, pending destruction.
class Player {
public:
    explicit Player(PlayerOptions options = {});
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Asked for many times a frame: a load and a test, the throw out of line.
    static Player& Current() {
        if (!current_) [[unlikely]]
            NoPlayer();
        return *current_;
    }
    static bool Exists() { return current_ != nullptr; }

    void Step(float dt);
    void RunFor(float seconds, float dt = 1.0f / 60.0f);
    // Steps until the predicate holds (true) or the timeout passes (false).
    bool RunUntil(const std::function<bool()>& predicate, float timeout, float dt = 1.0f / 60.0f);

    World& world() { return *world_; }
    TimeState& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }
    PrefsBackend& prefs() { return *prefs_; }

    // A process-wide engine module, created on first use and destroyed with the player.
    template <class M>
    M& Module() {
        using Slot = ModuleSlot<M>;
        if (Slot::run == run_) [[likely]]
            return *Slot::module;
        return FindModule<M>();
    }

    // Work for one slot of every frame, with a Signal's policy; the id removes it.
    int OnSlot(FrameSlot slot, std::function<void()> work);
    void RemoveSlot(int id);

private:
    [[noreturn]] static void NoPlayer();
    static inline Player* current_ = nullptr;

    // Where this run's M is cached, so that finding it is a compare and a load.
    template <class M>
    struct ModuleSlot {
        static inline std::uint64_t run = 0;
        static inline M* module = nullptr;
    };
    template <class M>
    [[gnu::noinline]] M& FindModule() {
        M* module = nullptr;
        if (auto it = modules_.find(typeid(M)); it != modules_.end()) {
            module = static_cast<M*>(it->second);
        } else {
            // Listed once made: a module whose constructor makes another comes after it.
            auto created = std::unique_ptr<M>(new M());
            module = created.get();
            modules_.emplace(typeid(M), module);
            moduleOrder_.push_back(
                {typeid(M), {created.release(), [](void* m) { delete static_cast<M*>(m); }}});
        }
        // Nothing is cached while the player is being destroyed: its modules go one by one.
        if (!destroying_) {
            ModuleSlot<M>::run = run_;
            ModuleSlot<M>::module = module;
        }
        return *module;
    }

    Signal<>& SlotSignal(FrameSlot slot) { return slots_[static_cast<std::size_t>(slot)]; }
    void RunSlot(FrameSlot slot) { SlotSignal(slot).Raise(); }

    // This player's number: numbers are never reused, so a module cached by an ended player never
    // matches (a slot that never cached one holds 0).
    std::uint64_t run_;
    bool destroying_ = false;
    TimeState time_;
    RoutineScheduler routines_;
    std::unique_ptr<PrefsBackend> prefs_;
    std::unique_ptr<World> world_;
    // The modules in creation order own them; the table only finds them.
    struct OwnedModule {
        std::type_index type;
        std::unique_ptr<void, void (*)(void*)> module;
    };
    std::unordered_map<std::type_index, void*> modules_;
    std::vector<OwnedModule> moduleOrder_;
    std::array<Signal<>, kFrameSlotCount> slots_{Signal<>("frame work", "engine"),
                                                 Signal<>("frame work", "engine"),
                                                 Signal<>("frame work", "engine")};
};

// Runs everything created inside it (objects, components) only once it closes, so builders can
// set scene values before the hooks see them.
class ObjectBatch {
public:
    ObjectBatch() { Player::Current().world().BeginBatch(); }
    ~ObjectBatch() { Player::Current().world().EndBatch(); }
    ObjectBatch(const ObjectBatch&) = delete;
    ObjectBatch& operator=(const ObjectBatch&) = delete;
};

}  // namespace engine
