/*
 * Builds the hangover level by making objects through one ChapterScene and storing pointers to
 * them in the public fields of a Story_Hangover. BuildHangoverScene runs the steps in order:
 * scene, chapter, points and shots, then one helper for each part of the story, and last the cards
 * and Finish. Each Add helper receives the handler it fills, so a field the helper doesn't set
 * keeps its default. HangoverCards is the single source of the cards, both for the tier designs
 * and for the activities placed in the scene.
 */
#include "content/chapters/hangover/HangoverScene.h"

#include "content/chapters/kit/ChapterScene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "game/chapters/hangover/Story_Hangover.h"
#include "game/story/LandladyHelper.h"
#include "game/story/NavMeshUtility.h"
#include "game/story/StoryActivities.h"

#include <memory>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using game::HangoverCard;
using game::Story_Hangover;

// The living room behind the begging spot; the party's corner with the cannon to the right, where
// the guests and the cannon guy walk out at the back.
constexpr glm::vec3 kRoom{0.0f, 0.0f, 8.0f};
// The sofa isn't a prop of its own: AddHouse puts the pillows at (-2, y, -1) inside the room,
// which is this spot once kRoom is added. Move them together, or the sleeping point and its camera
// miss the pillows.
constexpr glm::vec3 kSofa{-2.0f, 0.0f, 7.0f};
constexpr glm::vec3 kNote{2.5f, 0.0f, 6.5f};
constexpr glm::vec3 kBells{-1.0f, 0.0f, 3.0f};
constexpr glm::vec3 kGiraffe{-4.0f, 0.0f, 9.0f};
constexpr glm::vec3 kCannon{14.0f, 0.5f, -1.38f};
constexpr glm::vec3 kHangingMan{15.0f, 1.6f, -1.38f};
constexpr glm::vec3 kFrontDoor{-6.0f, 0.0f, 2.0f};
constexpr glm::vec3 kLandladyDoor{6.0f, 0.0f, 2.0f};
constexpr int kGuests = 5;

// The reward grows with the place: 5 + 2 * place gives 5, 7, 9 and 11 diamonds for places 0 to 3.
// The 12 is the same level that BuildHangoverScene passes to ChapterScene.
CardRow Card(const char* task, const char* title, const char* icon, int place, HangoverCard card) {
    return PricedCard(task, title, icon, 12, place, 5 + 2 * place,
                      ActivityOfCard<game::HangoverStoryActivity>(card));
}

// Two tiers: three cards, then one. The place keeps counting across the tiers, from 0 to 3, so the
// giraffe continues the reward steps rather than starting again. The four cards match
// kHangoverRequiredCards; change the two together.
std::vector<CardTier> HangoverCards() {
    return {
        {Card("Hangover_HouseKeeping", "cardHouseKeeping", "Icons/Broom", 0,
              HangoverCard::HouseKeeping),
         Card("Hangover_WakePeopleUp", "cardWakePeopleUp", "Icons/Bell", 1,
              HangoverCard::WakePeopleUp),
         Card("Hangover_FireTheCannon", "cardFireTheCannon", "Icons/Cannon", 2,
              HangoverCard::FireTheCannon)},
        {Card("Hangover_HideTheGiraffe", "cardHideTheGiraffe", "Icons/Giraffe", 3,
              HangoverCard::HideTheGiraffe)},
    };
}

// An effect's template: one particle system on an object of that name.
engine::Prefab EffectPrefab(std::string name, glm::vec3 at) {
    // The lambda captures name and at by value because it runs after EffectPrefab has returned.
    // The position is local, so an instance lands relative to whatever parent it is given.
    return engine::Prefab("Hangover/" + name, [name, at](Transform* parent) -> GameObject& {
        GameObject& effect = GameObject::Create(name, parent);
        effect.transform().SetLocalPosition(at);
        effect.AddComponent<engine::ParticleSystem>();
        return effect;
    });
}

// Adds a new renderer on every call and returns it for the caller to store, so call it once for an
// object.
engine::MeshRenderer& Model(GameObject& object) {
    return object.AddComponent<engine::MeshRenderer>();
}

