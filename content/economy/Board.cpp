/*
 * Builds the merge board and the beggar in code: the notes, cells and bubble as prefab builders,
 * the board with its grid, spawner, raycasts and camera, and the player with his begging props.
 * NotePrefab and CellPrefab hand the builders to the spawner and the grid, while
 * RegisterBoardResources offers the same builders by name. BuildBoard creates the parts, links
 * them to one another and returns pointers to them in a Board. BuildBeggar makes only the first
 * props at once and leaves the others to a deferred part, whose callback creates the props before
 * it gives the dogs their animators.
 */
#include "content/economy/Board.h"

#include "content/story/MainCharacter.h"
#include "content/story/StoryCards.h"
#include "content/ui/Blocks.h"

#include "content/economy/MarketCatalogue.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/rendering/TextMesh.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/DeferredPart.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/AutoMergeController.h"
#include "game/economy/BegAnimationDrivers.h"
#include "game/economy/BegController.h"
#include "game/economy/GridCamera.h"
#include "game/economy/GridManager.h"
#include "game/economy/GridTotalValueCalculator.h"
#include "game/economy/GridValueHolder.h"
#include "game/economy/ItemUnlocker.h"
#include "game/economy/LetterHandler.h"
#include "game/economy/MarketItem.h"
#include "game/economy/MoneyObject.h"
#include "game/economy/MoneyRewardedBubble.h"
#include "game/economy/MoneySpawner.h"
#include "game/economy/MoniesController.h"
#include "game/economy/RaycastManager.h"
#include "game/framework/MultiTouchHandler.h"
#include "game/framework/TouchController.h"
#include "game/hud/Drell.h"
#include "game/services/RewardedItem.h"
#include "game/story/CharacterBlendAnimationManager.h"

#include <fmt/format.h>
#include <algorithm>

#include <memory>
#include <string>
#include <utility>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

// The collision box of a whole note, before the board's half scale is applied.
constexpr glm::vec3 kNoteSize{0.8f, 0.05f, 0.5f};
// A tier's look shows at 1.6 times the note: its block fits within the note's cell.
constexpr glm::vec3 kNoteBlockSize{0.47f, 0.03f, 0.29f};

// Creates the object under its parent first and sets its active state afterwards. The reference
// points into the scene, which keeps the object.
GameObject& Child(std::string name, Transform& parent, bool active = true) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    object.SetActive(active);
    return object;
}

// Gives a name only to layers that have none, so repeated calls change nothing and a name set
// elsewhere stays. That lets the note, the cell and the board builders each call it, whichever
// runs first.
void NameLayers() {
    for (auto [layer, name] :
         {std::pair{kMoneyLayer, "Money"}, std::pair{kGridLayer, "Grid"},
          std::pair{kCrossHairLayer, "CrossHair"}, std::pair{kLetterLayer, "Letter"}})
        if (engine::LayerMask::LayerToName(layer).empty())
            engine::LayerMask::SetLayerName(layer, name);
}

// One tier's look: the note mesh with its printed value, the same-tier highlight, the ceiling
// badge canvas and the outline.
game::Money TierLook(Transform& note, int tier) {
    // Plain concatenation: a scene makes these names for every tier of every note.
    const std::string number = std::to_string(tier + 1);
    // Starts hidden: a note carries the meshes of all its tiers at once and changes its look by
    // switching between them. Names and mesh assets count from one, so tier 0 is Money1 with
    // Meshes/Note1.
    GameObject& mesh = Child("Money" + number, note, false);
    auto& body = mesh.AddComponent<engine::MeshFilter>();
    body.mesh = "Meshes/Note" + number;
    AddBlock(mesh, kNoteBlockSize, NoteColor(tier));
    Child("Text", mesh.transform()).AddComponent<engine::Text>();
    GameObject& badge = Child("Tier", mesh.transform());
    badge.transform().SetLocalPosition({-0.17f, 0.02f, 0.09f});
    auto& tierLabel = badge.AddComponent<engine::TextMesh>();
    tierLabel.text = number;
    tierLabel.characterSize = 0.7f;
    tierLabel.color = {0.1f, 0.1f, 0.1f, 1.0f};
    Child("Highlight", mesh.transform(), false);
    // The canvas is hidden as a whole. Inside it the ceiling badge is on and the other mark off,
    // so showing the canvas alone brings up the badge.
    GameObject& canvas = Child("MoneyMaxMergeCanvas", mesh.transform(), false);
    Child("CeilingBadge", canvas.transform());
    Child("AboveCeiling", canvas.transform(), false);
    auto& outline = Child("Outline", mesh.transform()).AddComponent<engine::MeshFilter>();
    outline.mesh = "Meshes/NoteOutline";
    game::Money look;
    look.MoneyMesh = &mesh;
    // A plain cast from the zero-based tier, so the MoneyValue enumerators must follow the tier
    // order starting at 0.
    look.moneyValue = static_cast<game::MoneyValue>(tier);
    look._alienMoneyMesh = "Meshes/AlienNote" + number;
    look._alienMoneyOutlineMesh = "Meshes/AlienNoteOutline";
    look._moneyMeshFilter = &body;
    look._outlineMeshFilter = &outline;
    // True from tier 9 on, which is where the printed number reaches two digits, since tier 9
    // prints 10.
    look._moveAlienTextHigher = tier >= 9;
    return look;
}

