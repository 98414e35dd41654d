/*
 * Builds the restaurant level: the dining room with its doors, the player's table and hunger bar,
 * the chef with the things in his hand, seated guests, and the five cards. The chapter is created
 * first and then filled with pointers, partly here and partly through helpers. The chef's handler
 * depends on the table, because one of its props hangs at the steak's place, so the table has to
 * be built before it. Cards are added once the props are in place, and finishing the scene comes
 * last.
 */
#include "content/chapters/restaurant/RestaurantScene.h"

#include "content/chapters/kit/ChapterScene.h"
#include "content/ui/UiElements.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/DeferredPart.h"
#include "engine/ui/Canvas.h"
#include "game/chapters/restaurant/RestaurantChefHandler.h"
#include "game/chapters/restaurant/RestaurantHelpersHandler.h"
#include "game/chapters/restaurant/Story_InRestaurant.h"
#include "game/story/NavMeshUtility.h"
#include "game/story/StoryActivities.h"

#include <array>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using game::RestaurantCard;
using Meal = game::Story_InRestaurant::MealType;

// The dining room behind the board: the entrance doors to the left, the player's table to the
// right, the bar at the back right.
constexpr glm::vec3 kOutsideDoors{-6.0f, 0.0f, 1.5f};
constexpr glm::vec3 kDoors{-6.0f, 0.0f, 3.5f};
// The points lead straight through the doors at x -6: street at z -1.5, outside at 1.5, doors at
// 3.5, inside at 5.
constexpr glm::vec3 kInsideDoors{-6.0f, 0.0f, 5.0f};
constexpr glm::vec3 kStreet{-6.0f, 0.0f, -1.5f};
constexpr glm::vec3 kTable{3.6f, 0.0f, 7.0f};
constexpr glm::vec3 kChair{3.6f, 0.0f, 6.2f};
constexpr glm::vec3 kBesideChair{3.0f, 0.0f, 6.2f};
constexpr glm::vec3 kNextToChair{3.6f, 0.0f, 7.9f};
constexpr glm::vec3 kBar{6.5f, 0.0f, 10.0f};
constexpr glm::vec3 kMysteriousMan{-2.5f, 0.0f, 9.0f};
// The array takes its size from the list, and the guest loop follows it, so another position here
// adds another guest.
constexpr std::array kGuests{glm::vec3{0.5f, 0.0f, 9.5f}, glm::vec3{1.5f, 0.0f, 9.5f},
                             glm::vec3{-3.5f, 0.0f, 10.5f}};

// Takes a function that makes the activity instead of a card value, since these cards use more
// than one activity type. The price depends on the place, while the diamonds are given for each
// card. The 2 is the level number also passed to the scene.
CardRow Card(const char* task, const char* title, const char* icon, int place, int diamonds,
             std::function<game::StoryActivityBase&(GameObject&)> activity) {
    return {{.taskName = task,
             .titleKey = title,
             .icon = icon,
             .goal = ChapterPrice(2, place),
             .diamonds = diamonds},
            std::move(activity)};
}

// The place runs from 0 to 4 across the three tiers, and the diamonds rise by tier: 3, then 5,
// then 10. Ordering meat has its own activity type; the other four share one type and differ by
// the card value they carry.
std::vector<CardTier> RestaurantCards() {
    using game::InRestaurantStoryActivity;
    return {
        {Card("Restaurant_OrderMeat", "cardOrderMeat", "Icons/Steak", 0, 3,
              ActivityOfType<game::OrderMealStoryActivity>()),
         Card("Restaurant_OrderSmallPortion", "cardOrderSmallPortion", "Icons/FancyMeal", 1, 3,
              ActivityOfCard<InRestaurantStoryActivity>(RestaurantCard::OrderSmallPortion))},
        {Card("Restaurant_AskForSalt", "cardAskForSalt", "Icons/Salt", 2, 5,
              ActivityOfCard<InRestaurantStoryActivity>(RestaurantCard::AskForSalt)),
         Card("Restaurant_AskForPresentation", "cardAskForPresentation", "Icons/Tricks", 3, 5,
              ActivityOfCard<InRestaurantStoryActivity>(RestaurantCard::AskForPresentation))},
        {Card("Restaurant_AskForSliceTheMeat", "cardAskForSliceTheMeat", "Icons/Sword", 4, 10,
              ActivityOfCard<InRestaurantStoryActivity>(RestaurantCard::AskForSliceTheMeat))},
    };
}

