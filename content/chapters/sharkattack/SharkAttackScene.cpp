/*
 * Assembles the shark level as a tree of scene objects and stores pointers to them in the
 * Story_Beach_SharkAttack component. BuildSharkAttackScene opens a ChapterScene, adds the landlady
 * and the chapter component, then hands that component, or its nested shark and sea handlers, to
 * the Add helpers, which create the objects and fill the fields. The component must therefore
 * exist before a helper runs. SharkAttackCards is the single card table, read both for the scene's
 * own cards and for the tier designs that SharkAttackTiers returns.
 */
#include "content/chapters/sharkattack/SharkAttackScene.h"

#include "content/chapters/kit/ChapterScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/rendering/TrailRenderer.h"
#include "game/chapters/sharkattack/Story_Beach_SharkAttack.h"
#include "game/story/LandladyHelper.h"

#include <array>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using game::StoryCard;

constexpr int kLevel = 14;
// The player floats on the begging spot; the beach lies behind him (-z), the open sea ahead.
constexpr glm::vec3 kBeachTowel{2.5f, 0.3f, -4.0f};
// Equal to the first point of kIntroPath, so the shark stands where its intro path begins; change
// the two together.
constexpr glm::vec3 kSharkStart{-6.0f, -0.4f, 12.0f};
constexpr std::array<glm::vec3, 3> kIntroPath{
    {{-6.0f, -0.4f, 12.0f}, {-2.0f, -0.4f, 9.0f}, {3.0f, -0.4f, 8.0f}}};
// Starts at (3, -0.4, 8), the point where kIntroPath ends, so going from one path to the other
// needs no jump.
constexpr std::array<glm::vec3, 4> kIdlePath{
    {{3.0f, -0.4f, 8.0f}, {4.0f, -0.4f, 11.0f}, {0.0f, -0.4f, 13.0f}, {-3.0f, -0.4f, 10.0f}}};

CardRow Card(const char* task, const char* title, const char* icon, int place, StoryCard card) {
    return StoryCardRow(task, title, icon, kLevel, place, card);
}

// Each inner list is one tier: three cards, then the bat alone. The place numbers run on from 0 to
// 3 across the tiers instead of restarting, and the four cards match kSharkAttackRequiredCards.
std::vector<CardTier> SharkAttackCards() {
    return {
        {Card("BeachShark_BoxingGloves", "cardBoxingGloves", "Icons/BoxingGloves", 0,
              StoryCard::BeachShark_BoxingGloves),
         Card("BeachShark_ThrowMeat", "cardSausage", "Icons/Sausage", 1,
              StoryCard::BeachShark_ThrowMeat),
         Card("BeachShark_UseSnorkel", "cardSnorkel", "Icons/Snorkel", 2,
              StoryCard::BeachShark_UseSnorkel)},
        {Card("BeachShark_HitTheSharkUsingBat", "cardBaseballBat", "Icons/BaseballBat", 3,
              StoryCard::BeachShark_HitTheSharkUsingBat)},
    };
}

// A parent whose children are the points of a path, in order.
template <std::size_t N>
Transform& PathPoints(const ChapterScene& scene, const char* name,
                      const std::array<glm::vec3, N>& points) {
    // The parent itself is placed at zero, so it adds no offset of its own to the points below it.
    Transform& parent = scene.Prop(name, {}, true).transform();
    // Children are created in array order, which makes sibling order the path order. Names count
    // from one: SharkIntroPoints1 to SharkIntroPoints3 for the intro.
    for (std::size_t i = 0; i < N; ++i)
        scene.Prop(std::string(name) + std::to_string(i + 1), points[i], true, &parent);
    return parent;
}

// The wake, the splinters and the bat hang under the shark's body and so travel with it, while the
// two paths are separate objects that stay put as it swims.
void AddShark(game::Story_Beach_SharkAttack::SharkHandler& shark, const ChapterScene& scene) {
    GameObject& body =
        scene.Npc({.name = "Shark",
                   .at = kSharkStart,
                   .states = {"animShark_Shark_SwimIdle", "animShark_Shark_PunchDamage",
                              "animShark_Shark_EatBat"}});
    shark._sharkAnimator = body.GetComponent<engine::Animator>();
    shark._sharkParticles = &scene.Particles("SharkWake", {0.0f, 0.0f, -1.0f}, &body.transform());
    shark._batParticle = &scene.Particles("BatSplinters", {0.0f, 0.3f, 1.0f}, &body.transform());
    // Shares the offset of BatSplinters, so the splinters burst where the bat is held. It starts
    // hidden.
    GameObject& bat = scene.Prop("BatInMouth", {0.0f, 0.3f, 1.0f}, false, &body.transform());
    shark._baseballBatInsideMouth = &bat.AddComponent<engine::SkinnedMeshRenderer>();
    // One entry has to exist before a weight at index 0 can be written; zero leaves the shape
    // undeformed.
    shark._baseballBatInsideMouth->blendShapeWeights = {0.0f};
    shark._parentOfPointsIntro = &PathPoints(scene, "SharkIntroPoints", kIntroPath);
    shark._parentOfPointsIdle = &PathPoints(scene, "SharkIdlePoints", kIdlePath);
}