// The envelope a letter piece shows: tapped, it flies to the camera and opens.
GameObject& BuildLetter(Transform& note) {
    GameObject& letter = Child("Letter", note, false);
    // On a layer of its own, apart from the note around it, so a raycast mask can pick out one
    // without the other.
    letter.layer = kLetterLayer;
    auto& collider = letter.AddComponent<engine::BoxCollider>();
    // Against the note's 0.8 by 0.5 this leaves a rim of 0.05 on each side.
    collider.size = {0.7f, 0.05f, 0.4f};  // within the note's, whose rim drags it
    auto& handler = letter.AddComponent<game::LetterHandler>();
    handler._collider = &collider;
    // Adds a named child with a mesh to the letter and returns its transform, which the handler
    // keeps so that it can move the pieces separately.
    auto part = [&](const char* name, const char* mesh) -> Transform& {
        GameObject& object = Child(name, letter.transform());
        object.AddComponent<engine::MeshFilter>().mesh = mesh;
        return object.transform();
    };
    handler._envelopeBody = &part("EnvelopeBody", "Meshes/Envelope");
    AddBlock(handler._envelopeBody->gameObject(), {0.7f, 0.04f, 0.4f}, kLetterColor);
    handler._envelopeOpen = &part("EnvelopeOpen", "Meshes/EnvelopeFlap");
    Transform& paper = part("EnvelopePaper", "Meshes/LetterPaper");
    handler._envelopePaper = &paper;
    // The text is a child of the paper, not of the envelope, so it moves out together with the
    // paper.
    handler._text = &Child("Text", paper).AddComponent<engine::Text>();
    return letter;
}

// Builds a complete note: one look for each tier, then the letter as the last one. Because the
// tiers are pushed in order from 0, the index in Moneys equals the tier, and the letter sits at
// index kMoneyTierCount. Inserting a look before the end would break that match.
GameObject& BuildNote(Transform* parent) {
    NameLayers();
    GameObject& note = GameObject::Create("Money", parent);
    note.tag = "Money";
    note.layer = kMoneyLayer;
    note.AddComponent<engine::BoxCollider>().size = kNoteSize;
    auto& animator = note.AddComponent<engine::Animator>();
    auto& money = note.AddComponent<game::MoneyObject>();
    money.anim = &animator;
    for (int tier = 0; tier < game::kMoneyTierCount; ++tier)
        money.Moneys.push_back(TierLook(note.transform(), tier));
    GameObject& letter = BuildLetter(note.transform());
    // The letter is reachable in two ways, through this field and through the last entry in
    // Moneys; both point to the same object.
    money._letter = &letter;
    // Only the mesh and the value are set; the remaining fields keep their defaults, as the letter
    // has no alien mesh or outline of its own here.
    game::Money letterLook;
    letterLook.MoneyMesh = &letter;
    letterLook.moneyValue = game::MoneyValue::Letter;
    money.Moneys.push_back(letterLook);
    return note;
}

