/*
 * Moves tweens and sequences forward once per frame, from the slot the constructor registers. Step
 * sends each record in order_ down a short path while it stays inside its loop, and otherwise
 * through MoveTo, which starts it, renders the loops it passes and finishes it. A value tween
 * writes through its plugin, while a sequence moves its children through the same MoveTo, so
 * nesting recurses. Callbacks run in the middle of all this, so a kill only sets a flag at first
 * and code that goes on after a callback tests it. FreeKilled empties the slots before and after
 * the walk, and tweens made during it wait in born_.
 */
#include "engine/tween/TweenPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/EaseCurves.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {

using detail::SequenceItem;
using detail::TweenCallbacks;
using detail::TweenRecord;

namespace {

// loops * duration, kept inside the clock's range.
Ticks Loops(Ticks duration, int loops) {
    // The builtin reports an overflowing product instead of wrapping it, so a huge loop count is
    // cut to kForeverTicks rather than turning into a short or negative span.
    Ticks span = 0;
    if (__builtin_mul_overflow(duration, loops, &span) || span > kForeverTicks)
        return kForeverTicks;
    return span;
}

// The player built last. The destructor clears it only if it still points to itself, so an older
// player going away doesn't hide a newer one.
TweenPlayer* current = nullptr;
// Shared by all players, so a handle kept from a destroyed player doesn't match a record of the
// next one by starting the count again.
std::uint32_t lastId = 0;

std::uint32_t NextId() {
    // Id 0 marks an empty slot and a handle without a tween, so the counter steps over it when it
    // wraps around.
    if (++lastId == 0) ++lastId;
    return lastId;
}

bool IsOdd(int n) {
    return n % 2 != 0;
}

// local / duration as a float, rounded as the division would round it: the product with the
// reciprocal lies within a few units of the double's last place of the quotient, so it rounds to
// the same float unless it lies that close to a midpoint between two floats, where it divides.
void KeepReciprocal(TweenRecord& record) {
    // Divides only when the duration has changed since the last call. The duration must be above
    // zero here; RenderValue and SetWindow both check that first.
    detail::TweenState& s = record.state;
    Ticks& of = record.settings().reciprocalOf;
    if (of != s.duration) {
        of = s.duration;
        s.reciprocal = 1.0 / static_cast<double>(s.duration);
    }
}

[[gnu::always_inline]] inline float FractionOf(Ticks local, Ticks duration, double reciprocal) {
    const double product = static_cast<double>(local) * reciprocal;
    constexpr std::uint64_t kBelowFloat = (std::uint64_t{1} << 29) - 1;  // bits a float drops
    constexpr std::uint64_t kMidpoint = std::uint64_t{1} << 28;
    // A double has 52 fraction bits and a float 23, so 29 are dropped, and exactly half a float
    // step is 2^28. Dropped bits of 2^28 + 5 lie 5 from the midpoint and take the real division;
    // 2^28 + 1000 is far enough for the product to round the right way.
    const std::uint64_t dropped = std::bit_cast<std::uint64_t>(product) & kBelowFloat;
    const std::uint64_t distance = dropped > kMidpoint ? dropped - kMidpoint : kMidpoint - dropped;
    if (distance <= 16) [[unlikely]]
        return static_cast<float>(static_cast<double>(local) / static_cast<double>(duration));
    return static_cast<float>(product);
}

float Fraction(Ticks local, TweenRecord& record) {
    KeepReciprocal(record);
    return FractionOf(local, record.state.duration, record.state.reciprocal);
}

}  // namespace

TweenTarget::TweenTarget(const Transform& transform) : id_(&transform), life_(transform.Life()) {}

// As arrays of them would go: the rests, then the records, each from the last.
TweenPlayer::Chunk::~Chunk() {
    for (std::uint32_t i = made; i-- > 0;)
        std::launder(reinterpret_cast<detail::TweenRecordRest*>(rests + i))->~TweenRecordRest();
    for (std::uint32_t i = made; i-- > 0;) Record(i).~TweenRecord();
}

void TweenPlayer::Chunk::Make() {
    // A record and its rest are built at the same index of two arrays. The count goes up only
    // after both exist, so the destructor doesn't reach a slot whose construction failed.
    auto* rest = new (rests + made) detail::TweenRecordRest();
    new (records + made) TweenRecord();
    Record(made++).rest = rest;
}

TweenPlayer::TweenPlayer() {
    current = this;
    slotId_ = Player::Current().OnSlot(FrameSlot::Tweens, [this] { Step(); });
}

TweenPlayer::~TweenPlayer() {
    // The Player may already be gone at shutdown, and its slot list with it.
    if (Player::Exists()) Player::Current().RemoveSlot(slotId_);
    if (current == this) current = nullptr;
}

TweenPlayer& TweenPlayer::Instance() {
    return Player::Current().Module<TweenPlayer>();
}

TweenPlayer* TweenPlayer::Existing() {
    // Unlike Instance, this can return null: when there is no Player, or no tween player has been
    // made for it.
    return Player::Exists() ? current : nullptr;
}

// Records ---------------------------------------------------------------------------------------

