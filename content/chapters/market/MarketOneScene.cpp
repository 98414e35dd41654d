/*
 * Builds the first market level, which holds two places in one scene: an intro set far out at
 * negative x and the market inside, around the origin. The build function makes the chapter and
 * its walking points, then passes the chapter by reference to helpers for cameras, intro set,
 * player props and agents, each filling its own group of fields. Cards are added after that, and
 * finishing the scene is the last step. Positions that belong together are offsets from shared
 * constants, so moving a constant carries its cameras and points along.
 */
#include "content/chapters/market/MarketOneScene.h"

#include "content/chapters/kit/ChapterScene.h"
#include "content/chapters/market/MarketAgents.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "game/chapters/market/Story_Market_Ep1.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using game::StoryCard;

// Used for the scene and for the card rows, so both refer to the same level.
constexpr int kLevel = 18;
// Out in the woods west of the market: the wreck, the garbage container and the way to the doors.
constexpr glm::vec3 kWoods{-30.0f, 0.0f, 0.0f};
// The intro stops advance along x towards the market: woods at -30, wreck at -26, garbage at -20
// and doors at -12.
constexpr glm::vec3 kWreck{-26.0f, 0.0f, -2.0f};
constexpr glm::vec3 kGarbage{-20.0f, 0.0f, 0.0f};
constexpr glm::vec3 kMarketDoors{-12.0f, 0.0f, 3.0f};
// Inside, around the begging spot: the noodle stand on the right, the disguise shelf behind it,
// the skateboard on the left and the exit at the back.
constexpr glm::vec3 kEatNoodle{2.0f, 0.0f, 6.0f};
constexpr glm::vec3 kSkateStart{-1.0f, 0.0f, 5.0f};
constexpr glm::vec3 kSkateFall{-5.0f, 0.0f, 5.0f};

CardRow Card(const char* task, const char* title, const char* icon, int place, StoryCard card) {
    return StoryCardRow(task, title, icon, kLevel, place, card);
}

// All three cards share one tier, and their number equals kMarketOneRequiredCards.
std::vector<CardTier> MarketOneCards() {
    return {
        {Card("MarketPart1_EatingNoodle", "cardEatNoodles", "Icons/Noodles", 0,
              StoryCard::MarketPart1_EatingNoodle),
         Card("MarketPart1_Skate", "cardSkate", "Icons/Skateboard", 1,
              StoryCard::MarketPart1_Skate),
         Card("MarketPart1_WearGlasses", "cardDisguise", "Icons/Glasses", 2,
              StoryCard::MarketPart1_WearGlasses)},
    };
}

void AddIntroSet(game::Story_Market_Ep1& chapter, const ChapterScene& scene) {
    // The parent sits at the origin, so the world constants also serve as local positions for its
    // children. Moving it would shift the woods, the wreck and the garbage away from the points
    // and cameras that use the same constants.
    GameObject& intro = scene.Prop("IntroScene", {}, true);
    scene.Prop("Woods", kWoods, true, &intro.transform());
    scene.Prop("UfoWreck", kWreck, true, &intro.transform());
    // Made as a character and not as a plain prop because the chapter needs an animator on it for
    // the splash state.
    GameObject& garbage =
        scene.Npc({.name = "Garbage", .at = kGarbage, .states = {"GarbageSplash"}});
    garbage.transform().SetParent(&intro.transform());
    chapter._introScene = &intro;
    chapter._animGarbage = garbage.GetComponent<engine::Animator>();
    // Measured from the container, so the lid ends up at (-20.5, 1.2, 0) in the world.
    chapter._garbageLeftLid =
        &scene.Prop("GarbageLeftLid", {-0.5f, 1.2f, 0.0f}, true, &garbage.transform()).transform();
    // The points stay outside the intro object: one half a unit up inside the container at (-20,
    // 0.5, 0), the other on the ground beside it at (-18, 0, -1).
    chapter._pointInGarbage = &scene.Point("PointInGarbage", kGarbage + glm::vec3(0, 0.5f, 0));
    chapter._pointOutGarbage = &scene.Point("PointOutGarbage", kGarbage + glm::vec3(2, 0, -1));
    chapter._pointMarketEntrance =
        &scene.Point("PointMarketEntrance", kMarketDoors - glm::vec3(0, 0, 1));
    // The doors are not under the intro object, so switching that object off would leave them
    // standing.
    Transform& doors = scene.Prop("MarketDoors", kMarketDoors, true).transform();
    chapter._marketLeftDoor =
        &scene.Prop("MarketLeftDoor", {0, 0, -0.0005f}, true, &doors).transform();
    chapter._marketRightDoor =
        &scene.Prop("MarketRightDoor", {0, 0, -0.0005f}, true, &doors).transform();
}

