/*
 * Builds the drift game: feedback sets, car, tracks, finish, camera and hints, plus the templates
 * for poles, pickups and wheel trails. A track begins as a list of corner nodes, which BuildTrack
 * rounds into a curve, measures for its corner crossings, turns into a road mesh and hands to a
 * pole manager. The finished tracks go to the DriftGameManager as inactive levels, in table order.
 * RegisterDriftResources has to run before the scene is built, because the build loads its
 * templates by the same keys.
 */
#include "content/minigames/EnergyGameScenes.h"
#include "content/ui/Blocks.h"

#include "content/shell/ShellScenes.h"
#include "content/ui/UiElements.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackSet.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/TrailRenderer.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/SmoothLine.h"
#include "game/framework/SmoothLineRoadCreator.h"
#include "game/minigames/drift/DriftGameManager.h"
#include "game/minigames/drift/DriftPlayer.h"
#include "game/minigames/drift/DriftTrack.h"

#include <array>
#include <string>
#include <vector>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using game::SmoothLineCreation::MoveType;
using game::SmoothLineCreation::SmoothLine;
using game::SmoothLineCreation::SmoothLineRoadCreator;
using game::SmoothLineCreation::Utility;

// These keys are used both to register and to load, so a changed key stays in step on both sides.
constexpr const char* kPole = "EnergyGames/Drift/Pole";
constexpr const char* kEnergy = "EnergyGames/Drift/Energy";
constexpr const char* kTrail = "EnergyGames/Drift/WheelTrail";

// The road is 5 wide. With a corner radius of 4, its inner edge runs 4 - 2.5 = 1.5 from the arc's
// centre; a half width above the radius would push that edge past the centre.
constexpr float kRoadHalfWidth = 2.5f;
// Every corner is rounded by an arc of this radius around its pole.
constexpr float kCornerRadius = 4.0f;
// A corner's crossing runs from a little before its arc to a little after it.
constexpr float kBeforeArc = 2.0f;
// The two margins lengthen a crossing by 3 in all. Crossings of neighbouring corners stay apart as
// long as the straight between their arcs is longer than that.
constexpr float kAfterArc = 1.0f;

// The tracks: corner nodes on the ground, each starting at the car along +z.
const std::vector<std::vector<glm::vec3>>& Tracks() {
    // Built on the first call and shared by later ones. Sides must meet at right angles, since
    // BuildTrack's anchor distance assumes it. An arc of radius 4 takes 4 from each side it joins,
    // so the shortest side between two corners, 26, keeps a straight of 26 - 8 = 18.
    static const std::vector<std::vector<glm::vec3>> tracks{
        {{0, 0, 0}, {0, 0, 30}, {26, 0, 30}, {26, 0, 62}},
        {{0, 0, 0}, {0, 0, 26}, {-26, 0, 26}, {-26, 0, 54}, {2, 0, 54}, {2, 0, 82}},
        {{0, 0, 0},
         {0, 0, 28},
         {28, 0, 28},
         {28, 0, 56},
         {0, 0, 56},
         {0, 0, 84},
         {26, 0, 84},
         {26, 0, 110}},
    };
    return tracks;
}

// The crossing of each corner, read in pairs from index 1.
std::vector<float> Crossings(const SmoothLine& line) {
    // The leading 0 fills index 0, so corner i has its start at 2i - 1 and its end at 2i. A track
    // with two corners yields five values. The first and last nodes are not corners and add
    // nothing.
    std::vector<float> pairs{0.0f};
    const auto& nodes = line.nodes;
    for (std::size_t i = 1; i + 1 < nodes.size(); ++i) {
        const glm::vec3 centre = line.anchors[i].position;
        // The point of a side nearest to the arc's centre is where the arc touches it. For the
        // first track's corner at (0, 0, 30) the centre is (4, 0, 26), so the arc starts at (0, 0,
        // 26) and ends at (4, 0, 30).
        const glm::vec3 in = Utility::ClosestPointOnLineSegment(centre, nodes[i - 1], nodes[i]);
        const glm::vec3 out = Utility::ClosestPointOnLineSegment(centre, nodes[i], nodes[i + 1]);
        // The points become distances along the rounded line, not along the corner nodes. In the
        // same example the arc starts at 26 and is about 6.3 long, so the crossing runs from about
        // 24 to 33.3.
        pairs.push_back(line.GetClosestDistanceTravelled(in, MoveType::Stop) - kBeforeArc);
        pairs.push_back(line.GetClosestDistanceTravelled(out, MoveType::Stop) + kAfterArc);
    }
    return pairs;
}