TweenRecord& TweenPlayer::NewRecord(const TweenTarget& target, float duration) {
    std::uint32_t index;
    // Slots given back by FreeKilled are used before new ones are made. Records live in chunks and
    // don't move, so the pointers in order_ and born_ stay valid as the pool grows.
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // For overwrite: its records are made as they are handed out.
        if (used_ == chunks_.size() * kChunkSize)
            chunks_.push_back(std::make_unique_for_overwrite<Chunk>());
        chunks_.back()->Make();
        index = used_++;
    }
    TweenRecord& record = At(index);
    // The new id makes every handle and sequence item that still names this slot's former tween
    // stale. State and settings are then reset whole, so nothing of that tween carries over.
    record.rest->id = NextId();
    record.rest->index = index;
    record.state = detail::TweenState();
    record.settings() = detail::TweenSettings();
    record.state.duration = std::max<Ticks>(0, ToTicks(duration));
    // Step compares this with the current frame, so a tween made earlier in a frame doesn't move
    // by time that passed before it existed.
    record.settings().bornFrame = Player::Current().time().frameCount;
    SetTarget(record, target);
    (stepping_ ? born_ : order_).push_back(&record);
    return record;
}

// A sequence starts with no length. Insert, InsertCallback, AppendInterval and Prepend grow its
// duration until it starts, after which CanAddTo refuses them.
TweenHandle TweenPlayer::CreateSequence() {
    TweenRecord& record = NewRecord({}, 0.0f);
    record.rest->sequence = std::make_unique<detail::SequenceBody>();
    record.UpdateGeneral();
    record.state.ease = Ease::Linear;
    return Handle(record);
}

TweenRecord* TweenPlayer::Resolve(const TweenHandle& handle) {
    // A handle outlives its tween, so three things are tested: the slot exists, it still holds the
    // same id, and the tween isn't killed. A killed tween stops resolving at once, though its slot
    // is emptied later.
    if (handle.id_ == 0 || handle.index_ >= used_) return nullptr;
    TweenRecord& record = At(handle.index_);
    return record.rest->id == handle.id_ && !record.state.killed ? &record : nullptr;
}

const TweenRecord* TweenPlayer::Resolve(const TweenHandle& handle) const {
    return const_cast<TweenPlayer*>(this)->Resolve(handle);
}

TweenRecord* TweenPlayer::Child(const SequenceItem& item) const {
    // Callback items have id 0 and no record, so callers sort them out before asking for a child.
    TweenRecord& record = At(item.index);
    return record.rest->id == item.id && !record.state.killed ? &record : nullptr;
}

void TweenPlayer::SetTarget(TweenRecord& record, const TweenTarget& target) {
    // Retained before the old one is released, so that setting the same target again doesn't let
    // the count reach zero in between.
    detail::Retain(target.life());
    detail::Release(record.life);
    record.life = target.life();
    record.rest->targetId = target.id();
}

void TweenPlayer::FreeKilled() {
    // Entries leave the list before their slots are offered for reuse. A slot reused while still
    // listed would be listed twice and stepped twice a frame. Nested tweens leave too, as their
    // sequence moves them from then on.
    if (orderDirty_) {
        std::erase_if(order_, [](const TweenRecord* record) {
            return record->state.killed || record->state.nested;
        });
        orderDirty_ = false;
    }
    // This work is put off from Remove because a tween may be killed from its own callback or
    // setter, while its plugin, callbacks and items are still in use further up the stack.
    for (std::uint32_t index : pendingFree_) {
        TweenRecord& record = At(index);
        record.rest->id = 0;
        record.plugin.Reset();
        record.callbacks.reset();
        record.rest->sequence.reset();
        SetTarget(record, {});
        free_.push_back(index);
    }
    pendingFree_.clear();
}

// Stepping --------------------------------------------------------------------------------------

void TweenPlayer::Step() {
    // Takes out what was killed or nested since the last step, before the walk begins.
    FreeKilled();
    const TimeState& time = Player::Current().time();
    const std::int64_t frame = time.frameCount;
    const Ticks scaledDelta = time.scaledDelta;
    const Ticks unscaledDelta = time.unscaledDelta;
    // Not killed, playing, started, not complete, not in a move, stepped before, on its own and
    // moving by the frame's time; none is when the frame's time doesn't move forward.
    constexpr std::uint64_t kSteady = 0x00'00'00'00'00'01'01'00;  // by byte from the top
    // With no forward time the word is all ones, which no set of flags matches. Every tween then
    // takes the longer branch, where those on unscaled time can still move.
    const std::uint64_t steady = scaledDelta > 0 ? kSteady : ~std::uint64_t{0};
    // Tweens made during the loop (in callbacks) wait in born_, so the list it walks stays put.
    stepping_ = true;
    // The destructor joins the born tweens however the loop is left, so an exception can't leave
    // stepping_ set.
    struct Joined {
        TweenPlayer& player;
        ~Joined() { player.JoinBorn(); }
    } joined{*this};
    for (TweenRecord* const& entry : order_) {
        TweenRecord& record = *entry;
        detail::TweenState& s = record.state;
        // One comparison stands for eight flag checks. It fails as soon as one flag differs, and
        // the branches below then find out which.
        if (Flags(s) == steady && record.TargetAlive()) [[likely]] {
            if (!StepWithinLoop(record, scaledDelta)) Advance(record, scaledDelta);
            continue;
        }
        // Tweens killed or nested by callbacks during this walk stay in the list until FreeKilled,
        // so they are passed over here.
        if (s.killed || s.nested) continue;
        // Paused, finished and frozen tweens die with their target too.
        if (!record.TargetAlive()) {
            KillQuietly(record);
            continue;
        }
        if (!s.playing || s.complete) continue;
        // A tween made this frame before the step waits for the next frame. After that the flag is
        // cleared for good, which lets the tween onto the quick path.
        if (s.fresh) {
            if (record.settings().bornFrame == frame) continue;
            s.fresh = false;
        }
        const detail::TweenSettings& c = record.settings();
        const Ticks delta = c.unscaled ? unscaledDelta : scaledDelta;
        // Scaling is skipped at exactly 1, the usual case. A scale that leaves no forward time
        // leaves the tween where it is.
        const Ticks dt = c.timeScale == 1.0f ? delta : ScaleTicks(delta, c.timeScale);
        if (dt > 0) Advance(record, dt);
    }
}

