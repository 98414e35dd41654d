#include "game/meta/EnterMetaScene.h"

#include "engine/save/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/framework/SaveKeys.h"
#include "game/meta/MetaHouseAnalytics.h"
#include "game/meta/MetaSceneController.h"

namespace game {

void EnterMetaScene::EnterHouse() {
    ReportMetaHouseMove(SaveKeys::EnterMetaHouse, "OnBoarding:1stMetaHouseEnter",
                        "InGame:MetaHouseEnter");
    engine::PrefsStore::SetInt(SaveKeys::WasInMetaHouse, 1);
    engine::SceneManager::LoadScene(MetaSceneController::SceneName);
}

}  // namespace game