GameObject& BuildCell(Transform* parent) {
    NameLayers();
    GameObject& cell = GameObject::Create("Hole", parent);
    cell.tag = "Hole";
    cell.layer = kGridLayer;
    // The cell shows at half scale: this is a full cell and a little of the gap around it.
    cell.AddComponent<engine::BoxCollider>().size = {1.7f, 0.1f, 1.1f};
    // Shows as 0.8 by 0.5 at half scale. The collider is 0.1 wider and deeper before scaling, and
    // the block is set 0.04 below the cell's origin.
    AddBlock(cell, {1.6f, 0.02f, 1.0f}, kCellColor, {0.0f, -0.04f, 0.0f});
    cell.AddComponent<game::GridValueHolder>();
    return cell;
}

// A short effect: particles are born during 0.4 seconds and live for 0.6, so the last is gone
// about one second after the start.
engine::ParticleSystem& Burst(const char* name, Transform& parent) {
    auto& particles = Child(name, parent).AddComponent<engine::ParticleSystem>();
    particles.duration = 0.4f;
    particles.startLifetime = 0.6f;
    return particles;
}

// The bubble's fill image and its two bursts are children, so they move with it and go when it
// goes. The component holds pointers to them, set here at creation.
GameObject& BuildBubble(Transform* parent) {
    GameObject& bubble = GameObject::Create("MoneyRewardedBubble", parent);
    auto& component = bubble.AddComponent<game::MoneyRewardedBubble>();
    bubble.AddComponent<game::RewardedItem>();
    component._filledBar = &Child("Fill", bubble.transform()).AddComponent<engine::Image>();
    component._particleRewardClaimed = &Burst("Claimed", bubble.transform());
    component._particleKilled = &Burst("Killed", bubble.transform());
    return bubble;
}

// The dogs' animator: an idle whose mood follows the begging.
std::shared_ptr<const engine::AnimatorController> BegDogController() {
    // Made on the first call and shared by the dogs from then on. It is const because a change for
    // one dog would show in all of them.
    static const auto controller = std::make_shared<const engine::AnimatorController>(
        engine::AnimatorController{.name = "BegDog",
                                   .parameters = {{.name = "Happiness"}},
                                   .layers = {{.states = {{.name = "idle", .loop = true}}}}});
    return controller;
}

// The props that move with the character: the sign flaps with its loop, the dogs idle in step
// with it and perk up as the begging gets livelier.
void AddSignDriver(engine::GameObject& sign, engine::Animator& character) {
    // The mesh gets one blend-shape weight at rest, and the helper is given the character's
    // animator as the source it follows. The caller must pass a sign that exists and an animator
    // that has been found.
    auto& mesh = sign.AddComponent<engine::SkinnedMeshRenderer>();
    mesh.sharedMesh = "BegSign";
    mesh.blendShapeWeights.assign(1, 0.0f);
    auto& flap = sign.AddComponent<game::BegBlendShapeHelper>();
    flap.source = &character;
    flap.pingPong = true;
}

// Has to run after AddLaterProps, which sets the three dog fields; called earlier, it would find
// them empty and skip each dog without a word.
void AddDogDrivers(const game::BegController& beg, engine::Animator& character) {
    for (engine::GameObject* dog : {beg.lv4Dog.Get(), beg.lv5Dog.Get(), beg.lv6Dog.Get()}) {
        if (!dog) continue;
        // The dogs share the controller asset, but each has an Animator of its own.
        dog->AddComponent<engine::Animator>().runtimeAnimatorController = BegDogController();
        dog->AddComponent<game::BegAnimatorHelper>().source = &character;
    }
}

// Every performance's props, in the order they stand under the props' object.
constexpr const char* kPropOrder[] = {
    "BegSign",       "Bandage",        "Stick",    "BandageBoard", "Chair",    "ArmBandage",
    "ChairBoard",    "HeadBand",       "DogBoard", "Dog",          "Drum",     "DrumDog",
    "DrumStickLeft", "DrumStickRight", "Balls",    "BottleStick",  "Bike",     "BikeDog",
    "Guitar",        "Accordion",      "Violin",   "Saxophone",    "Keyboard", "Band"};