// Tweens made during the step are born this frame and wait for the next; one whose target has
// gone dies now, as a paused one would.
void TweenPlayer::JoinBorn() {
    // Cleared before anything else, so tweens made from here on go straight into order_.
    stepping_ = false;
    for (TweenRecord* record : born_) {
        const detail::TweenState& s = record->state;
        if (!s.killed && !s.nested && !record->TargetAlive()) KillQuietly(*record);
    }
    order_.insert(order_.end(), born_.begin(), born_.end());
    born_.clear();
    // Has to follow the insert: born tweens that were killed or nested during the same step are in
    // order_ by now and are dropped along with the others.
    FreeKilled();
}

// The flags the frame's step checks, side by side in the record, as one word.
[[gnu::always_inline]] inline std::uint64_t TweenPlayer::Flags(const detail::TweenState& s) {
    using detail::TweenState;
    static_assert(std::endian::native == std::endian::little);
    // The copy below reads eight neighbouring bytes starting at killed, and kSteady is written
    // with killed as the lowest byte. Moving, adding or resizing one of these fields breaks that
    // match, so the build stops instead.
    static_assert(offsetof(TweenState, playing) == offsetof(TweenState, killed) + 1 &&
                  offsetof(TweenState, started) == offsetof(TweenState, killed) + 2 &&
                  offsetof(TweenState, complete) == offsetof(TweenState, killed) + 3 &&
                  offsetof(TweenState, updating) == offsetof(TweenState, killed) + 4 &&
                  offsetof(TweenState, fresh) == offsetof(TweenState, killed) + 5 &&
                  offsetof(TweenState, nested) == offsetof(TweenState, killed) + 6 &&
                  offsetof(TweenState, general) == offsetof(TweenState, killed) + 7);
    std::uint64_t flags;
    std::memcpy(&flags, &s.killed, sizeof flags);
    return flags;
}

// Most of a frame's tweens stay inside the loop they are in: that move of a steady tween is
// carried out here, as MoveTo and MoveForward would carry it out, without their calls and the
// checks of the other cases (before the delay's end the loop's time is negative: not within).
[[gnu::always_inline]] inline bool TweenPlayer::StepWithinLoop(TweenRecord& record, Ticks dt) {
    detail::TweenState& s = record.state;
    // Both elapsed and the window include the delay. With no delay, duration 100 and two loops
    // done, the window is [200, 300): a step from 250 by 20 gives 270 and fraction 0.7, while a
    // step by 60 reaches 310 and is left to Advance with nothing changed yet.
    const Ticks time = s.elapsed + dt;
    if (time >= s.loopEnd) return false;
    s.updating = true;
    s.elapsed = time;
    const float fraction = FractionOf(time - s.loopBegin, s.duration, s.reciprocal);
    // False means the plugin threw and the tween is already killed, so no callback follows.
    if (WriteValue(record, fraction, s.completedLoops) && record.callbacks) [[unlikely]] {
        if (record.callbacks->onWaypointChange) FireWaypoints(record);
        // The waypoint callback may have killed the tween, in which case OnUpdate stays silent.
        if (!s.killed) Invoke(record, &TweenCallbacks::onUpdate, "OnUpdate");
    }
    EndMove(record);
    return true;
}

void TweenPlayer::Advance(TweenRecord& record, Ticks dt) {
    MoveTo(record, record.state.elapsed + dt);
}

void TweenPlayer::MoveTo(TweenRecord& record, Ticks time) {
    // A callback that moves its own tween again is ignored; Complete is carried out afterwards.
    if (record.state.updating) return;
    record.state.updating = true;
    // The old window may not fit the new time. MoveForward sets one again when it ends inside a
    // loop; after other moves the next step goes the long way round and finds it.
    record.state.ClearWindow();
    // An equal time counts as forward, so a move to the present time still starts the tween and
    // writes its value, as Goto(0) on a new tween without delay does.
    if (time >= record.state.elapsed)
        MoveForward(record, time);
    else
        MoveBackward(record, time);
    EndMove(record);
}

// A Complete asked for by a callback during the move is carried out once the move is over.
inline void TweenPlayer::EndMove(TweenRecord& record) {
    // Cleared before Complete is called, which would otherwise only note the request again and
    // return.
    record.state.updating = false;
    if (record.state.completeRequested && !record.state.killed) [[unlikely]] {
        record.state.completeRequested = false;
        Complete(record);
    }
}

