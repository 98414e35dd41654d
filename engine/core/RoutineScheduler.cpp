/*
 * Runs coroutines in slices: Start runs a new one at once up to its first wait, and Step later
 * resumes those whose wait is over, until they finish, throw or are stopped. MakeWait notes when a
 * wait began and when it ends, and Ready tests that note against the player's clock. A routine may
 * start or stop others, or itself, while it runs, so stopping marks an entry, and Compact erases
 * the marked ones once no step is looping over the list.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"

#include <algorithm>

namespace engine {

namespace {
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

WaitState detail::MakeWait(WaitKind kind, float seconds) {
    const TimeState& time = Player::Current().time();
    WaitState wait;
    wait.kind = kind;
    wait.frame = time.frameCount;
    // A wait begun within the end-of-frame step must not end in that same step, and the frame
    // number alone can't tell the two cases apart.
    wait.beganAtEndOfFrame = Player::Current().routines().inEndOfFrame_;
    // The end is a point on the clock in whole ticks: 0.5 seconds is 352,800,000 ticks, exactly 30
    // frames of 11,760,000 at 60 a second.
    if (kind == WaitKind::Scaled) wait.until = time.scaled + ToTicks(seconds);
    if (kind == WaitKind::Unscaled) wait.until = time.unscaled + ToTicks(seconds);
    return wait;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (routine.Done()) return {};
    auto entry = std::make_unique<Entry>(Entry{nextId_++, &owner, std::move(routine)});
    // The entry has its own heap block, so this reference holds even if the routine starts others
    // and the vector grows.
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    Resume(ref, ref.routine.Coroutine());
    // The id is read before Compact, which frees the entry if the routine has already ended.
    const RoutineHandle handle{ref.id};
    if (!stepping_) Compact();
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : entries_)
        if (entry->id == handle.id && !entry->stopped) {
            entry->stopped = anyStopped_ = true;
            // A coroutine can't be destroyed while its own code is executing; a running one is
            // freed by Finish when it next gives up control.
            if (!entry->running) entry->routine = Routine();
        }
    if (!stepping_) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (!owner.startedRoutine_) return;
    for (auto& entry : entries_)
        if (entry->owner == &owner && !entry->stopped) {
            entry->stopped = anyStopped_ = true;
            if (!entry->running) entry->routine = Routine();
        }
    if (!stepping_) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

inline bool RoutineScheduler::Ready(const WaitState& wait, RoutinePhase phase,
                                    const TimeState& time) {
    // A wait begun during Update of frame 10 ends at the end of frame 10; one begun in that
    // end-of-frame step ends in frame 11.
    if (wait.kind == WaitKind::EndOfFrame)
        return phase == RoutinePhase::EndOfFrame &&
               (time.frameCount > wait.frame || !wait.beganAtEndOfFrame);
    // The other waits end in a later frame's Update, so even a wait of 0 seconds takes one frame.
    if (phase != RoutinePhase::Update || time.frameCount <= wait.frame) return false;
    switch (wait.kind) {
        case WaitKind::Scaled:
            return time.scaled >= wait.until;
        case WaitKind::Unscaled:
            return time.unscaled >= wait.until;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Until:
            return !wait.predicate || wait.predicate();
        default:
            return false;
    }
}

void RoutineScheduler::Step(RoutinePhase phase) {
    const bool outer = !stepping_;
    stepping_ = true;
    inEndOfFrame_ = phase == RoutinePhase::EndOfFrame;
    const TimeState& time = Player::Current().time();
    // Routines started during this step wait for the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped || entry.running) continue;
        // A routine waiting on a nested one is held up by the innermost child, so that child's
        // wait is tested and that child is resumed.
        detail::RoutineCoro leaf = entry.routine.Coroutine();
        while (leaf.promise().child) leaf = leaf.promise().child;
        bool ready = false;
        // An Until predicate is the caller's code and may throw; that ends its routine alone, and
        // the loop goes on.
        try {
            ready = Ready(leaf.promise().wait, phase, time);
        } catch (const std::exception& e) {
            Log::Error("Exception in a routine of {}: {}", entry.owner->name(), e.what());
            entry.stopped = anyStopped_ = true;
            entry.routine = Routine();
            continue;
        }
        if (ready) Resume(entry, leaf);
    }
    inEndOfFrame_ = false;
    // A step called from within a step leaves the erasing to the outer one, whose indices would
    // otherwise shift.
    if (outer) {
        stepping_ = false;
        Compact();
    }
}

void RoutineScheduler::Resume(Entry& entry, std::coroutine_handle<> leaf) {
    entry.running = true;
    leaf.resume();
    entry.running = false;
    Finish(entry);
}

void RoutineScheduler::Finish(Entry& entry) {
    // The outermost routine decides: a finished child leaves the entry alive.
    if (!entry.stopped && entry.routine.Done()) {
        if (const auto& error = entry.routine.Coroutine().promise().error)
            Log::Error("Exception in a routine of {}: {}", entry.owner->name(), Describe(error));
        entry.stopped = true;
    }
    if (entry.stopped) {
        entry.routine = Routine();
        anyStopped_ = true;
    }
}

void RoutineScheduler::Compact() {
    if (!anyStopped_) return;
    // One stopped while it runs is left, and marks the flag again when it returns (Finish).
    anyStopped_ = false;
    std::erase_if(entries_, [](const auto& e) { return e->stopped && !e->running; });
}

}  // namespace engine
