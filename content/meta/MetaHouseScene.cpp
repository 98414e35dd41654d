/*
 * Builds the house the player furnishes between levels: its shell, a purchase station for each
 * design, the usable objects at the furniture, the exits, the player and a resident.
 * BuildMetaHouseScene runs the steps in order, since later ones need earlier objects: the player's
 * wake-up handler takes the bed's station, and the HUD takes the player's walk input. The helpers
 * place things in world coordinates, with the floor's top at height 0, the rooms from x -4 to 4
 * and z 0 to 10, and the door at the front.
 */
#include "content/meta/MetaHouseScene.h"
#include "content/ui/Blocks.h"

#include "content/economy/Board.h"
#include "content/shell/Hud.h"
#include "content/shell/ShellScenes.h"
#include "content/story/MainCharacter.h"
#include "content/story/StoryProps.h"
#include "content/ui/UiElements.h"
#include "engine/animation/Animator.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/EnumName.h"
#include "engine/core/GameObject.h"
#include "engine/input/WalkInput.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/BegController.h"
#include "game/meta/ClickableObjectController.h"
#include "game/meta/ClickableObjects.h"
#include "game/meta/ExitMetaScene.h"
#include "game/meta/ExitMetaSceneByFilledBar.h"
#include "game/meta/ExitMetaSceneByWalk.h"
#include "game/meta/MetaHouseHandler.h"
#include "game/meta/MetaItem.h"
#include "game/meta/MetaSceneController.h"
#include "game/meta/MetaSceneNPC.h"
#include "game/meta/MetaSceneObjects.h"
#include "game/meta/MetaScenePlayerMovement.h"
#include "game/meta/MetaSceneTutorialHandler.h"
#include "game/meta/MetaSceneWakeUpHandler.h"
#include "game/meta/MiniGameTimer.h"
#include "game/meta/ShowerHandler.h"
#include "game/meta/TVHandler.h"
#include "game/meta/WardrobeHandler.h"
#include "game/services/RewardedItem.h"
#include "game/shell/GameSound.h"
#include "game/shell/QVLocalization.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using Type = game::ClickableObjects::ClickableObjectTypes;

constexpr int kUsableLayer = 14;
constexpr float kWallHeight = 2.5f;
constexpr float kResidentSpeed = 1.2f;
// The bed's place, footprint and setback are shared by its station and its usable object, so the
// model that is bought and the box that is tapped stay on top of each other.
constexpr glm::vec3 kBed{3.0f, 0, 8.6f};
constexpr glm::vec2 kBedFootprint{1.8f, 1.2f};
constexpr float kBedBehind = 0.35f;

// The position is in the world even under a parent, so callers pass places in the house and not
// offsets from the parent.
GameObject& At(std::string name, glm::vec3 position, Transform* parent) {
    GameObject& object = GameObject::Create(std::move(name), parent);
    object.transform().SetPosition(position);
    return object;
}

// Size and centre are in the object's own space, so the box turns along with the object.
engine::BoxCollider& Box(GameObject& object, glm::vec3 size, glm::vec3 center = {0, 0, 0}) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.center = center;
    return box;
}

// A solid piece of the house: floor, wall or a piece of furniture.
GameObject& Solid(std::string name, glm::vec3 center, glm::vec3 size, Transform* parent) {
    GameObject& object = At(std::move(name), center, parent);
    Box(object, size);
    return object;
}

// A small world-space canvas with one group.
engine::Canvas& WorldCanvas(std::string name, glm::vec3 position, Transform* parent) {
    GameObject& object = At(std::move(name), position, parent);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::WorldSpace);
    // The rect is 2 by 2 and its children are placed from its lower left corner, which is why the
    // texts and the ring centred on such a canvas sit at 1, 1.
    object.AddComponent<engine::UIRect>().SetSizeDelta({2, 2});
    return canvas;
}

// The fill circle on the floor: a bar image in a world canvas, and the trigger it fills in.
void AddCircle(game::CustomFilledBar& bar, glm::vec3 circleWorld) {
    Transform& owner = bar.transform();
    auto& trigger = bar.gameObject().AddComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 0.5f;
    // A collider's centre is local, so the owner's position is taken off: the couch at z 9.2 with
    // its circle at 7.8 gets a centre of -1.4 in z. This ignores rotation, so the owner must not
    // be turned; AddStation turns only the models for that reason.
    trigger.center = circleWorld - owner.position();
    engine::Canvas& canvas = WorldCanvas("FilledBarCanvas", circleWorld, &owner);
    bar._canvasGroupOfFilledBar = &canvas.gameObject().AddComponent<engine::CanvasGroup>();
    auto& fill = AddElement(canvas.transform(), "FilledBar", {1, 1}, {1, 1}, "UI/Ring");
    fill.SetFillAmount(0.0f);
    fill.raycastTarget = false;
    bar._filledBar = &fill;
}

