/*
 * Raises custom analytics events that carry a text and the total play time, with a saved flag per
 * key.
 */
#include "game/shell/MetaHouseAnalytics.h"

#include "engine/save/PrefsStore.h"
#include "game/framework/Events.h"
#include "game/shell/GameClock.h"

#include <string>

namespace game {
namespace {
void Send(std::string_view text) {
    Events::InvokeEvent(EventName::CustomAnalyticEventWithFloat,
                        PayloadList{std::string(text), GameClock::TotalGameTime()});
}
}  // namespace

void ReportMetaHouseMove(std::string_view onceKey, std::string_view firstText,
                         std::string_view text) {
    // The first call for a key sends both texts, the first-time one ahead; later calls send just
    // the second.
    if (engine::PrefsStore::GetInt(onceKey, 0) != 1) {
        Send(firstText);
        engine::PrefsStore::SetInt(onceKey, 1);
    }
    Send(text);
}

}  // namespace game