// Everything the chef holds sits at zero offset under one hand node, so moving that node moves all
// of it. The handler's dummy meat is not set here, because its parent belongs to the table; the
// build function fills it in later.
game::RestaurantChefHandler& AddChefProps(const ChapterScene& scene, Transform& chef) {
    auto& props = chef.gameObject().AddComponent<game::RestaurantChefHandler>();
    Transform& hand = scene.Prop("ChefHand", {0.3f, 1.2f, 0.4f}, true, &chef).transform();
    props._plateTop = &scene.Prop("PlateTop", {}, false, &hand);
    props._sword = &scene.Prop("Sword", {}, false, &hand);
    props._servicePlate = &scene.Prop("ServicePlate", {}, false, &hand);
    props._meat = &scene.Prop("ChefMeat", {}, false, &hand);
    props._meatReverse = &scene.Prop("ChefMeatReverse", {}, false, &hand);
    props._menu = &scene.Prop("ChefMenu", {}, false, &hand);
    props._particleSalt =
        &scene.Prop("SaltParticles", {}, true, &hand).AddComponent<engine::ParticleSystem>();
    return props;
}

// The bar over the table: its canvas in the world, hidden and scaled to nothing until the player
// sits.
void AddHungerBar(game::Story_InRestaurant::HungerBar& bar, const ChapterScene& scene) {
    GameObject& canvas = scene.Prop("HungerBarCanvas", kTable + glm::vec3(0.0f, 2.2f, 0.0f), true);
    canvas.AddComponent<engine::Canvas>().SetRenderMode(engine::RenderMode::WorldSpace);
    AddElement(canvas.transform(), "HungerBarBack", {0, 0}, {300, 40}, "UI/BarBack");
    // Same centre and 300 by 40 size as the back, so a full bar would cover it. A fill amount of 0
    // starts it empty.
    engine::Image& fill =
        AddElement(canvas.transform(), "HungerBarFill", {0, 0}, {300, 40}, "UI/Bar");
    fill.SetFillAmount(0.0f);
    bar._filledBar = &fill;
    bar._hungerBarCanvas = &canvas;
    // Pairs each meal with the hunger it fills. Just these two meals are listed, so a further one
    // would need its own entry.
    bar._meals = {{Meal::Meat, kMeatHunger}, {Meal::SmallPortion, kSmallPortionHunger}};
}

void AddGuests(const ChapterScene& scene) {
    for (std::size_t i = 0; i < kGuests.size(); ++i) {
        GameObject& guest =
            scene.Npc({.name = "Guest" + std::to_string(i + 1),
                       .at = kGuests[i],
                       .yaw = 180.0f,
                       .states = {"SittingIdle", "SittingTalk", "SittingTalkReverse"}});
        // Even indexes talk and odd ones idle: the first and third guests talk, the second sits
        // idle.
        guest.AddComponent<game::RestaurantHelpersHandler>()._animationType =
            i % 2 == 0 ? game::RestaurantHelpersHandler::AnimationType::Talk
                       : game::RestaurantHelpersHandler::AnimationType::Idle;
    }
}

}  // namespace

std::vector<TierDesign> RestaurantTiers() {
    return TierDesigns(RestaurantCards());
}

