/*
 * Builds the house purchase level from one house prop, three points, one shot and a single card.
 * The card list supplies both the tier designs and the scene's activity.
 */
#include "content/chapters/housepurchase/HousePurchaseScene.h"

#include "content/chapters/kit/ChapterScene.h"
#include "game/chapters/housepurchase/Story2_BuyAHouse.h"
#include "game/story/StoryActivities.h"

namespace content {
namespace {

// The house stands behind the begging spot; the player comes up the street from the left.
constexpr glm::vec3 kStreetStart{-5.0f, 0.0f, 3.0f};
constexpr glm::vec3 kHouse{0.0f, 0.0f, 8.0f};
constexpr glm::vec3 kInside{0.0f, 0.0f, 9.5f};

std::vector<CardTier> HousePurchaseCards() {
    // The row is written out instead of using the kit's card helper, so its price and its flat 10
    // diamonds are set directly.
    return {{{{.taskName = "Chapter2_BuyHouse",
               .titleKey = "cardBuyHouse",
               .icon = "Icons/House",
               .goal = ChapterPrice(3, 4),
               .diamonds = 10},
              ActivityOfType<game::BuyHouseCheapStoryActivity>()}}};
}

}  // namespace

std::vector<TierDesign> HousePurchaseTiers() {
    return TierDesigns(HousePurchaseCards());
}

void BuildHousePurchaseScene() {
    ChapterScene scene("HouseStreet", 3);
    scene.Prop("HouseForSale", kHouse, true);
    auto& chapter =
        scene.AddChapter<game::Story2_BuyAHouse>("Chapter2", kHousePurchaseRequiredCards);
    // Replaces the begging spot that AddChapter set as the start, so it must come after it; the
    // player then begins at x -5 facing +x.
    chapter.beginPosition = &scene.Point("StreetStart", kStreetStart, 90.0f);
    chapter.onHouseFrontChapter2 = &scene.Point("OnHouseFront", kBeggingSpot, 180.0f);
    chapter.inHouseChapter2 = &scene.Point("InHouse", kInside);
    chapter.beginCamera = &scene.BeggingShot("Chapter2Camera");
    scene.AddCards(HousePurchaseCards());
    scene.Finish();
}

}  // namespace content
