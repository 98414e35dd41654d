/*
 * Builds the night beach level: a campfire with two chairs, a dock with sky lanterns, a saucer
 * over the water, the cameras and the cards. BuildBeachNightScene sets up the scene and the story
 * component, and the Add helpers then create props and store their addresses in the story's fields
 * and card helpers. Placement is decided here, while the events of the night are left to the story
 * component. BeachNightCards serves both the tier list and the scene, so they show the same cards.
 */
#include "content/chapters/beachnight/BeachNightScene.h"

#include "content/chapters/kit/ChapterScene.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "game/chapters/beachnight/Story_Beach_Night.h"
#include "game/story/LandladyHelper.h"

#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using game::StoryCard;

// Fifteenth in kLevelScenes and case 15 in ChapterTiers; the three have to agree.
constexpr int kLevel = 15;
// The campfire circle up the beach from the begging spot, the dock out over the water.
constexpr glm::vec3 kLandladyStart{1.5f, 0.0f, 5.0f};
constexpr glm::vec3 kFire{-2.0f, 0.0f, 8.0f};
constexpr glm::vec3 kLeftChair{-3.0f, 0.0f, 6.5f};
constexpr glm::vec3 kRightChair{-1.8f, 0.0f, 6.3f};
// The saucer and the standing lantern are placed from this point as well, so moving it shifts them
// along. The lover's spot below is a constant of its own, 1.5 to the side at the same height and
// depth, and has to be moved by hand.
constexpr glm::vec3 kDockPlayer{6.0f, 0.5f, 14.0f};
constexpr glm::vec3 kDockLover{4.5f, 0.5f, 14.0f};
constexpr float kUfoHeight = 8.0f;

CardRow Card(const char* task, const char* title, const char* icon, int place, StoryCard card) {
    return StoryCardRow(task, title, icon, kLevel, place, card);
}

// Three cards open the chapter and the sky lantern follows alone in the second tier. Its place is
// 3, not 0, because places are counted through the whole chapter.
std::vector<CardTier> BeachNightCards() {
    return {
        {Card("BeachNight_PlayGuitar", "cardGuitar", "Icons/Guitar", 0,
              StoryCard::BeachNight_PlayGuitar),
         Card("BeachNight_ActivateBonfire", "cardBonfire", "Icons/Bonfire", 1,
              StoryCard::BeachNight_ActivateBonfire),
         Card("BeachNight_BuyChair", "cardBeachChairs", "Icons/BeachChairs", 2,
              StoryCard::BeachNight_BuyChair)},
        {Card("BeachNight_LightSkyLantern", "cardSkyLantern", "Icons/SkyLantern", 3,
              StoryCard::BeachNight_LightSkyLantern)},
    };
}

// Adds a skinned mesh with a single blend shape weight at zero, the starting shape. The component
// is returned by reference, so callers can store its address directly; it serves the lanterns, the
// saucer and the sea.
engine::SkinnedMeshRenderer& BlendMesh(GameObject& object) {
    auto& mesh = object.AddComponent<engine::SkinnedMeshRenderer>();
    mesh.blendShapeWeights = {0.0f};
    return mesh;
}

// Sets up two card helpers, the chairs and the fire, and the sitting people beside the fire. The
// chairs are turned by yaws of opposite sign, 20 and -10 degrees.
void AddCampfire(game::Story_Beach_Night& chapter, const ChapterScene& scene) {
    auto& chairs = chapter._cardHelperChairs;
    chairs._cardEnum = StoryCard::BeachNight_BuyChair;
    Transform& left = scene.Prop("LeftChair", kLeftChair, false).transform();
    left.SetEulerAngles({0.0f, 20.0f, 0.0f});
    Transform& right = scene.Prop("RightChair", kRightChair, false).transform();
    right.SetEulerAngles({0.0f, -10.0f, 0.0f});
    chairs._leftChair = &left;
    chairs._rightChair = &right;
    // std::pair deduces const char* for both names, so the two entries have one type although the
    // literals differ in length; the braced list would not compile otherwise. The obstacles reuse
    // the chairs' constants and so stay under them, but are separate objects held in the chapter's
    // own list, left first.
    for (const auto& [name, at] : {std::pair{"LeftChairObstacle", kLeftChair},
                                   std::pair{"RightChairObstacle", kRightChair}}) {
        GameObject& obstacle = scene.Prop(name, at, true);
        obstacle.AddComponent<engine::NavMeshObstacle>();
        chapter._chairNavMeshObstacles.emplace_back(&obstacle);
    }

    auto& campfire = chapter._cardHelperCampfire;
    campfire._cardEnum = StoryCard::BeachNight_ActivateBonfire;
    GameObject& fire = scene.Prop("Campfire", kFire, false);
    campfire._fire = &fire;
    // The light is a prop of its own, one unit above the flames at (-2, 1, 8), and not a part of
    // the fire object, so the helper holds the two separately.
    GameObject& glow = scene.Prop("CampfireLight", kFire + glm::vec3(0.0f, 1.0f, 0.0f), false);
    campfire._campfireLight = &glow.AddComponent<engine::Light>();
    chapter._staticCampfireSittingPeople =
        &scene.Prop("CampfireSittingPeople", kFire + glm::vec3(-1.5f, 0.0f, 1.0f), true);
}

