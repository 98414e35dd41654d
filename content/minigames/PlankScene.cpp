/*
 * Builds the plank game: canvas and hint, feedback sets, towers, the character with its game
 * values, and the camera. Data passes down through return values: the hint goes to the feedback
 * manager, and the towers and ratings go to the player's values. The character itself is a plain
 * copy of the main character; an inactive template carries the game's settings, and an initializer
 * is given both. RegisterPlankResources has to run first, since the towers and the plank are
 * loaded by key.
 */
#include "content/minigames/EnergyGameScenes.h"
#include "content/ui/Blocks.h"

#include "content/shell/ShellScenes.h"
#include "content/story/MainCharacter.h"
#include "content/ui/UiElements.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/CameraTargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackSet.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "game/minigames/Tuto_HoldToPlay.h"
#include "game/minigames/plank/PlankCameraController.h"
#include "game/minigames/plank/PlankGameData.h"
#include "game/minigames/plank/PlankPlayer.h"
#include "game/minigames/plank/TowerManager.h"

#include <array>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

constexpr const char* kTower = "EnergyGames/Plank/Tower";
constexpr const char* kLadder = "EnergyGames/Plank/Ladder";
// A tower's top is 0.9 across and lies at the height of its object; the character stands there.
constexpr float kTowerTop = 0.9f;
// The body hangs this far below the tower's origin, so changing it moves the foot and not the
// surface walked on.
constexpr float kTowerHeight = 6.0f;

// Shared by the first tower, the finish and the template for added towers, so their size and
// collider stay alike. The finish differs in its flag, colour and mesh.
void AddTowerBody(GameObject& tower, bool isFinish) {
    auto& plankTower = tower.AddComponent<game::PlankTower>();
    plankTower.isFinishTower = isFinish;
    auto& body = tower.AddComponent<engine::BoxCollider>();
    body.size = {kTowerTop, kTowerHeight, kTowerTop};
    // Half the height downwards: the box spans from -6 to 0 and its top lies at the object's own
    // height.
    body.center = {0.0f, -kTowerHeight / 2.0f, 0.0f};
    AddBlock(tower, body.size, isFinish ? kFloorColor : kPropColor, body.center);
    auto& top = GameObject::Create("TowerTop", &tower.transform())
                    .AddComponent<engine::SkinnedMeshRenderer>();
    top.sharedMesh = isFinish ? "PlankFinishTower" : "PlankTower";
    // Gives the mesh one blend shape weight, at 0, so index 0 exists before anything writes to it.
    top.blendShapeWeights.assign(1, 0.0f);
    plankTower.skinnedMeshRenderer = &top;
}

// A tower that the game adds on the way carries a pickup on its top.
GameObject& BuildTower(Transform* parent) {
    GameObject& tower = GameObject::Create("PlankTower", parent);
    AddTowerBody(tower, false);
    GameObject& energy = GameObject::Create("PlankEnergy", &tower.transform());
    // With a trigger radius of 0.4, the pickup spans 0.35 to 1.15 above the top, within reach of a
    // character standing there but clear of the surface.
    energy.transform().SetLocalPosition({0.0f, 0.75f, 0.0f});
    auto& trigger = energy.AddComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 0.4f;
    energy.AddComponent<game::PlankEnergy>();
    AddBlock(energy, glm::vec3(0.5f), kEnergyColor);
    return tower;
}

// A plank as long as its z scale, from its object along its forward axis; its top is walked on.
GameObject& BuildLadder(Transform* parent) {
    GameObject& ladder = GameObject::Create("Ladder", parent);
    auto& plank = ladder.AddComponent<engine::BoxCollider>();
    plank.size = {0.4f, 0.1f, 1.0f};
    // The near end lies at the origin and the walked surface at height 0. Scaling z therefore
    // moves the far end alone: a z scale of 3 covers 0 to 3.
    plank.center = {0.0f, -0.05f, 0.5f};
    AddBlock(ladder, plank.size, kFloorColor, plank.center);
    // Starts with no length; the plank grows by raising the z scale.
    ladder.transform().SetLocalScale({1.0f, 1.0f, 0.0f});
    return ladder;
}

void AddFeedManager(Transform& hint) {
    GameObject& object = GameObject::Create("FeedManagerPlankGame");
    Transform& t = object.transform();
    AddFeedbackSet(t, "EnergyHit").particles = {{.system = &AddParticleSystem(t, "EnergySparks")}};
    engine::FeedbackSet& shake = AddFeedbackSet(t, "ShakeAndHaptic");
    shake.shakes = {{.duration = 0.3f, .amplitude = 1.5f, .frequency = 2.0f}};
    shake.haptics = {{.pattern = engine::HapticPattern::MediumImpact}};
    engine::FeedbackSet& longer = AddFeedbackSet(t, "HoldLonger");
    longer.haptics = {{.pattern = engine::HapticPattern::Failure}};
    // The punch acts on the hint text, so the hint must be created before this manager.
    longer.motions = {{.target = &hint,
                       .kind = engine::FeedbackSet::MotionKind::PunchScale,
                       .amount = {0.2f, 0.2f, 0.2f},
                       .duration = 0.4f}};
    // Added after its feedback sets, which it is given no pointers to.
    object.AddComponent<game::FeedManagerPlankGame>();
}

