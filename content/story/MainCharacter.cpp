/*
 * Assembles the main character, the landlady and the mysterious man from code, and offers them as
 * prefabs and as named resources. Building the player is the long path: a root that carries
 * movement and looks, a model with animator and skeleton, and under it a male and a female body
 * with their wearable pieces. Market items are tied to these pieces through an unlocker on the
 * model, so names in the body, the outfit table and the unlocker have to agree. The male body is
 * built at once and the female one later, which is why the looks hold an almost empty entry for
 * her at first.
 */
#include "content/story/MainCharacter.h"

#include "content/economy/MarketCatalogue.h"
#include "content/story/CharacterAnimators.h"
#include "content/story/HumanoidSkeleton.h"
#include "content/ui/Blocks.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/input/WalkInput.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/scene/DeferredPart.h"
#include "game/economy/ItemUnlocker.h"
#include "game/economy/MarketItem.h"
#include "game/shell/CustomCamera.h"
#include "game/story/AlienAutoScaler.h"
#include "game/story/AlienOutfitBlendShapeTween.h"
#include "game/story/AnimationEventSweat.h"
#include "game/story/AnimatorSpeedSetter.h"
#include "game/story/Character.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "game/story/CharacterCardMechanics.h"
#include "game/story/CharacterShortCuts.h"
#include "game/story/LandladyHelper.h"
#include "game/story/MovementManager.h"
#include "game/story/MysteriousMan.h"
#include "game/story/NavMeshUtility.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace content {
namespace {

using engine::GameObject;
using engine::HumanBone;
using engine::Transform;

constexpr const char* kMainCharacter = "MainCharacter";
constexpr const char* kLandlady = "Landlady";
// Used both for the weights of the face mesh and for the animation manager's count, so the two
// stay equal.
constexpr int kFaceExpressions = 11;
constexpr float kWalkSpeed = 2.0f;
// Multiplies a default scale of 1, so the worn alien suit aims at 1.1.
constexpr float kAlienScale = 1.1f;

// Creates an object under parent and sets whether it starts active. The helpers below build on it.
GameObject& Child(const char* name, Transform& parent, bool active = true) {
    GameObject& object = GameObject::Create(name, &parent);
    object.SetActive(active);
    return object;
}

// The object and its mesh get the same name unless the caller changes sharedMesh afterwards. There
// is one weight for each blend shape, all starting at zero; a count of 0 leaves the list empty.
engine::SkinnedMeshRenderer& Mesh(const char* name, Transform& parent, int blendShapes,
                                  bool active = true) {
    auto& mesh = Child(name, parent, active).AddComponent<engine::SkinnedMeshRenderer>();
    mesh.sharedMesh = name;
    mesh.blendShapeWeights.assign(static_cast<std::size_t>(blendShapes), 0.0f);
    return mesh;
}

// One burst by default: it runs for a second and its particles live half a second. Only the stun
// effects ask for a loop.
engine::ParticleSystem& Particles(const char* name, Transform& parent, bool loop = false) {
    auto& particles = Child(name, parent).AddComponent<engine::ParticleSystem>();
    particles.loop = loop;
    particles.duration = 1.0f;
    particles.startLifetime = 0.5f;
    return particles;
}

// The outfit's market items, from the market's outfit table: "Male" or "Female" and the piece.
std::shared_ptr<game::MarketItem> OutfitItem(const char* body, const char* piece) {
    return MarketItemAsset(game::MarketCategory::Outfit, std::string(body) + piece);
}

// Builds the choices of one slot, such as hair or shoes, in the order given. The order matters:
// only the first piece can start visible, and only if shownFirst is set. With sold set, each piece
// is linked to the item named after body and piece, for example "MaleSuitShoes"; otherwise its
// item stays empty.
template <class T>
std::vector<game::Character::CharacterItem<T>> Slot(
    Transform& body, std::initializer_list<std::pair<const char*, T>> styles, bool shownFirst,
    bool sold, const char* bodyName) {
    std::vector<game::Character::CharacterItem<T>> slot;
    bool first = true;
    for (const auto& [name, style] : styles) {
        game::Character::CharacterItem<T> item;
        item._obj = &Child(name, body, first && shownFirst);
        item._type = style;
        if (sold) item._item = OutfitItem(bodyName, name);
        slot.push_back(std::move(item));
        first = false;
    }
    return slot;
}

// The alien outfit's pulsing suit, which sizes the outfit while it is worn.
void AddAlienSuit(GameObject& alien) {
    // The suit hangs under the outfit's own object, so it appears and disappears with it.
    auto& suit = Mesh("AlienSuit", alien.transform(), 1);
    suit.gameObject().AddComponent<game::AlienOutfitBlendShapeTween>();
    auto& scaler = suit.gameObject().AddComponent<game::AlienAutoScaler>();
    scaler._defaultScale = 1.0f;
    scaler._scaleMultiplier = kAlienScale;
}

// One body type's pieces under its "Male" or "Female" object; items of the market are numbered
// per body.
game::Character BuildBody(Transform& body, game::CharacterType type) {
    using namespace game;
    // This flag picks the names and also decides what starts visible, so for the female body the
    // default pieces and the first piece of each slot are created inactive.
    const bool male = type == CharacterType::MainMale;
    const char* name = male ? "Male" : "Female";
    Character c;
    c._characterType = type;
    c.defaultOutfit = OutfitItem(name, "Default");
    // The default body starts dressed; the other waits hidden until it is chosen.
    c._defaultHair = &Child("DefaultHair", body, male);
    GameObject& skin = Child("Body", body, male);
    c._defaultWearables = {&skin, &Child("Rags", body, male)};
    c._hairs = Slot<CharacterHairType>(body,
                                       {{"HairMessyWithExtras", CharacterHairType::MessyWithExtras},
                                        {"HairMessy", CharacterHairType::Messy},
                                        {"HairStylish", CharacterHairType::Stylish},
                                        {"HairStylishRed", CharacterHairType::StylishRed}},
                                       male, true, name);
    // Only the male body has beards; the female's list stays empty.
    if (male)
        c._beards =
            Slot<CharacterBeardType>(body,
                                     {{"BeardMessy", CharacterBeardType::MessyBeard},
                                      {"BeardCloseShaved", CharacterBeardType::CloseShaved}},
                                     male, false, name);
    c._shoes = Slot<CharacterShoeType>(body,
                                       {{"BareFoot", CharacterShoeType::BareFoot},
                                        {"CasualShoes", CharacterShoeType::CasualShoes},
                                        {"SuitShoes", CharacterShoeType::SuitShoes}},
                                       male, true, name);
    c._clothes = Slot<CharacterClothType>(body,
                                          {{"RaggedClothes", CharacterClothType::RaggedClothes},
                                           {"CasualClothes", CharacterClothType::CasualClothes},
                                           {"Suit", CharacterClothType::Suit},
                                           {"Swimsuit", CharacterClothType::Swimsuit},
                                           {"Alien", CharacterClothType::Alien}},
                                          male, true, name);
    c._pants = Slot<CharacterPantsType>(body,
                                        {{"PantsNoPatches", CharacterPantsType::NoPatches},
                                         {"PantsCasual", CharacterPantsType::Casual}},
                                        male, false, name);
    // As a child of the skin, the dirt is hidden whenever the body is.
    c._dirtBody = &Mesh("Dirt", skin.transform(), 1).gameObject();  // lies on the body
    // The suit is added once the clothes slot is filled, because it needs the object that the slot
    // created for the alien outfit.
    for (const auto& cloth : c._clothes)
        if (cloth._type == CharacterClothType::Alien) AddAlienSuit(*cloth._obj);
    c._sunGlasses = &Child("SunGlasses", body, false);
    c._goldenWatch = &Child("GoldenWatch", body, false);
    // These three are not kept in the character. Piece finds them later by name under the body, so
    // the names must stay the same as in AddOutfitItems.
    Child("Cap", body, false);  // the market's hats
    Child("TopHat", body, false);
    Child("MarketDress", body, false);  // the market chapter's disguise, worn for its scene
    c._sponge = &Child("Sponge", body, false);
    c._flowers = &Child("Flowers", body, false);
    c._ringBoxOpen = &Child("RingBoxOpen", body, false);
    c._ringBoxClosed = &Child("RingBoxClosed", body, false);
    c._moneyBanknote = &Child("MoneyBanknote", body, false);
    c._particleDust = &Child("ParticleDust", body, false);
    c._particleHair = &Particles("ParticleHair", body);
    // The stars are a child of the stun loop, so they follow it when it is moved or switched off.
    // Only the parent is stored.
    engine::ParticleSystem& stun = Particles("ParticleStunLoop", body, true);
    Particles("ParticleStunStars", stun.transform(), true);
    c._particleStunLoop = &stun;
    c._particleSurrounding = &Particles("ParticleSurrounding", body);
    c._particleStunExplosion = &Particles("ParticleStunExplosion", body);
    return c;
}

// The clothes of both bodies: one worn through the market dresses its body in it, and wearing
// one takes the others off. The alien costume is worn for a while only: at the scene's end the
// clothes worn before it are worn again.
void AddClothes(game::ItemUnlocker& unlocker, game::CharacterCardMechanics& looks) {
    using game::CharacterClothType;
    // The listeners below hold this reference and test it before use, so an event that comes after
    // the looks are gone does nothing.
    const engine::Ref<game::CharacterCardMechanics> wearer = &looks;
    for (const auto& [body, type] : {std::pair{"Male", game::CharacterType::MainMale},
                                     std::pair{"Female", game::CharacterType::MainFemale}})
        for (const auto& [name, cloth] :
             {std::pair{"RaggedClothes", CharacterClothType::RaggedClothes},
              std::pair{"CasualClothes", CharacterClothType::CasualClothes},
              std::pair{"Suit", CharacterClothType::Suit},
              std::pair{"Swimsuit", CharacterClothType::Swimsuit},
              std::pair{"Alien", CharacterClothType::Alien}}) {
            game::ItemUnlocker::UnlockableItem entry{
                .linkedItem = OutfitItem(body, name),
                .wearTemporary = cloth == CharacterClothType::Alien};
            // A piece without an item in the market's table gets no entry and cannot be worn
            // through the unlocker.
            if (!entry.linkedItem) continue;
            // The listener keeps its own copies of type and cloth, since it runs long after this
            // loop. It acts only for the body in use: equipping "MaleSuit" while the female body
            // is active changes no clothes.
            entry.equipEvent.AddListener([wearer, type, cloth](game::MarketItem*) {
                game::Character* active = wearer ? wearer->ActiveCharacter() : nullptr;
                // The slots wear their own piece's item: that equip changes nothing here.
                if (active && active->_characterType == type && active->CurrentClothType != cloth)
                    active->WearClothes(cloth);
            });
            unlocker.unlockableItems.push_back(std::move(entry));
        }
}

// The outfit items' entries that show a piece of each body, with the piece's name.
using WornPieces = std::vector<std::pair<std::size_t, const char*>>;

// Returns an empty reference when the body has no child of that name.
engine::Ref<GameObject> Piece(Transform& body, const char* name) {
    Transform* found = body.Find(name);
    return found ? &found->gameObject() : nullptr;
}

// The market's outfit items that the character wears: each shows its pieces while it is worn.
// Its unlocker sits on the model, apart from the begging controller's performances.
WornPieces AddOutfitItems(Transform& model, game::CharacterCardMechanics& looks) {
    // Enters the accessories first and the clothes after them. The entries still lack their
    // objects; AddBodies fills these in for each body from the returned list.
    auto& unlocker = model.gameObject().AddComponent<game::ItemUnlocker>();
    unlocker.marketCategory = game::MarketCategory::Outfit;
    WornPieces pieces;
    for (const char* name : {"Cap", "SunGlasses", "TopHat", "GoldenWatch", "MarketDress"}) {
        game::ItemUnlocker::UnlockableItem entry{
            .linkedItem = MarketItemAsset(game::MarketCategory::Outfit, name),
            .wearTemporary = std::string_view(name) == "MarketDress"};
        if (!entry.linkedItem) continue;
        // The size before the push is the index of the entry about to be added, which stays right
        // even when an earlier item was skipped. An index is kept and not a pointer, because the
        // list grows further and may move its entries. With all five items present they take 0 to
        // 4 and the clothes follow from 5.
        pieces.emplace_back(unlocker.unlockableItems.size(), name);
        unlocker.unlockableItems.push_back(std::move(entry));
    }
    AddClothes(unlocker, looks);
    return pieces;
}

// The bodies: the male one dressed, the female one hidden until it is chosen. The female's pieces
// wait for a frame after the scene's start, or for the body to change (the looks build them
// first).
void AddBodies(GameObject& root, Transform& model, game::CharacterCardMechanics& looks) {
    // The male body must be complete before the item sets are filled, because Piece searches its
    // children.
    Transform& male = Child("Male", model).transform();
    looks._characters.push_back(BuildBody(male, game::CharacterType::MainMale));
    Transform& female = Child("Female", model).transform();
    // Until the real one is built, this entry holds only the type, so that the list already has a
    // place for the female body. It has to stay the last entry, since the deferred part replaces
    // whatever back() returns.
    game::Character waiting;
    waiting._characterType = game::CharacterType::MainFemale;
    looks._characters.push_back(std::move(waiting));
    const WornPieces pieces = AddOutfitItems(model, looks);
    // AddOutfitItems has just added this component to the model, so the lookup finds it.
    auto& unlocker = *model.gameObject().GetComponent<game::ItemUnlocker>();
    for (const auto& [entry, name] : pieces)
        unlocker.unlockableItems[entry].maleItemSet = {Piece(male, name)};
    engine::DeferredPart::Add(
        root,
        [&female, pieces, looks = engine::Ref<game::CharacterCardMechanics>(&looks),
         unlocker = engine::Ref<game::ItemUnlocker>(&unlocker)] {
            // The part runs later, when looks or unlocker may no longer exist; both are held as
            // references that can be tested.
            if (!looks || !unlocker) return;
            // The whole entry is replaced, so anything written to it before this moment is lost.
            // The female's item sets follow because her pieces exist only from here on.
            looks->_characters.back() = BuildBody(female, game::CharacterType::MainFemale);
            for (const auto& [entry, name] : pieces)
                unlocker->unlockableItems[entry].femaleItemSet = {Piece(female, name)};
        },
        engine::DeferredPart::OnActivation::Wait);
}

// Movement, physics and looks sit on the root, while the picture and the animation sit two levels
// below on "charMain". Code that moves the player works on the root and the model follows.
GameObject& BuildMainCharacter(Transform* parent) {
    GameObject& root = GameObject::Create("Player", parent);
    root.tag = "Player";
    GameObject& mesh = Child("mesh", root.transform());
    // The centre is half the height (1.75 / 2 = 0.875), so the block stands with its foot at the
    // root's origin. The collider below uses the same numbers.
    AddBlock(mesh, {0.5f, 1.75f, 0.4f}, kBeggarColor, {0.0f, 0.875f, 0.0f});
    GameObject& model = Child("charMain", mesh.transform());
    auto& animator = model.AddComponent<engine::Animator>();
    animator.runtimeAnimatorController = MainCharacterController();
    animator.avatar = "CharacterAvatar";
    AddHumanoidSkeleton(model);

    auto& animation = root.AddComponent<game::CharacterBlendAnimationManager>();
    animation.Face = &Mesh("Face", model.transform(), kFaceExpressions);
    animation.BlendShapeCount = kFaceExpressions;
    animation._sweatHandler._skinnedMeshRenderers = {&Mesh("Sweat1", model.transform(), 1, false),
                                                     &Mesh("Sweat2", model.transform(), 1, false)};
    // The brow-wiping gesture's own drop of sweat.
    model.AddComponent<game::AnimationEventSweat>()._sweat =
        &Mesh("SweatDrop", model.transform(), 1, false);

    auto& looks = root.AddComponent<game::CharacterCardMechanics>();
    AddBodies(root, model.transform(), looks);
    root.AddComponent<game::CharacterShortCuts>();

    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.speed = kWalkSpeed;
    // Agent, root collider and walk input all start disabled. Whatever needs the player to walk or
    // collide has to enable them first.
    agent.SetEnabled(false);
    auto& body = root.AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, so forces neither push the player nor let it fall; position
    // changes come from code.
    body.isKinematic = true;
    body.useGravity = false;
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.size = {0.5f, 1.75f, 0.4f};
    collider.center = {0.0f, 0.875f, 0.0f};
    collider.SetEnabled(false);
    root.AddComponent<engine::WalkInput>().SetEnabled(false);
    auto& movement = root.AddComponent<game::MovementManager>();
    movement._navmesh = &agent;
    // This second collider is on a child of its own and, unlike the root's, starts enabled. It is
    // slightly larger: 0.05 more on each side and 1.8 high, again centred at half its height.
    auto& lv1 = Child("Lv1Collider", root.transform()).AddComponent<engine::BoxCollider>();
    lv1.size = {0.6f, 1.8f, 0.5f};
    lv1.center = {0.0f, 0.9f, 0.0f};
    movement.lv1Collider = &lv1;
    return root;
}

// A walking figure: its agent and walking wrapper on the root, its animator and skeleton on the
// root too (the mysterious man) or on a "model" child (the landlady).
GameObject& BuildWalker(const char* name, Transform* parent, float speed) {
    // The builders that call this fetch the agent and the walking wrapper from the root again, so
    // both have to be added here.
    GameObject& root = GameObject::Create(name, parent);
    root.AddComponent<engine::NavMeshAgent>().speed = speed;
    root.AddComponent<game::NavMeshUtility>();
    return root;
}

// The visible figure is on the "model" child, while walking and the helper stay on the root. The
// helper is therefore given the animator directly and takes the other two components from the
// root.
GameObject& BuildLandlady(Transform* parent) {
    GameObject& root = BuildWalker("Landlady", parent, 2.0f);
    GameObject& model = Child("model", root.transform());
    AddBlock(model, {0.5f, 1.7f, 0.4f}, kCharacterColor, {0.0f, 0.85f, 0.0f});
    auto& animator = model.AddComponent<engine::Animator>();
    animator.runtimeAnimatorController = LandladyController();
    AddHumanoidSkeleton(model);
    // Mesh would use the object's name as the mesh name, so it is replaced here. The value is the
    // same as the helper's _meshLandlady, which means the figure starts as the landlady.
    Mesh("Body", model.transform(), 0).sharedMesh = "Landlady";
    model.AddComponent<game::AnimatorSpeedSetter>();
    auto& helper = root.AddComponent<game::LandladyHelper>();
    helper.NavMeshUtility = root.GetComponent<game::NavMeshUtility>();
    helper._agentLandlady = root.GetComponent<engine::NavMeshAgent>();
    helper._animLandladyGirl = &animator;
    helper._meshLandlady = "Landlady";
    helper._meshLandlord = "Landlord";
    helper._avatarLandlady = "LandladyAvatar";
    helper._avatarLandlord = "LandlordAvatar";
    return root;
}

// Here animator, skeleton and controller share the root with the agent, so there is no separate
// model child. He walks at 3.5, faster than the landlady's and the player's 2.
GameObject& BuildMysteriousMan(Transform* parent) {
    GameObject& root = BuildWalker("MysteriousMan", parent, 3.5f);
    AddBlock(root, {0.55f, 1.85f, 0.4f}, {0.15f, 0.15f, 0.2f, 1.0f}, {0.0f, 0.925f, 0.0f});
    auto& animator = root.AddComponent<engine::Animator>();
    animator.runtimeAnimatorController = MysteriousManAnimatorController();
    AddHumanoidSkeleton(root);
    root.AddComponent<game::AnimatorSpeedSetter>();
    auto& controller = root.AddComponent<game::MysteriousManController>();
    controller.NavMeshUtility = root.GetComponent<game::NavMeshUtility>();
    controller.Animator = &animator;
    return root;
}

}  // namespace

