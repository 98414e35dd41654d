/*
 * Gives the bar its fill action on creation: it sends the analytics event with the total game
 * time, then leaves the house.
 */
#include "game/meta/ExitMetaSceneByFilledBar.h"

#include "game/meta/ExitMetaScene.h"
#include "game/shell/GameClock.h"

#include <string>

namespace game {

void ExitMetaSceneByFilledBar::OnCreate() {
    Initialize([] {
        Events::InvokeEvent(
            EventName::CustomAnalyticEventWithFloat,
            PayloadList{std::string("InGame:MetaHouseExitByWalk"), GameClock::TotalGameTime()});
        ExitMetaScene::ExitHouse();
    });
}

}  // namespace game
