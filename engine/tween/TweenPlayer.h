#pragma once

// The tweening layer's engine module. Design:
// - Every tween and sequence is a record in chunked, address-stable storage, reached through a
//   TweenHandle (slot index + unique id). Records are never moved; killed ones are only freed
//   between frames' tween steps, so killing (or creating) from inside a callback is safe.
// - A tweener's value code is a plugin stored inside its record (small-buffer), holding the
//   getter and setter callables as they are: one virtual call per tween per update and no
//   allocation in steady state.
// - A tween runs on its own timeline in the clock's ticks (delay, then loops of `duration`), moved
// forward by the
//   frame's time. Time left over at a loop's end carries into the next loop, a frame past the end
//   completes the tween with its exact end value, and callbacks fire in order on the way.
// - A sequence places child tweens and callbacks on its timeline and moves them as its playhead
//   moves, splitting long moves at every child's start and end so all callbacks fire in time
//   order. Sequences run linearly (no ease); incremental loops restart them.
// - Tweens made during a frame start moving with the next frame's tween step, as routines do.

#include "engine/core/Time.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPlugin.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace engine {

namespace detail {

inline constexpr std::uint32_t kNoParent = std::numeric_limits<std::uint32_t>::max();

struct TweenCallbacks {
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::function<void(int)> onWaypointChange;
};

// One child tween or callback on a sequence's timeline.
struct SequenceItem {
    Ticks start = 0;
    Ticks end = 0;
    std::uint32_t index = 0;
    std::uint32_t id = 0;  // 0: a callback
    std::function<void()> callback;
};

struct SequenceBody {
    std::vector<SequenceItem> items;  // by start time, then by when they were added
    Ticks lastStart = 0;              // where Join places the next child
    Ticks playhead = -1;              // -1: before the start of the current loop
};

// The plain state a frame's step reads, reset for every new tween: one cache line.
struct TweenState {
    static constexpr Ticks kNoWindow = std::numeric_limits<Ticks>::min();

    Ticks elapsed = 0;  // on the tween's own timeline, delay included
    // While elapsed stays below loopEnd it is in the loop that began at loopBegin (both on the same
    // timeline), with a reciprocal of its duration kept; set when a move ends inside a loop and
    // cleared by any change of the timing.
    Ticks loopBegin = 0;
    Ticks loopEnd = kNoWindow;
    double reciprocal = 0.0;
    Ticks duration = 0;  // a speed (units a second, as ticks) until a speed-based tween starts
    // The frame's step reads these eight as one word.
    bool killed = false;
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool updating = false;
    bool fresh = true;     // not yet stepped past the frame it was made in
    bool nested = false;   // in a sequence (parent set)
    bool general = false;  // a sequence, or on its own time (unscaled or time-scaled)
    int completedLoops = 0;
    float overshoot = 1.0f;
    float period = 0.0f;
    LoopType loopType : 8 = LoopType::Restart;
    Ease ease : 8 = kDefaultEase;
    bool snapping = false;
    bool completeRequested = false;

    void ClearWindow() { loopEnd = kNoWindow; }
};
static_assert(sizeof(TweenState) == 64);

// The plain settings and bookkeeping the step doesn't read, reset for every new tween.
struct TweenSettings {
    Ticks reciprocalOf = 0;  // the duration that reciprocal is 1 / of
    Ticks delay = 0;
    std::int64_t bornFrame = 0;
    float timeScale = 1.0f;
    int loops = 1;
    float lastTravel = -1.0f;
    std::uint32_t parent = kNoParent;
    bool relative = false;
    bool speedBased = false;
    bool unscaled = false;
    bool autoKill = true;
};

// What a record keeps off the lines the step reads, in an array beside the records.
struct TweenRecordRest {
    TweenSettings settings;
    std::uint32_t id = 0;  // 0: free slot
    std::uint32_t index = 0;
    const void* targetId = nullptr;
    std::unique_ptr<SequenceBody> sequence;
};

// The three cache lines a frame's step reads of a tween: its state, its target's life, its
// callbacks and its plugin. The rest lies apart, so a frame streams no more than these.
struct alignas(64) TweenRecord {
    TweenRecord() = default;
    TweenRecord(const TweenRecord&) = delete;
    TweenRecord& operator=(const TweenRecord&) = delete;
    ~TweenRecord() { Release(life); }

    TweenState state;
    LifeBlock* life = &kUntracked;  // the target's
    std::unique_ptr<TweenCallbacks> callbacks;
    TweenRecordRest* rest = nullptr;
    PluginBox plugin;

    TweenSettings& settings() const { return rest->settings; }
    bool TargetAlive() const { return life->alive; }
    // After a change of the time it moves by or of what it is.
    void UpdateGeneral() {
        state.general =
            rest->sequence || rest->settings.unscaled || rest->settings.timeScale != 1.0f;
    }
};
static_assert(sizeof(TweenRecord) == 192);

}  // namespace detail

class TweenPlayer {
public:
    TweenPlayer();
    ~TweenPlayer();
    TweenPlayer(const TweenPlayer&) = delete;
    TweenPlayer& operator=(const TweenPlayer&) = delete;

    // The module of the running player, made on first use.
    static TweenPlayer& Instance();
    // The module of the running player if it has one.
    static TweenPlayer* Existing();

    template <class P, class... Args>
    TweenHandle Create(const TweenTarget& target, float duration, Args&&... args) {
        detail::TweenRecord& record = NewRecord(target, duration);
        record.plugin.Emplace<P>(std::forward<Args>(args)...);
        return Handle(record);
    }
    TweenHandle CreateSequence();

