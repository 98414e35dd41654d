/*
 * Forwards leaving the house to MetaHouseFlow and keeps a saved 0 or 1 flag for it. The remote
 * switch is checked at start and again on ConfigFetched, so a config arriving later can still end
 * the visit, with no custom level.
 */
#include "game/meta/ExitMetaScene.h"

#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/MetaHouseFlow.h"

namespace game {

void ExitMetaScene::ExitHouse(std::string_view customLevel) {
    MetaHouseFlow::ExitHouse(customLevel);
}

bool ExitMetaScene::UsedBefore() {
    return engine::PrefsStore::GetInt(SaveKeys::ExitMetaHouse, 0) == 1;
}

void ExitMetaScene::SetUsedBefore(bool value) {
    engine::PrefsStore::SetInt(SaveKeys::ExitMetaHouse, value ? 1 : 0);
}

void ExitMetaScene::OnEnable() {
    AddEvent<&ExitMetaScene::OnConfigFetched>(EventName::ConfigFetched);
}

void ExitMetaScene::OnStart() {
    OnConfigFetched();
}

void ExitMetaScene::OnConfigFetched() {
    if (!QVRemoteConfig::EnableMetaHouse()) ExitHouse();
}

}  // namespace game
