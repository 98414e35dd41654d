#include "game/meta/EnterMetaScene.h"

#include "game/shell/MetaHouseFlow.h"

namespace game {

void EnterMetaScene::EnterHouse() {
    MetaHouseFlow::EnterHouse();
}

}  // namespace game
