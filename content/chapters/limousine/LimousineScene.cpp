/*
 * Builds the limousine level in one pass: the landlady comes first, then the chapter, whose
 * pointer fields are filled with the objects as they are made, then the cards and the closing call
 * on the scene. The helpers write straight into the chapter's nested members by reference, so the
 * chapter has to exist before they run. It stores plain addresses, so those objects must stay in
 * place for as long as it uses them. One card list feeds both the tier designs and the scene,
 * which keeps the two in agreement.
 */
#include "content/chapters/limousine/LimousineScene.h"

#include "content/chapters/kit/ChapterScene.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "game/chapters/limousine/Story_Limo.h"
#include "game/story/LandladyHelper.h"

#include <memory>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using game::StoryCard;

// The car's cabin around the begging spot: the bar at the back, the seats along the sides.
constexpr glm::vec3 kCabin{0.0f, 0.0f, 6.0f};
constexpr glm::vec3 kLandladySeat{1.6f, 0.0f, 5.5f};
constexpr glm::vec3 kLandladyStart{1.6f, 0.0f, 7.0f};
constexpr glm::vec3 kCarDoor{-2.0f, 0.0f, 3.0f};

// The 11 is the level number that the build function also gives to the scene; the two have to
// change together.
CardRow Card(const char* task, const char* title, const char* icon, int place, StoryCard card) {
    return StoryCardRow(task, title, icon, 11, place, card);
}

// Each inner brace is one tier. The place keeps counting across tiers, 0 and 1 in the first and 2
// in the second, instead of restarting. The three cards match kLimousineRequiredCards.
std::vector<CardTier> LimousineCards() {
    return {
        {Card("Limo_BuyDrinks", "cardBuyDrinks", "Icons/Drinks", 0, StoryCard::Limo_BuyDrinks),
         Card("Limo_InvitePeople", "cardInvitePeople", "Icons/People", 1,
              StoryCard::Limo_InvitePeople)},
        {Card("Limo_RentAHouse", "cardRentAHouse", "Icons/House", 2, StoryCard::Limo_RentAHouse)},
    };
}

// A long box of scenery sliding past the windows.
void AddScenery(game::Story_Limo::BackgroundHandler& background, const ChapterScene& scene) {
    GameObject& scenery = scene.Prop("Scenery", {0.0f, 0.0f, 0.0f}, true);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Scenery";
    const float half = kLimousineSceneryDepth / 2.0f;
    // Two opposite corners and no triangles are enough for the bounds: with a depth of 40, half is
    // 20, so the box comes out 40 wide, 8 high and 40 deep, centred on the origin in x and z. The
    // bounds have to be recalculated after the vertices are set.
    mesh->vertices = {{-20.0f, 0.0f, -half}, {20.0f, 8.0f, half}};
    mesh->RecalculateBounds();
    scenery.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
    scenery.AddComponent<engine::MeshRenderer>().shadowCastingMode = engine::ShadowCastingMode::Off;
    background._parent = &scenery.transform();
}

void AddPartyProps(game::Story_Limo& chapter, const ChapterScene& scene) {
    Transform& cabin = scene.Prop("Cabin", kCabin, true).transform();
    auto& drinks = chapter._cardHelperBuyDrinks;
    drinks._cardEnum = StoryCard::Limo_BuyDrinks;
    for (int i = 0; i < 2; ++i)
        drinks._drinkStands.push_back(
            &scene.Prop("DrinkStand" + std::to_string(i + 1),
                        {-1.0f + 2.0f * static_cast<float>(i), 0.0f, 1.5f}, false, &cabin));
    // The x positions are -1.5, -0.5, 0.5 and 1.5, measured from the cabin. With the cabin at z 6,
    // the drinks stand at z 7.5 in the world, level with the two stands.
    for (int i = 0; i < 4; ++i)
        drinks._drinks.push_back(&scene.Prop("Drink" + std::to_string(i + 1),
                                             {-1.5f + static_cast<float>(i), 1.0f, 1.5f}, false,
                                             &cabin));
    drinks._smokeBig = &scene.Particles("SmokeBig", {});
    drinks._smokeSmall = &scene.Particles("SmokeSmall", {});

    auto& people = chapter._cardHelperInvitePeople;
    people._cardEnum = StoryCard::Limo_InvitePeople;
    for (int i = 0; i < 3; ++i) {
        // Guests take world positions, unlike the drinks, so the cabin's place is added by hand:
        // they line up at x -1.6 and z 5, 6 and 7.
        GameObject& guest = scene.Npc(
            {.name = "LimoGuest" + std::to_string(i + 1),
             .at = kCabin + glm::vec3(-1.6f, 0.0f, -1.0f + static_cast<float>(i)),
             .yaw = 90.0f,
             .states = {"animLimo_Girl_idle", "animLimo_Girl_Talking", "animLimo_Girl_Phone"}});
        // Guests start inactive, and the chapter's helper gets their addresses in this same order.
        guest.SetActive(false);
        people._people.push_back(&guest);
    }
    people._smoke = &scene.Particles("SmokeGuests", {});
    chapter._cardHelperRentAHouse._cardEnum = StoryCard::Limo_RentAHouse;
}

}  // namespace

std::vector<TierDesign> LimousineTiers() {
    return TierDesigns(LimousineCards());
}

void BuildLimousineScene() {
    ChapterScene scene("Limousine", 11);
    Transform& landlady = scene.Landlady(kLandladyStart, -90.0f);

    auto& chapter = scene.AddChapter<game::Story_Limo>("Limo", kLimousineRequiredCards);
    chapter._player = &scene.player();
    chapter._landlady = &landlady;
    chapter._landladyHelper = landlady.gameObject().GetComponent<game::LandladyHelper>();
    chapter._pointBeg = &scene.Point("PointBeg", kBeggingSpot, 180.0f);
    chapter._pointIdleLandlady = &scene.Point("PointIdleLandlady", kLandladySeat, -90.0f);
    chapter._idleCamera = &scene.BeggingShot("LimoCamera");
    chapter._introCamera =
        &scene.Shot("IntroCamera", {-3.0f, 2.0f, 1.0f}, {10.0f, 35.0f, 0.0f}, 45.0f);
    chapter._outroCamera =
        &scene.Shot("OutroCamera", {0.0f, 3.0f, 0.0f}, {20.0f, 0.0f, 0.0f}, 50.0f);
    // Copies the pointer, so the idle camera has to be assigned before this line.
    chapter.beginCamera = chapter._idleCamera;
    chapter.beginPosition = &scene.Point("CarDoor", kCarDoor);
    AddScenery(chapter._backgroundHandler, scene);
    AddPartyProps(chapter, scene);
    scene.AddCards(LimousineCards());
    scene.Finish();
}

}  // namespace content
