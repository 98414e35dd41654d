/*
 * Builds the first level's scene in code: the beggar in the street, the restaurant with its
 * bouncer and queue, the story component and the cards. BuildChapter1Scene lays the shared level
 * shell first, then creates objects and hands their addresses to the story component, which is how
 * it knows its places, its camera and its queue. Chapter1Tiers is the one source of the cards,
 * used for the slots here and for the card names in BuildList.cpp. Task names tie a card to its
 * activity, so the tier list and the activity table must agree.
 */
#include "content/chapters/Chapter1Scene.h"

#include "content/economy/Board.h"
#include "content/economy/PassersBy.h"
#include "content/shell/Hints.h"
#include "content/shell/ShellDressing.h"
#include "content/shell/ShellScenes.h"
#include "content/story/MainCharacter.h"
#include "content/story/StoryProps.h"
#include "content/story/StoryScripts.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/chapters/RestaurantBuildingMechanicManager.h"
#include "game/chapters/RestorantBodyGuardScript.h"
#include "game/chapters/Story1_EatInRestaruant.h"
#include "game/economy/BegController.h"
#include "game/story/BodyTypeSelectionHandler.h"
#include "game/story/StoryActivities.h"
#include "game/story/TalkBalloon.h"

#include <array>
#include <memory>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

// The street beyond the board: the begging spot in the middle, the restaurant's door to the left.
constexpr glm::vec3 kBeggingSpot{0.0f, 0.0f, 4.0f};
// Front, door and inside share x = -4, so the way in is a straight line along z from 5.0 through
// 6.5 to 10.0. Shifting the door sideways means shifting all three, and the bouncer too, who
// stands 1.2 to the side of that line.
constexpr glm::vec3 kDoorFront{-4.0f, 0.0f, 5.0f};
constexpr glm::vec3 kDoor{-4.0f, 0.0f, 6.5f};
constexpr glm::vec3 kInside{-4.0f, 0.0f, 10.0f};
constexpr glm::vec3 kBouncer{-5.2f, 0.0f, 6.0f};
constexpr std::array kQueue{glm::vec3{-3.0f, 0.0f, 5.8f}, glm::vec3{-2.3f, 0.0f, 6.1f},
                            glm::vec3{-1.6f, 0.0f, 6.3f}};
// The wallet's walker crosses in front of the beggar and drops it at his right.
constexpr std::array<glm::vec3, 4> kWalletWalk{
    {{3.5f, 0.0f, 2.9f}, {1.0f, 0.0f, 2.9f}, {-1.0f, 0.0f, 2.9f}, {-3.5f, 0.0f, 2.9f}}};
constexpr int kWalletDrop = 1;

// Makes an empty named marker and returns its transform by reference, so that callers can keep the
// address in the chapter's pointer fields.
Transform& Point(std::string name, glm::vec3 at, Transform* parent) {
    GameObject& point = GameObject::Create(std::move(name), parent);
    point.transform().SetPosition(at);
    return point.transform();
}

// One activity object per card, under the chapter, made from the card's task name.
game::StoryActivityBase* AddActivity(Transform& holder, const CardDesign& design) {
    // Built on the first call and reused for the later cards. The keys must equal the taskName
    // values in Chapter1Tiers letter for letter, because the task name is what pairs a card with
    // its activity type.
    static const ActivityTable kActivities{
        {"Chapter1_WashFace", &MakeActivity<game::CleanDirtyStoryActivity>},
        {"Chapter1_Haircut", &MakeActivity<game::HairCutStoryActivity>},
        {"Chapter1_Shave", &MakeActivity<game::BeardCutStoryActivity>},
        {"Chapter1_Shoes", &MakeActivity<game::OpenShoeStoryActivity>},
        {"Chapter1_Suit", &MakeActivity<game::SuitUpStoryActivity>},
    };
    return AddActivityFromTable(holder, design, kActivities);
}

// The animators are added before the scripts, since the scripts' pointers are set to them at once.
// The bouncer is returned because the expressions are attached to him later; the restaurant is not
// needed again.
Transform& AddBouncerAndDoor(Transform& street) {
    GameObject& bouncer = GameObject::Create("Bouncer", &street);
    bouncer.transform().SetPosition(kBouncer);
    auto& bouncerAnimator = bouncer.AddComponent<engine::Animator>();
    bouncer.AddComponent<game::RestorantBodyGuardScript>()._anim = &bouncerAnimator;
    // He speaks through the chef's balloon.
    AddTalkBalloon(bouncer.transform(), game::TalkingOwner::RestaurantChef);

    GameObject& restaurant = GameObject::Create("Restaurant", &street);
    restaurant.transform().SetPosition(kDoor);
    auto& door = restaurant.AddComponent<engine::Animator>();
    restaurant.AddComponent<game::RestaurantBuildingMechanicManager>()._doorAnimator = &door;
    return bouncer.transform();
}

}  // namespace

