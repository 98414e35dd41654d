/*
 * Builds the beach level: the landlady on her towel, the gang, the sunbed, the sea points, the
 * cameras and the cards. BuildBeachScene creates a ChapterScene and the story component, then the
 * Add helpers make objects through the scene and store their addresses in the story's fields and
 * its per-card helpers. What happens during play is left to the story component; this code decides
 * where things stand and which card each helper answers to. BeachCards feeds both the tier list
 * and the scene, so the two cannot drift apart.
 */
#include "content/chapters/beach/BeachScene.h"

#include "content/chapters/kit/ChapterScene.h"
#include "content/story/StoryProps.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "game/chapters/beach/Story_Beach.h"
#include "game/story/LandladyHelper.h"

#include <memory>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using game::StoryCard;

// Must match the place of "Level13_Beach" in kLevelScenes and the case in ChapterTiers. It goes
// into the scene and into the card rows.
constexpr int kLevel = 13;
// The towel beside the begging spot, the sea ahead (+z) and the gang up the beach.
constexpr glm::vec3 kTowel{2.0f, 0.0f, 6.0f};
// Shared by the landlady's point in the sea, the water splash and the king's lifesaver, so moving
// it moves all three. Its y of -0.3 puts it below the other spots here, which lie at 0.
constexpr glm::vec3 kSeaLandlady{1.0f, -0.3f, 14.0f};
constexpr glm::vec3 kWaterEdge{0.0f, 0.0f, 11.0f};
constexpr glm::vec3 kSunbed{-3.0f, 0.0f, 6.0f};
constexpr glm::vec3 kEscape{-8.0f, 0.0f, 2.0f};
constexpr glm::vec3 kGang{6.0f, 0.0f, 9.0f};

// Adds this chapter's level number, so the rows below state just what differs between cards.
CardRow Card(const char* task, const char* title, const char* icon, int place, StoryCard card) {
    return StoryCardRow(task, title, icon, kLevel, place, card);
}

// The place numbers run on across the tiers, 0 to 2 in the first and 3 in the second, instead of
// starting again. The four cards match kBeachRequiredCards, a separate constant that has to be
// kept in step by hand.
std::vector<CardTier> BeachCards() {
    return {
        {Card("Beach_PutOnSunscreenToLandlady", "cardSunscreen", "Icons/Sunscreen", 0,
              StoryCard::Beach_PutOnSunscreenToLandlady),
         Card("Beach_BuySearing", "cardSwimRing", "Icons/SwimRing", 1, StoryCard::Beach_BuySearing),
         Card("Beach_BuySunbedAndUmbrella", "cardSunbed", "Icons/Sunbed", 2,
              StoryCard::Beach_BuySunbedAndUmbrella)},
        {Card("Beach_BuyKingsRing", "cardKingsRing", "Icons/KingsRing", 3,
              StoryCard::Beach_BuyKingsRing)},
    };
}

// The sand burns: the foot-burn gesture puts dust under the left foot, then the right.
void AddSandDust(const ChapterScene& scene) {
    // The animator may sit on a child of the player. Without one there is no gesture to hang the
    // dust on, so the function leaves quietly and creates no particles.
    auto* animator = scene.player().gameObject().GetComponentInChildren<engine::Animator>();
    if (!animator) return;
    // Works on a copy, because other animators may share the same controller and would otherwise
    // get the dust events too. The controller is dereferenced here, so the player's animator must
    // already have one.
    auto controller =
        std::make_shared<engine::AnimatorController>(*animator->runtimeAnimatorController);
    // Replaces the events of the matching states rather than adding to them. The times are
    // fractions of the state's length: a state of 1.2 seconds fires at 0.3 and 0.9. The state is
    // found by name, so renaming the gesture elsewhere would leave it without dust.
    for (auto& layer : controller->layers)
        for (auto& state : layer.states)
            if (state.name == "BeachFootBurn")
                state.events = {{0.25f * state.length, "OnFeetBurned", 1},
                                {0.75f * state.length, "OnFeetBurned", 0}};
    animator->runtimeAnimatorController = controller;
    // Goes on the animator's own object, which may be a child, and not on the player's root.
    auto& dust = animator->gameObject().AddComponent<game::BeachAnimationEvent_Player>();
    dust._particleSandDustLeft =
        &scene.Particles("SandDustLeft", {-0.1f, 0.0f, 0.0f}, &scene.player());
    dust._particleSandDustRight =
        &scene.Particles("SandDustRight", {0.1f, 0.0f, 0.0f}, &scene.player());
}

