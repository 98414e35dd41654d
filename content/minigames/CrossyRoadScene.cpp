/*
 * Builds the road-crossing minigame: a strip of grass and road lanes, a finish, a hopping
 * character and a follow camera. BuildCrossyRoadScene creates the pieces and hands pointers
 * between them; the strip receives the finish and the lane prefabs, which are loaded by path.
 * RegisterEnergyGameResources puts the builders under those paths and therefore has to run first.
 * One lane depth ties the scene together: hop length, strip spacing, lane blocks and start
 * position all derive from it.
 */
#include "content/minigames/EnergyGameScenes.h"
#include "content/ui/Blocks.h"

#include "content/shell/ShellScenes.h"
#include "content/story/MainCharacter.h"
#include "content/ui/UiElements.h"
#include "engine/animation/Animator.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackSet.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "game/minigames/crossyroad/CrossyCar.h"
#include "game/minigames/crossyroad/CrossyEnergy.h"
#include "game/minigames/crossyroad/CrossyFinish.h"
#include "game/minigames/crossyroad/CrossyGameManager.h"
#include "game/minigames/crossyroad/CrossyMapGenerator.h"
#include "game/minigames/crossyroad/CrossyPlayer.h"

#include <array>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

// One lane is a hop deep; the cars drive across from one side of a lane to the other. A lane is
// long enough for a higher difficulty level to put more cars on it (up to five).
constexpr float kLaneDepth = 5.0f;
// Half of the 30 units a lane spans in x. The car generator stands at this edge, and the trees
// stand 2 units beyond it.
constexpr float kHalfLaneLength = 15.0f;
constexpr glm::vec3 kStart{0.0f, 0.0f, -kLaneDepth};

struct CarShape {
    const char* path;
    const char* name;
    float length;
};
// Both the registration and CarTemplates walk this table, so an entry added here is registered and
// offered as a template without further changes.
constexpr std::array kCars{CarShape{"EnergyGames/Crossy/Car", "Car", 2.5f},
                           CarShape{"EnergyGames/Crossy/Taxi", "Taxi", 3.0f},
                           CarShape{"EnergyGames/Crossy/Van", "Van", 3.5f},
                           CarShape{"EnergyGames/Crossy/Truck", "Truck", 5.0f}};
constexpr const char* kGrass = "EnergyGames/Crossy/Grass";
constexpr const char* kRoad = "EnergyGames/Crossy/Road";

std::vector<engine::Prefab> CarTemplates() {
    std::vector<engine::Prefab> cars;
    for (const CarShape& car : kCars) cars.push_back(engine::Resources::Load(car.path));
    return cars;
}

constexpr glm::vec4 kGrassColor{0.35f, 0.65f, 0.3f, 1.0f};

// The collider is 1.4 high and centred at 0.7, so the car stands on y 0, and the visible block
// shares its size and centre. Wheels sit 35% of the length either side of the middle: for the
// truck, 5.0 long, at z -1.75 and 1.75.
GameObject& BuildCar(Transform* parent, const CarShape& shape) {
    GameObject& car = GameObject::Create(shape.name, parent);
    auto& collider = car.AddComponent<engine::BoxCollider>();
    collider.size = {1.8f, 1.4f, shape.length};
    collider.center = {0.0f, 0.7f, 0.0f};
    auto& crossyCar = car.AddComponent<game::CrossyCar>();
    crossyCar.boxCollider = &collider;
    AddBlock(car, collider.size, kVehicleColor, collider.center);
    for (float side : {-0.9f, 0.9f})
        for (float along : {-0.35f * shape.length, 0.35f * shape.length}) {
            GameObject& wheel = GameObject::Create("Wheel", &car.transform());
            wheel.transform().SetLocalPosition({side, 0.3f, along});
            crossyCar.wheels.push_back(&wheel.transform());
        }
    return car;
}

