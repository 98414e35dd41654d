/*
 * Lays out the street before the club and hands its actors to Story6_GetIntoClub. The bouncer, the
 * door, the car and the girl are built first, because the chapter keeps pointers to them or to
 * their animators. The limousine comes after the chapter, as its helper writes straight into the
 * chapter's fields. Cards and Finish close the build.
 */
#include "content/chapters/clubentry/ClubEntryScene.h"

#include "content/chapters/clubgirl/ClubGirl.h"
#include "content/chapters/kit/ChapterScene.h"
#include "content/story/CharacterAnimators.h"
#include "content/story/StoryScripts.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/chapters/carrepair/Story5_FixCar.h"
#include "game/chapters/clubentry/ClubBodyGuardAnimationManager.h"
#include "game/chapters/clubentry/Story6_GetIntoClub.h"
#include "game/chapters/clubgirl/SeduceGirlMechanics.h"
#include "game/story/CarProgressManager.h"
#include "game/story/StoryActivities.h"

#include <array>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

// Shared by the scene shell and the four card rows, so they stay on the same level.
constexpr int kLevel = 8;

// The street beyond the board: the club's door to the left, the car's stop to the right.
constexpr glm::vec3 kDoorFront{-4.0f, 0.0f, 5.0f};
constexpr glm::vec3 kDoor{-4.0f, 0.0f, 6.5f};
// In line with the door at x -4.0 and 3.5 behind it, so the way from kDoorFront (z 5.0) through
// kDoor (6.5) to here is straight.
constexpr glm::vec3 kInside{-4.0f, 0.0f, 10.0f};
constexpr glm::vec3 kBouncer{-5.2f, 0.0f, 6.0f};
constexpr glm::vec3 kInFrontOfBouncer{-4.6f, 0.0f, 5.4f};
// She starts 1.5 to the right of the car's spot at the same depth, and her yaw of -90 turns her
// towards it.
constexpr glm::vec3 kGirl{5.0f, 0.0f, 8.0f};
constexpr glm::vec3 kCar{3.5f, 0.0f, 8.0f};
constexpr glm::vec3 kLimousine{-1.5f, 0.0f, 6.5f};
constexpr std::array kQueue{glm::vec3{-3.0f, 0.0f, 5.8f}, glm::vec3{-2.3f, 0.0f, 6.1f},
                            glm::vec3{-1.6f, 0.0f, 6.3f}};

// Places run from 0 to 3 across both tiers. All four rows count towards kClubEntryRequiredCards.
std::vector<CardTier> ClubEntryCards() {
    return {
        {PricedCard("Chapter6_TipBouncer", "cardTipBouncer", "Icons/Money", kLevel, 0, 5,
                    ActivityOfType<game::GiveMoneyClubStoryActivity>()),
         PricedCard("Chapter6_Dance", "cardClubDance", "Icons/Dance", kLevel, 1, 5,
                    ActivityOfType<game::GoDanceClubStoryActivity>())},
        {PricedCard("Chapter6_RedHair", "cardRedHair", "Icons/RedHair", kLevel, 2, 8,
                    ActivityOfType<game::MakeHairRedStoryActivity>()),
         PricedCard("Chapter6_Limousine", "cardLimousine", "Icons/Limousine", kLevel, 3, 10,
                    ActivityOfType<game::ComeWithLimousineStoryActivity>())},
    };
}

// Returns the bouncer because the chapter needs his animator; the door's animator is already held
// by ClubBuildingScript.
GameObject& AddBouncerAndDoor(const ChapterScene& scene) {
    // Trigger and state names are plain text, so the compiler does not notice when one is
    // respelled here and not where it is played. Keep spellings such as "LetTrought" as they are.
    GameObject& bouncer =
        scene.Npc({.name = "ClubBouncer",
                   .at = kBouncer,
                   .yaw = 90.0f,
                   .triggers = {"NoTrigger", "LetTrought", "LetTroughtReverse"},
                   .states = {"Idle", "mixamo_com", "NoTrigger", "LetTrought", "LetTroughtReverse"},
                   .floats = {"MotionTime"},
                   .balloon = game::TalkingOwner::ClubBodyguard});
    bouncer.AddComponent<game::ClubBodyGuardAnimationManager>()._anim =
        bouncer.GetComponent<engine::Animator>();

    GameObject& club = scene.Prop("Club", kDoor, true);
    auto& door = club.AddComponent<engine::Animator>();
    // The door is no Npc, so it gets its controller by hand, with one trigger and two states.
    door.runtimeAnimatorController =
        NpcController("ClubDoor", {"ClubDoor"}, {"Closed", "ClubDoor"});
    club.AddComponent<game::ClubBuildingScript>().ClubAnimator = &door;
    return bouncer;
}