// Fills parallel lists that depend on the order of creation. The big gangster's agent is pushed
// first, while his animator has a field of its own, so normal gangster i has animator i but agent
// i + 1.
void AddGang(game::Story_Beach::GangstersHandler& gang, const ChapterScene& scene) {
    std::vector<std::string> states{"Idle v0", "Idle v1", "Idle v2", "Idle v3",
                                    "Run v0",  "Run v1",  "Run v2",  "Run v3"};
    GameObject& big = scene.Npc({.name = "BigGangster",
                                 .at = kGang,
                                 .yaw = -90.0f,
                                 .states = states,
                                 .balloon = game::TalkingOwner::Gangster,
                                 .walks = true});
    gang._animBigGangster = big.GetComponent<engine::Animator>();
    gang._agentsGangsters.push_back(big.GetComponent<engine::NavMeshAgent>());
    // Staggers the four behind the leader in two columns: x is 7, 8, 7, 8 and z is 8, 9, 10, 11,
    // counted from kGang at (6, 0, 9). The animators and agents read back below come from Npc, as
    // none are added here.
    for (int i = 0; i < 4; ++i) {
        GameObject& gangster =
            scene.Npc({.name = "Gangster" + std::to_string(i + 1),
                       .at = kGang + glm::vec3(1.0f + static_cast<float>(i % 2), 0.0f,
                                               -1.0f + static_cast<float>(i)),
                       .yaw = -90.0f,
                       .states = states,
                       .walks = true});
        gang._animNormalGangsters.push_back(gangster.GetComponent<engine::Animator>());
        gang._agentsGangsters.push_back(gangster.GetComponent<engine::NavMeshAgent>());
    }
    // The gang has no card of its own; its helper is tied to the sunscreen card.
    gang._cardEnum = StoryCard::Beach_PutOnSunscreenToLandlady;
}

// Things the player carries are parented to him and placed by small offsets, while the rest stand
// at the scene's shared spots. The card helpers get their card here too, and a wrong value would
// tie a prop to another card.
void AddBeachProps(game::Story_Beach& chapter, const ChapterScene& scene) {
    chapter._sunscreenTube =
        &scene.Prop("SunscreenTube", {0.3f, 1.0f, 0.2f}, false, &scene.player());
    chapter._particleSunscreen = &scene.Particles("SunscreenSpray", kTowel);
    chapter._particleWaterSplash = &scene.Particles("WaterSplash", kSeaLandlady);
    chapter._seabed = &scene.Prop("Seabed", {0.0f, -1.0f, 16.0f}, true).transform();

    auto& sunbed = chapter._cardHelperSunbedAndUmbrella;
    sunbed._cardEnum = StoryCard::Beach_BuySunbedAndUmbrella;
    sunbed._sunbed = &scene.Prop("Sunbed", kSunbed, false);
    GameObject& umbrella = scene.Prop("Umbrella", kSunbed + glm::vec3(0.8f, 0.0f, 0.5f), true);
    sunbed._umbrella = &umbrella.AddComponent<engine::SkinnedMeshRenderer>();
    // Gives the mesh one blend shape weight, at zero, so that index 0 exists when the umbrella's
    // shape is changed.
    sunbed._umbrella->blendShapeWeights = {0.0f};
    sunbed._headSmokes = {&scene.Particles("HeadSmoke", {0.0f, 2.0f, 0.0f}, &scene.player())};
    // The obstacle is an object apart from the sunbed, at the same spot, and the chapter holds it
    // through its own pointer.
    GameObject& obstacle = scene.Prop("SunbedObstacle", kSunbed, true);
    chapter._sunbedNavMeshObstacle = &obstacle.AddComponent<engine::NavMeshObstacle>();

    chapter._cardHelperSearing._cardEnum = StoryCard::Beach_BuySearing;
    chapter._cardHelperSearing._playerSearing =
        &scene.Prop("SwimRing", {0.0f, 0.9f, 0.0f}, false, &scene.player());
    chapter._cardHelperKingsLifesaver._cardEnum = StoryCard::Beach_BuyKingsRing;
    chapter._cardHelperKingsLifesaver._kingsLifesaver =
        &scene.Prop("KingsLifesaver", kSeaLandlady, false);
}

