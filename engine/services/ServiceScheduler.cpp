/*
 * Holds delayed callbacks and runs the due ones from the player's post-frame slot, timed by
 * unscaled time.
 */
#include "engine/services/ServiceScheduler.h"

#include "engine/core/Player.h"

namespace engine {

ServiceScheduler& ServiceScheduler::Current() {
    return Player::Current().Module<ServiceScheduler>();
}

ServiceScheduler::ServiceScheduler() {
    slot_ = Player::Current().OnSlot(FrameSlot::PostFrame, [this] { Deliver(); });
}

ServiceScheduler::~ServiceScheduler() {
    // Player::Current is asked for only while a player exists.
    if (Player::Exists()) Player::Current().RemoveSlot(slot_);
}

void ServiceScheduler::After(float seconds, std::function<void()> answer) {
    pending_.push_back({Player::Current().time().unscaled + ToTicks(seconds), std::move(answer)});
}

void ServiceScheduler::Deliver() {
    const Ticks now = Player::Current().time().unscaled;
    // Due answers are moved out before any runs, since an answer may call After and grow pending_;
    // that new one waits for a later Deliver. They run in scheduling order, not by due time.
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
        if (p.due > now) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (Pending& p : due) p.answer();
}

}  // namespace engine
