/*
 * Turns scene names into the ordered list of scene files and builders that the engine is given. A
 * level name picks its builder by plain comparison and a level number picks its card tiers; the
 * two lookups are separate, so both have to follow the order of kLevelScenes. BuildList runs the
 * resource registrations, then appends the splash, the levels, the meta house and the energy
 * games. The entries hold builders, not built scenes.
 */
#include "content/BuildList.h"

#include "content/chapters/beach/BeachScene.h"
#include "content/chapters/beachnight/BeachNightScene.h"
#include "content/chapters/bedroom/BedroomScene.h"
#include "content/chapters/carrepair/CarRepairScene.h"
#include "content/chapters/club/ClubScene.h"
#include "content/chapters/clubentry/ClubEntryScene.h"
#include "content/chapters/entrance/Chapter1Scene.h"
#include "content/chapters/fight/StreetFightScene.h"
#include "content/chapters/hangover/HangoverScene.h"
#include "content/chapters/housepurchase/HousePurchaseScene.h"
#include "content/chapters/innerhouse/InnerHouseScene.h"
#include "content/chapters/limousine/LimousineScene.h"
#include "content/chapters/market/MarketOneScene.h"
#include "content/chapters/market/MarketTwoScene.h"
#include "content/chapters/outerhouse/OuterHouseScene.h"
#include "content/chapters/restaurant/RestaurantScene.h"
#include "content/chapters/sharkattack/SharkAttackScene.h"
#include "content/chapters/space/SpaceOneScene.h"
#include "content/chapters/space/SpaceTwoScene.h"
#include "content/economy/Board.h"
#include "content/economy/MarketPanels.h"
#include "content/economy/PassersBy.h"
#include "content/economy/StatsContent.h"
#include "content/meta/MetaHouseScene.h"
#include "content/meta/QuestPanel.h"
#include "content/minigames/EnergyGameScenes.h"
#include "content/shell/Hud.h"
#include "content/shell/Localization.h"
#include "content/shell/ShellScenes.h"
#include "content/story/MainCharacter.h"
#include "content/story/RepairProps.h"

#include <string>

