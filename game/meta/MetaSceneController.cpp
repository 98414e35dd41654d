#include "game/meta/MetaSceneController.h"

#include "game/shell/MetaHouseFlow.h"

namespace game {

bool MetaSceneController::IsInMetaHouse() {
    return MetaHouseFlow::IsInMetaHouse();
}

bool MetaSceneController::WasInMetaHouse() {
    return MetaHouseFlow::WasInMetaHouse();
}

}  // namespace game
