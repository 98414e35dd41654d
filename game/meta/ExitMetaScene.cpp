#include "game/meta/ExitMetaScene.h"

#include "game/shell/MetaHouseFlow.h"

namespace game {

void ExitMetaScene::ExitHouse(std::string_view customLevel) {
    MetaHouseFlow::ExitHouse(customLevel);
}

}  // namespace game