// The outer list holds the tiers in order, the inner ones their cards: two, two and one. The goals
// rise from card to card, 5, 10, 15, 25 and 40, which makes 95 in all, and the diamonds add up to
// 26 (3 + 3 + 5 + 5 + 10). After adding or removing a card, check kChapter1RequiredCards as well,
// which is not computed from this list.
std::vector<TierDesign> Chapter1Tiers() {
    return {
        {
            {.taskName = "Chapter1_WashFace",
             .titleKey = "cardWashFace",
             .icon = "Icons/WashFace",
             .goal = 5,
             .diamonds = 3},
            {.taskName = "Chapter1_Haircut",
             .titleKey = "cardHaircut",
             .icon = "Icons/Haircut",
             .goal = 10,
             .diamonds = 3},
        },
        {
            {.taskName = "Chapter1_Shave",
             .titleKey = "cardShave",
             .icon = "Icons/Shave",
             .goal = 15,
             .diamonds = 5},
            {.taskName = "Chapter1_Shoes",
             .titleKey = "cardShoes",
             .icon = "Icons/Shoes",
             .goal = 25,
             .diamonds = 5},
        },
        {
            {.taskName = "Chapter1_Suit",
             .titleKey = "cardSuit",
             .icon = "Icons/Suit",
             .goal = 40,
             .diamonds = 10},
        },
    };
}

void BuildChapter1Scene() {
    BuildLevelPlaceholderScene();
    Transform& street = GameObject::Create("Street").transform();
    Transform& player = BuildBeggar(kBeggingSpot).transform();
    AddTalkBalloon(player, game::TalkingOwner::Player);
    Transform& bouncer = AddBouncerAndDoor(street);
    AddLetters(true);
    AddWalletDropper(kWalletWalk, kWalletDrop);

    GameObject& chapterObject = GameObject::Create("Chapter1", &street);
    auto& chapter = chapterObject.AddComponent<game::Story1_EatInRestaruant>();
    chapter.requiredCardToEnd = kChapter1RequiredCards;
    // This marker and the next both stand on the begging spot but are separate objects, so moving
    // one while the game runs leaves the other in place.
    chapter.beginPosition = &Point("BeginPosition", kBeggingSpot, &chapterObject.transform());
    chapter.onFirstPlace = &Point("OnFirstPlace", kBeggingSpot, &chapterObject.transform());
    chapter.onRestaurantEntrance =
        &Point("OnRestaurantEntrance", kDoorFront, &chapterObject.transform());
    chapter.inRestaurant = &Point("InRestaurant", kInside, &chapterObject.transform());
    GameObject& camera = GameObject::Create("Chapter1Camera", &chapterObject.transform());
    chapter.beginCamera = &camera;
    // The queue in front of the door, which steps aside while the bouncer answers.
    chapter.chapter1b = &GameObject::Create("Chapter1b", &chapterObject.transform());
    AddQueue(chapter.chapter1b->transform(), kQueue);
    AddExpressions(chapterObject.transform(), player, bouncer);

    // The holder must exist before the slots are built: the lambda below captures it by reference
    // and puts the cards' activities under it.
    Transform& activities =
        GameObject::Create("Activities", &chapterObject.transform()).transform();
    Transform& cards = Point("CardSlots", kLevelBoardPosition + kCardSlotsOffset, &street);
    BuildCardSlots(&cards, Chapter1Tiers(),
                   [&](const CardDesign& design) { return AddActivity(activities, design); });

    chapter.bodyTypeSelectionHandler = &AddBodyTypePanel();
    AddScreenFade();
    AddCloseUpCamera();
    // Two units above the begging spot, at (0, 2, 4), so the hints follow the constant if the spot
    // is moved.
    AddHints(kBeggingSpot + glm::vec3(0.0f, 2.0f, 0.0f));
    AddBlobShadow();
    AddShellDressing(street);
}

}  // namespace content
