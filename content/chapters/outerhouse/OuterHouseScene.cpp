/*
 * Builds the house front level: the exterior under the scene's root, the landlady, then the
 * chapter with its points and two cameras. The exterior and its cards come from shared functions,
 * so only the layout and the chapter's links are decided here. The landlady is made before the
 * chapter's fields are set, because three of them point at her or at her components.
 */
#include "content/chapters/outerhouse/OuterHouseScene.h"

#include "content/chapters/kit/ChapterScene.h"
#include "content/story/MainCharacter.h"
#include "content/story/RepairProps.h"
#include "engine/core/Transform.h"
#include "game/chapters/outerhouse/Story3_FixOuterHouse.h"
#include "game/story/LandladyHelper.h"
#include "game/story/NavMeshUtility.h"

namespace content {
namespace {

// The house behind the begging spot, its door in the middle; the player comes from the left.
constexpr glm::vec3 kHouse{0.0f, 0.0f, 9.0f};
constexpr glm::vec3 kDoorFront{0.0f, 0.0f, 7.0f};
constexpr glm::vec3 kIntroStart{-5.0f, 0.0f, 3.0f};
constexpr glm::vec3 kLandladyIdle{1.5f, 0.0f, 7.5f};
// She begins 1.1 units behind her idle place, nearer the house at z 9, and on the same x, so the
// way between the two is straight.
constexpr glm::vec3 kLandladyStart{1.5f, 0.0f, 8.6f};

}  // namespace

void BuildOuterHouseScene() {
    ChapterScene scene("HouseFront", 4);
    BuildHouseExterior(&scene.root(), kHouse);
    engine::Transform& landlady = scene.Landlady(kLandladyStart, 180.0f);

    auto& chapter =
        scene.AddChapter<game::Story3_FixOuterHouse>("Chapter3", kOuterHouseRequiredCards);
    chapter._landlady = &landlady;
    chapter._landladyHelper = landlady.gameObject().GetComponent<game::LandladyHelper>();
    chapter._landladyNavMeshUtil = landlady.gameObject().GetComponent<game::NavMeshUtility>();
    chapter._begPoint = &scene.Point("BegPoint", kBeggingSpot, 180.0f);
    chapter._inFrontOfDoorPoint = &scene.Point("InFrontOfDoor", kDoorFront);
    chapter._introStartPoint = &scene.Point("IntroStart", kIntroStart, 90.0f);
    chapter._pointLandladyIdle = &scene.Point("LandladyIdle", kLandladyIdle, 180.0f);
    chapter._cameraIdle = &scene.BeggingShot("Chapter3Camera");
    chapter._cameraDoor =
        &scene.Shot("DoorCamera", {-2.5f, 2.2f, 3.5f}, {12.0f, 30.0f, 0.0f}, 45.0f);
    // Reuses the idle shot instead of making a second camera; it has to follow that assignment.
    chapter.beginCamera = chapter._cameraIdle;
    scene.AddCards(HouseExteriorCards());
    scene.Finish();
}

}  // namespace content