// A bell that rings on every swing of its animation.
GameObject& Bell(const ChapterScene& scene, const char* name, glm::vec3 at) {
    // The bell starts hidden and must be switched on by the chapter before it can be seen.
    GameObject& bell = scene.Prop(name, at, false);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = name;
    engine::AnimatorLayerDescription layer;
    // One looping state with its event at half its length, so each pass raises the event once. The
    // event is named by a string, which the compiler can't check against the code that receives
    // it.
    layer.states = {
        {.name = "Ring", .length = 0.5f, .loop = true, .events = {{0.25f, "BellRinged"}}}};
    controller->layers.push_back(std::move(layer));
    bell.AddComponent<engine::Animator>().runtimeAnimatorController = controller;
    // The sparkle is a child of the bell, half a unit above its origin, so it follows the bell.
    // Its name comes from the bell's, as in BellLSparkle, which keeps the two bells' effects
    // apart.
    bell.AddComponent<game::HangoverBellHandler>()._bellParticle =
        &scene.Particles(std::string(name) + "Sparkle", {0.0f, 0.5f, 0.0f}, &bell.transform());
    return bell;
}

// Each thing to repair exists twice at about the same place, the wrecked look shown and the tidy
// one hidden, and the handler holds both. The props are children of the room, so their coordinates
// are local to kRoom: the pillows at z -1 stand at z 7 in the level.
void AddHouse(Story_Hangover::HouseKeepingHandler& house, const ChapterScene& scene) {
    Transform& room = scene.Prop("LivingRoom", kRoom, true).transform();
    house._damagedFloor = &scene.Prop("DamagedFloor", {}, true, &room);
    house._fixedFloor = &scene.Prop("FixedFloor", {}, false, &room);
    house._messyPillows = &scene.Prop("MessyPillows", {-2.0f, 0.2f, -1.0f}, true, &room);
    house._normalPillows = &scene.Prop("NormalPillows", {-2.0f, 0.5f, -1.0f}, false, &room);
    // Six balloons in a row from x -3 to 3, every second one 0.3 nearer the front: the first is at
    // (-3, 2.5, 1.0), the last at (3, 2.5, 0.7), both in the room's own coordinates.
    for (int i = 0; i < 6; ++i)
        house._baloons.push_back(&scene.Prop(
            "Balloon" + std::to_string(i + 1),
            {-3.0f + 1.2f * static_cast<float>(i), 2.5f, 1.0f - 0.3f * static_cast<float>(i % 2)},
            true, &room));
    // These are world positions, unlike the props above, because Point places its object in the
    // world.
    const glm::vec3 path[] = {{-3.0f, 0.0f, 5.0f},
                              {-1.0f, 0.0f, 7.0f},
                              {1.5f, 0.0f, 8.0f},
                              {3.5f, 0.0f, 6.0f},
                              {6.0f, 0.0f, 4.0f}};
    for (std::size_t i = 0; i < std::size(path); ++i)
        house._cleanerPath.push_back(&scene.Point("CleanerPath" + std::to_string(i + 1), path[i]));
    // The cleaner starts on the first path point. He is made without walks, so he has no
    // navigation agent and the path points are all he gets to move by.
    house._cleaner = &scene.Npc({.name = "Cleaner", .at = path[0], .states = {"Cleaning"}});
    // Npc returns a visible body, so a character who enters later has to be hidden here.
    house._cleaner->SetActive(false);
}