engine::Prefab LandladyPrefab() {
    return engine::Prefab(kLandlady, &BuildLandlady);
}

// The resource name is "MainCharacter", but the object that the build function creates is called
// "Player".
engine::Prefab MainCharacterPrefab() {
    return engine::Prefab(kMainCharacter, &BuildMainCharacter);
}

// Sets up a shot that follows a body bone and not the object's origin. The head is a bone
// AddHumanoidSkeleton registers for each figure, so the shot suits all three. Which figure it
// follows is not set here.
void AddCloseUpCamera() {
    GameObject& object = GameObject::Create("CloseUpCamera");
    auto& camera = object.AddComponent<engine::VirtualCamera>();
    camera.priority = 0;
    auto& shots = object.AddComponent<game::CustomCameraFunctions>();
    shots.targetType = game::CustomCameraFunctions::TargetType::HumanBodyBone;
    shots.trackBone = HumanBone::Head;
}

// Has to run before one of these names is loaded. The same build functions serve the prefabs, so
// both ways give the same figure. The mysterious man's name comes from his spawner, which keeps
// the two in step.
void RegisterCharacterResources() {
    engine::Resources::Register(kMainCharacter, &BuildMainCharacter);
    engine::Resources::Register(kLandlady, &BuildLandlady);
    engine::Resources::Register(game::MysteriousManSpawner::kResource, &BuildMysteriousMan);
}

}  // namespace content
