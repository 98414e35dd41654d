/*
 * Builds the broken car and the house, outside and inside, as object trees, and stores pointers to
 * their pieces in the progress components that the builders return. Everything starts unrepaired:
 * old pieces active, their replacements in place but inactive. The other half lists the repair
 * chapters' cards in tiers, pairing each design with a callback for its activity. Those rows are
 * read twice: once stripped down to designs for display, and again when RepairActivity looks a
 * design up by task name to add its activity. A card's task name therefore has to stay the same on
 * both paths.
 */
#include "content/story/RepairProps.h"

#include "content/story/CharacterAnimators.h"
#include "engine/animation/Animator.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/scene/FindObjects.h"
#include "game/story/CarProgressManager.h"
#include "game/story/HouseProgressManager.h"
#include "game/story/StoryActivities.h"

#include <fmt/format.h>

#include <string>

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using ObjectList = std::vector<engine::Ref<GameObject>>;

// The position is an offset from parent, so a whole prop can be placed by its root alone. A piece
// that is not shown still exists in the tree, which lets a progress component hold a pointer to it
// from the start.
GameObject& Piece(std::string name, Transform& parent, glm::vec3 at, bool shown = true) {
    GameObject& piece = GameObject::Create(std::move(name), &parent);
    piece.transform().SetLocalPosition(at);
    piece.SetActive(shown);
    return piece;
}

// A dented mesh: blend shape 0 at 0, repaired at 100.
engine::SkinnedMeshRenderer& DentedMesh(std::string name, Transform& parent, glm::vec3 at,
                                        bool shown) {
    // The name serves twice, as object name and as mesh key: "BodyPainted" asks for
    // "Car/BodyPainted". Renaming the object therefore changes the mesh it looks for.
    auto& mesh = Piece(name, parent, at, shown).AddComponent<engine::SkinnedMeshRenderer>();
    mesh.sharedMesh = "Car/" + name;
    mesh.blendShapeWeights = {0.0f};
    return mesh;
}

// Old and new pieces of one kind, side by side along x: the old ones shown.
void Pieces(const char* kind, Transform& parent, glm::vec3 first, int count, ObjectList& olds,
            ObjectList& news) {
    // Old and new pieces with the same index share one position, and both lists grow together, so
    // entry i of one replaces entry i of the other. For "Chair" from x -1.5 with count 2,
    // OldChair1 and NewChair1 stand at -1.5, OldChair2 and NewChair2 at -0.3.
    for (int i = 0; i < count; ++i) {
        const glm::vec3 at = first + glm::vec3(1.2f * static_cast<float>(i), 0.0f, 0.0f);
        olds.emplace_back(&Piece(fmt::format("Old{}{}", kind, i + 1), parent, at));
        news.emplace_back(&Piece(fmt::format("New{}{}", kind, i + 1), parent, at, false));
    }
}

// Here the position goes to SetPosition, not SetLocalPosition as in Piece, so it is not an offset
// from parent.
GameObject& Root(const char* name, Transform* parent, glm::vec3 at) {
    GameObject& root = GameObject::Create(name, parent);
    root.transform().SetPosition(at);
    return root;
}

}  // namespace

game::CarProgressManager& BuildRepairCar(Transform* parent, glm::vec3 at) {
    GameObject& car = Root("BrokenCar", parent, at);
    auto& progress = car.AddComponent<game::CarProgressManager>();
    Transform& t = car.transform();
    // The unpainted and painted meshes of a part share one position, so just one of the two should
    // be active at a time. Both colours start dented.
    progress._carBodyUnpainted = &DentedMesh("BodyUnpainted", t, {0.0f, 0.5f, 0.0f}, true);
    progress._carBodyPainted = &DentedMesh("BodyPainted", t, {0.0f, 0.5f, 0.0f}, false);
    progress._carbodyworkUnpainted = &DentedMesh("RoofUnpainted", t, {0.0f, 1.3f, 0.0f}, true);
    progress._carbodyworkPainted = &DentedMesh("RoofPainted", t, {0.0f, 1.3f, 0.0f}, false);
    progress._glassBroken = &Piece("GlassBroken", t, {0.0f, 1.1f, 0.0f});
    // The two repaired panes fit different body shapes and both start hidden; at first the broken
    // glass alone is active.
    progress._glassFixedBrokedCar = &Piece("GlassOnDentedBody", t, {0.0f, 1.1f, 0.0f}, false);
    progress._glassFixedFixedCar = &Piece("GlassOnRepairedBody", t, {0.0f, 1.1f, 0.0f}, false);
    progress._carBrokenWheels = &Piece("BrokenWheels", t, {0.0f, 0.3f, 0.0f});
    progress._carFixedWheels = &Piece("FixedWheels", t, {0.0f, 0.3f, 0.0f}, false);
    GameObject& tool = Piece("FixTool", t, {0.8f, 0.6f, -0.8f}, false);
    tool.AddComponent<engine::Animator>();
    // The field takes the tool object itself, not its animator, so that the hidden tool can be
    // switched on as well as animated.
    progress._carFixToolAnim = &tool;
    // Unlike the tool, the paint burst object is active from the start.
    auto& paint = Piece("PaintBurst", t, {0.0f, 1.0f, 0.0f}).AddComponent<engine::ParticleSystem>();
    paint.duration = 0.5f;
    progress.paintParticle = &paint;

    // The finished car drives off on its own: it is not under the broken one, which goes away.
    GameObject& driver = Root("carDrive", parent, at);
    auto& animator = driver.AddComponent<engine::Animator>();
    animator.runtimeAnimatorController =
        NpcController("CarDrive", {"CarOpenDoor"}, {"Idle", "CarOpenDoor"});
    driver.AddComponent<game::CarDriverManager>().carAnimator = &animator;
    // The driver is hidden after it is fully wired. The progress component keeps the pointer by
    // which it can be shown later.
    driver.SetActive(false);
    progress._carDriver = &driver;
    return progress;
}