void AddWalls(Transform& house) {
    // Positions are box centres, so half of the height stands a wall on the floor: 2.5 high,
    // centred at 1.25.
    const float half = kWallHeight * 0.5f;
    Solid("WallBack", {0, half, 10.1f}, {8.4f, kWallHeight, 0.2f}, &house);
    Solid("WallLeft", {-4.1f, half, 5}, {0.2f, kWallHeight, 10.4f}, &house);
    Solid("WallRight", {4.1f, half, 5}, {0.2f, kWallHeight, 10.4f}, &house);
    // The front wall leaves the doorway open (x from -3.5 to -1.5).
    Solid("WallFrontLeft", {-3.85f, half, -0.1f}, {0.7f, kWallHeight, 0.2f}, &house);
    // Centred at 1.35 with a width of 5.7, it runs from x -1.5 to 4.2, where it meets the outer
    // face of the right wall.
    Solid("WallFrontRight", {1.35f, half, -0.1f}, {5.7f, kWallHeight, 0.2f}, &house);
}

void AddFloors(Transform& house) {
    // Both grounds are children of this object, which gets the MetaHouseHandler once they are in
    // place. They meet at x 1: the living room covers -4 to 1 and the bedroom 1 to 4. Each piece
    // has a collider and a block of the same size, so a change to one size has to be made to both.
    GameObject& floors = GameObject::Create("Floors", &house);
    AddBlock(Solid("ground_Living", {-1.5f, -0.1f, 5}, {5, 0.2f, 10}, &floors.transform()),
             {5, 0.2f, 10}, kFloorColor);
    AddBlock(Solid("ground_Bedroom", {2.5f, -0.1f, 5}, {3, 0.2f, 10}, &floors.transform()),
             {3, 0.2f, 10}, kFloorColor * glm::vec4(0.85f, 0.85f, 0.85f, 1.0f));
    // The porch is walked on but no floor of the house: the resident stays in.
    AddBlock(Solid("Porch", {-2.5f, -0.1f, -1.5f}, {3, 0.2f, 3}, &house), {3, 0.2f, 3},
             kStreetColor);
    floors.AddComponent<game::MetaHouseHandler>();
}

}  // namespace

// Each price stands for one level of its station, so the bed has three levels, the wardrobe two
// and the mirror one. The mirror alone sets the flag that makes it always purchasable. The list
// must keep a bed, as the scene's build uses that station without a test.
std::vector<StationDesign> MetaHouseStations() {
    // Chapter one pays 26 diamonds in cards: the bed is bought on the first visit, and one
    // station every level or two after that.
    return {
        // The bed faces the room with its middle behind its position, so that whoever gets up
        // half a step forward from it stands clear of it.
        {.type = game::ItemType::Bed,
         .position = kBed,
         .circle = {1.6f, 0, 7.0f},
         .prices = {20, 40, 0},
         .facing = 180,
         .footprint = kBedFootprint,
         .behind = kBedBehind},
        {game::ItemType::Couch, {-1.5f, 0, 9.2f}, {-1.5f, 0, 7.8f}, {25, 45, 0}},
        {game::ItemType::TV, {-3.5f, 0, 6.5f}, {-2.2f, 0, 6.5f}, {30, 60, 0}},
        {game::ItemType::Heater, {-3.5f, 0, 3.5f}, {-2.2f, 0, 3.5f}, {20, 40, 0}},
        {game::ItemType::Wardrobe, {3.5f, 0, 4.0f}, {2.2f, 0, 4.0f}, {35, 0}},
        {game::ItemType::Shower, {3.3f, 0, 1.2f}, {2.0f, 0, 1.9f}, {40, 0}},
        {game::ItemType::Mirror, {1.0f, 0, 9.6f}, {1.0f, 0, 8.4f}, {5}, true},
    };
}