    // The live record behind a handle, or null.
    detail::TweenRecord* Resolve(const TweenHandle& handle);
    const detail::TweenRecord* Resolve(const TweenHandle& handle) const;

    // Operations behind TweenHandle and Sequence.
    void SetTarget(detail::TweenRecord& record, const TweenTarget& target);
    void ApplyFrom(detail::TweenRecord& record, const TweenValue* value);
    void Complete(detail::TweenRecord& record);
    void Kill(detail::TweenRecord& record, bool complete);
    void Goto(detail::TweenRecord& record, Ticks time, bool andPlay);
    void Restart(detail::TweenRecord& record, bool includeDelay);
    void SetWaypointCallback(detail::TweenRecord& record, std::function<void(int)> callback);
    void Insert(detail::TweenRecord& sequence, Ticks at, detail::TweenRecord& child);
    void InsertCallback(detail::TweenRecord& sequence, Ticks at, std::function<void()> callback);
    void AppendInterval(detail::TweenRecord& sequence, Ticks span);
    // Puts the child, or an interval when there is none, at the start.
    void Prepend(detail::TweenRecord& sequence, detail::TweenRecord* child, Ticks interval);

    int KillTarget(const void* targetId, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const void* targetId, bool playingOnly) const;
    int ActiveCount() const;

    // The frame's tween step (FrameSlot::Tweens).
    void Step();

private:
    static constexpr std::uint32_t kChunkSize = 256;

    // Its records are made one by one as they are first handed out (in order), so a new chunk
    // touches only the memory its tweens use.
    struct Chunk {
        Chunk() = default;
        Chunk(const Chunk&) = delete;
        Chunk& operator=(const Chunk&) = delete;
        ~Chunk();
        detail::TweenRecord& Record(std::uint32_t i) {
            return *std::launder(reinterpret_cast<detail::TweenRecord*>(records + i));
        }
        // Makes the next record, with its rest.
        void Make();

        struct alignas(detail::TweenRecord) RecordRoom {
            unsigned char bytes[sizeof(detail::TweenRecord)];
        };
        struct alignas(detail::TweenRecordRest) RestRoom {
            unsigned char bytes[sizeof(detail::TweenRecordRest)];
        };
        std::uint32_t made = 0;
        RecordRoom records[kChunkSize];
        RestRoom rests[kChunkSize];
    };

    detail::TweenRecord& At(std::uint32_t index) const {
        return chunks_[index / kChunkSize]->Record(index % kChunkSize);
    }
    static TweenHandle Handle(const detail::TweenRecord& record) {
        return {record.rest->index, record.rest->id};
    }
    detail::TweenRecord& NewRecord(const TweenTarget& target, float duration);
    detail::TweenRecord* Child(const detail::SequenceItem& item) const;
    bool CanAddTo(const detail::TweenRecord& sequence) const;
    bool CanNest(const detail::TweenRecord& sequence, const detail::TweenRecord& child) const;
    static Ticks Span(const detail::TweenRecord& child);
    void FreeKilled();
    void JoinBorn();

    void Advance(detail::TweenRecord& record, Ticks dt);
    static std::uint64_t Flags(const detail::TweenState& s);
    bool StepWithinLoop(detail::TweenRecord& record, Ticks dt);
    static bool WithinLoop(const detail::TweenRecord& record, Ticks loopTime, Ticks& local);
    void MoveTo(detail::TweenRecord& record, Ticks time);
    void EndMove(detail::TweenRecord& record);
    void MoveForward(detail::TweenRecord& record, Ticks time);
    void MoveBackward(detail::TweenRecord& record, Ticks time);
    bool StartUp(detail::TweenRecord& record);
    void Finish(detail::TweenRecord& record, int loops);
    void Render(detail::TweenRecord& record, Ticks local, int loop);
    void RenderValue(detail::TweenRecord& record, Ticks local, int loop);
    // The value's part of a render at a fraction of the loop; false when the plugin threw and its
    // tween was killed.
    bool WriteValue(detail::TweenRecord& record, float fraction, int loop);
    static void SetWindow(detail::TweenRecord& record);
    void BeginLoop(detail::TweenRecord& record);
    void FireWaypoints(detail::TweenRecord& record);
    void RenderSequence(detail::TweenRecord& sequence, Ticks local, int loop);
    void MoveChildren(detail::TweenRecord& sequence, Ticks from, Ticks to, bool fire);
    void MoveChildrenOnce(detail::TweenRecord& sequence, Ticks from, Ticks to, bool fire);
    void MoveChild(const detail::SequenceItem& item, Ticks time);
    void KillQuietly(detail::TweenRecord& record) { Remove(record, false); }
    void Remove(detail::TweenRecord& record, bool fireOnKill);
    void Invoke(detail::TweenRecord& record,
                std::function<void()> detail::TweenCallbacks::*callback, const char* what);
    void InvokeItem(detail::SequenceItem& item);
    template <class F>
    bool Contained(detail::TweenRecord& record, F&& work);

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::uint32_t used_ = 0;                   // slots handed out so far
    std::vector<std::uint32_t> free_;          // freed slots, reused first
    std::vector<detail::TweenRecord*> order_;  // top-level tweens in creation order
    std::vector<detail::TweenRecord*> born_;   // made during the step, joined to order_ after it
    bool stepping_ = false;
    std::vector<std::uint32_t> pendingFree_;  // killed, freed at the next step boundary
    bool orderDirty_ = false;
    int slotId_ = 0;
};

}  // namespace engine