game::HouseProgressManager& BuildHouseExterior(Transform* parent, glm::vec3 at) {
    GameObject& house = Root("HouseExterior", parent, at);
    auto& progress = house.AddComponent<game::HouseProgressManager>();
    Transform& t = house.transform();
    // The planks stand at x -1, 0 and 1, a tenth of a unit off the plane of the old and new walls,
    // so they do not coincide with them.
    for (int i = 0; i < 3; ++i)
        progress._woodPlanks.emplace_back(&Piece(fmt::format("WoodPlank{}", i + 1), t,
                                                 {-1.0f + static_cast<float>(i), 1.5f, -0.1f}));
    progress._roofOld = &Piece("RoofOld", t, {0.0f, 3.5f, 0.0f});
    progress._roofNew = &Piece("RoofNew", t, {0.0f, 3.5f, 0.0f}, false);
    progress._wallOld = &Piece("WallOld", t, {0.0f, 1.5f, 0.0f});
    progress._wallNew = &Piece("WallNew", t, {0.0f, 1.5f, 0.0f}, false);
    // The old window slides out to z 3 and the new one slides in from there.
    Transform& frame = Piece("WindowFrame", t, {1.2f, 1.6f, -0.05f}).transform();
    // Both windows are children of the frame, so the slide is measured from the frame: the resting
    // place is its origin. Seen from the house, the new window waits at z -0.05 + 3 = 2.95.
    progress._windowOld = &Piece("WindowOld", frame, glm::vec3(0.0f));
    progress._windowNew = &Piece("WindowNew", frame, {0.0f, 0.0f, 3.0f}, false);
    return progress;
}

game::HouseIndoorProgress& BuildHouseInterior(Transform* parent, glm::vec3 at) {
    GameObject& room = Root("HouseInterior", parent, at);
    auto& progress = room.AddComponent<game::HouseIndoorProgress>();
    Transform& t = room.transform();
    // Kinds with a single piece go through lists too, so all four are handled the same way. The
    // paint below is one object per state and sits at z 2.9, just off the back walls at z 3.
    Pieces("Chair", t, {-1.5f, 0.0f, 1.0f}, 2, progress._oldChairs, progress._newChairs);
    Pieces("Wall", t, {-1.5f, 1.5f, 3.0f}, 2, progress._oldWalls, progress._newWalls);
    Pieces("Ground", t, {0.0f, 0.0f, 1.5f}, 1, progress._oldGrounds, progress._newGrounds);
    Pieces("TVStand", t, {1.5f, 0.0f, 2.5f}, 1, progress._oldTVStand, progress._newTVStand);
    progress._oldPaint = &Piece("OldPaint", t, {0.0f, 1.8f, 2.9f});
    progress._newPaint = &Piece("NewPaint", t, {0.0f, 1.8f, 2.9f}, false);

    // This component shares the room object with the progress component. Only the latter is
    // returned, so callers reach the door through the same object.
    auto& door = room.AddComponent<game::HouseObjectAnimations>();
    GameObject& front = Piece("FrontWall", t, {0.0f, 1.5f, -1.0f});
    door._walls = &front;
    // The door hangs under the front wall and disappears with it when that wall is deactivated.
    // Its -0.5 is relative to the wall at y 1.5, which puts it at y 1 in the room.
    door._doorAnim =
        &Piece("Door", front.transform(), {0.0f, -0.5f, 0.0f}).AddComponent<engine::Animator>();
    door.newWall = &Piece("FrontWallOpen", t, {0.0f, 1.5f, -1.0f}, false);
    return progress;
}

namespace {

// The chapters' levels, for the price curve.
constexpr int kOuterHouseLevel = 4;
constexpr int kInnerHouseLevel = 5;
// The level acts as an exponent in ChapterPrice: level 7 multiplies the first chapter's prices by
// 1.2 to the 6th, about 2.99.
constexpr int kCarRepairLevel = 7;

}  // namespace

