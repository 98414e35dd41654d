/*
 * Builds the inside of the landlady's house as a level and hands its points, shots and landlady to
 * a Story4_FixInnerHouse. The room and its cards come from the shared repair props, so this code
 * only places people and cameras around them.
 */
#include "content/chapters/innerhouse/InnerHouseScene.h"

#include "content/chapters/kit/ChapterScene.h"
#include "content/story/RepairProps.h"
#include "engine/core/Transform.h"
#include "game/chapters/innerhouse/Story4_FixInnerHouse.h"
#include "game/story/LandladyHelper.h"
#include "game/story/NavMeshUtility.h"

namespace content {
namespace {

// The room around the begging spot; the player comes in through its front door.
constexpr glm::vec3 kRoom{0.0f, 0.0f, 3.0f};
constexpr glm::vec3 kOutsideTheDoor{0.0f, 0.0f, 0.5f};
constexpr glm::vec3 kInHouse{-1.0f, 0.0f, 4.8f};
constexpr glm::vec3 kLandladyStand{0.8f, 0.0f, 5.5f};
constexpr glm::vec3 kLandladyStart{2.5f, 0.0f, 7.0f};
// The dancers stand 1.2 apart at the same depth, and the yaws of 90 and -90 given below turn them
// face to face.
constexpr glm::vec3 kDancePlayer{-0.6f, 0.0f, 4.6f};
constexpr glm::vec3 kDanceLandlady{0.6f, 0.0f, 4.6f};

}  // namespace

void BuildInnerHouseScene() {
    ChapterScene scene("HouseInside", 5);
    BuildHouseInterior(&scene.root(), kRoom);
    // She can be made before the chapter because characters go under the scene root, not under the
    // chapter. She stays visible from the start.
    engine::Transform& landlady = scene.Landlady(kLandladyStart, 180.0f);

    auto& chapter =
        scene.AddChapter<game::Story4_FixInnerHouse>("Chapter4", kInnerHouseRequiredCards);
    chapter._landlady = &landlady;
    chapter._landladyHelper = landlady.gameObject().GetComponent<game::LandladyHelper>();
    chapter._navMeshUtilityLandlady = landlady.gameObject().GetComponent<game::NavMeshUtility>();
    chapter._pointBeg = &scene.Point("PointBeg", kBeggingSpot, 180.0f);
    chapter._pointInHouse = &scene.Point("PointInHouse", kInHouse);
    chapter._pointLandladyStand = &scene.Point("PointLandladyStand", kLandladyStand, 180.0f);
    chapter._pointDancePlayer = &scene.Point("PointDancePlayer", kDancePlayer, 90.0f);
    chapter._pointDanceLandlady = &scene.Point("PointDanceLandlady", kDanceLandlady, -90.0f);
    chapter._cameraIdle = &scene.BeggingShot("Chapter4Camera");
    chapter._cameraIntro =
        &scene.Shot("IntroCamera", {-2.0f, 2.4f, 2.5f}, {15.0f, 25.0f, 0.0f}, 45.0f);
    chapter.beginCamera = chapter._cameraIdle;
    // Overrides the default start at the begging spot, so the player begins at z 0.5 and has to
    // walk in.
    chapter.beginPosition = &scene.Point("OutsideTheDoor", kOutsideTheDoor);
    scene.AddCards(HouseInteriorCards());
    scene.Finish();
}

}  // namespace content