namespace {

// A station: a model per level (with its collider), the canvas with level and price, the fill
// circle.
game::MetaItem& AddStation(const StationDesign& design, Transform& house) {
    const std::string name(engine::EnumName(design.type));
    // The root stays unturned, and the facing goes to the models below it.
    GameObject& root = At("Station_" + name, design.position, &house);
    auto& station = root.AddComponent<game::MetaItem>();
    station._itemType = design.type;
    station._isAlwaysPurchaseable = design.alwaysPurchaseable;
    // The canvas hangs 1.2 above the circle, where the player stands to pay, and not above the
    // furniture.
    engine::Canvas& canvas =
        WorldCanvas("Canvas", design.circle + glm::vec3(0, 1.2f, 0), &root.transform());
    station._canvas = &canvas.transform();
    station._canvasGroupOfCanvas = &canvas.gameObject().AddComponent<engine::CanvasGroup>();
    GameObject& texts = AddStretched(canvas.transform(), "Texts").gameObject();
    station._texts._canvasGroupOfTexts = &texts.AddComponent<engine::CanvasGroup>();
    station._texts._priceText = &AddText(texts.transform(), "Price", {1, 1.4f}, {2, 0.5f}, "");
    station._texts._levelText = &AddText(texts.transform(), "Level", {1, 0.6f}, {2, 0.5f}, "");
    for (std::size_t level = 0; level < design.prices.size(); ++level) {
        game::Item item;
        item.Price = design.prices[level];
        // A station that is always purchasable gets a model for its first level only, while the
        // others get one for each. The price and the canvas point are made for every level in
        // either case.
        if (!design.alwaysPurchaseable || level == 0) {
            GameObject& model =
                At(name + "_Level" + std::to_string(level + 1), design.position, &root.transform());
            model.transform().SetEulerAngles({0, design.facing, 0});
            // The box gets a tenth higher with each level: 0.6, 0.7 and 0.8 for the bed. The
            // setback is negative because the back lies against the facing, along the model's own
            // -z.
            Box(model,
                {design.footprint.x, 0.6f + 0.1f * static_cast<float>(level), design.footprint.y},
                {0, 0.3f, -design.behind});
            // Models start hidden, so nothing stands at a station until a level is shown.
            model.SetActive(false);
            item.GameObjs.push_back(&model);
        }
        item._unlockPoint = &At("CanvasPoint" + std::to_string(level + 1),
                                design.circle + glm::vec3(0, 1.2f, 0), &root.transform())
                                 .transform();
        station._items.push_back(std::move(item));
    }
    AddCircle(station, design.circle);
    return station;
}

// A usable object at a station's furniture, tapped through its own collider on layer 14.
game::ClickableObjects& AddUsable(std::string name, Type type, glm::vec3 position, float yaw,
                                  Transform& parent, glm::vec3 size = {1.0f, 1.0f, 1.0f},
                                  float behind = 0.0f) {
    GameObject& object = At(std::move(name), position, &parent);
    object.transform().SetEulerAngles({0, yaw, 0});
    object.layer = kUsableLayer;
    auto& usable = object.AddComponent<game::ClickableObjects>();
    usable._clickableObjectType = type;
    // Raised by half of its height, so the box stands on the floor, and set back by the same rule
    // as a station's model. That keeps the bed's two boxes aligned.
    usable._colliderRaycast = &Box(object, size, {0, size.y * 0.5f, -behind});
    GameObject& indicator = At("ClickMe", position + glm::vec3(0, 1.8f, 0), &object.transform());
    usable._clickMeIndicator = &indicator;
    return usable;
}

// Apart from the bed, the places here repeat those in MetaHouseStations as plain numbers, so a
// station that moves has to be moved here too.
void AddUsables(Transform& house) {
    Transform& usables = GameObject::Create("Usables", &house).transform();
    // The television faces the room (+x); its screen lights while watched.
    auto& tv = AddUsable("TV", Type::TV, {-3.5f, 0, 6.5f}, 90, usables);
    auto& tvHandler = tv.gameObject().AddComponent<game::TVHandler>();
    tvHandler._screen =
        &At("Screen", {-3.6f, 1.2f, 6.5f}, &tv.transform()).AddComponent<engine::MeshRenderer>();
    AddUsable("Heater", Type::Heater, {-3.5f, 0, 3.5f}, 90, usables);
    AddUsable("Bed", Type::Bed, kBed, 180, usables, {kBedFootprint.x, 1.0f, kBedFootprint.y},
              kBedBehind);
    AddUsable("Couch", Type::Couch, {-1.5f, 0, 9.2f}, 180, usables);

    // The handler goes on this parent and not on the usable itself, as it does for the television
    // and the shower, because the two states of the clothes are children beside the usable one.
    GameObject& wardrobe = At("Wardrobe", {3.5f, 0, 4.0f}, &usables);
    At("clothes_messy", {3.5f, 1, 4.0f}, &wardrobe.transform());
    At("clothes_organised", {3.5f, 1, 4.0f}, &wardrobe.transform());
    AddUsable("Clothes", Type::FoldDress, {3.5f, 0, 4.0f}, -90, wardrobe.transform());
    auto& tidy = wardrobe.AddComponent<game::WardrobeHandler>();
    tidy._particles = {&At("TidySparkles", {3.5f, 1.5f, 4.0f}, &wardrobe.transform())
                            .AddComponent<engine::ParticleSystem>()};

    auto& shower = AddUsable("Shower", Type::Shower, {3.3f, 0, 1.2f}, -90, usables);
    auto& showerHandler = shower.gameObject().AddComponent<game::ShowerHandler>();
    GameObject& camera = At("ShowerCam", {2, 2, 1.2f}, &shower.transform());
    // The camera stays off until the shower is used. Its priority is below the entry camera's 30,
    // so it wouldn't take over while that one is on.
    camera.AddComponent<engine::VirtualCamera>().priority = 20;
    camera.SetActive(false);
    showerHandler._showerCam = &camera;
    showerHandler._rotatingBucket =
        &At("Bucket", {3.3f, 2.3f, 1.2f}, &shower.transform()).transform();
    showerHandler._waterStream = &At("Water", {3.3f, 2.2f, 1.2f}, &shower.transform())
                                      .AddComponent<engine::ParticleSystem>();
    showerHandler._bubbleStream = &At("Bubbles", {3.3f, 1.5f, 1.2f}, &shower.transform())
                                       .AddComponent<engine::ParticleSystem>();
}

// Sets up two ways out, walking through the door or filling the circle at the exit bar, and a
// separate object that carries ExitMetaScene.
void AddExits(Transform& house) {
    GameObject& door = At("ExitDoor", kHouseExitDoor, &house);
    auto& trigger = Box(door, {2.0f, 2.0f, 0.6f}, {0, 1, 0});
    // Centred at height 1 and 2 high, the box fills the doorway from the floor up. It has to be a
    // trigger, or it would shut the door instead of noticing who walks through.
    trigger.isTrigger = true;
    auto& walk = door.AddComponent<game::ExitMetaSceneByWalk>();
    walk._target = &At("Outside", kHouseOutside, &house).transform();
    engine::Canvas& sign = WorldCanvas("ExitSign", kHouseExitDoor + glm::vec3(0, 2.8f, 0), &house);
    walk._continueStoryText = &AddText(sign.transform(), "Text", {1, 1}, {3, 0.6f}, "");

    auto& bar = At("ExitBar", kHouseExitBar, &house).AddComponent<game::ExitMetaSceneByFilledBar>();
    AddCircle(bar, kHouseExitBar);
    At("ExitMetaScene", {}, &house).AddComponent<game::ExitMetaScene>();
}

// Returns the first station of the type, or null when the list has none, so a caller has to test
// the result unless the type is sure to be listed.
game::MetaItem* FindStation(const std::vector<game::MetaItem*>& stations, game::ItemType type) {
    for (game::MetaItem* station : stations)
        if (station->_itemType == type) return station;
    return nullptr;
}

GameObject& AddPlayer(game::MetaItem& bed, Transform& house) {
    GameObject& player = engine::Instantiate(MainCharacterPrefab());
    player.transform().SetPosition(kHouseEntry);
    // Found by the house's components as the game's player, as in the levels.
    player.AddComponent<game::BegController>().SetEnabled(true);
    auto& wake = player.AddComponent<game::MetaSceneWakeUpHandler>();
    wake.Bed = &bed;
    player.AddComponent<game::MetaScenePlayerMovement>();
    auto& sparkle = At("PlayerHandler", {}, &house).AddComponent<game::MetaScenePlayerHandler>();
    // The search includes inactive objects, so the effect is found even while it is switched off.
    // The first one with the name is taken, and if there is none the field stays as it was.
    for (auto* particles : player.GetComponentsInChildren<engine::ParticleSystem>(true))
        if (particles->gameObject().name() == "ParticleSurrounding") {
            sparkle._surroundingParticles = particles;
            break;
        }
    return player;
}

void AddResident(Transform& house) {
    GameObject& resident = engine::Instantiate(LandladyPrefab());
    resident.SetName("Resident");
    resident.transform().SetPosition({0, 0, 6});
    auto& npc = resident.AddComponent<game::MetaSceneNPC>();
    npc._npc = game::MetaSceneNPC::NPCType::GirlAtClub;
    npc._agent = resident.GetComponent<engine::NavMeshAgent>();
    // The agent comes with the prefab. Without one the resident is still built, but no speed is
    // set.
    if (npc._agent) npc._agent->speed = kResidentSpeed;
    // The parent is changed last and with the world position kept, so the resident stays at the
    // place set above.
    resident.transform().SetParent(&house, true);
}

// Both boxes are centred at half of their height and so stand on the ground. The car is outside,
// ending at z -0.45 before the front wall, and the kennel is in the back left corner of the living
// room.
void AddProgressObjects(Transform& house) {
    Solid("Car", {-1.0f, 0.6f, -2.2f}, {1.8f, 1.2f, 3.5f}, &house)
        .AddComponent<game::MetaSceneCarController>();
    Solid("Kennel", {-3.5f, 0.4f, 9.3f}, {0.8f, 0.8f, 0.8f}, &house)
        .AddComponent<game::MetaSceneKennelHandler>();
}

void AddTutorial(Transform& house) {
    GameObject& tutorial = At("Tutorial", kHouseEntry, &house);
    auto& handler = tutorial.AddComponent<game::MetaSceneTutorialHandler>();
    handler._arrow = &At("Arrow", kHouseEntry + glm::vec3(0, 0.1f, 0.8f), &tutorial.transform());
    // Unlike the arrow, the hint hangs under the house and not under the tutorial object, so
    // switching that object off leaves the hint as it is. The handler therefore holds the text
    // separately.
    engine::Canvas& hint = WorldCanvas("BuyBedHint", kHouseEntry + glm::vec3(0, 2, 1), &house);
    handler._buyBedText =
        &AddText(hint.transform(), "Text", {1, 1}, {3, 0.6f}, "BUY A BED").gameObject();
}

}  // namespace

