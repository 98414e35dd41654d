#include "game/shell/MetaHouseFlow.h"

#include "engine/save/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/framework/SaveKeys.h"
#include "game/shell/LevelFlow.h"
#include "game/shell/MetaHouseAnalytics.h"

namespace game {

bool MetaHouseFlow::IsInMetaHouse() {
    return engine::SceneManager::ActiveScene().name() == SceneName;
}

bool MetaHouseFlow::WasInMetaHouse() {
    return engine::PrefsStore::GetInt(SaveKeys::WasInMetaHouse, 0) == 1;
}

void MetaHouseFlow::EnterHouse() {
    ReportMetaHouseMove(SaveKeys::EnterMetaHouse, "OnBoarding:1stMetaHouseEnter",
                        "InGame:MetaHouseEnter");
    engine::PrefsStore::SetInt(SaveKeys::WasInMetaHouse, 1);
    engine::SceneManager::LoadScene(SceneName);
}

void MetaHouseFlow::ExitHouse(std::string_view customLevel) {
    ReportMetaHouseMove(SaveKeys::ExitMetaHouse, "OnBoarding:1stMetaHouseExit",
                        "InGame:MetaHouseExit");
    engine::PrefsStore::SetInt(SaveKeys::WasInMetaHouse, 0);
    if (customLevel.empty())
        LevelFlow::LoadLevel();
    else
        LevelFlow::LoadCustomScene(customLevel);
}

}  // namespace game