game::TowerManager& AddTowers() {
    GameObject& object = GameObject::Create("TowerManager");
    GameObject& first = GameObject::Create("FirstTower", &object.transform());
    // The first tower gets the body alone; pickups come with BuildTower, which the template uses.
    AddTowerBody(first, false);
    GameObject& finish = GameObject::Create("FinishTower", &object.transform());
    AddTowerBody(finish, true);
    // The finish stays hidden and unplaced here; the manager receives it along with the first
    // tower and the template.
    finish.SetActive(false);
    auto& towers = object.AddComponent<game::TowerManager>();
    towers.plankTowerTemplate = engine::Resources::Load(kTower);
    // These lookups rely on AddTowerBody having added the component above.
    towers.firstPlankTower = first.GetComponent<game::PlankTower>();
    towers.finishPlankTower = finish.GetComponent<game::PlankTower>();
    GameObject::Create("TowerAdder").AddComponent<game::TowerAdder>();
    return towers;
}

// The camera frames the last two towers through two follow points.
void AddCamera() {
    auto& controller =
        GameObject::Create("PlankCameraController").AddComponent<game::PlankCameraController>();
    controller.followA = &GameObject::Create("FollowA").transform();
    controller.followB = &GameObject::Create("FollowB").transform();
    auto& group = GameObject::Create("CameraTargetGroup").AddComponent<engine::CameraTargetGroup>();
    // Equal weights, so neither follow point draws the frame more than the other.
    group.AddMember(*controller.followA, 1.0f);
    group.AddMember(*controller.followB, 1.0f);
    auto& camera = GameObject::Create("PlankCamera").AddComponent<engine::VirtualCamera>();
    camera.transform().SetEulerAngles({40.0f, 30.0f, 0.0f});
    // Following and looking at the same group keeps both follow points in view from 12 away. The
    // points start at the origin, and the controller holds them.
    camera.follow = &group.transform();
    camera.lookAt = &group.transform();
    camera.framing = {.enabled = true, .cameraDistance = 12.0f};
}

game::PlankGameCanvasData& AddRatings(Transform& inGame) {
    auto& ratings = AddStretched(inGame, "Ratings").gameObject();
    auto& canvasData = ratings.AddComponent<game::PlankGameCanvasData>();
    float y = 1400.0f;
    for (const char* name : {"Perfect", "Great", "Good"}) {
        // The three pictures share one place and start inactive. Their sprite names are put
        // together from the list, so a new rating also needs its sprite in RegisterPlankResources.
        auto& picture = AddElement(ratings.transform(), name, {540, y}, {500, 160},
                                   std::string("UI/Plank") + name);
        // Keeps a rating picture from catching touches meant for the game.
        picture.raycastTarget = false;
        picture.gameObject().SetActive(false);
        // The order is part of the data: 0 is Perfect, 1 Great, 2 Good.
        canvasData.successArray.push_back(&picture.transform());
    }
    return canvasData;
}

// The character is the level's main character, taken over by the game.
void AddPlayer(game::TowerManager& towers, game::PlankGameCanvasData& ratings) {
    GameObject& character = engine::Instantiate(MainCharacterPrefab());
    // A tower's origin is its top, so the character is placed standing on it. AddTowers must have
    // set the first tower before this.
    character.transform().SetPosition(towers.firstPlankTower->transform().position());
    GameObject& templateObject = GameObject::Create("PlankPlayerTemplate");
    auto& body = templateObject.AddComponent<engine::Rigidbody>();
    // Blocks tipping forwards and sideways but leaves turning about the upright axis free.
    body.constraints = engine::FreezeRotationX | engine::FreezeRotationZ;
    auto& values = templateObject.AddComponent<game::PlankPlayer>();
    values.idleStateData.ladderTemplate = engine::Resources::Load(kLadder);
    values.towerManager = &towers;
    values.plankGameCanvasData = &ratings;
    auto& win = GameObject::Create("FinishFeedback").AddComponent<engine::FeedbackSet>();
    win.particles = {
        {.system = &AddParticleSystem(win.transform(), "FinishConfetti"), .atPlayPosition = false}};
    win.haptics = {{.pattern = engine::HapticPattern::Success}};
    values.reachedFinishTowerStateData.feedbacks = &win;
    // The template just carries values, so it is switched off to keep it from running as a second
    // player.
    templateObject.SetActive(false);

    auto& takeOver =
        GameObject::Create("PlankPlayerInitializer").AddComponent<game::PlankPlayerInitializer>();
    // The character and the template stay separate objects here; joining them is the initializer's
    // work.
    takeOver.mainCharacter = &character;
    takeOver.plankPlayer = &values;
}

}  // namespace

void BuildPlankScene() {
    AddSceneShell();
    if (GameObject* camera = engine::FindWithTag("MainCamera"))
        camera->AddComponent<engine::CameraBrain>();
    // The canvas comes first because the hint and the ratings need its in-game panel, and the
    // feedback manager needs the hint.
    Transform& inGame = AddEnergyGameCanvas("PlankCanvas");
    auto& hint = AddText(inGame, "HoldToPlay", {540, 600}, {700, 120}, "HOLD TO GROW THE PLANK");
    hint.gameObject().AddComponent<game::Tuto_HoldToPlay>();
    AddFeedManager(hint.transform());
    game::TowerManager& towers = AddTowers();
    // The ratings are built while the argument is evaluated, so they exist before AddPlayer
    // begins.
    AddPlayer(towers, AddRatings(inGame));
    AddCamera();
}

void RegisterPlankResources() {
    engine::Resources::Register(
        kTower, [](Transform* parent) -> GameObject& { return BuildTower(parent); });
    engine::Resources::Register(
        kLadder, [](Transform* parent) -> GameObject& { return BuildLadder(parent); });
    // These names must match the ones AddRatings puts together from "UI/Plank" and the rating.
    RegisterSprites(std::array<const char*, 3>{"UI/PlankPerfect", "UI/PlankGreat", "UI/PlankGood"});
}

}  // namespace content
