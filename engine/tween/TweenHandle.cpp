/*
 * Implements the handle as a thin front to records owned by the TweenPlayer. Each call looks its
 * record up again; when it is gone, setters and controls do nothing and queries return a neutral
 * value, so a handle may outlive its tween. Simple settings are written straight into the record,
 * while operations such as restarting or killing go through the player. Setters return the handle
 * so calls can be chained.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenPlayer.h"

#include <algorithm>
#include <limits>

namespace engine {

using detail::TweenRecord;

namespace {

TweenRecord* Find(const TweenHandle& handle) {
    // Existing, unlike Instance, may return null, so a query with no player around simply finds
    // nothing. Code that goes on to call Instance does so after a successful lookup here.
    TweenPlayer* player = TweenPlayer::Existing();
    return player ? player->Resolve(handle) : nullptr;
}

// Timing of a tween inside a sequence was fixed when it was added.
TweenRecord* FindForTiming(const TweenHandle& handle) {
    // Returns null for a nested tween as well as a dead one, so the setters built on it need a
    // single check. Only the nested case logs a warning.
    TweenRecord* record = Find(handle);
    if (record && record->state.nested) {
        Log::Warning("The timing of a tween in a sequence can't change");
        return nullptr;
    }
    return record;
}

}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
    return SetEase(ease, DefaultOvershoot(ease), DefaultPeriod(ease));
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot) {
    return SetEase(ease, overshoot, DefaultPeriod(ease));
}

TweenHandle& TweenHandle::SetEase(Ease ease, float amplitude, float period) {
    if (TweenRecord* r = Find(*this)) {
        r->state.ease = ease;
        // Amplitude and overshoot share one field; which meaning applies depends on the ease.
        r->state.overshoot = amplitude;
        r->state.period = period;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenRecord* r = FindForTiming(*this)) {
        // The delay is stored in ticks, and a negative one counts as none.
        r->settings().delay = ToTicks(std::max(0.0f, seconds));
        r->state.ClearWindow();
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = FindForTiming(*this)) {
        // Any negative count becomes -1, the endless marker, and 0 becomes 1: -3 gives -1, 0 gives
        // 1, 4 stays 4. Duration relies on the sign to spot endless tweens.
        r->settings().loops = loops < 0 ? -1 : std::max(loops, 1);
        r->state.loopType = type;
        r->state.ClearWindow();
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (TweenRecord* r = Find(*this)) r->settings().relative = relative;
    return *this;
}

TweenHandle& TweenHandle::From() {
    // The null value marks a From without an explicit starting value; the other overload passes a
    // pointer to one.
    if (TweenRecord* r = Find(*this)) TweenPlayer::Instance().ApplyFrom(*r, nullptr);
    return *this;
}

TweenHandle& TweenHandle::From(const TweenValue& value) {
    if (TweenRecord* r = Find(*this)) TweenPlayer::Instance().ApplyFrom(*r, &value);
    return *this;
}

TweenHandle& TweenHandle::SetSpeedBased(bool speedBased) {
    if (TweenRecord* r = FindForTiming(*this)) r->settings().speedBased = speedBased;
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool ignoreTimeScale) {
    if (TweenRecord* r = FindForTiming(*this)) {
        r->settings().unscaled = ignoreTimeScale;
        // UpdateGeneral follows a change to either unscaled or timeScale, so a new setter for
        // these should call it too.
        r->UpdateGeneral();
    }
    return *this;
}

TweenHandle& TweenHandle::SetTimeScale(float scale) {
    if (TweenRecord* r = FindForTiming(*this)) {
        // A negative scale becomes 0, so time can't be made to run backwards this way.
        r->settings().timeScale = std::max(0.0f, scale);
        r->UpdateGeneral();
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const TweenTarget& target) {
    if (TweenRecord* r = Find(*this)) TweenPlayer::Instance().SetTarget(*r, target);
    return *this;
}

TweenHandle& TweenHandle::SetSnapping(bool snapping) {
    if (TweenRecord* r = Find(*this)) r->state.snapping = snapping;
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (TweenRecord* r = Find(*this)) r->settings().autoKill = autoKill;
    return *this;
}

TweenHandle& TweenHandle::SetLookAt(float lookAhead) {
    TweenRecord* r = Find(*this);
    // A dead handle stays silent. The warning comes when the live record has no plugin or its
    // plugin refuses; a path plugin accepts by returning true.
    if (r && !(r->plugin && r->plugin.get()->SetLookAhead(lookAhead)))
        Log::Warning("Only path tweens look along their path");
    return *this;
}

TweenHandle& TweenHandle::SetCallback(std::function<void()> detail::TweenCallbacks::*slot,
                                      std::function<void()> callback) {
    if (TweenRecord* r = Find(*this)) {
        // The callback block is allocated on first use, so tweens without callbacks carry none.
        // Setting a slot again replaces the earlier function and doesn't chain to it.
        if (!r->callbacks) r->callbacks = std::make_unique<detail::TweenCallbacks>();
        (*r->callbacks).*slot = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
    return SetCallback(&detail::TweenCallbacks::onStart, std::move(callback));
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    return SetCallback(&detail::TweenCallbacks::onUpdate, std::move(callback));
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback) {
    return SetCallback(&detail::TweenCallbacks::onStepComplete, std::move(callback));
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    return SetCallback(&detail::TweenCallbacks::onComplete, std::move(callback));
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    return SetCallback(&detail::TweenCallbacks::onKill, std::move(callback));
}

TweenHandle& TweenHandle::OnWaypointChange(std::function<void(int)> callback) {
    if (TweenRecord* r = Find(*this))
        TweenPlayer::Instance().SetWaypointCallback(*r, std::move(callback));
    return *this;
}

std::function<void(int)> TweenHandle::WaypointChangeCallback() const {
    TweenRecord* r = Find(*this);
    // Returns a copy, or an empty function when the tween is gone or has no callbacks, so test it
    // before calling.
    return r && r->callbacks ? r->callbacks->onWaypointChange : nullptr;
}

void TweenHandle::Pause() {
    if (TweenRecord* r = Find(*this)) r->state.playing = false;
}

void TweenHandle::Play() {
    // Only sets the flag: a complete tween still reports false from IsPlaying, and Restart is the
    // call that takes it back.
    if (TweenRecord* r = Find(*this)) r->state.playing = true;
}

void TweenHandle::Restart(bool includeDelay) {
    if (TweenRecord* r = Find(*this)) TweenPlayer::Instance().Restart(*r, includeDelay);
}

void TweenHandle::Complete() {
    if (TweenRecord* r = Find(*this)) TweenPlayer::Instance().Complete(*r);
}

void TweenHandle::Kill(bool complete) {
    if (TweenRecord* r = Find(*this)) TweenPlayer::Instance().Kill(*r, complete);
}

void TweenHandle::Goto(float time, bool andPlay) {
    // The time is passed on in ticks without clamping here.
    if (TweenRecord* r = Find(*this)) TweenPlayer::Instance().Goto(*r, ToTicks(time), andPlay);
}

bool TweenHandle::IsActive() const {
    // A finished tween still counts as active for as long as its record resolves.
    return Find(*this) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenRecord* r = Find(*this);
    return r && r->state.playing && !r->state.complete;
}

bool TweenHandle::IsComplete() const {
    const TweenRecord* r = Find(*this);
    return r && r->state.complete;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const TweenRecord* r = Find(*this);
    if (!r) return 0.0f;
    const detail::TweenState& s = r->state;
    // The stored time includes the delay, so it is taken off, and the result stays at 0 while the
    // delay runs.
    const Ticks all = std::max<Ticks>(0, s.elapsed - r->settings().delay);
    if (includeLoops) return FloatSeconds(all);
    // A complete tween reports a full loop; subtracting every finished loop below would otherwise
    // give 0.
    if (s.complete) return FloatSeconds(s.duration);
    // With a 1 s delay, 2 s loops and 4.5 s stored, 3.5 s have played; one finished loop leaves
    // 1.5 s. The clamp keeps the result within a single loop.
    return FloatSeconds(std::clamp<Ticks>(all - s.duration * s.completedLoops, 0, s.duration));
}

float TweenHandle::Duration(bool includeLoops) const {
    const TweenRecord* r = Find(*this);
    if (!r) return 0.0f;
    if (!includeLoops) return FloatSeconds(r->state.duration);
    // Endless tweens are handled first, since multiplying by -1 would give a negative duration.
    // The delay isn't counted in either result.
    if (r->settings().loops < 0) return std::numeric_limits<float>::infinity();
    return FloatSeconds(r->state.duration * r->settings().loops);
}

float TweenHandle::Delay() const {
    const TweenRecord* r = Find(*this);
    return r ? FloatSeconds(r->settings().delay) : 0.0f;
}

int TweenHandle::Loops() const {
    const TweenRecord* r = Find(*this);
    // A result of 0 means the tween is gone, as SetLoops never stores 0.
    return r ? r->settings().loops : 0;
}

int TweenHandle::CompletedLoops() const {
    const TweenRecord* r = Find(*this);
    return r ? r->state.completedLoops : 0;
}

}  // namespace engine
