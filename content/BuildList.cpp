#include "content/BuildList.h"

#include "content/chapters/Chapter1Scene.h"
#include "content/economy/Board.h"
#include "content/economy/PassersBy.h"
#include "content/economy/StatsContent.h"
#include "content/meta/MetaHouseScene.h"
#include "content/minigames/EnergyGameScenes.h"
#include "content/shell/Hud.h"
#include "content/shell/Localization.h"
#include "content/shell/ShellScenes.h"
#include "content/story/MainCharacter.h"

#include <string>

namespace content {
namespace {

engine::SceneBuilder EnergyGameBuilder(std::string_view game) {
    if (game == "Crossy Road") return BuildCrossyRoadScene;
    if (game == "Cup Game") return BuildCupGameScene;
    return BuildEnergyGameNotBuiltScene;
}

}  // namespace

std::vector<engine::SceneEntry> BuildList() {
    RegisterLocalization();
    RegisterShellSprites();
    RegisterHudResources();
    RegisterBoardResources();
    RegisterStatsSprites();
    RegisterPassersByResources();
    RegisterCharacterResources();
    RegisterMetaHouseResources();
    RegisterEnergyGameResources();
    std::vector<engine::SceneEntry> scenes{
        {"Scenes/Splash.scene", BuildSplashScene},
        {"Scenes/Levels/Level01_RestaurantEntrance.scene", BuildChapter1Scene},
        {"Scenes/Levels/Level02.scene", BuildLevelPlaceholderScene},
        {"Scenes/MetaHouse.scene", BuildMetaHouseScene},
    };
    for (std::string_view game : kEnergyGameScenes)
        scenes.push_back(
            {"Scenes/EnergyGames/" + std::string(game) + ".scene", EnergyGameBuilder(game)});
    return scenes;
}

}  // namespace content