// Creates the props that BuildBeggar did not, all hidden, and stores each in the field of its
// performance. BegSign, Chair and Guitar already exist under the same parent and must not be
// created again here.
void AddLaterProps(Transform& props, game::BegController& beg) {
    auto prop = [&props](const char* name) { return engine::Ref(&Child(name, props, false)); };
    beg.lv2Bandage = prop("Bandage");
    beg.lv2Stick = prop("Stick");
    beg.lv2Board = prop("BandageBoard");
    beg.lv3Bandage = prop("ArmBandage");
    beg.lv3Board = prop("ChairBoard");
    beg.lv4HeadBand = prop("HeadBand");
    beg.lv4Board = prop("DogBoard");
    beg.lv4Dog = prop("Dog");
    beg.lv5Drum = prop("Drum");
    beg.lv5Dog = prop("DrumDog");
    beg.drumSticks = {prop("DrumStickLeft"), prop("DrumStickRight")};
    beg.lv6Balls = prop("Balls");
    beg.lv6BottleStick = prop("BottleStick");
    beg.lv6Bike = prop("Bike");
    beg.lv6Dog = prop("BikeDog");
    beg.lv8BegItems = {prop("Accordion")};
    beg.lv9BegItems = {prop("Violin")};
    beg.lv10BegItems = {prop("Saxophone")};
    beg.lv11BegItems = {prop("Keyboard")};
    beg.lv12BegItems = {prop("Band")};
    // Creation order differs from the wanted order, as three props were made earlier. Moving each
    // listed prop to the end in turn leaves the siblings in the order of the list: BegSign goes
    // last, then Bandage goes behind it, and so on. A listed name that is not found is skipped,
    // and a prop missing from the list would end up ahead of all the listed ones.
    for (const char* name : kPropOrder)
        if (Transform* placed = props.Find(name)) placed->SetAsLastSibling();
}

// The market's performances, one a beg level, in beg-level order: the beg-level offer unlocks and
// wears the next, and one bought or chosen in the market becomes the beg level. An item that
// only reads as worn from its authored state (nothing saved for it) leaves the saved beg level.
void AddPerformanceItems(GameObject& player, game::BegController& beg) {
    auto& unlocker = player.AddComponent<game::ItemUnlocker>();
    unlocker.marketCategory = game::MarketCategory::Performance;
    auto items = MarketItemAssets(game::MarketCategory::Performance);
    // Items with equal indexes keep their catalogue order, so the result does not vary between
    // runs.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a->index < b->index; });
    // The listeners hold this reference and test it when called, since an equip event may arrive
    // after the controller has gone.
    engine::Ref<game::BegController> owner(&beg);
    for (auto& item : items) {
        // Moves the item out of the local list, which is not read again afterwards.
        game::ItemUnlocker::UnlockableItem entry{.linkedItem = std::move(item)};
        // Passes the choice on only when it differs from the current beg level. If level 3 is
        // active and the item with index 3 is worn, nothing happens; without that test, wearing
        // the item of the level already reached would select it once more.
        entry.equipEvent.AddListener([owner](game::MarketItem* worn) {
            if (owner && engine::PrefsStore::HasKey(worn->SavedKey()) &&
                worn->index != game::BegController::BegLevel())
                owner->SelectBegLevelFromMarket(*worn);
        });
        unlocker.unlockableItems.push_back(std::move(entry));
    }
}

}  // namespace

// Kept apart from BuildBoard, so a scene that builds only the board needs to call this as well to
// get touch input.
void AddTouchInput() {
    GameObject& input = GameObject::Create("Input");
    input.AddComponent<game::TouchController>();
    input.AddComponent<game::MultiTouchHandler>();
    input.AddComponent<game::Drell>();
}

// Uses the same name and builder as the registration below, so a note is built alike whether it
// comes from this prefab or is loaded by name.
engine::Prefab NotePrefab() {
    return engine::Prefab("Economy/Money", &BuildNote);
}

engine::Prefab CellPrefab() {
    return engine::Prefab("Economy/Hole", &BuildCell);
}

// Must run before anything loads one of these three names.
void RegisterBoardResources() {
    engine::Resources::Register("Economy/Money", &BuildNote);
    engine::Resources::Register("Economy/Hole", &BuildCell);
    engine::Resources::Register("MoneyRewardedBubble", &BuildBubble);
}