// The place argument keeps counting across tiers, so later tiers cost more. Level 4 multiplies by
// 1.728, and the four cards come to 10, 15, 25 and 45 after rounding.
std::vector<CardTier> HouseExteriorCards() {
    constexpr int l = kOuterHouseLevel;
    return {
        {PricedCard("Chapter3_ClearWood", "cardClearWood", "Icons/Wood", l, 0, 5,
                    ActivityOfType<game::ClearWoodsStoryActivity>()),
         PricedCard("Chapter3_PaintRoof", "cardPaintRoof", "Icons/Roof", l, 1, 5,
                    ActivityOfType<game::PaintRoofStoryActivity>())},
        {PricedCard("Chapter3_PaintWall", "cardPaintWall", "Icons/Wall", l, 2, 8,
                    ActivityOfType<game::PaintWallStoryActivity>()),
         PricedCard("Chapter3_FixWindows", "cardFixWindows", "Icons/Window", l, 3, 8,
                    ActivityOfType<game::FixWindowsStoryActivity>())},
    };
}

// The chapter prefix keeps task names apart across the three lists, which RepairActivity searches
// as one. Prices here come to 10, 20, 30, 50 and 85.
std::vector<CardTier> HouseInteriorCards() {
    constexpr int l = kInnerHouseLevel;
    return {
        {PricedCard("Chapter4_FixChair", "cardFixChair", "Icons/Chair", l, 0, 5,
                    ActivityOfType<game::FixChairStoryActivity>()),
         PricedCard("Chapter4_FixWall", "cardFixWall", "Icons/Wall", l, 1, 5,
                    ActivityOfType<game::FixWallIndoorStoryActivity>())},
        {PricedCard("Chapter4_FixPaint", "cardFixPaint", "Icons/Paint", l, 2, 8,
                    ActivityOfType<game::FixPaintIndoorStoryActivity>()),
         PricedCard("Chapter4_FixGround", "cardFixGround", "Icons/Floor", l, 3, 8,
                    ActivityOfType<game::FixGroundIndoorStoryActivity>())},
        {PricedCard("Chapter4_FixTVStand", "cardFixTVStand", "Icons/TV", l, 4, 10,
                    ActivityOfType<game::FixTVStandIndoorStoryActivity>())},
    };
}

// The last card shows the coarser rounding: 40 x 2.986 is about 119.4, which is over 100 and so
// goes to the nearest 25, giving 125.
std::vector<CardTier> CarRepairCards() {
    constexpr int l = kCarRepairLevel;
    return {
        {PricedCard("Chapter5_FixBody", "cardFixBody", "Icons/CarBody", l, 0, 5,
                    ActivityOfType<game::CarBodyFixStoryActivity>()),
         PricedCard("Chapter5_FixGlass", "cardFixGlass", "Icons/CarGlass", l, 1, 5,
                    ActivityOfType<game::CarGlassFixStoryActivity>())},
        {PricedCard("Chapter5_FixRoof", "cardFixRoof", "Icons/CarRoof", l, 2, 8,
                    ActivityOfType<game::CarRoofFixStoryActivity>()),
         PricedCard("Chapter5_PaintRed", "cardPaintRed", "Icons/CarPaint", l, 3, 8,
                    ActivityOfType<game::CarPaintRedStoryActivity>())},
        {PricedCard("Chapter5_FixWheels", "cardFixWheels", "Icons/Wheels", l, 4, 10,
                    ActivityOfType<game::CarWheelFixStoryActivity>())},
    };
}

// Tiers and their order are kept; just the activity callbacks are dropped.
std::vector<TierDesign> HouseExteriorTiers() {
    return TierDesigns(HouseExteriorCards());
}
std::vector<TierDesign> HouseInteriorTiers() {
    return TierDesigns(HouseInteriorCards());
}
std::vector<TierDesign> CarRepairTiers() {
    return TierDesigns(CarRepairCards());
}

// The three lists are built afresh on each call and searched in this order; the first match wins.
// A list without a match creates no object, so a failed search leaves nothing under holder.
game::StoryActivityBase* RepairActivity(Transform& holder, const CardDesign& design) {
    for (const auto& cards : {HouseExteriorCards(), HouseInteriorCards(), CarRepairCards()})
        if (auto* activity = AddActivityFromRows(holder, design, cards)) return activity;
    return nullptr;
}

// Without an object tagged "MainCamera" this does nothing, so the scene camera must exist first.
// An existing brain is reused, so a second call changes the blend time instead of adding another
// brain.
void AddSceneCameraBrain(float blendSeconds) {
    GameObject* camera = engine::FindWithTag("MainCamera");
    if (!camera) return;
    auto* brain = camera->GetComponent<engine::CameraBrain>();
    if (!brain) brain = &camera->AddComponent<engine::CameraBrain>();
    brain->defaultBlend = blendSeconds;
}

}  // namespace content