// Whether loopTime (delay excluded) lies in the loop the tween is in, and not past its last loop:
// then local is the time into that loop.
inline bool TweenPlayer::WithinLoop(const TweenRecord& record, Ticks loopTime, Ticks& local) {
    const detail::TweenState& s = record.state;
    const detail::TweenSettings& c = record.settings();
    const Ticks duration = s.duration;
    if (duration <= 0) return false;
    if (c.loops >= 0 && loopTime >= Loops(duration, std::max(c.loops, 1))) return false;
    Ticks loopStart = 0;
    // Compares the difference with the duration instead of adding the two, which could overflow.
    // With duration 100 and two loops done, loop time 250 gives local 50, while 310 is refused and
    // MoveForward divides.
    if (__builtin_mul_overflow(static_cast<Ticks>(s.completedLoops), duration, &loopStart) ||
        loopTime < loopStart || loopTime - loopStart >= duration)
        return false;
    local = loopTime - loopStart;
    return true;
}

// Keeps the elapsed times that stay in the loop the tween is in (as WithinLoop finds them), so the
// steady path checks one bound; none when elapsed isn't inside it or a bound would overflow.
void TweenPlayer::SetWindow(TweenRecord& record) {
    detail::TweenState& s = record.state;
    const detail::TweenSettings& c = record.settings();
    s.ClearWindow();
    const Ticks duration = s.duration;
    Ticks loopStart = 0;
    Ticks begin = 0;
    Ticks end = 0;
    if (duration <= 0 ||
        __builtin_mul_overflow(static_cast<Ticks>(s.completedLoops), duration, &loopStart) ||
        __builtin_add_overflow(c.delay, loopStart, &begin) ||
        __builtin_add_overflow(begin, duration, &end))
        return;
    if (c.loops >= 0) {
        Ticks last = 0;
        if (__builtin_add_overflow(c.delay, Loops(duration, std::max(c.loops, 1)), &last)) return;
        // The window mustn't run past the last loop. With delay 50, duration 100 and three loops,
        // two of them done, it is [250, 350), and reaching 350 goes to MoveForward, which finishes
        // the tween.
        end = std::min(end, last);
    }
    if (s.elapsed < begin || s.elapsed >= end) return;
    // StepWithinLoop uses the reciprocal without checking it, so it has to match the duration
    // whenever a window is set.
    KeepReciprocal(record);
    s.loopBegin = begin;
    s.loopEnd = end;
}

void TweenPlayer::MoveForward(TweenRecord& record, Ticks time) {
    detail::TweenState& s = record.state;
    detail::TweenSettings& c = record.settings();
    if (s.complete) return;
    if (time < c.delay) {
        s.elapsed = time;
        return;
    }
    // Starting may turn a speed into a duration, so the duration is read only after this.
    if (!s.started && !StartUp(record)) return;
    const Ticks duration = s.duration;
    const Ticks loopTime = time - c.delay;
    const bool endless = c.loops < 0;
    const int loops = std::max(c.loops, 1);
    bool finish = false;
    int targetLoop = loops;
    Ticks local = 0;
    // A tween without length finishes in its first move past the delay. An endless one would never
    // leave the loop below, so it runs one loop per move.
    if (duration <= 0) {
        finish = !endless;
        if (endless) targetLoop = s.completedLoops + 1;
    } else if (!endless && loopTime >= Loops(duration, loops)) {
        finish = true;
    } else if (WithinLoop(record, loopTime, local)) {
        // Mostly still in the loop of the last move: no division needed.
        targetLoop = s.completedLoops;
    } else {
        targetLoop = static_cast<int>(loopTime / duration);
        local = loopTime % duration;
    }
    // Set before any callback can ask for it. A move past the end is cut to the end: delay 50,
    // duration 100 and three loops give 350 however late the frame is.
    s.elapsed = finish ? c.delay + Loops(duration, loops) : time;
    // Each loop passed is rendered at its very end before its callback fires, so a long frame
    // skips none. With duration 100, no loops done and loop time 250, loops 0 and 1 end in turn,
    // then local 50 is rendered in loop 2.
    while (s.completedLoops < targetLoop) {
        Render(record, duration, s.completedLoops);
        if (s.killed) return;
        // The last loop isn't counted here: Finish sets the count and fires OnUpdate before the
        // last OnStepComplete.
        if (finish && s.completedLoops + 1 >= loops) break;
        ++s.completedLoops;
        Invoke(record, &TweenCallbacks::onStepComplete, "OnStepComplete");
        if (s.killed) return;
        BeginLoop(record);
        if (s.killed) return;
    }
    if (finish) {
        Finish(record, loops);
        return;
    }
    // Needs the elapsed time and loop count as the loop above has left them.
    SetWindow(record);
    Render(record, local, s.completedLoops);
    if (s.killed) return;
    Invoke(record, &TweenCallbacks::onUpdate, "OnUpdate");
}

// Moving back (a sequence rewinding or playing a yoyo loop backwards) renders without callbacks.
void TweenPlayer::MoveBackward(TweenRecord& record, Ticks time) {
    detail::TweenState& s = record.state;
    detail::TweenSettings& c = record.settings();
    // A child that finished must be able to run again when its sequence comes back over it, and
    // MoveForward ignores a complete tween.
    s.complete = false;
    s.elapsed = std::max<Ticks>(0, time);
    // Nothing has been written yet, so there is no value to put back.
    if (!s.started) return;
    const Ticks loopTime = std::max<Ticks>(0, time - c.delay);
    const Ticks duration = s.duration;
    int loop = 0;
    Ticks local = 0;
    if (duration > 0) {
        // The loop is worked out from the time, since a move back may cross several: duration 100
        // and loop time 250 give loop 2 and local 50.
        loop = static_cast<int>(loopTime / duration);
        local = loopTime % duration;
    }
    s.completedLoops = loop;
    Render(record, local, loop);
}