// The repaired car that brings the girl: it drives her to the club on its animator and stands
// there as an obstacle once she is out. The girl walks to it by its name.
engine::Animator& AddClubCar(const ChapterScene& scene) {
    // The name comes from the car repair chapter's constant instead of a literal, so a search by
    // that name still finds the car if the constant changes.
    GameObject& car = scene.Prop(game::Story5_FixCar::kCarName, kCar, true);
    auto& animator = car.AddComponent<engine::Animator>();
    animator.runtimeAnimatorController =
        NpcController("ClubCar", {"CarComeClub"}, {"Idle", "CarPickupGirlAnim", "CarComeClub"});
    car.AddComponent<game::CarDriverManager>().carAnimator = &animator;
    // Added now but switched off, since an active obstacle would block the paths around the car
    // while it is still driving.
    car.AddComponent<engine::NavMeshObstacle>().SetEnabled(false);
    return animator;
}

// Needs the chapter to exist already, since it fills in three of its fields.
void AddLimousine(const ChapterScene& scene, game::Story6_GetIntoClub& chapter) {
    GameObject& limousine = scene.Prop("Limousine", kLimousine, false);
    chapter.limousineObject = &limousine;
    // A child of the limousine, so the seat rides along with it; the offset is measured from the
    // limousine, not from the street.
    GameObject& seat = GameObject::Create("LimousineSeat", &limousine.transform());
    seat.transform().SetLocalPosition({0.4f, 0.5f, 0.0f});
    chapter.limousinePos = &seat.transform();
    // Worked out from the constant, not from the object: (-1.5, 0, 6.5) plus (2, 2, -6) puts the
    // camera at (0.5, 2, 0.5), where it stays while the limousine moves.
    chapter.limousineComingCameraChapter6 =
        &scene.Shot("LimousineComingCamera", kLimousine + glm::vec3(2.0f, 2.0f, -6.0f),
                    {10.0f, -15.0f, 0.0f}, 40.0f);
}

}  // namespace

std::vector<TierDesign> ClubEntryTiers() {
    return TierDesigns(ClubEntryCards());
}

void BuildClubEntryScene() {
    ChapterScene scene("ClubStreet", kLevel);
    GameObject& bouncer = AddBouncerAndDoor(scene);
    engine::Animator& car = AddClubCar(scene);
    game::SeduceGirlMechanics& girl = AddClubGirl(
        scene, kGirl, -90.0f,
        {.onClubEntrence = kDoorFront, .inClub = kInside, .inFrontOfBodyguard = kInFrontOfBouncer});

    auto& chapter = scene.AddChapter<game::Story6_GetIntoClub>("Chapter6", kClubEntryRequiredCards);
    // The chapter class supplies this point's name, so take it from there and do not write it out.
    // The girl's entrance spot has the same position.
    chapter.onClubEntrence = &scene.Point(game::Story6_GetIntoClub::kEntranceName, kDoorFront);
    chapter.characterStandPosChapter6 = &scene.Point("CharacterStandPosChapter6", kBeggingSpot);
    chapter.inClub = &scene.Point("InClub", kInside);
    chapter.chapter6introCam = &scene.BeggingShot("Chapter6Camera");
    chapter.beginCamera = chapter.chapter6introCam;
    // Placed relative to the car's spot: (3.5, 0, 8) plus (-3, 2.5, -5) gives (0.5, 2.5, 3).
    chapter.pickupGirlCameraChapter6 = &scene.Shot(
        "PickupGirlCamera", kCar + glm::vec3(-3.0f, 2.5f, -5.0f), {15.0f, 30.0f, 0.0f}, 40.0f);
    chapter._carAnimator = &car;
    // In this chapter the landlady fields hold the club girl and her animator, not the landlady.
    // AddClubGirl has already set _girlAnim, so it can be copied here.
    chapter._landlady = &girl.transform();
    chapter._landladyAnimator = girl._girlAnim;
    chapter._bodyguardAnimator = bouncer.GetComponent<engine::Animator>();
    AddLimousine(scene, chapter);
    // The queue in front of the door, which steps aside when the limousine comes and goes.
    chapter.chapter6b = &scene.Prop("Chapter6b", {}, true, &scene.chapterObject());
    // The parent is made with a zero offset, so kQueue's positions are not shifted by it.
    AddQueue(chapter.chapter6b->transform(), kQueue);

    scene.AddCards(ClubEntryCards());
    scene.Finish();
}

}  // namespace content
