#include "game/meta/MetaSceneController.h"

#include "engine/save/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/framework/SaveKeys.h"

namespace game {

bool MetaSceneController::IsInMetaHouse() {
    return engine::SceneManager::ActiveScene().name() == SceneName;
}

bool MetaSceneController::WasInMetaHouse() {
    return engine::PrefsStore::GetInt(SaveKeys::WasInMetaHouse, 0) == 1;
}

}  // namespace game