void AddCameras(game::Story_Market_Ep1& chapter, const ChapterScene& scene) {
    chapter._idleCamera = &scene.BeggingShot("MarketCamera");
    chapter.beginCamera = chapter._idleCamera;
    chapter._introCameraWoods =
        &scene.Shot("IntroCameraWoods", kWoods + glm::vec3(0, 6, -12), {15, 20, 0}, 50.0f);
    chapter._introCameraUfoWreck =
        &scene.Shot("IntroCameraUfoWreck", kWreck + glm::vec3(0, 2, -4), {10, -20, 0}, 40.0f);
    chapter._introCameraGarbage =
        &scene.Shot("IntroCameraGarbage", kGarbage + glm::vec3(0, 2, -4), {20, 0, 0}, 40.0f);
    chapter._introMarket =
        &scene.Shot("IntroMarket", kMarketDoors + glm::vec3(-2, 3, -8), {15, 30, 0}, 50.0f);
    chapter._noodleCamera =
        &scene.Shot("NoodleCamera", kEatNoodle + glm::vec3(2, 2.5f, -3), {20, -40, 0}, 45.0f);
    // This shot uses fixed numbers instead of a shared constant. It stands at z 6, three units
    // short of the disguise point at (2, 0, 9), and has to be moved by hand if that point moves.
    chapter._disguiseCamera = &scene.Shot("DisguiseCamera", {2, 2, 6}, {20, 0, 0}, 40.0f);
}

// What the player holds and wears: the noodles, the splash on the face, the skateboard, the
// disguise's glasses.
void AddPlayerProps(game::Story_Market_Ep1& chapter, const ChapterScene& scene) {
    Transform& player = scene.player();
    chapter._noodle = &scene.Prop("Noodle", {0.2f, 1.1f, 0.3f}, false, &player);
    chapter._noodleStick = &scene.Prop("NoodleStick", {0.25f, 1.2f, 0.3f}, false, &player);
    GameObject& splash = scene.Prop("NoodleSplash", {0.0f, 1.6f, 0.15f}, false, &player);
    // Gives the splash a single blend shape weight at index 0, starting at zero.
    splash.AddComponent<engine::SkinnedMeshRenderer>().blendShapeWeights = {0.0f};
    chapter._noodleSplash = &splash;
    chapter._noodleParticles = &scene.Prop("NoodleParticles", {0.0f, 1.6f, 0.2f}, true, &player)
                                    .AddComponent<engine::ParticleSystem>();
    chapter._skate = &scene.Prop("Skate", {0.0f, 0.05f, 0.0f}, false, &player);
    // Has no parent, so it stays at (-1.3, 0, 5) by the skating start while the other skateboard
    // moves with the player.
    chapter._fakeSkate =
        &scene.Prop("FakeSkate", kSkateStart + glm::vec3(-0.3f, 0, 0), true).transform();
    // A reference into the chapter; a copy here would leave the chapter's own disguise unset.
    auto& disguise = chapter._disguise;
    disguise._cardEnum = StoryCard::MarketPart1_WearGlasses;
    disguise._clothPiece = &scene.Prop("DisguiseGlasses", {0.0f, 1.7f, 0.12f}, false, &player);
    disguise._customCameraOffset = {0.0f, 0.1f, 0.0f};
    AddSurroundingParticles(scene);
}

}  // namespace

std::vector<TierDesign> MarketOneTiers() {
    return TierDesigns(MarketOneCards());
}

void BuildMarketOneScene() {
    ChapterScene scene("MarketOne", kLevel);
    auto& chapter = scene.AddChapter<game::Story_Market_Ep1>("MarketEp1", kMarketOneRequiredCards);
    chapter._player = &scene.player();
    chapter._pointBeg = &scene.Point("PointBeg", kBeggingSpot, 180.0f);
    chapter._pointEatNoodle = &scene.Point("PointEatNoodle", kEatNoodle, 90.0f);
    chapter._pointEatNoodleExitAgent = &scene.Point("PointEatNoodleExitAgent", {6, 0, 10});
    chapter._pointSkateStart = &scene.Point("PointSkateStart", kSkateStart);
    chapter._pointSkateFall = &scene.Point("PointSkateFall", kSkateFall);
    chapter._pointRunFromAgent = &scene.Point("PointRunFromAgent", {-8, 0, 3});
    chapter._pointDisguise = &scene.Point("PointDisguise", {2, 0, 9});
    chapter._pointExit = &scene.Point("PointExit", {0, 0, 14});
    AddCameras(chapter, scene);
    AddIntroSet(chapter, scene);
    AddPlayerProps(chapter, scene);
    // The order is left, right, right section, left section, and it decides which slot each agent
    // gets. The second market level lists its two section agents the other way round, so the lists
    // can't be swapped. The extra braces are for the array and its inner storage.
    AddMarketAgents(scene, chapter._specialAgents,
                    {{{"AgentLeft", {-3, 0, 8}},
                      {"AgentRight", {3, 0, 8}},
                      {"AgentRightSection", {4, 0, 12}},
                      {"AgentLeftSection", {-4, 0, 12}}}});
    scene.AddCards(MarketOneCards());
    scene.Finish();
}

}  // namespace content