// Builds the objects from the root down and links them on the way. The order follows the links:
// the grid exists before the spawner that points to it, and the camera is placed before it is
// turned.
Board BuildBoard(const glm::vec3& position) {
    NameLayers();
    Board board;
    GameObject& root = GameObject::Create("Board");
    root.transform().SetPosition(position);
    board.root = &root;

    auto& monies =
        Child("MoniesController", root.transform()).AddComponent<game::MoniesController>();
    // Pairs each tier's value with its cash, in tier order. kNoteCash is indexed without a check,
    // so it needs at least kMoneyTierCount entries.
    for (int tier = 0; tier < game::kMoneyTierCount; ++tier)
        monies._monies.push_back(
            {static_cast<game::MoneyValue>(tier), kNoteCash[static_cast<std::size_t>(tier)]});
    board.monies = &monies;

    // The board's notes rest at half scale, as do the cells and the carried note.
    GameObject& gridObject = Child("GridManager", root.transform());
    gridObject.transform().SetLocalScale(glm::vec3(0.5f));
    auto& grid = gridObject.AddComponent<game::GridManager>();
    grid._gridObject = CellPrefab();
    // Half the distance between the first and last cell centres, so the grid is centred on the
    // board. Four columns, for example, have three gaps, which puts the first cell 1.5 spacings
    // left of the centre.
    const float halfWidth = (kBoardColumns - 1) * kCellSpacingX * 0.5f;
    const float halfDepth = (kBoardRows - 1) * kCellSpacingZ * 0.5f;
    // The start values include the board's position, so they are scene coordinates and not offsets
    // from the root.
    grid._xStart = position.x - halfWidth;
    grid._yStart = position.y;
    grid._zStart = position.z - halfDepth;
    grid._xSpace = kCellSpacingX;
    grid.ySpace = 0.0f;
    grid.zSpace = kCellSpacingZ;
    grid._collumRange = kBoardColumns;
    grid._rowRange = kBoardRows;
    // Left at one because the half scale already comes from the GridManager object; a second half
    // here would shrink cells under it to a quarter.
    grid._gridObjectScale = glm::vec3(1.0f);
    grid._holes = &Child("Holes", gridObject.transform());
    grid._gridBG = &Child("GridBG", gridObject.transform());
    // The area and the key inside it are hidden separately, so showing the area does not reveal
    // the key by itself.
    GameObject& lockArea = Child("LockArea", gridObject.transform(), false);
    grid._rewardedGridsHandler._lockArea = &lockArea;
    grid._rewardedGridsHandler._key = &Child("Key", lockArea.transform(), false);
    for (const char* cover : {"LockCoverLeft", "LockCoverRight"})
        grid._rewardedGridsHandler._lockCover.emplace_back(&Child(cover, lockArea.transform()));
    grid._rewardedGridsHandler._counterText =
        &Child("Counter", lockArea.transform()).AddComponent<engine::Text>();
    gridObject.AddComponent<game::RewardedItem>();
    board.autoMerge = &gridObject.AddComponent<game::AutoMergeController>();
    board.autoMerge->_followerHand = &Child("FollowerHand", gridObject.transform(), false);
    auto& total =
        Child("GridTotal", gridObject.transform()).AddComponent<game::GridTotalValueCalculator>();
    // Placed on the calculator's own object, so the total and its text are switched on and off
    // together.
    total._totalValueText = &total.gameObject().AddComponent<engine::Text>();
    board.total = &total;
    board.gridManager = &grid;

    auto& spawner = Child("MoneySpawner", root.transform()).AddComponent<game::MoneySpawner>();
    spawner._moneyObject = NotePrefab();
    spawner._gridManager = &grid;
    // The grid and the spawner point to each other. This half of the link can be set only now, as
    // the spawner did not exist when the grid was filled.
    grid._moneySpawner = &spawner;
    board.spawner = &spawner;

    // A thin collider, 12 by 8, with no mesh: it gives the cross hair's raycast a surface to hit
    // even where there is no cell or note.
    GameObject& surface = Child("CrossHairSurface", root.transform());
    surface.layer = kCrossHairLayer;
    surface.transform().SetPosition(position + glm::vec3(0.0f, kCrossHairSurfaceY, 1.0f));
    surface.AddComponent<engine::BoxCollider>().size = {12.0f, 0.01f, 8.0f};
    // Created without a parent, so it does not move or scale with the board's root; its half scale
    // is set directly to match the notes.
    GameObject& crossHair = GameObject::Create("CrossHair");
    crossHair.transform().SetPosition(position);
    crossHair.transform().SetLocalScale(glm::vec3(0.5f));
    auto& raycast = Child("RaycastManager", root.transform()).AddComponent<game::RaycastManager>();
    // These fields are bit masks and not layer numbers: layer 3, for example, becomes 1 << 3, or
    // 8. Separate masks let a press look for notes and a release look for cells or cards, without
    // one kind of object blocking the other.
    raycast._crossHairPositionLayer = 1 << kCrossHairLayer;
    raycast._mouseDownLayer = 1 << kMoneyLayer;
    raycast._mouseUpLayer = 1 << kGridLayer;
    raycast._mouseUpForCard = 1 << kCardLayer;
    raycast._crossHair = &crossHair;
    board.raycast = &raycast;

    GameObject& camera = GameObject::Create("Board Camera", &root.transform());
    camera.transform().SetPosition(position + glm::vec3(0.0f, 4.0f, -2.5f));
    // The direction is the target minus the camera's position, so the position must be set first.
    // The board's own position cancels out, leaving (0, -4, 3.3), a view about 50 degrees
    // downwards wherever the board stands.
    camera.transform().SetRotation(engine::LookRotation(position + glm::vec3(0.0f, 0.0f, 0.8f) -
                                                        camera.transform().position()));
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<game::GridCamera>();
    // Returned by value, but it holds pointers to objects that belong to the scene, so they are
    // valid only while those objects exist.
    return board;
}

