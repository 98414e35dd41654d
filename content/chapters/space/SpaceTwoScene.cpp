/*
 * Assembles the alien market, where a rocket is put together from parts bought with cards.
 * BuildSpaceTwoScene creates the landlady and the Story_Space_Ep2 component, then fills its fields
 * with markers, cameras, the rocket and the celebrity. AddRocket describes the parts as PartPlan
 * values and AddPart turns each into hidden pieces on the rocket, a keeper at a stall and a spark
 * effect. A part is tied to its card by the StoryCard value, which appears both in the plan and in
 * the card table.
 */
#include "content/chapters/space/SpaceTwoScene.h"

#include "content/chapters/kit/ChapterScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/chapters/space/Story_Space_Ep2.h"
#include "game/story/LandladyHelper.h"
#include "game/story/NavMeshUtility.h"

#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using game::StoryCard;
using RocketPart = game::Story_Space_Ep2::RocketPart;

constexpr int kLevel = 17;
// The market: the rocket on its stand behind the begging spot, the stalls left and right of it.
constexpr glm::vec3 kRocket{0.0f, 0.0f, 11.0f};
// Used for the landlady's starting position and for her idle marker, so a return to the marker
// brings her back to where she began.
constexpr glm::vec3 kLandladyIdle{2.0f, 0.0f, 5.0f};
// Lies at the same z as PointExit, on the opposite side of the market: x -12 here and x 14 there.
constexpr glm::vec3 kCelebrityStart{-12.0f, 0.0f, 8.0f};

CardRow Card(const char* task, const char* title, const char* icon, int place, StoryCard card) {
    return StoryCardRow(task, title, icon, kLevel, place, card);
}

// Three tiers of two, two and one card, with places counted from 0 to 4 across them. The five
// cards match kSpaceTwoRequiredCards.
std::vector<CardTier> SpaceTwoCards() {
    return {
        {Card("SpaceEp2_BuyHull", "cardBuyHull", "Icons/RocketHull", 0,
              StoryCard::SpaceEp2_BuyHull),
         Card("SpaceEp2_BuyWings", "cardBuyWings", "Icons/RocketWings", 1,
              StoryCard::SpaceEp2_BuyWings)},
        {Card("SpaceEp2_BuyEngines", "cardBuyEngines", "Icons/RocketEngines", 2,
              StoryCard::SpaceEp2_BuyEngines),
         Card("SpaceEp2_BuyRockets", "cardBuyRockets", "Icons/Rockets", 3,
              StoryCard::SpaceEp2_BuyRockets)},
        {Card("SpaceEp2_BuyFuel", "cardBuyFuel", "Icons/FuelTank", 4, StoryCard::SpaceEp2_BuyFuel)},
    };
}

// One part: its pieces on the rocket, hidden until forged, and its keeper at his stall.
struct PartPlan {
    // Stem for the names of the objects: "Wings" gives Wings1, Wings2, WingsKeeper and
    // WingsSparks. It must differ between parts to keep the names distinct.
    const char* name;
    StoryCard card;
    // Must hold at least one entry, because AddPart reads the front one for the sparks.
    std::vector<glm::vec3> pieces;  // from the rocket; the first is the main one
    glm::vec3 stall;
    // The text kept for the screen, paired with the localization key below; both are passed on
    // unchanged.
    const char* message;
    const char* key;
};

// Fills one RocketPart from its plan. The part is a member of the chapter and is written in place,
// so the chapter has to outlive the call.
void AddPart(RocketPart& part, const ChapterScene& scene, Transform& rocket, const PartPlan& plan) {
    part._cardEnum = plan.card;
    // Keeps the order of the plan, so the main piece is also the first in _parts.
    for (std::size_t i = 0; i < plan.pieces.size(); ++i)
        part._parts.push_back(&scene
                                   .Prop(std::string(plan.name) + std::to_string(i + 1),
                                         plan.pieces[i], false, &rocket)
                                   .transform());
    // The keeper is a separate object in the market, not a child of the rocket, so the stall is in
    // scene coordinates while the pieces are offsets from the rocket.
    GameObject& keeper = scene.Npc({.name = std::string(plan.name) + "Keeper",
                                    .at = plan.stall,
                                    .yaw = 180.0f,
                                    .states = {"Locomotion", "Forge"},
                                    .walks = true});
    part.MarketNPC._anim = keeper.GetComponent<engine::Animator>();
    part.MarketNPC.NavMeshUtility = keeper.GetComponent<game::NavMeshUtility>();
    part._screenMessage = plan.message;
    part._localizationKey = plan.key;
    // The sparks are a sibling of the main piece, at the same offset, and start active. As a child
    // of the piece they would be switched off along with it until it is shown.
    part._activationParticle =
        &scene.Prop(std::string(plan.name) + "Sparks", plan.pieces.front(), true, &rocket)
             .AddComponent<engine::ParticleSystem>();
}