bool TweenPlayer::StartUp(TweenRecord& record) {
    detail::TweenState& s = record.state;
    detail::TweenSettings& c = record.settings();
    s.started = true;
    if (TweenPlugin* plugin = record.plugin.get()) {
        if (!Contained(record, [&] { plugin->Startup(c.relative); })) return false;
        // Until now the duration held the speed: a distance of 10 at speed 2 becomes 5 seconds,
        // and speed 0 becomes no duration. A child keeps its number as it is, because its sequence
        // has already laid out its items by it.
        if (c.speedBased && c.parent == detail::kNoParent)
            s.duration =
                s.duration > 0
                    ? ToTicks(static_cast<float>(plugin->Distance() / ToSeconds(s.duration)))
                    : 0;
    }
    // One tick before the start, so children and callbacks placed at 0 are crossed by the first
    // move.
    if (record.rest->sequence) record.rest->sequence->playhead = -1;
    Invoke(record, &TweenCallbacks::onStart, "OnStart");
    return !s.killed;
}

void TweenPlayer::Finish(TweenRecord& record, int loops) {
    detail::TweenState& s = record.state;
    detail::TweenSettings& c = record.settings();
    s.completedLoops = loops;
    s.complete = true;
    Invoke(record, &TweenCallbacks::onUpdate, "OnUpdate");
    if (s.killed) return;
    Invoke(record, &TweenCallbacks::onStepComplete, "OnStepComplete");
    if (s.killed) return;
    // The completion callback may restart its own tween.
    s.updating = false;
    Invoke(record, &TweenCallbacks::onComplete, "OnComplete");
    // Complete is tested again because a Restart from OnComplete clears it. Children are kept,
    // since their sequence may rewind or loop and need them again.
    if (c.autoKill && s.complete && !s.killed && c.parent == detail::kNoParent)
        Remove(record, true);
}

void TweenPlayer::Render(TweenRecord& record, Ticks local, int loop) {
    if (record.rest->sequence)
        RenderSequence(record, local, loop);
    else
        RenderValue(record, local, loop);
}

void TweenPlayer::RenderValue(TweenRecord& record, Ticks local, int loop) {
    // Without a duration there is nothing to divide by, and the tween stands at its end value.
    const float fraction = record.state.duration > 0 ? Fraction(local, record) : 1.0f;
    if (WriteValue(record, fraction, loop) && record.callbacks &&
        record.callbacks->onWaypointChange)
        FireWaypoints(record);
}

[[gnu::always_inline]] inline bool TweenPlayer::WriteValue(TweenRecord& record, float fraction,
                                                           int loop) {
    detail::TweenState& s = record.state;
    // Turned round before the ease is applied, so the way back retraces the same curve: a quarter
    // into loop 1 gives the value of three quarters into loop 0.
    if (s.loopType == LoopType::Yoyo && IsOdd(loop)) fraction = 1.0f - fraction;
    const float eased = detail::curves::Eased(s.ease, fraction, s.overshoot, s.period);
    const int increments = s.loopType == LoopType::Incremental ? loop : 0;
    TweenPlugin* plugin = record.plugin.get();
    return Contained(record, [&] { plugin->Render(eased, increments, s.snapping); });
}

void TweenPlayer::BeginLoop(TweenRecord& record) {
    // A yoyo loop goes on from where the last one ended. The other kinds jump back, so the
    // travelled distance is forgotten and a sequence takes its children to their starts without
    // firing item callbacks.
    if (record.state.loopType == LoopType::Yoyo) return;
    record.settings().lastTravel = -1.0f;
    if (!record.rest->sequence) return;
    MoveChildren(record, record.rest->sequence->playhead, -1, false);
    record.rest->sequence->playhead = -1;
}

// A waypoint is reached when the distance travelled crosses it, in the direction of travel.
void TweenPlayer::FireWaypoints(TweenRecord& record) {
    const TweenPlugin* plugin = record.plugin.get();
    const std::span<const float> waypoints = plugin->WaypointDistances();
    const float from = record.settings().lastTravel;
    const float to = plugin->Travelled();
    record.settings().lastTravel = to;
    const int count = static_cast<int>(waypoints.size());
    auto reach = [&](int index) {
        // Taken out while it runs, so the callback may replace or extend itself.
        std::function<void(int)> callback = std::move(record.callbacks->onWaypointChange);
        record.callbacks->onWaypointChange = nullptr;
        RunContained("OnWaypointChange", "a tween", [&] { callback(index); });
        if (!record.callbacks->onWaypointChange)
            record.callbacks->onWaypointChange = std::move(callback);
        return !record.state.killed;
    };
    // One end of the range is left out, so a waypoint on the border of two moves is reported once.
    // With waypoints at 0, 5 and 10, travel from -1 to 6 reports 0 and 1, and going back from 6 to
    // 4 reports 1 again.
    if (to > from) {
        for (int i = 0; i < count; ++i)
            if (from < waypoints[i] && waypoints[i] <= to && !reach(i)) return;
    } else if (to < from) {
        for (int i = count - 1; i >= 0; --i)
            if (to <= waypoints[i] && waypoints[i] < from && !reach(i)) return;
    }
}