void AddShots(game::Story_Beach& chapter, const ChapterScene& scene) {
    chapter._cameraIdle = &scene.BeggingShot("BeachCamera");
    chapter._cameraIntro =
        &scene.Shot("IntroCamera", {-2.0f, 1.5f, 1.5f}, {10.0f, 30.0f, 0.0f}, 45.0f);
    chapter._cameraPutOnSunscreenToGirl =
        &scene.Shot("SunscreenCamera", {4.0f, 2.0f, 3.0f}, {25.0f, -30.0f, 0.0f}, 45.0f);
    chapter._cameraOutro =
        &scene.Shot("OutroCamera", {0.0f, 4.0f, 6.0f}, {20.0f, 0.0f, 0.0f}, 50.0f);
    chapter._cameraSunbed =
        &scene.Shot("SunbedCamera", {-1.0f, 3.0f, 2.0f}, {30.0f, -40.0f, 0.0f}, 50.0f);
    chapter._cameraSunbedCloseUp =
        &scene.Shot("SunbedCloseUpCamera", {-2.0f, 1.5f, 4.5f}, {20.0f, -30.0f, 0.0f}, 35.0f);
    chapter._cameraINeedLifesaver =
        &scene.Shot("LifesaverCamera", {1.5f, 1.5f, 9.0f}, {10.0f, -20.0f, 0.0f}, 40.0f);
    // Has to come after _cameraIdle is set above, since it copies that pointer.
    chapter.beginCamera = chapter._cameraIdle;
}

}  // namespace

std::vector<TierDesign> BeachTiers() {
    return TierDesigns(BeachCards());
}

// The order matters: the landlady exists before the chapter that points at her, the chapter before
// the helpers that fill it, and Finish comes last, once the cards are in.
void BuildBeachScene() {
    ChapterScene scene("Beach", kLevel);
    Transform& landlady = scene.Landlady(kTowel, -90.0f);

    auto& chapter = scene.AddChapter<game::Story_Beach>("StoryBeach", kBeachRequiredCards);
    chapter._player = &scene.player();
    chapter._landlady = &landlady;
    chapter._landladyHelper = landlady.gameObject().GetComponent<game::LandladyHelper>();
    chapter._pointBeg = &scene.Point("PointBeg", kBeggingSpot, 180.0f);
    chapter._pointBeachLandlady = &scene.Point("PointBeachLandlady", kSeaLandlady, 180.0f);
    chapter._pointBeachPlayer = &scene.Point("PointBeachPlayer", kWaterEdge);
    // Standing places are offsets from the thing they belong to: (1, 0, 5.5) beside the towel and,
    // below, (-2, 0, 5) beside the sunbed. They move along when kTowel or kSunbed changes.
    chapter._pointNearLandlady =
        &scene.Point("PointNearLandlady", kTowel + glm::vec3(-1.0f, 0.0f, -0.5f));
    chapter._pointNearSunbed =
        &scene.Point("PointNearSunbed", kSunbed + glm::vec3(1.0f, 0.0f, -1.0f));
    chapter._pointSunbed = &scene.Point("PointSunbed", kSunbed, 70.0f);
    chapter._pointEscape = &scene.Point("PointEscape", kEscape);
    chapter._mystManSpawner._referenceTransform =
        &scene.Point("MysteriousManChair", {-6.0f, 0.0f, 9.0f}, 150.0f);
    chapter._mystManSpawner._isNavActive = false;
    AddShots(chapter, scene);
    AddGang(chapter._cardHelperGangstersHandler, scene);
    AddBeachProps(chapter, scene);
    AddSandDust(scene);
    AddVignette();
    scene.AddCards(BeachCards());
    scene.Finish();
}

}  // namespace content