// The block is 0.05 thick and centred 0.025 below zero, which puts its top at y 0, where the cars
// stand. Building a road loads the car prefabs, so their paths must be registered by then.
GameObject& BuildRoad(Transform* parent) {
    GameObject& road = GameObject::Create("Road", parent);
    AddBlock(road, {2.0f * kHalfLaneLength, 0.05f, kLaneDepth}, kStreetColor, {0, -0.025f, 0});
    road.AddComponent<game::CrossyRoad>();
    GameObject& generator = GameObject::Create("CarGenerator", &road.transform());
    generator.transform().SetLocalPosition({kHalfLaneLength, 0.0f, 0.0f});
    // Turns the generator's +z to -x, so from the edge at x 15 it faces across to the far edge at
    // -15. Cars are longest along z, so one with this heading lies along the lane.
    generator.transform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
    generator.AddComponent<game::CrossyCarGenerator>().carTemplates = CarTemplates();
    GameObject& energy = GameObject::Create("Energy", &road.transform());
    energy.transform().SetLocalPosition({0.0f, 0.75f, 0.0f});
    auto& pickup = energy.AddComponent<engine::SphereCollider>();
    // A trigger reports contact without stopping the player. The radius of 0.5 reaches past the
    // cube's faces, which lie 0.3 from its centre.
    pickup.isTrigger = true;
    pickup.radius = 0.5f;
    energy.AddComponent<game::CrossyEnergy>();
    AddBlock(energy, glm::vec3(0.6f), kEnergyColor);
    return road;
}

engine::FeedbackSet& AddFeed(Transform& parent, std::string name) {
    return GameObject::Create(std::move(name), &parent).AddComponent<engine::FeedbackSet>();
}

engine::ParticleSystem& AddParticles(Transform& parent, std::string name) {
    return GameObject::Create(std::move(name), &parent).AddComponent<engine::ParticleSystem>();
}

void AddFeedManager() {
    GameObject& object = GameObject::Create("CrossyRoadFeedManager");
    Transform& t = object.transform();
    engine::FeedbackSet& hit = AddFeed(t, "EnergyHit");
    hit.particles = {{.system = &AddParticles(t, "EnergySparks")}};
    engine::FeedbackSet& shake = AddFeed(t, "ShakeAndHaptic");
    shake.shakes = {{.duration = 0.4f, .amplitude = 2.0f, .frequency = 2.0f}};
    shake.haptics = {{.pattern = engine::HapticPattern::HeavyImpact}};
    engine::FeedbackSet& death = AddFeed(t, "PlayerDeath");
    death.particles = {{.system = &AddParticles(t, "DeathPoof")}};
    AddFeed(t, "ReachedFinish").particles = {{.system = &AddParticles(t, "Confetti")}};
    object.AddComponent<game::CrossyRoadFeedManager>();
}

// Sets no position for the finish and hands its pointer to the strip. The trigger is 4 high around
// y 1, from -1 to 3, so it covers the ground and the space above it.
void AddFinish(game::CrossyMapGenerator& strip) {
    GameObject& finish = GameObject::Create("Finish");
    auto& trigger = finish.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {2.0f * kHalfLaneLength, 4.0f, 2.0f};
    trigger.center = {0.0f, 1.0f, 0.0f};
    auto& end = finish.AddComponent<game::CrossyFinish>();
    engine::FeedbackSet& feedback = AddFeed(finish.transform(), "FinishFeedback");
    feedback.particles = {
        {.system = &AddParticles(finish.transform(), "FinishConfetti"), .atPlayPosition = false}};
    feedback.motions = {{.kind = engine::FeedbackSet::MotionKind::PunchScale,
                         .amount = {0.2f, 0.2f, 0.2f},
                         .duration = 0.5f}};
    end.feedback = &feedback;
    strip.finish = &finish;
}

void AddScenery() {
    GameObject& scenery = GameObject::Create("Enviroment");
    for (int i = 0; i < 12; ++i) {
        GameObject& tree = GameObject::Create("Tree", &scenery.transform());
        // Even trees go left and odd ones right, each 10 further along z: tree 3 stands at x 17, z
        // 30, and the last, tree 11, at z 110.
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        tree.transform().SetLocalPosition(
            {side * (kHalfLaneLength + 2.0f), 0.0f, kLaneDepth * static_cast<float>(2 * i)});
    }
    scenery.AddComponent<game::EnviromentMixer>();
}

