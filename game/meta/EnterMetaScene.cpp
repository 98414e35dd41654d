/*
 * Forwards house entry to MetaHouseFlow, keeps a saved 0 or 1 flag for it, and deactivates its own
 * object when the remote config disables the house. The check runs at start and on ConfigFetched,
 * and it does not reactivate the object.
 */
#include "game/meta/EnterMetaScene.h"

#include "engine/core/GameObject.h"
#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/MetaHouseFlow.h"

namespace game {

void EnterMetaScene::EnterHouse() {
    MetaHouseFlow::EnterHouse();
}

bool EnterMetaScene::UsedBefore() {
    return engine::PrefsStore::GetInt(SaveKeys::EnterMetaHouse, 0) == 1;
}

void EnterMetaScene::SetUsedBefore(bool value) {
    engine::PrefsStore::SetInt(SaveKeys::EnterMetaHouse, value ? 1 : 0);
}

void EnterMetaScene::OnEnable() {
    AddEvent<&EnterMetaScene::OnConfigFetched>(EventName::ConfigFetched);
}

void EnterMetaScene::OnStart() {
    OnConfigFetched();
}

void EnterMetaScene::OnConfigFetched() {
    if (!QVRemoteConfig::EnableMetaHouse()) gameObject().SetActive(false);
}

}  // namespace game