void AddDock(game::Story_Beach_Night& chapter, const ChapterScene& scene) {
    chapter._pointLanternPlayer = &scene.Point("PointLanternPlayer", kDockPlayer);
    chapter._pointLanternLover = &scene.Point("PointLanternLover", kDockLover);
    auto& lanterns = chapter._cardHelperSkyLantern;
    lanterns._cardEnum = StoryCard::BeachNight_LightSkyLantern;
    // The player's lantern is parented to him and goes where he goes. The other one stands free at
    // (8, 1.5, 16), off the end of his place on the dock.
    lanterns._playersLantern =
        &BlendMesh(scene.Prop("PlayersLantern", {0.0f, 1.6f, 0.4f}, false, &scene.player()));
    lanterns._environmentLantern = &BlendMesh(
        scene.Prop("EnvironmentLantern", kDockPlayer + glm::vec3(2.0f, 1.0f, 2.0f), false));

    auto& ufo = chapter._ufo;
    // Takes x and z from the dock but its height from kUfoHeight, which gives (6, 8, 24): straight
    // ahead of the player's place, ten units further out.
    GameObject& saucer =
        scene.Prop("Ufo", glm::vec3(kDockPlayer.x, kUfoHeight, kDockPlayer.z + 10.0f), true);
    ufo._ufo = &saucer;
    ufo._ufoSkinnedMeshRenderer = &BlendMesh(saucer);
    // Saucer, beam and rings form a chain of parents, so moving the saucer carries the beam and
    // its rings along.
    GameObject& beam = scene.Prop("UfoBeam", {0.0f, -4.0f, 0.0f}, true, &saucer.transform());
    ufo._ufoBeam = &beam;
    // The beam's light rings turn while it shines.
    for (int i = 0; i < 2; ++i) {
        GameObject& ring =
            scene.Prop("UfoBeamRing" + std::to_string(i + 1),
                       {0.0f, -1.0f - static_cast<float>(i), 0.0f}, true, &beam.transform());
        // The rings turn against each other, one by 360 degrees and the other by -360. A full turn
        // in 2 seconds is 180 degrees a second, and linear easing keeps that speed even, with no
        // slowing where one turn meets the next. With autoPlay off the spin waits until it is
        // started from elsewhere.
        auto& spin = ring.AddComponent<engine::TweenAnimation>();
        spin.animationType = engine::TweenAnimation::AnimationType::LocalRotate;
        spin.endValue = {0.0f, i == 0 ? 360.0f : -360.0f, 0.0f};
        spin.duration = 2.0f;
        spin.easeType = engine::Ease::Linear;
        spin.loops = -1;
        spin.loopType = engine::LoopType::Incremental;
        spin.isRelative = true;
        spin.autoPlay = false;
    }
}

void AddShots(game::Story_Beach_Night& chapter, const ChapterScene& scene) {
    chapter._cameraIdle = &scene.BeggingShot("BeachNightCamera");
    chapter._cameraIntro =
        &scene.Shot("IntroCamera", {0.0f, 8.0f, -14.0f}, {25.0f, 0.0f, 0.0f}, 55.0f);
    chapter._cameraOutro =
        &scene.Shot("OutroCamera", {4.0f, 4.0f, 6.0f}, {20.0f, 20.0f, 0.0f}, 50.0f);
    chapter._cameraDock =
        &scene.Shot("DockCamera", {3.0f, 2.0f, 10.0f}, {10.0f, 30.0f, 0.0f}, 40.0f);
    chapter._cameraDockKissing =
        &scene.Shot("DockKissingCamera", {5.0f, 1.8f, 11.0f}, {5.0f, 0.0f, 0.0f}, 35.0f);
    chapter._cameraCampfire =
        &scene.Shot("CampfireCamera", {0.0f, 2.5f, 4.0f}, {20.0f, -30.0f, 0.0f}, 45.0f);
    // Copies the idle camera's pointer, so it must stay below the line that sets it.
    chapter.beginCamera = chapter._cameraIdle;
}

}  // namespace

std::vector<TierDesign> BeachNightTiers() {
    return TierDesigns(BeachNightCards());
}

// The chapter component is added before the helpers, which write into it, and Finish closes the
// scene after the cards.
void BuildBeachNightScene() {
    ChapterScene scene("BeachNight", kLevel);
    Transform& landlady = scene.Landlady(kLandladyStart, -90.0f);

    auto& chapter =
        scene.AddChapter<game::Story_Beach_Night>("StoryBeachNight", kBeachNightRequiredCards);
    chapter._player = &scene.player();
    chapter._landlady = &landlady;
    // Read back from the landlady, so she has to be created with her helper before this line.
    chapter._landladyHelper = landlady.gameObject().GetComponent<game::LandladyHelper>();
    chapter._pointBeg = &scene.Point("PointBeg", kBeggingSpot, 180.0f);
    // The guitar and its notes are children of the player and stay with him when he walks to the
    // fire or the dock.
    chapter._guitar = &scene.Prop("Guitar", {0.2f, 1.0f, 0.3f}, true, &scene.player());
    chapter._particlesMusicalNotes =
        &scene.Particles("MusicalNotes", {0.0f, 1.5f, 0.5f}, &scene.player());
    // The sea is what the story's _ground field points to, with a blend shape weight the story can
    // change.
    chapter._ground = &BlendMesh(scene.Prop("Sea", {0.0f, -0.2f, 20.0f}, true));
    AddShots(chapter, scene);
    AddCampfire(chapter, scene);
    AddDock(chapter, scene);
    scene.AddCards(BeachNightCards());
    scene.Finish();
}

}  // namespace content
