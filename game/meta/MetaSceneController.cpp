/*
 * Opens a visit to the meta house: a sleeping player gets the entry camera for a moment, an awake
 * one gets the joystick, and then the house is announced as entered. The scene questions go
 * straight to the scene flow, while the saved flag is written here as 0 or 1.
 */
#include "game/meta/MetaSceneController.h"

#include "engine/core/GameObject.h"
#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"
#include "game/meta/MetaSceneWakeUpHandler.h"
#include "game/shell/StoryFlag.h"

namespace game {

bool MetaSceneController::IsInMetaHouse() {
    return MetaHouseFlow::IsInMetaHouse();
}

bool MetaSceneController::WasInMetaHouse() {
    return MetaHouseFlow::WasInMetaHouse();
}

void MetaSceneController::SetWasInMetaHouse(bool value) {
    engine::PrefsStore::SetInt(SaveKeys::WasInMetaHouse, value ? 1 : 0);
}

void MetaSceneController::OnStart() {
    StartRoutine(StartVisit());
}

engine::Routine MetaSceneController::StartVisit() {
    StoryFlag::SetIsStoryOngoing(false);
    if (MetaSceneWakeUpHandler::IsSleepingOnStart() && entryCam) entryCam->SetActive(true);
    co_await engine::Wait(kEntryCamTime);
    if (MetaSceneWakeUpHandler::IsSleepingOnStart()) {
        if (entryCam) entryCam->SetActive(false);
    } else {
        // A sleeping player gets the joystick later, from the wake-up handler.
        InvokeEvent(EventName::EnableJoystick);
    }
    InvokeEvent(EventName::EnterMetaHouse);
    co_await engine::Wait(kSettleTime);
}

}  // namespace game