// The character is the level's main character, taken over by the game.
void AddPlayer() {
    GameObject& character = engine::Instantiate(MainCharacterPrefab());
    character.transform().SetPosition(kStart);
    // Holds the hop settings for the initializer, which gets this component and the character
    // below. The object is switched off once filled, so it serves as a source of values and not as
    // a second player.
    GameObject& templateObject = GameObject::Create("CrossyPlayerTemplate");
    auto& values = templateObject.AddComponent<game::CrossyPlayer>();
    values.animator = character.GetComponentInChildren<engine::Animator>();
    values.duration = 0.3f;
    // Must equal the strip's spacing: a hop then ends at the same place in the next lane, whereas
    // a difference would add up hop by hop.
    values.forwardAmount = kLaneDepth;
    values.forwardEase = engine::Ease::OutQuad;
    values.heightEase = engine::Ease::OutQuad;
    templateObject.SetActive(false);

    GameObject& manager = GameObject::Create("CrossyGameManager");
    manager.AddComponent<game::CrossyGameManager>();
    auto& takeOver = manager.AddComponent<game::CrossyPlayerInitializer>();
    takeOver.mainCharacter = &character;
    takeOver.crossyPlayer = &values;

    auto& follow = GameObject::Create("FollowCamera").AddComponent<engine::VirtualCamera>();
    follow.transform().SetEulerAngles({45.0f, 0.0f, 0.0f});
    follow.follow = &character.transform();
    follow.framing = {.enabled = true, .cameraDistance = 14.0f};
    follow.hasComposer = false;
}

}  // namespace

void BuildCrossyRoadScene() {
    AddSceneShell();
    // Looked up after the shell is built; when no object carries the tag, the brain is left out
    // and the scene is still built.
    if (GameObject* camera = engine::FindWithTag("MainCamera"))
        camera->AddComponent<engine::CameraBrain>();
    AddFeedManager();
    AddScenery();
    GameObject& stripObject = GameObject::Create("Strip");
    auto& strip = stripObject.AddComponent<game::CrossyMapGenerator>();
    strip.crossyMapDatas = {{engine::Resources::Load(kGrass), 0.3f},
                            {engine::Resources::Load(kRoad), 0.7f}};
    strip.carTemplates = CarTemplates();
    // Both lane blocks are this deep, so pieces set this far apart meet edge to edge.
    strip.space = {0.0f, 0.0f, kLaneDepth};
    stripObject.AddComponent<game::CrossyEnergyGenerator>();
    AddFinish(strip);
    AddPlayer();

    Transform& inGame = AddEnergyGameCanvas("CrossyCanvas");
    // The data component goes on the parent of the returned transform, so that transform must have
    // one.
    inGame.parent()->gameObject().AddComponent<game::CrossyGameCanvasData>();
    auto& hint = AddText(inGame, "TapToHop", {540, 600}, {600, 120}, "TAP TO HOP");
    hint.gameObject().AddComponent<game::CrossyTutoTapToPlay>();
}

void RegisterEnergyGameResources() {
    // Each builder captures its own copy of the table entry, so it does not depend on the loop
    // variable when it is called later.
    for (const CarShape& car : kCars)
        engine::Resources::Register(
            car.path, [car](Transform* parent) -> GameObject& { return BuildCar(parent, car); });
    // Same outline and top height as a road, so the character can go from one to the other without
    // a step.
    engine::Resources::Register(kGrass, [](Transform* parent) -> GameObject& {
        GameObject& grass = GameObject::Create("Grass", parent);
        AddBlock(grass, {2.0f * kHalfLaneLength, 0.05f, kLaneDepth}, kGrassColor, {0, -0.025f, 0});
        return grass;
    });
    engine::Resources::Register(kRoad,
                                [](Transform* parent) -> GameObject& { return BuildRoad(parent); });
}

}  // namespace content
