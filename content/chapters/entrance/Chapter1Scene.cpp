/*
 * Builds the first street: a bouncer and a restaurant door, a passer-by who drops a wallet, a
 * queue and five cards that improve the player's looks. Story1_EatInRestaruant gets the points on
 * the way from the begging spot to the inside of the restaurant. The bouncer is built before the
 * chapter and kept, because the expressions added later need him along with the chapter's object.
 * The cards come from one function that also serves the design tiers.
 */
#include "content/chapters/entrance/Chapter1Scene.h"

#include "content/chapters/kit/ChapterScene.h"
#include "content/economy/PassersBy.h"
#include "content/story/StoryProps.h"
#include "content/story/StoryScripts.h"
#include "engine/animation/Animator.h"
#include "game/chapters/entrance/RestaurantBuildingMechanicManager.h"
#include "game/chapters/entrance/RestorantBodyGuardScript.h"
#include "game/chapters/entrance/Story1_EatInRestaruant.h"
#include "game/story/BodyTypeSelectionHandler.h"
#include "game/story/StoryActivities.h"

#include <array>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

// The street beyond the board: the begging spot in the middle, the restaurant's door to the left.
constexpr glm::vec3 kDoorFront{-4.0f, 0.0f, 5.0f};
constexpr glm::vec3 kDoor{-4.0f, 0.0f, 6.5f};
// Straight behind the door: the entrance point, the door and this one share x -4.0, with z going
// 5.0, 6.5, 10.0.
constexpr glm::vec3 kInside{-4.0f, 0.0f, 10.0f};
constexpr glm::vec3 kBouncer{-5.2f, 0.0f, 6.0f};
constexpr std::array kQueue{glm::vec3{-3.0f, 0.0f, 5.8f}, glm::vec3{-2.3f, 0.0f, 6.1f},
                            glm::vec3{-1.6f, 0.0f, 6.3f}};
// The wallet's walker crosses in front of the beggar and drops it at his right.
constexpr std::array<glm::vec3, 4> kWalletWalk{
    {{3.5f, 0.0f, 2.9f}, {1.0f, 0.0f, 2.9f}, {-1.0f, 0.0f, 2.9f}, {-3.5f, 0.0f, 2.9f}}};
// An index into kWalletWalk, counted from zero: 1 is the second point, (1.0, 0, 2.9). It must stay
// below the number of points.
constexpr int kWalletDrop = 1;

// Pairs the card's data with the function that puts its activity on the card object. Nothing is
// created here; the function is just stored and called with the object later.
CardRow Card(const char* task, const char* title, const char* icon, std::int64_t goal, int diamonds,
             std::function<game::StoryActivityBase&(GameObject&)> activity) {
    return {{.taskName = task, .titleKey = title, .icon = icon, .goal = goal, .diamonds = diamonds},
            std::move(activity)};
}

// The second argument of ChapterPrice counts the cards through all tiers, 0 to 4, and does not
// restart in a new tier. Diamonds rise by tier: 3, then 5, then 10. The tiers hold 2, 2 and 1
// cards, which adds up to kChapter1RequiredCards.
std::vector<CardTier> Chapter1Cards() {
    return {
        {Card("Chapter1_WashFace", "cardWashFace", "Icons/WashFace", ChapterPrice(1, 0), 3,
              ActivityOfType<game::CleanDirtyStoryActivity>()),
         Card("Chapter1_Haircut", "cardHaircut", "Icons/Haircut", ChapterPrice(1, 1), 3,
              ActivityOfType<game::HairCutStoryActivity>())},
        {Card("Chapter1_Shave", "cardShave", "Icons/Shave", ChapterPrice(1, 2), 5,
              ActivityOfType<game::BeardCutStoryActivity>()),
         Card("Chapter1_Shoes", "cardShoes", "Icons/Shoes", ChapterPrice(1, 3), 5,
              ActivityOfType<game::OpenShoeStoryActivity>())},
        {Card("Chapter1_Suit", "cardSuit", "Icons/Suit", ChapterPrice(1, 4), 10,
              ActivityOfType<game::SuitUpStoryActivity>())},
    };
}

// Returns the bouncer's transform for the expressions; the door needs no return, as its manager
// keeps the animator.
Transform& AddBouncerAndDoor(const ChapterScene& scene) {
    GameObject& bouncer = scene.Npc({.name = "Bouncer",
                                     .at = kBouncer,
                                     .triggers = {"NoTrigger", "YesTrigger"},
                                     .states = {"Idle", "NoTrigger", "YesTrigger"},
                                     // He speaks through the chef's balloon.
                                     .balloon = game::TalkingOwner::RestaurantChef});
    // Npc has already given him an animator, so the script is pointed at that one and no second
    // one is added.
    bouncer.AddComponent<game::RestorantBodyGuardScript>()._anim =
        bouncer.GetComponent<engine::Animator>();

    GameObject& restaurant = scene.Prop("Restaurant", kDoor, true);
    auto& door = restaurant.AddComponent<engine::Animator>();
    restaurant.AddComponent<game::RestaurantBuildingMechanicManager>()._doorAnimator = &door;
    return bouncer.transform();
}

}  // namespace

// Built from the same rows as the scene's cards, so a price changed in Chapter1Cards shows in
// both.
std::vector<TierDesign> Chapter1Tiers() {
    return TierDesigns(Chapter1Cards());
}

void BuildChapter1Scene() {
    ChapterScene scene("Street", 1);
    Transform& bouncer = AddBouncerAndDoor(scene);
    // The walk runs from x 3.5 to -3.5 at a steady z of 2.9, so the walker passes in a straight
    // line.
    AddWalletDropper(kWalletWalk, kWalletDrop);

    auto& chapter =
        scene.AddChapter<game::Story1_EatInRestaruant>("Chapter1", kChapter1RequiredCards);
    chapter.onFirstPlace = &scene.Point("OnFirstPlace", kBeggingSpot);
    chapter.onRestaurantEntrance = &scene.Point("OnRestaurantEntrance", kDoorFront);
    chapter.inRestaurant = &scene.Point("InRestaurant", kInside);
    chapter.beginCamera = &scene.BeggingShot("Chapter1Camera");
    // The queue in front of the door, which steps aside while the bouncer answers.
    chapter.chapter1b = &scene.Prop("Chapter1b", {}, true, &scene.chapterObject());
    // The people are placed under chapter1b, so the chapter can handle the queue as one object.
    AddQueue(chapter.chapter1b->transform(), kQueue);
    // Uses the chapter's object, so it cannot move above AddChapter.
    AddExpressions(scene.chapterObject(), scene.player(), bouncer);

    scene.AddCards(Chapter1Cards());
    // The chapter keeps the address of the returned handler, so that object has to live as long as
    // the chapter uses it.
    chapter.bodyTypeSelectionHandler = &AddBodyTypePanel();
    scene.Finish();
}

}  // namespace content