void BuildRestaurantScene() {
    ChapterScene scene("Restaurant", 2);
    auto& chapter =
        scene.AddChapter<game::Story_InRestaurant>("Restaurant", kRestaurantRequiredCards);
    chapter._player = &scene.player();
    chapter._playerAgent = scene.player().gameObject().GetComponent<engine::NavMeshAgent>();
    // The stun circle is the last body's: its pieces are built first.
    engine::DeferredPart::BuildParts(scene.player().gameObject());
    // Passing true takes in inactive children too. The loop doesn't stop at a match, so the last
    // object of that name wins; with no match the field keeps the value it had.
    for (auto* particles :
         scene.player().gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        if (particles->gameObject().name() == "ParticleStunLoop")
            chapter._playerStunCircle = particles;

    chapter._begPoint = &scene.Point("BegPoint", kBeggingSpot, 180.0f);
    chapter._introCinematicStartPoint = &scene.Point("IntroCinematicStart", kOutsideDoors);
    chapter._inFrontOfDoorInside = &scene.Point("InFrontOfDoorInside", kInsideDoors);
    chapter._outroCinematicPoint = &scene.Point("OutroCinematic", kStreet);
    chapter._sitAnimationInitialPoint = &scene.Point("SitAnimationInitial", kBesideChair);
    // Raised 0.45 above the chair's base, to (3.6, 0.45, 6.2), while the point where sitting
    // begins is on the floor 0.6 to the side.
    chapter._sitPoint = &scene.Point("SitPoint", kChair + glm::vec3(0.0f, 0.45f, 0.0f));
    chapter._nextToChair = &scene.Point("NextToChair", kNextToChair);
    chapter._barPoint = &scene.Point("BarPoint", kBar, 90.0f);

    chapter.beginCamera = &scene.BeggingShot("RestaurantCamera");
    // Both fields hold the same camera, so a change to one shot shows at the start and while
    // idling.
    chapter._idleCamera = chapter.beginCamera;
    chapter._introCamera = &scene.Shot("IntroCamera", {-3.0f, 3.0f, -3.0f}, {15.0f, -30.0f, 0.0f});
    chapter._tableCamera =
        &scene.Shot("TableCamera", {1.0f, 2.6f, 3.5f}, {20.0f, 40.0f, 0.0f}, 45.0f);
    chapter._outroCamera = &scene.Shot("OutroCamera", {-4.0f, 2.5f, -5.0f}, {10.0f, -20.0f, 0.0f});

    GameObject& doors = scene.Prop("EntranceDoors", kDoors, true);
    // The leaves are placed from the doors' centre, 0.6 to either side, at x -6.6 and -5.4 in the
    // world.
    chapter._doors._leftDoor =
        &scene.Prop("LeftDoor", {-0.6f, 0.0f, 0.0f}, true, &doors.transform()).transform();
    chapter._doors._rightDoor =
        &scene.Prop("RightDoor", {0.6f, 0.0f, 0.0f}, true, &doors.transform()).transform();

    GameObject& table = scene.Prop("PlayerTable", kTable, true);
    // The steak's place on the plate, where the loose steak flies back to after the chef's tricks.
    Transform& steakPlace =
        scene.Prop("SteakPlace", {0.0f, 0.8f, -0.3f}, true, &table.transform()).transform();
    // Both meals share this spot, at (3.6, 0.8, 6.7) in the world, on the chair's side of the
    // table. Cutlery, plate top and menu hang from the table itself instead.
    chapter._meat = &scene.Prop("Meat", {}, false, &steakPlace);
    chapter._smallPortion = &scene.Prop("SmallPortion", {}, false, &steakPlace);
    chapter._topPlate = &scene.Prop("TopPlate", {0.0f, 0.9f, -0.3f}, false, &table.transform());
    chapter._fork = &scene.Prop("Fork", {-0.2f, 0.8f, -0.4f}, false, &table.transform());
    chapter._knife = &scene.Prop("Knife", {0.2f, 0.8f, -0.4f}, false, &table.transform());
    chapter._menu = &scene.Prop("Menu", {0.0f, 1.0f, -0.6f}, false, &table.transform());
    chapter._chair._chair = &scene.Prop("Chair", kChair, true).transform();
    AddHungerBar(chapter._hungerBar, scene);

    // Triggers and states are separate lists, so "Idle", "GiveMenu" and "Salt" appear in both on
    // purpose: dropping one from either list removes just that kind of access.
    GameObject& chef = scene.Npc({.name = "Chef",
                                  .at = kBar,
                                  .yaw = 180.0f,
                                  .triggers = {"GiveMenu", "Salt", "Idle"},
                                  .states = {"Idle", "GiveMenu", "Salt", "Service",
                                             "RemovePlateTop", "Slap", "Slap02", "DrawTheSword"},
                                  .balloon = game::TalkingOwner::RestaurantChef,
                                  .walks = true});
    chapter._chef = &chef.transform();
    chapter._chefAnimator = chef.GetComponent<engine::Animator>();
    chapter._chefAgentUtility = chef.GetComponent<game::NavMeshUtility>();
    auto& props = AddChefProps(scene, chef.transform());
    chapter._chefHandler = &props;
    // Takes its parent from the chapter's meat, so it lands exactly where the real steak lies. The
    // meat must already be assigned, or this would read through an unset pointer.
    props._dummyMeat = &scene.Prop("DummyMeat", {}, false, chapter._meat->transform().parent());

    // Only a place for the man is made here, not the man himself; the spawner receives the point
    // as its reference.
    chapter._mystManSpawner._referenceTransform =
        &scene.Point("MysteriousManTable", kMysteriousMan, 180.0f);
    chapter._mystManSpawner._isNavActive = false;
    AddGuests(scene);

    scene.AddCards(RestaurantCards());
    scene.Finish();
}

}  // namespace content
