/*
 * Builds a timeline by turning each call into a start time in ticks and passing it to the
 * TweenPlayer, which holds the records. Every builder call first resolves the handles; if the
 * player, the sequence or a given child is gone, the call does nothing and the chain goes on.
 * Positions are read at the moment of the call, so the order of calls shapes the timeline.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenPlayer.h"

#include <algorithm>

namespace engine {

using detail::TweenRecord;

namespace {

struct Parts {
    TweenPlayer* player = nullptr;
    TweenRecord* sequence = nullptr;
    TweenRecord* child = nullptr;
};

// The sequence and the child to add, when both are live.
Parts Resolve(const TweenHandle& sequence, const TweenHandle* child) {
    TweenPlayer* player = TweenPlayer::Existing();
    if (!player) return {};
    TweenRecord* s = player->Resolve(sequence);
    if (!s) return {};
    // A null child pointer means the call needs no child, while a child handle that no longer
    // resolves fails the whole lookup. Callers test only player, so it is set only on success.
    TweenRecord* c = child ? player->Resolve(*child) : nullptr;
    if (child && !c) return {};
    return {player, s, c};
}

}  // namespace

Sequence Sequence::Create() {
    return Sequence(TweenPlayer::Instance().CreateSequence());
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    if (Parts p = Resolve(*this, &tween); p.player)
        p.player->Insert(*p.sequence, p.sequence->state.duration, *p.child);
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    // Uses the recorded start of the last addition, so several joins in a row can share one start
    // time.
    if (Parts p = Resolve(*this, &tween); p.player)
        p.player->Insert(*p.sequence, p.sequence->rest->sequence->lastStart, *p.child);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenHandle& tween) {
    if (Parts p = Resolve(*this, &tween); p.player)
        p.player->Insert(*p.sequence, ToTicks(std::max(0.0f, atTime)), *p.child);
    return *this;
}

Sequence& Sequence::Prepend(const TweenHandle& tween) {
    // Prepend and PrependInterval share one player call: a child with no interval here, an
    // interval with no child there.
    if (Parts p = Resolve(*this, &tween); p.player) p.player->Prepend(*p.sequence, p.child, 0);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Parts p = Resolve(*this, nullptr); p.player)
        p.player->AppendInterval(*p.sequence, ToTicks(std::max(0.0f, seconds)));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Parts p = Resolve(*this, nullptr); p.player)
        p.player->Prepend(*p.sequence, nullptr, ToTicks(std::max(0.0f, seconds)));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Placed at the duration as it is now; tweens appended later don't carry the callback along
    // with them.
    if (Parts p = Resolve(*this, nullptr); p.player)
        p.player->InsertCallback(*p.sequence, p.sequence->state.duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (Parts p = Resolve(*this, nullptr); p.player)
        p.player->InsertCallback(*p.sequence, ToTicks(std::max(0.0f, atTime)), std::move(callback));
    return *this;
}

}  // namespace engine