void AddSea(game::Story_Beach_SharkAttack::Sea& sea, const ChapterScene& scene) {
    // The three undersea objects share one position and go into the list in this order.
    for (const char* name : {"UnderseaFog", "UnderseaRays", "UnderseaPlants"}) {
        GameObject& object = scene.Prop(name, {0.0f, -2.0f, 8.0f}, true);
        object.AddComponent<engine::MeshRenderer>();
        sea._seaObjects.emplace_back(&object);
    }
    GameObject& waves = scene.Prop("SeaWaves", {0.0f, 0.0f, 8.0f}, true);
    sea._seaWaves = &waves.AddComponent<engine::SkinnedMeshRenderer>();
    sea._seaWaves->blendShapeWeights = {0.0f};
}

// Everything here is a child of the player, so the positions are offsets from him and the props
// follow his movement.
void AddPlayerProps(game::Story_Beach_SharkAttack& chapter, const ChapterScene& scene) {
    Transform& player = scene.player();
    chapter._boxingGlovesL = &scene.Prop("BoxingGloveL", {-0.3f, 1.0f, 0.3f}, true, &player);
    chapter._boxingGlovesR = &scene.Prop("BoxingGloveR", {0.3f, 1.0f, 0.3f}, true, &player);
    chapter._baseballBat = &scene.Prop("BaseballBat", {0.3f, 1.0f, 0.4f}, true, &player);
    chapter._lifesaverDuck = &scene.Prop("LifesaverDuck", {0.0f, 0.8f, 0.0f}, false, &player);
    GameObject& sausage = scene.Prop("Sausage", {0.3f, 1.2f, 0.3f}, true, &player);
    chapter._sausage = &sausage;
    chapter._sausageTrail = &sausage.AddComponent<engine::TrailRenderer>();
    chapter._playerSeabed = &scene.Prop("PlayerSeabed", {0.0f, -1.5f, 0.0f}, true, &player);
    // The snorkel helper is told which card it belongs to; the value must match the snorkel's row
    // in SharkAttackCards.
    chapter._cardHelperSnorkel._cardEnum = StoryCard::BeachShark_UseSnorkel;
    chapter._cardHelperSnorkel._snorkel =
        &scene.Prop("Snorkel", {0.0f, 1.7f, 0.1f}, false, &player);
    chapter._particlePunch = &scene.Particles("PunchImpact", {0.0f, -1.0f, 1.0f}, &player);
    chapter._particleBubbleBlast = &scene.Particles("BubbleBlast", {0.0f, 0.5f, 0.0f}, &player);
    chapter._particleBubbleBreathe = &scene.Particles("BubbleBreathe", {0.0f, 1.7f, 0.2f}, &player);
}

void AddShots(game::Story_Beach_SharkAttack& chapter, const ChapterScene& scene) {
    chapter._cameraIdle = &scene.BeggingShot("SharkAttackCamera");
    chapter._cameraIntro =
        &scene.Shot("IntroCamera", {-4.0f, 3.0f, 2.0f}, {20.0f, 40.0f, 0.0f}, 50.0f);
    chapter._cameraUndersea =
        &scene.Shot("UnderseaCamera", {0.0f, -1.5f, 0.0f}, {0.0f, 0.0f, 0.0f}, 55.0f);
    chapter._cameraUnderseaSideLook =
        &scene.Shot("UnderseaSideCamera", {-3.0f, -1.5f, 5.0f}, {0.0f, 90.0f, 0.0f}, 45.0f);
    chapter._cameraOutro =
        &scene.Shot("OutroCamera", {0.0f, 4.0f, -12.0f}, {15.0f, 0.0f, 0.0f}, 50.0f);
    // Copies the idle camera's pointer, so it has to come after _cameraIdle is assigned above.
    chapter.beginCamera = chapter._cameraIdle;
}

}  // namespace

std::vector<TierDesign> SharkAttackTiers() {
    return TierDesigns(SharkAttackCards());
}

void BuildSharkAttackScene() {
    ChapterScene scene("SharkAttack", kLevel);
    Transform& landlady = scene.Landlady(kBeachTowel, 0.0f);

    auto& chapter = scene.AddChapter<game::Story_Beach_SharkAttack>("StorySharkAttack",
                                                                    kSharkAttackRequiredCards);
    chapter._player = &scene.player();
    chapter._landlady = &landlady;
    chapter._landladyHelper = landlady.gameObject().GetComponent<game::LandladyHelper>();
    chapter._pointBeg = &scene.Point("PointBeg", kBeggingSpot, 180.0f);
    // Uses the same position as the landlady herself, so her seabed lies where she was placed.
    chapter._landladySeabed = &scene.Prop("LandladySeabed", kBeachTowel, true);
    AddShots(chapter, scene);
    AddShark(chapter._sharkHandler, scene);
    AddSea(chapter._seaHandler, scene);
    AddPlayerProps(chapter, scene);
    scene.AddCards(SharkAttackCards());
    scene.Finish();
}

}  // namespace content