GameObject& BuildTrack(std::size_t index) {
    GameObject& track = GameObject::Create("Track" + std::to_string(index + 1));
    auto& line = GameObject::Create("Path", &track.transform()).AddComponent<SmoothLine>();
    line.movingSpace = game::SmoothLineCreation::MovingSpace::XZ;
    line.resolation = 12;
    line.nodes = Tracks()[index];
    // Anchors run parallel to the nodes and are read by the same index. The two end nodes keep
    // default anchors, as the loop below covers corners alone: 4 x 1.414 gives a distance of about
    // 5.66.
    line.anchors.resize(line.nodes.size());
    // A right-angled corner's arc centre lies radius x the square root of 2 from its node.
    for (std::size_t i = 1; i + 1 < line.nodes.size(); ++i)
        line.anchors[i].nodeToAnchorDistance = kCornerRadius * 1.41421356f;
    // The order matters: the curve comes first, then its path data, and then Crossings, which
    // reads the anchor positions and the travelled distances.
    line.ConvertToSmoothCurve();
    line.UpdatePathInfos();
    line.carAtIntersectionDistanceTravelledPairLocation = Crossings(line);

    GameObject& roadObject = GameObject::Create("Road", &track.transform());
    auto& road = roadObject.AddComponent<SmoothLineRoadCreator>();
    road.smoothLine = &line;
    road.roadHalfWidth = kRoadHalfWidth;
    road.space = SmoothLineRoadCreator::Space::XZ;
    road.meshFilter = &roadObject.AddComponent<engine::MeshFilter>();
    // The mesh is made last, once the line, width, plane and mesh filter it depends on are set.
    road.CreateRoadMesh();

    auto& poles =
        GameObject::Create("Poles", &track.transform()).AddComponent<game::DriftPoleManager>();
    poles.smoothLine = &line;
    poles.driftHoleTemplate = engine::Resources::Load(kPole);
    // Tracks overlap at the origin, so they are handed over inactive; making one of them active is
    // left to the game.
    track.SetActive(false);
    return track;
}

// The sets are created as named children before the managing component is added. No pointers are
// passed to it, so keep the names and the order when changing this.
void AddFeedManager() {
    GameObject& object = GameObject::Create("DriftGameFeedManager");
    Transform& t = object.transform();
    AddFeedbackSet(t, "EnergyHit").particles = {{.system = &AddParticleSystem(t, "EnergySparks")}};
    engine::FeedbackSet& shake = AddFeedbackSet(t, "ShakeAndHaptic");
    shake.shakes = {{.duration = 0.4f, .amplitude = 2.0f, .frequency = 2.0f}};
    shake.haptics = {{.pattern = engine::HapticPattern::HeavyImpact}};
    AddFeedbackSet(t, "PlayerDeath").particles = {{.system = &AddParticleSystem(t, "Explosion")}};
    AddFeedbackSet(t, "ReachedFinish").particles = {{.system = &AddParticleSystem(t, "Confetti")}};
    object.AddComponent<game::DriftGameFeedManager>();
}

game::DriftPlayer& AddCar() {
    GameObject& car = GameObject::Create("DriftCar");
    auto& box = car.AddComponent<engine::BoxCollider>();
    box.size = {1.0f, 1.0f, 2.0f};
    AddBlock(car, box.size, kVehicleColor);
    auto& body = car.AddComponent<engine::Rigidbody>();
    // A kinematic body is not pushed by forces or contacts; the car's motion has to come from
    // code.
    body.isKinematic = true;
    body.useGravity = false;
    auto& player = car.AddComponent<game::DriftPlayer>();
    player.boxCollider = &box;
    // The sign of x picks the field below: negative is the left wheel, positive the right. The
    // smoke effects are stored in the same order, left first.
    for (const auto& [name, x] : {std::pair{"BackLeftWheel", -0.45f}, {"BackRightWheel", 0.45f}}) {
        Transform& wheel = GameObject::Create(name, &car.transform()).transform();
        wheel.SetLocalPosition({x, 0.0f, -0.7f});
        (x < 0.0f ? player.backLeftWheel : player.backRightWheel) = &wheel;
        player.wheelSmokeParticles.push_back(
            &AddParticleSystem(wheel, std::string(name) + "Smoke", true));
    }
    player.wheelTrailTemplate = engine::Resources::Load(kTrail);
    auto& exhaust = AddParticleSystem(car.transform(), "ExhaustSmoke", true);
    // Of the car's effects, this is the one set here to play from the start; the wheel smoke and
    // fire also loop but are not told to begin.
    exhaust.playOnAwake = true;
    player.wheelSmokeParticlesAlways = {&exhaust};
    player.fireParticles = {&AddParticleSystem(car.transform(), "Fire", true)};
    // The hook is a separate root object, so it does not move or turn with the car, and it starts
    // hidden.
    GameObject& hook = GameObject::Create("Hook");
    hook.SetActive(false);
    player.hookT = &hook.transform();
    car.AddComponent<game::DriftPlayerFailControl>().driftPlayer = &player;
    return player;
}