void BuildMetaHouseScene() {
    BuildNotYetBuiltScene();
    // The camera comes from the shell scene built just before, so that call has to stay first. It
    // is set in front of the house, high up, and aimed at the middle of the floor. Without a
    // tagged camera the house is built all the same.
    if (GameObject* camera = engine::FindWithTag("MainCamera")) {
        camera->transform().SetPosition({0, 13, -4.5f});
        camera->transform().LookAt({0, 0, 5});
    }
    GameObject::Create("GameSound").AddComponent<game::GameSound>();
    GameObject::Create("Localization").AddComponent<game::QVLocalization>();
    AddTouchInput();

    Transform& house = GameObject::Create("MetaHouse").transform();
    AddFloors(house);
    AddWalls(house);
    std::vector<game::MetaItem*> stations;
    for (const StationDesign& design : MetaHouseStations())
        stations.push_back(&AddStation(design, house));
    // The bed is needed by its own handlers here and by the player further down, so it is fetched
    // as soon as the stations exist. The mirror is optional and is tested.
    game::MetaItem& bed = *FindStation(stations, game::ItemType::Bed);
    auto& bedCanvas = bed._canvas->gameObject();
    bed.gameObject().AddComponent<game::MetaSceneBedHandler>();
    bedCanvas.AddComponent<game::MetaSceneCanvasGroupDelay>();
    if (game::MetaItem* mirror = FindStation(stations, game::ItemType::Mirror)) {
        // The mirror's offer is put on the station before its handler, so it is already there when
        // the handler is added.
        mirror->gameObject().AddComponent<game::RewardedItem>();
        mirror->gameObject().AddComponent<game::MetaSceneMirrorHandler>();
    }
    AddUsables(house);
    AddExits(house);
    AddProgressObjects(house);
    AddTutorial(house);

    GameObject& player = AddPlayer(bed, house);
    AddResident(house);
    GameObject& controller = At("MetaSceneController", {}, &house);
    GameObject& entry = At("EntryCam", {3, 4, 5}, &controller.transform());
    entry.AddComponent<engine::VirtualCamera>().priority = 30;
    // Left off, so the entry shot doesn't take the view until something switches it on. The
    // controller holds the object for that.
    entry.SetActive(false);
    controller.AddComponent<game::MetaSceneController>().entryCam = &entry;
    controller.AddComponent<game::ClickableObjectController>();
    // The HUD is wired to the player's walk input, which is used without a test: the player must
    // exist by now and carry one.
    AddMetaHouseHud(*player.GetComponent<engine::WalkInput>());
    controller.AddComponent<game::MiniGameTimer>();
    AddScreenFade();
}

void RegisterMetaHouseResources() {
    // The timer's text is made straight under the given parent, which is dereferenced, so whoever
    // instantiates the template must pass one.
    engine::Resources::Register(
        game::MiniGameTimer::kTemplate, [](Transform* parent) -> GameObject& {
            auto& text = AddText(*parent, "MiniGameTimer", {540, 960}, {240, 80}, "0");
            return text.gameObject();
        });
}

}  // namespace content