// Sequences -------------------------------------------------------------------------------------

void TweenPlayer::RenderSequence(TweenRecord& sequence, Ticks local, int loop) {
    const detail::TweenState& s = sequence.state;
    // A yoyo loop back runs the playhead from the end: with duration 300, local 50 of loop 1 is
    // position 250.
    const Ticks position = s.loopType == LoopType::Yoyo && IsOdd(loop) ? s.duration - local : local;
    MoveChildren(sequence, sequence.rest->sequence->playhead, position, true);
    if (!s.killed) sequence.rest->sequence->playhead = position;
}

// Splits the move at every child's start and end, so what happens on the way happens in time order.
void TweenPlayer::MoveChildren(TweenRecord& sequence, Ticks from, Ticks to, bool fire) {
    // This reference stays valid while callbacks run, because CanAddTo refuses new items once the
    // sequence has started.
    const std::vector<SequenceItem>& items = sequence.rest->sequence->items;
    Ticks cursor = from;
    while (cursor != to && !sequence.state.killed) {
        // Begins at the goal and is pulled in to the nearest edge beyond the cursor, so every
        // round gets closer. With children on [0, 100] and [100, 200], a move from 50 to 150 goes
        // to 100 first, which ends one and starts the other.
        Ticks next = to;
        for (const SequenceItem& item : items) {
            const bool tween = item.id != 0;
            if (to > cursor) {
                if (item.start > cursor && item.start < next) next = item.start;
                if (tween && item.end > cursor && item.end < next) next = item.end;
            } else {
                if (item.start < cursor && item.start > next) next = item.start;
                if (tween && item.end < cursor && item.end > next) next = item.end;
            }
        }
        MoveChildrenOnce(sequence, cursor, next, fire);
        cursor = next;
    }
}

// Forward the move covers (from, to]; backward [to, from).
void TweenPlayer::MoveChildrenOnce(TweenRecord& sequence, Ticks from, Ticks to, bool fire) {
    std::vector<SequenceItem>& items = sequence.rest->sequence->items;
    const int count = static_cast<int>(items.size());
    const bool forward = to > from;
    for (int k = 0; k < count && !sequence.state.killed; ++k) {
        // Items are sorted by start. Going back takes them from the last, so where two children
        // write the same value, the earlier one has the final say, as it had on the way out.
        SequenceItem& item = items[forward ? k : count - 1 - k];
        if (item.id == 0) {
            // A callback at 100 fires when the playhead arrives there, from 50 or from 150, but
            // not again when it moves on from 100.
            const bool crossed = forward ? (from < item.start && item.start <= to)
                                         : (to <= item.start && item.start < from);
            if (fire && crossed) InvokeItem(item);
            continue;
        }
        const bool touched =
            forward ? (to >= item.start && from < item.end) : (to < item.end && from > item.start);
        // Cut to the child's own span, so a playhead at -1 puts the child at 0 and one beyond its
        // end puts it exactly on its end. The time includes the child's delay, as MoveTo expects.
        if (touched) MoveChild(item, std::clamp<Ticks>(to - item.start, 0, item.end - item.start));
    }
}

void TweenPlayer::MoveChild(const SequenceItem& item, Ticks time) {
    TweenRecord* child = Child(item);
    // A child killed by itself leaves its stretch of the sequence empty; the items after it keep
    // their times.
    if (!child) return;
    if (!child->TargetAlive()) {
        KillQuietly(*child);
        return;
    }
    MoveTo(*child, time);
}

Ticks TweenPlayer::Span(const TweenRecord& child) {
    const detail::TweenState& s = child.state;
    const detail::TweenSettings& c = child.settings();
    // Zero or endless loops count as one. Delay 50, duration 100 and three loops make 350.
    return c.delay + Loops(s.duration, std::max(c.loops, 1));
}

bool TweenPlayer::CanAddTo(const TweenRecord& sequence) const {
    if (!sequence.rest->sequence) {
        Log::Error("Only a sequence takes tweens and callbacks");
        return false;
    }
    if (sequence.state.started) {
        Log::Error("A sequence that has started can't take more tweens or callbacks");
        return false;
    }
    return true;
}

bool TweenPlayer::CanNest(const TweenRecord& sequence, const TweenRecord& child) const {
    if (&child == &sequence) {
        Log::Error("A sequence can't hold itself");
        return false;
    }
    if (child.state.nested) {
        Log::Error("A tween can be in one sequence only");
        return false;
    }
    // The elapsed time also catches a tween that is still waiting out its delay and so hasn't
    // started.
    if (child.state.started || child.state.elapsed > 0) {
        Log::Error("A tween that has started can't be added to a sequence");
        return false;
    }
    // Climbs from the sequence through those that hold it. Without this a ring of sequences could
    // form, and moving one would recurse without end.
    for (std::uint32_t p = sequence.settings().parent; p != detail::kNoParent;
         p = At(p).settings().parent)
        if (p == child.rest->index) {
            Log::Error("A sequence can't hold a sequence it is in");
            return false;
        }
    if (child.settings().loops < 0) Log::Warning("An endless tween in a sequence runs one loop");
    if (child.settings().speedBased)
        Log::Warning("A speed-based tween in a sequence takes its speed as a duration");
    return true;
}

