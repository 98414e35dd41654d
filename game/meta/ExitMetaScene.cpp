#include "game/meta/ExitMetaScene.h"

#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"
#include "game/meta/MetaHouseAnalytics.h"
#include "game/shell/GameLoop.h"

namespace game {

void ExitMetaScene::ExitHouse(std::string_view customLevel) {
    ReportMetaHouseMove(SaveKeys::ExitMetaHouse, "OnBoarding:1stMetaHouseExit",
                        "InGame:MetaHouseExit");
    engine::PrefsStore::SetInt(SaveKeys::WasInMetaHouse, 0);
    if (customLevel.empty())
        GameLoop::LoadLevel();
    else
        GameLoop::LoadCustomScene(customLevel);
}

}  // namespace game
