/*
 * Assembles the first space episode: the pods, guardians, props, cameras and the distant travel
 * set, all wired into the fields of Story_Space_Ep1. BuildSpaceOneScene creates the landlady and
 * the chapter component first, then passes the component to the Add helpers, which create objects
 * through ChapterScene and store pointers to them. One order matters between the helpers: AddPods
 * has to run before the landlady is moved under her pod, because that step reads the pod back from
 * the chapter. The card table is shared by the scene and SpaceOneTiers.
 */
#include "content/chapters/space/SpaceOneScene.h"

#include "content/chapters/kit/ChapterScene.h"
#include "content/economy/MarketCatalogue.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/rendering/TrailRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/tween/TweenAnimation.h"
#include "game/chapters/space/Story_Space_Ep1.h"
#include "game/story/CharacterCardMechanics.h"
#include "game/story/LandladyHelper.h"
#include "game/story/MysteriousMan.h"
#include "game/story/NavMeshUtility.h"

#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using game::StoryCard;
using Guardian = game::Story_Space_Ep1::Guardian;

constexpr int kLevel = 16;
// The station: the pods and their console left and right of the wall the player begs at, the
// guardians' patrols behind it.
constexpr glm::vec3 kPlayerPod{-4.0f, 1.2f, 8.0f};
// Both the pod's position and the landlady's starting position. Likewise kPlayerPod places the
// player's pod and the PointInCapsule marker, so moving a pod moves the spot inside it too.
constexpr glm::vec3 kLandladyPod{4.0f, 1.2f, 8.0f};
constexpr glm::vec3 kConsole{-2.5f, 1.0f, 7.0f};
constexpr glm::vec3 kMysteriousMan{-1.0f, 0.0f, 9.0f};
// The two patrols run in opposite directions on parallel lines: the first from x -3 to 3 at z 10,
// the second from x 3 to -3 at z 12. The gap of 2 in z keeps their lines from crossing.
constexpr glm::vec3 kGuardAStart{-3.0f, 0.0f, 10.0f};
constexpr glm::vec3 kGuardAEnd{3.0f, 0.0f, 10.0f};
constexpr glm::vec3 kGuardBStart{3.0f, 0.0f, 12.0f};
constexpr glm::vec3 kGuardBEnd{-3.0f, 0.0f, 12.0f};
// The space-travel set, far off the station.
constexpr glm::vec3 kSpaceSet{0.0f, 40.0f, 60.0f};

// Fixes the level number for the whole table, so the rows differ only in what they pass here.
CardRow Card(const char* task, const char* title, const char* icon, int place, StoryCard card) {
    return StoryCardRow(task, title, icon, kLevel, place, card);
}

std::vector<CardTier> SpaceOneCards() {
    // One tier: the player takes the guardians on in any order.
    return {
        {Card("SpaceEp1_ThrowToiletPaper", "cardThrowToiletPaper", "Icons/ToiletPaper", 0,
              StoryCard::SpaceEp1_ThrowToiletPaper),
         Card("SpaceEp1_DistractGuardians", "cardDistractGuardians", "Icons/AlienCostume", 1,
              StoryCard::SpaceEp1_DistractGuardians),
         Card("SpaceEp1_BuySpaceWeapon", "cardBuySpaceWeapon", "Icons/SpaceWeapon", 2,
              StoryCard::SpaceEp1_BuySpaceWeapon)},
    };
}

// The name serves twice, as the object's name and as the mesh to show, so it must be the name of a
// mesh. With no parent given, a null parent goes on to Prop.
engine::SkinnedMeshRenderer& WavingMesh(const ChapterScene& scene, const char* name, glm::vec3 at,
                                        Transform* parent = nullptr) {
    auto& mesh = scene.Prop(name, at, true, parent).AddComponent<engine::SkinnedMeshRenderer>();
    mesh.sharedMesh = name;
    // Makes exactly one blend-shape weight, at rest, for the code that waves the mesh to change.
    mesh.blendShapeWeights.assign(1, 0.0f);
    return mesh;
}