namespace {

void AddItem(detail::SequenceBody& body, SequenceItem item) {
    // Goes after the items with the same start, so those run in the order they were added.
    // MoveChildrenOnce relies on this order.
    auto at = std::upper_bound(
        body.items.begin(), body.items.end(), item.start,
        [](Ticks start, const SequenceItem& other) { return start < other.start; });
    body.items.insert(at, std::move(item));
}

}  // namespace

void TweenPlayer::Insert(TweenRecord& sequence, Ticks at, TweenRecord& child) {
    if (!CanAddTo(sequence) || !CanNest(sequence, child)) return;
    // The child's span is fixed at this point and laid down as the item's end.
    const Ticks span = Span(child);
    child.settings().parent = sequence.rest->index;
    child.state.nested = true;
    // The child is still in order_ and leaves at the next FreeKilled; until then Step passes over
    // it by its nested flag.
    orderDirty_ = true;
    sequence.rest->sequence->lastStart = at;
    sequence.state.duration = std::max(sequence.state.duration, at + span);
    AddItem(*sequence.rest->sequence, {at, at + span, child.rest->index, child.rest->id, {}});
}

void TweenPlayer::InsertCallback(TweenRecord& sequence, Ticks at, std::function<void()> callback) {
    if (!CanAddTo(sequence)) return;
    sequence.state.duration = std::max(sequence.state.duration, at);
    // Id 0 marks a callback item. Its start and end are equal, so it takes no time of its own.
    AddItem(*sequence.rest->sequence, {at, at, 0, 0, std::move(callback)});
}

void TweenPlayer::AppendInterval(TweenRecord& sequence, Ticks span) {
    // No item is stored: the interval is just time at the end in which nothing happens.
    if (CanAddTo(sequence)) sequence.state.duration += span;
}

void TweenPlayer::Prepend(TweenRecord& sequence, TweenRecord* child, Ticks interval) {
    // Both checks come before any item is shifted, so a refused child leaves the sequence as it
    // was.
    if (!CanAddTo(sequence) || (child && !CanNest(sequence, *child))) return;
    const Ticks span = child ? Span(*child) : interval;
    // With an item on [0, 100] and a child of span 50, the item moves to [50, 150], the child
    // takes [0, 50] and the duration grows from 100 to 150.
    for (SequenceItem& item : sequence.rest->sequence->items) {
        item.start += span;
        item.end += span;
    }
    sequence.state.duration += span;
    sequence.rest->sequence->lastStart += span;
    if (!child) return;
    child->settings().parent = sequence.rest->index;
    child->state.nested = true;
    orderDirty_ = true;
    sequence.rest->sequence->lastStart = 0;
    auto& items = sequence.rest->sequence->items;
    // Every other item now starts at the span or later, so putting this one first keeps the list
    // sorted.
    items.insert(items.begin(), SequenceItem{0, span, child->rest->index, child->rest->id, {}});
}

// Control ---------------------------------------------------------------------------------------

void TweenPlayer::ApplyFrom(TweenRecord& record, const TweenValue* value) {
    TweenPlugin* plugin = record.plugin.get();
    if (!plugin || record.state.started) {
        Log::Warning("From needs a value tween that hasn't started");
        return;
    }
    bool applied = false;
    // On a throw the tween has been killed and the error logged, so the warning below is left for
    // a plugin that turned the value down.
    if (!Contained(record, [&] { applied = plugin->ApplyFrom(record.settings().relative, value); }))
        return;
    if (!applied) Log::Warning("This tween can't start from that value");
}

void TweenPlayer::Complete(TweenRecord& record) {
    detail::TweenState& s = record.state;
    detail::TweenSettings& c = record.settings();
    // A child can't be completed by itself, since its time is set by its sequence.
    if (s.killed || s.complete || c.parent != detail::kNoParent) return;
    if (s.updating) {
        s.completeRequested = true;
        return;
    }
    if (!record.TargetAlive()) {
        KillQuietly(record);
        return;
    }
    // An endless tween needs an end to reach: with four loops done the count becomes five, so the
    // current loop is its last.
    if (c.loops < 0) c.loops = s.completedLoops + 1;
    // Any time past the end will do, because MoveForward cuts it to the end.
    MoveTo(record, kForeverTicks);
}

void TweenPlayer::Kill(TweenRecord& record, bool complete) {
    // Completing may already have removed the tween by auto-kill. Remove then returns at once, so
    // OnKill fires a single time.
    if (complete) Complete(record);
    Remove(record, true);
}

void TweenPlayer::Remove(TweenRecord& record, bool fireOnKill) {
    if (record.state.killed) return;
    // Set before OnKill runs, so a Kill from inside that callback does nothing and the slot is
    // queued only once.
    record.state.killed = true;
    orderDirty_ = true;
    pendingFree_.push_back(record.rest->index);
    if (record.rest->sequence)
        for (const SequenceItem& item : record.rest->sequence->items)
            if (TweenRecord* child = item.id != 0 ? Child(item) : nullptr) KillQuietly(*child);
    if (fireOnKill) Invoke(record, &TweenCallbacks::onKill, "OnKill");
}

void TweenPlayer::Goto(TweenRecord& record, Ticks time, bool andPlay) {
    if (record.state.nested || record.state.updating) return;
    if (!record.TargetAlive()) {
        KillQuietly(record);
        return;
    }
    record.state.playing = andPlay;
    // The time given starts after the delay: with delay 50, Goto 120 means elapsed 170. A complete
    // tween sent to the same or a later time stays as it is.
    const Ticks target = record.settings().delay + std::max<Ticks>(0, time);
    if (target < record.state.elapsed) record.state.complete = false;
    MoveTo(record, target);
}