namespace content {
namespace {

// The chapters built so far; every other level scene is the level's shell with no chapter yet.
engine::SceneBuilder LevelBuilder(std::string_view scene) {
    // Matched by exact, case-sensitive text against the entries of kLevelScenes. A level renamed
    // there but not here still compiles and falls through to the placeholder at the end, so its
    // chapter would disappear without an error.
    if (scene == "Level01_RestaurantEntrance") return BuildChapter1Scene;
    if (scene == "Level02_Restaurant") return BuildRestaurantScene;
    if (scene == "Level03_HousePurchase") return BuildHousePurchaseScene;
    if (scene == "Level04_OuterHouse") return BuildOuterHouseScene;
    if (scene == "Level05_InnerHouse") return BuildInnerHouseScene;
    if (scene == "Level06_Bedroom") return BuildBedroomScene;
    if (scene == "Level07_CarRepair") return BuildCarRepairScene;
    if (scene == "Level08_ClubEntry") return BuildClubEntryScene;
    if (scene == "Level09_Club") return BuildClubScene;
    if (scene == "Level10_StreetFight") return BuildStreetFightScene;
    if (scene == "Level11_Limousine") return BuildLimousineScene;
    if (scene == "Level12_Hangover") return BuildHangoverScene;
    if (scene == "Level13_Beach") return BuildBeachScene;
    if (scene == "Level14_SharkAttack") return BuildSharkAttackScene;
    if (scene == "Level15_BeachNight") return BuildBeachNightScene;
    if (scene == "Level16_SpaceOne") return BuildSpaceOneScene;
    if (scene == "Level17_SpaceTwo") return BuildSpaceTwoScene;
    if (scene == "Level18_MarketOne") return BuildMarketOneScene;
    if (scene == "Level19_MarketTwo") return BuildMarketTwoScene;
    return BuildLevelPlaceholderScene;
}

// Tiers by one-based level number: 13 gives BeachTiers(), the partner of "Level13_Beach" above. A
// new chapter needs a line in both lookups, or its scene and its card names disagree. Zero,
// negative numbers and numbers past 19 get an empty list.
std::vector<TierDesign> ChapterTiers(int level) {
    switch (level) {
        case 1:
            return Chapter1Tiers();
        case 2:
            return RestaurantTiers();
        case 3:
            return HousePurchaseTiers();
        case 4:
            return HouseExteriorTiers();
        case 5:
            return HouseInteriorTiers();
        case 6:
            return BedroomTiers();
        case 7:
            return CarRepairTiers();
        case 8:
            return ClubEntryTiers();
        case 9:
            return ClubTiers();
        case 10:
            return StreetFightTiers();
        case 11:
            return LimousineTiers();
        case 12:
            return HangoverTiers();
        case 13:
            return BeachTiers();
        case 14:
            return SharkAttackTiers();
        case 15:
            return BeachNightTiers();
        case 16:
            return SpaceOneTiers();
        case 17:
            return SpaceTwoTiers();
        case 18:
            return MarketOneTiers();
        case 19:
            return MarketTwoTiers();
        default:
            return {};
    }
}

// The names contain spaces and are compared as they stand, since the same text goes into the
// scene's path. An unlisted name gets the not-built scene rather than an empty builder.
engine::SceneBuilder EnergyGameBuilder(std::string_view game) {
    if (game == "Crossy Road") return BuildCrossyRoadScene;
    if (game == "Cup Game") return BuildCupGameScene;
    if (game == "Plank") return BuildPlankScene;
    if (game == "Car Game") return BuildDriftGameScene;
    return BuildEnergyGameNotBuiltScene;
}

}  // namespace

// Flattens the tiers into one list, first tier first and in card order within a tier: level 1
// gives five names, from Chapter1_WashFace to Chapter1_Suit. The loop keeps the temporary tier
// list alive until it ends, and the names are copied out as strings that outlive it.
std::vector<std::string> ChapterCardNames(int level) {
    std::vector<std::string> names;
    for (const TierDesign& tier : ChapterTiers(level))
        for (const CardDesign& card : tier) names.push_back(card.taskName);
    return names;
}

std::vector<engine::SceneEntry> BuildList() {
    // Registration comes before the list is returned, so a builder run from an entry finds it
    // already done. A new group of resources belongs in this block.
    RegisterLocalization();
    RegisterShellSprites();
    RegisterHudResources();
    RegisterBoardResources();
    RegisterMarketResources();
    RegisterQuestResources();
    RegisterStatsSprites();
    RegisterPassersByResources();
    RegisterCharacterResources();
    RegisterMetaHouseResources();
    RegisterEnergyGameResources();
    RegisterPlankResources();
    RegisterDriftResources();
    // The position in this list is the build order. The splash takes index 0, so level n lands at
    // index n; with 19 levels the meta house is at 20 and the energy games start at 21.
    std::vector<engine::SceneEntry> scenes{{"Scenes/Splash.scene", BuildSplashScene}};
    // The name is wrapped in std::string because a literal and a string_view can't be joined with
    // +. "Level13_Beach" becomes "Scenes/Levels/Level13_Beach.scene", while its builder is looked
    // up by the bare name.
    for (std::string_view level : kLevelScenes)
        scenes.push_back({"Scenes/Levels/" + std::string(level) + ".scene", LevelBuilder(level)});
    scenes.push_back({"Scenes/MetaHouse.scene", BuildMetaHouseScene});
    for (std::string_view game : kEnergyGameScenes)
        scenes.push_back(
            {"Scenes/EnergyGames/" + std::string(game) + ".scene", EnergyGameBuilder(game)});
    return scenes;
}

}  // namespace content