// Each guest is two objects on one spot: a sleeping figure that is shown, and a hidden animated
// one that can walk. The handler keeps them as a pair so that one can stand in for the other
// without a jump.
void AddGuests(Story_Hangover::HangoverCrowdHandler& crowd, const ChapterScene& scene) {
    for (int i = 0; i < kGuests; ++i) {
        const std::string name = "Guest" + std::to_string(i + 1);
        // The guests lie 1.5 apart in two staggered rows: x runs -3, -1.5, 0, 1.5, 3 while z
        // alternates 6, 7, 6, 7, 6.
        const glm::vec3 at{-3.0f + 1.5f * static_cast<float>(i), 0.0f,
                           6.0f + static_cast<float>(i % 2)};
        GameObject& sleeping = scene.Prop(name + "Sleeping", at, true);
        GameObject& standing = scene.Npc(
            {.name = name,
             .at = at,
             .triggers = {"Reset"},
             .states = {"Locomotion", "DrunkIdle1", "DrunkIdle2", "DrunkIdle3", "DrunkIdle4"},
             .floats = {"Drunk"},
             .walks = true});
        standing.SetActive(false);
        // The last two fields come from what Npc added: the animator is on every character, but
        // the NavMeshUtility is there only because walks is true above.
        crowd._characterPairs.push_back(
            {.RendererOfStaticMesh = &Model(sleeping),
             .AnimatorOfDynamicCharacter = standing.GetComponent<engine::Animator>(),
             .NavMeshUtilityOfDynamicCharacter = standing.GetComponent<game::NavMeshUtility>()});
    }
}

// The lamp stands exactly where the giraffe does and starts hidden, so showing it disguises the
// animal in place.
void AddGiraffe(Story_Hangover::GiraffeHandler& giraffe, const ChapterScene& scene) {
    GameObject& body = scene.Npc({.name = "Giraffe",
                                  .at = kGiraffe,
                                  .yaw = 120.0f,
                                  .states = {"Idle", "animHang_girafLick"}});
    // This component is game::GiraffeHandler, a different type from the nested
    // Story_Hangover::GiraffeHandler that this function fills.
    body.AddComponent<game::GiraffeHandler>();
    giraffe._giraffe = &body;
    giraffe._animatorGiraffe = body.GetComponent<engine::Animator>();
    giraffe._camoLamp = &scene.Prop("CamoLamp", kGiraffe, false);
    giraffe._pointGiraffe = &scene.Point("PointGiraffe", kGiraffe + glm::vec3(0.0f, 2.5f, 0.0f));
}

void AddCannon(Story_Hangover::CannonHandler& cannon, const ChapterScene& scene) {
    // The barrel looks along +x, where the man lands.
    GameObject& barrel = scene.Prop("Cannon", kCannon, true);
    // The quarter turn also turns the children: the blast, one unit ahead in the barrel's own z,
    // ends up at x 15 in the world, not at a greater z.
    barrel.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    cannon._cannon = &barrel.transform();
    cannon._cannonParticle =
        &scene.Particles("CannonBlast", {0.0f, 0.3f, 1.0f}, &barrel.transform());
    // The man needs walks for the NavMeshUtility fetched below, and the balloon gives him his own
    // speaker, CannonGuy.
    GameObject& man =
        scene.Npc({.name = "CannonGuy",
                   .at = kHangingMan,
                   .triggers = {"Reset"},
                   .states = {"Locomotion", "HangoverHang", "HangoverStartToFly", "HangoverGetUp"},
                   .balloon = game::TalkingOwner::CannonGuy,
                   .walks = true});
    engine::MeshRenderer& body = Model(man);
    body.shadowCastingMode = engine::ShadowCastingMode::Off;  // hanging in the shade
    cannon._hangingManRenderer = &body;
    cannon._hangingManAnimator = man.GetComponent<engine::Animator>();
    cannon._hangingManNavMeshUtility = man.GetComponent<game::NavMeshUtility>();
    // The wind hangs on the man and travels with him, while the landing effect below stays fixed
    // under the root. Its position is a literal on the cannon's line, z -1.38 and 4.66 beyond
    // kCannon, so it has to be changed by hand if the cannon moves.
    cannon._windParticle = &scene.Particles("FlightWind", {}, &man.transform());
    cannon._bumpParticle = &scene.Particles("LandingBump", {18.66f, 0.05f, -1.38f});
}