void AddFinish() {
    GameObject& finish = GameObject::Create("DriftFinish");
    auto& trigger = finish.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    // Gives a width of 2 x 2.5 + 2 = 7, one unit past each edge of the road, so a car close to the
    // edge still crosses the trigger.
    trigger.size = {2.0f * kRoadHalfWidth + 2.0f, 3.0f, 1.0f};
    auto& end = finish.AddComponent<game::DriftFinish>();
    engine::FeedbackSet& feedbacks = AddFeedbackSet(finish.transform(), "FinishFeedback");
    // The confetti stays at its own place under the finish instead of moving to where the feedback
    // is played.
    feedbacks.particles = {{.system = &AddParticleSystem(finish.transform(), "FinishConfetti"),
                            .atPlayPosition = false}};
    end.feedbacks = &feedbacks;
}

void AddCamera(game::DriftPlayer& car) {
    auto& camera = GameObject::Create("DriftCamera").AddComponent<engine::VirtualCamera>();
    camera.transform().SetEulerAngles({55.0f, 0.0f, 0.0f});
    camera.follow = &car.transform();
    camera.framing = {.enabled = true, .cameraDistance = 22.0f};
    // With no composer to turn it, the camera keeps its 55 degree pitch while following the car
    // from 22 away.
    camera.hasComposer = false;
}

void AddHints(Transform& inGame) {
    auto& hints = AddStretched(inGame, "DriftTuto").gameObject();
    auto& tuto = hints.AddComponent<game::DriftTuto>();
    const std::array<std::pair<const char*, const char*>, 3> texts{
        std::pair{"HoldHint", "HOLD TO HOOK THE POLE"},
        {"SteerHint", "THE CAR STEERS ITSELF"},
        {"ReleaseHint", "RELEASE TO DRIVE ON"}};
    // The hints share one place on the screen and start transparent, so showing two at once would
    // overlap them. Their order in the list is hold, steer, release.
    for (const auto& [name, shown] : texts) {
        auto& text = AddText(hints.transform(), name, {540, 600}, {800, 120}, shown);
        auto& group = text.gameObject().AddComponent<engine::CanvasGroup>();
        group.SetAlpha(0.0f);
        tuto.tutorials.push_back(&group);
    }
}

}  // namespace

void BuildDriftGameScene() {
    AddSceneShell();
    if (GameObject* camera = engine::FindWithTag("MainCamera"))
        camera->AddComponent<engine::CameraBrain>();
    AddFeedManager();
    game::DriftPlayer& car = AddCar();
    auto& manager = GameObject::Create("DriftGameManager").AddComponent<game::DriftGameManager>();
    // The position in the levels list equals the index in the track table, so level 0 is the
    // object named Track1.
    for (std::size_t i = 0; i < Tracks().size(); ++i) manager.levels.push_back(&BuildTrack(i));
    auto& pickups =
        GameObject::Create("DriftEnergyGenerator").AddComponent<game::DriftEnergyGenerator>();
    pickups.driftEnergyTemplate = engine::Resources::Load(kEnergy);
    AddFinish();
    AddCamera(car);
    AddHints(AddEnergyGameCanvas("DriftCanvas"));
}

void RegisterDriftResources() {
    engine::Resources::Register(kPole, [](Transform* parent) -> GameObject& {
        GameObject& pole = GameObject::Create("DriftPole", parent);
        pole.AddComponent<game::DriftPole>();
        // The block is 2 high and centred at 1, so the pole stands on its origin.
        AddBlock(pole, {0.3f, 2.0f, 0.3f}, kPropColor, {0.0f, 1.0f, 0.0f});
        return pole;
    });
    engine::Resources::Register(kEnergy, [](Transform* parent) -> GameObject& {
        GameObject& energy = GameObject::Create("DriftEnergy", parent);
        auto& trigger = energy.AddComponent<engine::SphereCollider>();
        trigger.isTrigger = true;
        // The trigger reaches 1 from the centre while the block reaches 0.5 along each axis, so a
        // pickup is touched a little before the car meets the visible block.
        trigger.radius = 1.0f;
        energy.AddComponent<game::DriftEnergy>();
        AddBlock(energy, glm::vec3(1.0f), kEnergyColor);
        return energy;
    });
    engine::Resources::Register(kTrail, [](Transform* parent) -> GameObject& {
        GameObject& trail = GameObject::Create("WheelTrail", parent);
        trail.AddComponent<engine::TrailRenderer>().time = 1.0f;
        return trail;
    });
}

}  // namespace content