// The animator states are derived from the GuardAnim enum: "Locomotion" first, then
// "AnimSpace_Guard_" plus the name of each enumerator. A new enumerator gets its state here
// without further work, but renaming one also renames its state.
std::vector<std::string> GuardStates() {
    std::vector<std::string> states{"Locomotion"};
    for (auto anim : engine::EnumValues<game::Story_Space_Ep1::GuardAnim>())
        states.push_back("AnimSpace_Guard_" + engine::EnumToString(anim));
    return states;
}

// Builds one guardian and fills its record. The name is the stem for the object and its patrol
// marker, so "GuardA" also yields "GuardAPatrolEnd"; two guardians need different names to stay
// apart.
void AddGuardian(Guardian& guardian, const ChapterScene& scene, const char* name, glm::vec3 start,
                 glm::vec3 end, game::TalkingOwner balloon) {
    GameObject& body = scene.Npc({.name = name,
                                  .at = start,
                                  .yaw = 90.0f,
                                  .states = GuardStates(),
                                  .balloon = balloon,
                                  .walks = true});
    // The agent is used without a test, so the body must have one; the walks flag in the
    // description above goes with this line.
    body.GetComponent<engine::NavMeshAgent>()->speed = 1.5f;
    guardian.Transform = &body.transform();
    guardian._name = name;
    guardian._pointPatrolEnd = &scene.Point(std::string(name) + "PatrolEnd", end);
    // Both bodies sit at the same place under the guardian, the normal one shown and the hulk
    // hidden, so a change of form only has to swap which is active.
    guardian._normalBody = &scene.Prop("NormalBody", {}, true, &body.transform());
    guardian._hulkBody = &scene.Prop("HulkBody", {}, false, &body.transform());
    guardian._heartParticles = &scene.Particles("Hearts", {0, 2, 0}, &body.transform());
    guardian._starExplosionParticles = &scene.Particles("Stars", {0, 1, 0}, &body.transform());
}

// The liquids, the glass and the splashes are children of their pods, so their positions are
// offsets from the pod and they move along with it.
void AddPods(game::Story_Space_Ep1& chapter, const ChapterScene& scene) {
    Transform& playerPod = scene.Prop("SpacePodPlayer", kPlayerPod, true).transform();
    chapter._spacePodPlayer = &playerPod;
    chapter._spacePodLiquidPlayer =
        &scene.Prop("LiquidPlayer", {0, 0, 0}, true, &playerPod).transform();
    Transform& landladyPod = scene.Prop("SpacePodLandlady", kLandladyPod, true).transform();
    chapter._spacePodLandlady = &landladyPod;
    chapter._spacePodLiquidLandlady =
        &scene.Prop("LiquidLandlady", {0, 0, 0}, true, &landladyPod).transform();
    GameObject& glass = scene.Prop("BrokenPodGlass", {0, 0, 0}, true, &landladyPod);
    chapter._brokenSpacePodGlassParent = &glass;
    // Spreads four shards across the pane at x -0.3, -0.1, 0.1 and 0.3, for i from 0 to 3.
    for (int i = 0; i < 4; ++i) {
        auto& shard =
            scene
                .Prop("Shard" + std::to_string(i + 1),
                      {-0.3f + 0.2f * static_cast<float>(i), 0.5f, -0.4f}, true, &glass.transform())
                .AddComponent<engine::Rigidbody>();
        // A kinematic body ignores gravity and forces, so the shards hold their places in the pane
        // until this is switched off.
        shard.isKinematic = true;
        chapter._glassShards.push_back(&shard);
    }
    chapter._waterSplashUp = &scene.Particles("WaterSplashUp", {0, 1, 0}, &landladyPod);
    chapter._waterSplashDown = &scene.Particles("WaterSplashDown", {0, 0, 0}, &landladyPod);
    chapter._malletParticle = &scene.Particles("MalletHit", {0, 1, -0.5f}, &landladyPod);
    Transform& console = scene.Prop("PodConsole", kConsole, true).transform();
    // The red and green lights share one spot on the console and both start active; which of them
    // shows is left to the chapter.
    chapter._redLight = &scene.Prop("RedLight", {0, 0, 0}, true, &console);
    chapter._greenLight = &scene.Prop("GreenLight", {0, 0, 0}, true, &console);
}