// The plans are brace lists in the field order of PartPlan, so reordering that struct means
// reordering these too. Piece offsets start at the rocket: the hull's (0, 1.5, 0) stands at (0,
// 1.5, 11) in the scene.
void AddRocket(game::Story_Space_Ep2& chapter, const ChapterScene& scene) {
    Transform& rocket = scene.Prop("Rocket", kRocket, true).transform();
    AddPart(chapter._cardHelperHull, scene, rocket,
            {"Hull",
             StoryCard::SpaceEp2_BuyHull,
             {{0, 1.5f, 0}},
             {-5.0f, 0.0f, 9.0f},
             "THE HULL IS READY!",
             "spaceEp2Hull"});
    // Two pieces mirrored in x, one for each side of the rocket; the rockets below are paired in
    // the same way at 0.6.
    AddPart(chapter._cardHelperWings, scene, rocket,
            {"Wings",
             StoryCard::SpaceEp2_BuyWings,
             {{1.0f, 1.0f, 0}, {-1.0f, 1.0f, 0}},
             {5.0f, 0.0f, 9.0f},
             "THE WINGS ARE READY!",
             "spaceEp2Wings"});
    AddPart(chapter._cardHelperEngines, scene, rocket,
            {"Engines",
             StoryCard::SpaceEp2_BuyEngines,
             {{0, 0.3f, 0.5f}},
             {-5.0f, 0.0f, 12.0f},
             "THE ENGINES ARE READY!",
             "spaceEp2Engines"});
    AddPart(chapter._cardHelperRockets, scene, rocket,
            {"Rockets",
             StoryCard::SpaceEp2_BuyRockets,
             {{0.6f, 0.3f, 0}, {-0.6f, 0.3f, 0}},
             {5.0f, 0.0f, 12.0f},
             "THE ROCKETS ARE READY!",
             "spaceEp2Rockets"});
    // The fifth stall is a third one on the left, set further out at x -7 and halfway in depth
    // between the other two, at z 10.5.
    AddPart(chapter._cardHelperExternalFuelTank, scene, rocket,
            {"FuelTank",
             StoryCard::SpaceEp2_BuyFuel,
             {{0, 2.5f, -0.5f}},
             {-7.0f, 0.0f, 10.5f},
             "THE FUEL TANK IS READY!",
             "spaceEp2Fuel"});
}

void AddCameras(game::Story_Space_Ep2& chapter, const ChapterScene& scene) {
    chapter._idleCamera = &scene.BeggingShot("SpaceTwoIdleCamera");
    chapter._introCamera = &scene.Shot("IntroCamera", {-4.0f, 3.0f, 0.0f}, {15.0f, 25.0f, 0.0f});
    // The left and right market cameras mirror each other: x and yaw change sign, height and pitch
    // stay equal. Adjust them as a pair.
    chapter._leftMarketsCamera =
        &scene.Shot("LeftMarketsCamera", {-2.0f, 3.0f, 4.0f}, {15.0f, -40.0f, 0.0f});
    chapter._rightMarketsCamera =
        &scene.Shot("RightMarketsCamera", {2.0f, 3.0f, 4.0f}, {15.0f, 40.0f, 0.0f});
    chapter._outroCamera = &scene.Shot("OutroCamera", {0.0f, 2.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
    chapter.beginCamera = chapter._idleCamera;
}

}  // namespace

std::vector<TierDesign> SpaceTwoTiers() {
    return TierDesigns(SpaceTwoCards());
}

void BuildSpaceTwoScene() {
    ChapterScene scene("SpaceTwo", kLevel);
    Transform& landlady = scene.Landlady(kLandladyIdle, 180.0f);

    auto& chapter = scene.AddChapter<game::Story_Space_Ep2>("SpaceEp2", kSpaceTwoRequiredCards);
    chapter._player = &scene.player();
    chapter._landlady = &landlady;
    chapter._landladyHelper = landlady.gameObject().GetComponent<game::LandladyHelper>();
    chapter._pointBeg = &scene.Point("PointBeg", kBeggingSpot, 180.0f);
    chapter._pointIdleLandlady = &scene.Point("PointIdleLandlady", kLandladyIdle, 180.0f);
    chapter._pointIntroPlayer = &scene.Point("PointIntroPlayer", {-3.0f, 0.0f, 7.0f}, 160.0f);
    chapter._pointIntroLandlady = &scene.Point("PointIntroLandlady", {-2.0f, 0.0f, 8.0f}, 160.0f);
    chapter._pointPickupGirl = &scene.Point("PointPickupGirl", {3.5f, 0.0f, 5.5f});
    chapter._pointExit = &scene.Point("PointExit", {14.0f, 0.0f, 8.0f});
    // Hidden in the player's hand at the start, and moves with him as his child.
    chapter._money = &scene.Prop("MoneyInHand", {0.3f, 1.1f, 0.3f}, false, &scene.player());
    AddCameras(chapter, scene);
    AddRocket(chapter, scene);
    // Starts facing along +x, from his place on the left towards the exit side. The second state
    // name has to match the clip the chapter plays on this animator.
    GameObject& celebrity = scene.Npc({.name = "AlienCelebrity",
                                       .at = kCelebrityStart,
                                       .yaw = 90.0f,
                                       .states = {"Locomotion", "animSpace_Alien_TakeGirl"},
                                       .balloon = game::TalkingOwner::Alien1});
    chapter._animAlienCelebrity = celebrity.GetComponent<engine::Animator>();

    scene.AddCards(SpaceTwoCards());
    scene.Finish();
}

}  // namespace content
