#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPlugin.h"

#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

class Transform;
class TweenPlayer;

namespace detail {
struct TweenCallbacks;
}

enum class LoopType {
    Restart,      // every run starts again from the start value
    Yoyo,         // runs go forward and back in turn
    Incremental,  // every run continues from where the last ended
};

// What a tween animates. Tweens are killed by target, and a tween whose target object is
// destroyed dies quietly without touching it again.
class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(const Trackable& object) : id_(&object), life_(object.Life()) {}
    // A transform lives and dies with its object.
    TweenTarget(const Transform& transform);
    // A target known only by identity (it must outlive its tweens).
    static TweenTarget Id(const void* id) {
        TweenTarget target;
        target.id_ = id;
        return target;
    }
    template <class T>
    static TweenTarget Of(const T& object) {
        if constexpr (std::is_base_of_v<Trackable, T> || std::is_same_v<T, Transform>)
            return TweenTarget(object);
        else
            return Id(&object);
    }

    const void* id() const { return id_; }
    detail::LifeBlock* life() const { return life_; }
    bool IsAlive() const { return life_->alive; }

private:
    const void* id_ = nullptr;
    detail::LifeBlock* life_ = &detail::kUntracked;  // never null
};

// A handle to a tween or a sequence. Cheap to copy; once the tween is killed (or completes, with
// auto-kill on) the handle is inactive and every call on it does nothing.
class TweenHandle {
public:
    TweenHandle() = default;

    // Settings (chainable) --------------------------------------------------------------------
    TweenHandle& SetEase(Ease ease);
    // Back eases: overshoot; elastic: amplitude; flash: the number of flashes.
    TweenHandle& SetEase(Ease ease, float overshoot);
    TweenHandle& SetEase(Ease ease, float amplitude, float period);
    TweenHandle& SetDelay(float seconds);
    // loops -1 repeats endlessly.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    // Goes from the end value given (or `value`) to the current one; the start is written at once.
    // Call SetRelative first for a start relative to the current value.
    TweenHandle& From();
    TweenHandle& From(const TweenValue& value);
    // The duration given is a speed in the value's units per second.
    TweenHandle& SetSpeedBased(bool speedBased = true);
    // true: runs on unscaled time, so the time scale (even 0) doesn't slow it.
    TweenHandle& SetUpdate(bool ignoreTimeScale);
    TweenHandle& SetTimeScale(float scale);
    TweenHandle& SetTarget(const TweenTarget& target);
    // Values are rounded to whole numbers.
    TweenHandle& SetSnapping(bool snapping = true);
    // Off: a completed tween stays alive (for Restart) until killed.
    TweenHandle& SetAutoKill(bool autoKill);
    // Path tweens: face along the path, looking ahead by a fraction of its length.
    TweenHandle& SetLookAt(float lookAhead);

    // Callbacks (each replaces an earlier one of its kind) -------------------------------------
    TweenHandle& OnStart(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);
    TweenHandle& OnStepComplete(std::function<void()> callback);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnKill(std::function<void()> callback);
    // Path tweens: called with each waypoint index the tween reaches, in order (0 is the first
    // point given).
    TweenHandle& OnWaypointChange(std::function<void(int)> callback);
    std::function<void(int)> WaypointChangeCallback() const;

    // Control ----------------------------------------------------------------------------------
    void Pause();
    void Play();
    void Restart(bool includeDelay = true);
    // Jumps to the end, firing the callbacks on the way; an endless tween ends its current loop.
    void Complete();
    void Kill(bool complete = false);
    // Moves to a time after the delay (loops included); plays on only with andPlay.
    void Goto(float time, bool andPlay = false);

    // Queries ----------------------------------------------------------------------------------
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Time after the delay: in all loops, or within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop's duration, or all loops' (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a.index_ == b.index_ && a.id_ == b.id_;
    }

protected:
    TweenHandle(std::uint32_t index, std::uint32_t id) : index_(index), id_(id) {}

private:
    friend class TweenPlayer;
    TweenHandle& SetCallback(std::function<void()> detail::TweenCallbacks::*slot,
                             std::function<void()> callback);

    std::uint32_t index_ = 0;
    std::uint32_t id_ = 0;  // 0: no tween
};

}  // namespace engine