void AddProps(game::Story_Space_Ep1& chapter, const ChapterScene& scene) {
    // The paper, the weapon and the mallet start hidden under the player, at hand height, and
    // follow him once shown.
    GameObject& paper = scene.Prop("ToiletPaper", {0.3f, 1.2f, 0.3f}, false, &scene.player());
    chapter._toiletPaper = &paper;
    auto& trail = paper.AddComponent<engine::TrailRenderer>();
    trail.time = 0.5f;
    chapter._toiletPaperTrail = &trail;
    // A relative turn of 360 degrees about x in 0.5 seconds gives two turns a second. Linear
    // easing keeps the speed even across the seam between loops, -1 repeats without end, and the
    // incremental loop goes on from the angle reached. With autoPlay off, the roll lies still
    // until the animation is played.
    auto& spin = paper.AddComponent<engine::TweenAnimation>();
    spin.endValue = {360.0f, 0.0f, 0.0f};
    spin.isRelative = true;
    spin.autoPlay = false;
    spin.duration = 0.5f;
    spin.easeType = engine::Ease::Linear;
    spin.loops = -1;
    spin.loopType = engine::LoopType::Incremental;
    chapter._toiletPaperRotationAnim = &spin;
    chapter._spaceWeapon = &scene.Prop("SpaceWeapon", {0.3f, 1.2f, 0.4f}, false, &scene.player());
    chapter._mallet = &scene.Prop("Mallet", {0.3f, 1.0f, 0.3f}, false, &scene.player());
    // The projectile and the explosion get no parent here, so they do not move with the player as
    // the laugh below does.
    chapter._weaponProjectile = &scene.Particles("WeaponProjectile", {});
    chapter._weaponExplosion = &scene.Particles("WeaponExplosion", {});
    chapter._evilLaughParticle = &scene.Particles("EvilLaugh", {0, 2, 0}, &scene.player());
    // Places the waves at x -6, 0 and 6. The name passed by c_str() belongs to a temporary string
    // that lives until the whole push_back statement ends, which covers the call to WavingMesh.
    for (int i = 0; i < 3; ++i)
        chapter._gravityWaves.push_back(
            &WavingMesh(scene, ("GravityWave" + std::to_string(i + 1)).c_str(),
                        {-6.0f + 6.0f * static_cast<float>(i), 0.0f, 16.0f}));
}

// Everything in the set hangs under one root, so the positions are offsets from kSpaceSet: the
// Earth at (-6, 0, 10) ends up at (-6, 40, 70). Switching the root off hides the whole set.
void AddSpaceTravel(game::Story_Space_Ep1& chapter, const ChapterScene& scene) {
    GameObject& set = scene.Prop("SpaceCutscene", kSpaceSet, true);
    Transform& root = set.transform();
    chapter._spaceCutscene = &set;
    chapter._spaceCutsceneEarth = &scene.Prop("Earth", {-6, 0, 10}, true, &root).transform();
    chapter._spaceCutseneSpacePlanet =
        &scene.Prop("SpacePlanet", {8, 2, 30}, true, &root).transform();
    chapter._spaceCutsceneUFO = &WavingMesh(scene, "UFO", {-4, 0, 12}, &root);
    // Has the same offset as the UFO, so the light-speed effect appears around it. The waving mesh
    // sits at zero beneath this transform, which can then be moved or scaled without touching the
    // mesh object.
    Transform& lightspeed = scene.Prop("LightSpeed", {-4, 0, 12}, true, &root).transform();
    chapter._spaceCutsceneLightspeedTransform = &lightspeed;
    chapter._spaceCutsceneLightSpeedEffect =
        &WavingMesh(scene, "LightSpeedEffect", {}, &lightspeed);
}