// The two stand at facing doors: the landlord at x -6 is turned towards +x, the landlady at x 6
// towards -x. Both are hidden until the chapter brings them in.
void AddPeople(Story_Hangover& chapter, const ChapterScene& scene) {
    GameObject& landlord = scene.Npc({.name = "Landlord",
                                      .at = kFrontDoor,
                                      .yaw = 90.0f,
                                      .states = {"RichIdle", "RichWalk"},
                                      .balloon = game::TalkingOwner::Landlord,
                                      .walks = true});
    landlord.SetActive(false);
    chapter._landlord = &landlord.transform();
    chapter._landlordAnimator = landlord.GetComponent<engine::Animator>();
    chapter._landlordNavMeshUtility = landlord.GetComponent<game::NavMeshUtility>();

    // The landlady comes from the shared prefab, which carries her helper, so her navigation is
    // read through that helper. If the helper is absent, both chapter fields are null.
    Transform& landlady = scene.Landlady(kLandladyDoor, -90.0f);
    landlady.gameObject().SetActive(false);
    auto* helper = landlady.gameObject().GetComponent<game::LandladyHelper>();
    chapter._landladyHelper = helper;
    chapter._landladyNavMeshUtility = helper ? helper->NavMeshUtility : nullptr;
}

}  // namespace

// Gives the designs without building a scene; AddCards converts the same rows, so both agree.
std::vector<TierDesign> HangoverTiers() {
    return TierDesigns(HangoverCards());
}

// AddChapter has to come before the points, shots and cards, which attach to the chapter's object
// only once it exists. The start position isn't set here, so the chapter keeps the begging spot it
// got from AddChapter.
void BuildHangoverScene() {
    ChapterScene scene("Hangover", 12);
    auto& chapter = scene.AddChapter<Story_Hangover>("Hangover", kHangoverRequiredCards);
    chapter._player = &scene.player();
    chapter._pointBeg = &scene.Point("PointBeg", kBeggingSpot, 180.0f);
    chapter._pointSleep = &scene.Point("PointSleep", kSofa, 90.0f);
    chapter._pointNote = &scene.Point("PointNote", kNote, 180.0f);
    chapter._pointWakeUpPeople = &scene.Point("PointWakeUpPeople", kBells, 180.0f);
    chapter._cameraIdle = &scene.BeggingShot("HangoverCamera");
    chapter._cameraIntro =
        &scene.Shot("IntroCamera", {-5.0f, 3.0f, 2.0f}, {20.0f, 40.0f, 0.0f}, 50.0f);
    chapter._cameraSleep = &scene.Shot("SleepCamera", kSofa + glm::vec3(1.0f, 1.5f, -1.5f),
                                       {35.0f, -30.0f, 0.0f}, 35.0f);
    chapter._cameraNote =
        &scene.Shot("NoteCamera", kNote + glm::vec3(0.0f, 1.6f, -1.0f), {40.0f, 0.0f, 0.0f}, 40.0f);
    // The opening camera and the idle camera are one object, so switching either field's shot
    // switches both.
    chapter.beginCamera = chapter._cameraIdle;
    // The bells hang 0.4 to each side of the waking point, at x -1.4 and -0.6, 1.2 above the
    // floor.
    chapter._bellL = &Bell(scene, "BellL", kBells + glm::vec3(-0.4f, 1.2f, 0.0f));
    chapter._bellR = &Bell(scene, "BellR", kBells + glm::vec3(0.4f, 1.2f, 0.0f));
    chapter._particleHandler._smokeTemplate = EffectPrefab("Smoke", glm::vec3(0.0f));
    chapter._particleHandler._cleanedSparklesTemplate =
        EffectPrefab("CleanedSparkles", kRoom + glm::vec3(0.0f, 1.5f, 0.0f));
    AddHouse(chapter._houseKeeping, scene);
    AddGuests(chapter._hangoverCrowd, scene);
    AddGiraffe(chapter._giraffeHandler, scene);
    AddCannon(chapter._cannonHandler, scene);
    AddPeople(chapter, scene);
    scene.AddCards(HangoverCards());
    scene.Finish();
}

}  // namespace content