void TweenPlayer::Restart(TweenRecord& record, bool includeDelay) {
    detail::TweenState& s = record.state;
    detail::TweenSettings& c = record.settings();
    if (c.parent != detail::kNoParent || s.updating) return;
    if (!record.TargetAlive()) {
        KillQuietly(record);
        return;
    }
    s.complete = false;
    s.playing = true;
    s.completedLoops = 0;
    c.lastTravel = -1.0f;
    s.elapsed = includeDelay ? 0 : c.delay;
    // The window belongs to the old elapsed time and would let the quick path render the wrong
    // loop.
    s.ClearWindow();
    // An unstarted tween has written nothing to take back. A started one stays started, so the
    // values read at its first start are kept and OnStart doesn't fire again.
    if (!s.started) return;
    if (record.rest->sequence) {
        MoveChildren(record, record.rest->sequence->playhead, -1, false);
        record.rest->sequence->playhead = -1;
    } else {
        Render(record, 0, 0);
    }
}

void TweenPlayer::SetWaypointCallback(TweenRecord& record, std::function<void(int)> callback) {
    if (!record.callbacks) record.callbacks = std::make_unique<TweenCallbacks>();
    record.callbacks->onWaypointChange = std::move(callback);
    const TweenPlugin* plugin = record.plugin.get();
    // A new callback hears only of waypoints reached from now on. Before the start, -1 lets a
    // waypoint at distance 0 count as well.
    record.settings().lastTravel = record.state.started && plugin ? plugin->Travelled() : -1.0f;
}

void TweenPlayer::Invoke(TweenRecord& record, std::function<void()> TweenCallbacks::*callback,
                         const char* what) {
    if (!record.callbacks || !((*record.callbacks).*callback)) return;
    // Taken out while it runs, so the callback may replace itself.
    std::function<void()> run = std::move((*record.callbacks).*callback);
    (*record.callbacks).*callback = nullptr;
    RunContained(what, "a tween", run);
    // If the callback put another in its place, that one stays and the old one is dropped. The
    // slot can still be used after a kill, because callbacks are released only in FreeKilled.
    if (!((*record.callbacks).*callback)) (*record.callbacks).*callback = std::move(run);
}

void TweenPlayer::InvokeItem(SequenceItem& item) {
    // Also empty while this same callback is running, so it can't be entered a second time from
    // within itself.
    if (!item.callback) return;
    std::function<void()> run = std::move(item.callback);
    item.callback = nullptr;
    RunContained("a sequence callback", "a sequence", run);
    if (!item.callback) item.callback = std::move(run);
}

// A setter or getter that throws kills its tween: it would throw again on every frame.
template <class F>
[[gnu::always_inline]] inline bool TweenPlayer::Contained(TweenRecord& record, F&& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        Log::Error("Exception in the update of a tween, which is killed: {}", e.what());
    } catch (...) {
        Log::Error("Exception in the update of a tween, which is killed: unknown exception");
    }
    // Callers take false to mean that the tween is killed and stop there. OnKill isn't fired for
    // it.
    KillQuietly(record);
    return false;
}

// Queries and bulk kills ------------------------------------------------------------------------

int TweenPlayer::KillTarget(const void* targetId, bool complete) {
    int killed = 0;
    const std::uint32_t count = used_;
    // Walks the slots instead of order_, because nested tweens have left that list and have to be
    // found too.
    for (std::uint32_t i = 0; i < count; ++i) {
        TweenRecord& record = At(i);
        if (record.rest->id == 0 || record.state.killed || record.rest->targetId != targetId)
            continue;
        // A child is killed without completing or firing OnKill, and its sequence plays on without
        // it.
        if (record.state.nested)
            KillQuietly(record);
        else
            Kill(record, complete);
        ++killed;
    }
    return killed;
}

int TweenPlayer::KillAll(bool complete) {
    int killed = 0;
    // Those made meanwhile live on; during a step the born come after the rest.
    const std::size_t count = order_.size();
    // Both counts are taken before the first kill. The walk goes by index because callbacks may
    // add tweens and make the lists reallocate. Children aren't counted; they die with their
    // sequence.
    const std::size_t bornCount = born_.size();
    for (std::size_t i = 0; i < count + bornCount; ++i) {
        TweenRecord& record = i < count ? *order_[i] : *born_[i - count];
        if (record.state.killed || record.state.nested) continue;
        Kill(record, complete);
        ++killed;
    }
    return killed;
}

bool TweenPlayer::IsTweening(const void* targetId, bool playingOnly) const {
    for (std::uint32_t i = 0; i < used_; ++i) {
        const TweenRecord& record = At(i);
        if (record.rest->id == 0 || record.state.killed || record.rest->targetId != targetId)
            continue;
        // A child is judged by its own flags, whether or not its sequence is playing.
        if (!playingOnly || (record.state.playing && !record.state.complete)) return true;
    }
    return false;
}

int TweenPlayer::ActiveCount() const {
    int count = 0;
    // Counts children, paused tweens and finished ones kept by auto-kill off, as all of them still
    // hold a slot.
    for (std::uint32_t i = 0; i < used_; ++i)
        if (At(i).rest->id != 0 && !At(i).state.killed) ++count;
    return count;
}

}  // namespace engine