// Shots are given in scene coordinates, not relative to a set. The space camera therefore adds
// kSpaceSet itself and stands at (0, 46, 54), six above and six in front of the set's origin.
void AddCameras(game::Story_Space_Ep1& chapter, const ChapterScene& scene) {
    chapter._idleCamera = &scene.BeggingShot("SpaceIdleCamera");
    chapter._introCamera = &scene.Shot("IntroCamera", {-9.0f, 2.5f, 4.0f}, {10.0f, 30.0f, 0.0f});
    chapter._spaceCamera =
        &scene.Shot("SpaceCamera", kSpaceSet + glm::vec3(0, 6, -6), {15.0f, 0.0f, 0.0f});
    chapter._guardsCamera = &scene.Shot("GuardsCamera", {0.0f, 4.0f, 2.0f}, {20.0f, 0.0f, 0.0f});
    chapter._distractGuards =
        &scene.Shot("DistractGuardsCamera", {-5.0f, 3.0f, 5.0f}, {15.0f, 40.0f, 0.0f});
    chapter._landladyPodCamera =
        &scene.Shot("LandladyPodCamera", {1.0f, 2.0f, 3.0f}, {10.0f, 30.0f, 0.0f});
    chapter._landladyPodCameraClose =
        &scene.Shot("LandladyPodCloseCamera", {2.5f, 1.8f, 5.0f}, {10.0f, 20.0f, 0.0f}, 40.0f);
    // Reads _idleCamera back, so it must stay below that assignment.
    chapter.beginCamera = chapter._idleCamera;
}

}  // namespace

std::vector<TierDesign> SpaceOneTiers() {
    return TierDesigns(SpaceOneCards());
}

void BuildSpaceOneScene() {
    ChapterScene scene("SpaceOne", kLevel);
    Transform& landlady = scene.Landlady(kLandladyPod, 180.0f);

    // The helpers below write into this component by reference, so it is created before them.
    auto& chapter = scene.AddChapter<game::Story_Space_Ep1>("SpaceEp1", kSpaceOneRequiredCards);
    chapter._player = &scene.player();
    chapter._landlady = &landlady;
    chapter._landladyHelper = landlady.gameObject().GetComponent<game::LandladyHelper>();
    chapter._pointBeg = &scene.Point("PointBeg", kBeggingSpot, 180.0f);
    chapter._pointInCapsule = &scene.Point("PointInCapsule", kPlayerPod, 180.0f);
    chapter._pointStandUp = &scene.Point("PointStandUp", {-4.0f, 0.0f, 7.0f});
    chapter._pointGotoBeg = &scene.Point("PointGotoBeg", {-1.5f, 0.0f, 5.0f});
    chapter._pointShootSpaceWeapon = &scene.Point("PointShoot", {0.0f, 0.0f, 6.5f});
    chapter._pointDistract = &scene.Point("PointDistract", {0.0f, 0.0f, 8.0f});
    chapter._pointSmashCapsule = &scene.Point("PointSmashCapsule", {3.0f, 0.0f, 7.0f}, 90.0f);
    AddCameras(chapter, scene);
    AddPods(chapter, scene);
    // Needs the pod pointer that AddPods has just stored. As a child of the pod, the landlady is
    // carried along when the pod moves.
    landlady.SetParent(chapter._spacePodLandlady.Get());
    AddProps(chapter, scene);
    AddSpaceTravel(chapter, scene);
    AddGuardian(chapter._guardA, scene, kSpaceGuardianA, kGuardAStart, kGuardAEnd,
                game::TalkingOwner::Alien1);
    AddGuardian(chapter._guardB, scene, kSpaceGuardianB, kGuardBStart, kGuardBEnd,
                game::TalkingOwner::Alien2);

    // The man is loaded by the spawner's own resource key, so that resource has to be registered
    // before this scene is built. He is put under the scene's root and positioned afterwards.
    GameObject& man = engine::Instantiate(
        engine::Resources::Load(game::MysteriousManSpawner::kResource), &scene.root());
    man.transform().SetPosition(kMysteriousMan);
    chapter._mysteriousManController = man.GetComponent<game::MysteriousManController>();
    // The costume of the body the player plays.
    const bool female =
        game::CharacterCardMechanics::ActiveCharacterType() == game::CharacterType::MainFemale;
    // MainFemale gets "FemaleAlien" and any other character type gets "MaleAlien". The type is
    // read once, while the scene is built, so a later change of character does not alter the item
    // stored here.
    chapter.alienItem =
        MarketItemAsset(game::MarketCategory::Outfit, female ? "FemaleAlien" : "MaleAlien");

    scene.AddCards(SpaceOneCards());
    scene.Finish();
}

}  // namespace content