// Creates the player and returns the controller on it. The prefab must be instantiated first, as
// the props, bursts and drivers attach to that object.
game::BegController& BuildBeggar(const glm::vec3& position) {
    // The main character, with its animation, looks and movement, begs here.
    GameObject& player = engine::Instantiate(MainCharacterPrefab());
    player.transform().SetPosition(position);
    auto& beg = player.AddComponent<game::BegController>();
    // The first performance's sign, and the props whose names other objects share (a search by
    // name finds these first), are built with the scene; the later performances' props wait for
    // a frame after the scene's start, or for the begging controller to show one of them.
    Transform& props = Child("BegProps", player.transform()).transform();
    auto prop = [&](const char* name) { return engine::Ref(&Child(name, props, false)); };
    // Set before AddSignDriver below, which dereferences it.
    beg.begObject = prop("BegSign");
    beg.lv3Chair = prop("Chair");
    beg.lv7BegItems = {prop("Guitar")};
    beg.newBegParticle = &Burst("NewBeg", player.transform());
    beg.newBegClaimParticle = &Burst("NewBegClaim", player.transform());
    // May find no animator. The sign and the dogs then get no drivers, while the props are still
    // created.
    auto* character = player.GetComponentInChildren<engine::Animator>();
    if (character) AddSignDriver(*beg.begObject, *character);
    // The callback runs later, so it holds the controller and the animator as references that it
    // tests first. It sits on the props' own object, whose transform it captures by plain
    // reference. Inside, the props come before the dog drivers, which read the fields just filled.
    beg.SetLaterProps(engine::DeferredPart::Add(
        props.gameObject(),
        [&props, owner = engine::Ref<game::BegController>(&beg),
         animator = engine::Ref<engine::Animator>(character)] {
            if (!owner) return;
            AddLaterProps(props, *owner);
            if (animator) AddDogDrivers(*owner, *animator);
        },
        engine::DeferredPart::OnActivation::Wait));
    AddPerformanceItems(player, beg);
    return beg;
}

// Adds input and board together at the level's fixed position. The returned Board is dropped; the
// objects stay in the scene regardless.
void AddBoardToLevel() {
    AddTouchInput();
    BuildBoard(kLevelBoardPosition);
}

}  // namespace content
