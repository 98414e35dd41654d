/*
 * Builds the second market level along a line in z: the begging spot, the shelves at 9, the cart
 * at 11 and the exit doors at 29. The build function creates the chapter and its points, then
 * hands it by reference to helpers for cameras, agents, clothes, fireworks and the escape. Several
 * helpers fill the chapter's lists, where the order of insertion is the order the chapter sees.
 * Worn pieces hang under the player, while shelf pieces, agents and the exit stand in the world.
 */
#include "content/chapters/market/MarketTwoScene.h"

#include "content/chapters/kit/ChapterScene.h"
#include "content/chapters/market/MarketAgents.h"
#include "content/economy/MarketCatalogue.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/chapters/market/Story_Market_Ep2.h"
#include "game/economy/MarketItem.h"

#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using game::StoryCard;

constexpr int kLevel = 19;
// The hat and wig shelves on the left, the dresses on the right, the cart behind the begging
// spot and the exit straight on from it.
constexpr glm::vec3 kHatShelf{-4.5f, 0.0f, 9.0f};
constexpr glm::vec3 kDressShelf{4.0f, 0.0f, 9.0f};
constexpr glm::vec3 kCart{2.5f, 0.0f, 11.0f};
// Shared by the fireworks, the last path nodes, both sets of doors and the crowd, so the whole
// exit shifts together. The earlier path nodes are fixed numbers and would stay behind.
constexpr float kExitZ = 29.0f;
// The head the hat and the wig sit on, over the player's root.
constexpr glm::vec3 kHead{0.0f, 1.45f, 0.0f};

CardRow Card(const char* task, const char* title, const char* icon, int place, StoryCard card) {
    return StoryCardRow(task, title, icon, kLevel, place, card);
}

// The first tier holds places 0 to 2 and the second holds the dress at place 3. The four cards
// together equal kMarketTwoRequiredCards.
std::vector<CardTier> MarketTwoCards() {
    return {
        {Card("MarketPart2_Hat", "cardHat", "Icons/Hat", 0, StoryCard::MarketPart2_Hat),
         Card("MarketPart2_Wig", "cardWig", "Icons/Wig", 1, StoryCard::MarketPart2_Wig),
         Card("MarketPart2_BuyFireworks", "cardFireworks", "Icons/Fireworks", 2,
              StoryCard::MarketPart2_BuyFireworks)},
        {Card("MarketPart2_Dress", "cardMarketDress", "Icons/Dress", 3,
              StoryCard::MarketPart2_Dress)},
    };
}

void AddCameras(game::Story_Market_Ep2& chapter, const ChapterScene& scene) {
    chapter._idleCamera = &scene.BeggingShot("MarketCamera");
    chapter.beginCamera = chapter._idleCamera;
    // The two shelf shots nearly mirror each other: this one stands at (-1.5, 2.5, 5) turned 30
    // degrees to the left, the dress shot at (1, 2.5, 5) turned 30 degrees to the right.
    chapter._hatCamera = &scene.Shot("HatCamera", kHatShelf + glm::vec3(3, 2.5f, -4), {20, -30, 0});
    chapter._dressCamera =
        &scene.Shot("DressCamera", kDressShelf + glm::vec3(-3, 2.5f, -4), {20, 30, 0});
    chapter._outroCamera = &scene.Shot("OutroCamera", kCart + glm::vec3(-3, 3, -4), {25, 30, 0});
    chapter._outro3rdPersonCamera =
        &scene.Shot("Outro3rdPersonCamera", kCart + glm::vec3(0, 3, -5), {20, 0, 0}, 55.0f);
}

// The hat and the wig are pieces on the player's head; the dress is the market's, taken from
// the shelf.
void AddClothes(game::Story_Market_Ep2& chapter, const ChapterScene& scene) {
    // An extra node under the player, so hat and wig heights are measured from the head: the wig's
    // 0.2 puts it 1.65 above the player's root.
    Transform& head = scene.Prop("Head", kHead, true, &scene.player()).transform();
    auto& hat = chapter._hat;
    hat._cardEnum = StoryCard::MarketPart2_Hat;
    // The height is the chapter's own constant, so the scene and the chapter's code share one
    // value for a hat worn with the wig.
    hat._clothPiece = &scene.Prop(
        "MarketHat", {0.0f, game::Story_Market_Ep2::HairYPosWithWig, 0.0f}, false, &head);
    hat._customCameraOffset = {0.0f, 0.1f, 0.0f};
    hat._pickupFromSection = true;
    auto& wig = chapter._wig;
    wig._cardEnum = StoryCard::MarketPart2_Wig;
    wig._clothPiece = &scene.Prop("MarketWig", {0.0f, 0.2f, 0.0f}, false, &head);
    wig._customCameraOffset = {0.0f, 0.1f, 0.0f};
    // Set on the wig alone; the hat and the dress keep their default.
    wig._closeHair = true;
    wig._pickupFromSection = true;
    auto& dress = chapter._dress;
    dress._cardEnum = StoryCard::MarketPart2_Dress;
    // The dress comes in two parts: this catalogue item, and the piece below, which is a prop on
    // the shelf at (4.5, 1.2, 9.5) and not a child of the player like the hat and the wig.
    dress.clothItem = MarketItemAsset(game::MarketCategory::Outfit, "MarketDress");
    dress._clothPiece =
        &scene.Prop("DressOnShelf", kDressShelf + glm::vec3(0.5f, 1.2f, 0.5f), true);
    dress._pickupFromSection = true;
    AddSurroundingParticles(scene);
}

void AddFireworks(game::Story_Market_Ep2& chapter, const ChapterScene& scene) {
    auto& fireworks = chapter._fireworks;
    fireworks._cardEnum = StoryCard::MarketPart2_BuyFireworks;
    for (int i = 0; i < 3; ++i) {
        // Gives x -2, 0 and 2 at z 25, a row across the cart's way, four units before the exit
        // doors.
        const float x = -2.0f + 2.0f * static_cast<float>(i);
        GameObject& rocket =
            scene.Prop("Firework" + std::to_string(i + 1), {x, 0.0f, kExitZ - 4.0f}, false);
        fireworks._fireworks.push_back(&rocket);
        // Each rocket and its flame are added in the same pass, so the same index in both lists
        // means the same firework. The flames share one name and are told apart by their parent.
        fireworks._purpleFlames.push_back(
            &scene.Prop("PurpleFlame", {0.0f, 1.0f, 0.0f}, true, &rocket.transform())
                 .AddComponent<engine::ParticleSystem>());
    }
}

// The cart, its seat and its path out, the exit doors with their broken halves and the window
// shards, and the crowd outside.
void AddEscape(game::Story_Market_Ep2& chapter, const ChapterScene& scene) {
    Transform& cart = scene.Prop("MarketCart", kCart, true).transform();
    chapter._marketCart = &cart;
    // The seat is a child of the cart and rides with it. The point for stepping out is a world
    // point at (1.5, 0, 11), so it stays where the cart began.
    chapter._pointInCart = &scene.Prop("PointInCart", {0.0f, 0.6f, 0.0f}, true, &cart).transform();
    chapter._pointOutCart = &scene.Point("PointOutCart", kCart + glm::vec3(-1.0f, 0, 0));
    Transform& path = scene.Prop("FinalPath", {}, true).transform();
    // Too many nodes won't compile, but too few would: the rest would be zero, which puts a node
    // at the origin. The path's parent is at the origin, so these world positions also hold as
    // local ones.
    const glm::vec3 nodes[kMarketTwoPathNodes] = {kCart,          {2.5f, 0, 14},     {1.0f, 0, 17},
                                                  {0, 0, 20},     {0, 0, 23},        {0, 0, 26},
                                                  {0, 0, kExitZ}, {0, 0, kExitZ + 4}};
    for (int i = 0; i < kMarketTwoPathNodes; ++i)
        scene.Prop("Node" + std::to_string(i), nodes[i], true, &path);
    chapter._finalPathParent = &path;
    chapter._exitDoorLeft = &scene.Prop("ExitDoorLeft", {-1, 0, kExitZ}, true);
    chapter._exitDoorRight = &scene.Prop("ExitDoorRight", {1, 0, kExitZ}, true);
    // The broken halves take the exact positions of the whole doors, so changing one for the other
    // causes no jump.
    GameObject& leftBroken = scene.Prop("ExitDoorLeftBroken", {-1, 0, kExitZ}, false);
    GameObject& rightBroken = scene.Prop("ExitDoorRightBroken", {1, 0, kExitZ}, false);
    chapter._exitDoorLeftBrokenParent = &leftBroken;
    chapter._exitDoorRightBrokenParent = &rightBroken;
    for (int i = 0; i < 4; ++i) {
        // Even shards go to the left door and odd ones to the right. The height uses whole-number
        // division: i of 0 and 1 give 0.5, i of 2 and 3 give 1.5, so each door gets a low and a
        // high shard.
        GameObject& broken = i % 2 == 0 ? leftBroken : rightBroken;
        auto& shard =
            scene
                .Prop("WindowShard" + std::to_string(i + 1),
                      {0.0f, 0.5f + static_cast<float>(i / 2), 0.0f}, true, &broken.transform())
                .AddComponent<engine::Rigidbody>();
        // Without gravity the shards hold their place in the frame until something else moves
        // them.
        shard.useGravity = false;
        chapter._brokenWindows.push_back(&shard);
    }
    GameObject& people = scene.Prop("People", {0, 0, kExitZ + 3}, true);
    for (int i = 0; i < 3; ++i)
        scene.Prop("Onlooker" + std::to_string(i + 1), {-2.0f + 2.0f * static_cast<float>(i), 0, 0},
                   true, &people.transform());
    chapter._people = &people;
}

}  // namespace

std::vector<TierDesign> MarketTwoTiers() {
    return TierDesigns(MarketTwoCards());
}

void BuildMarketTwoScene() {
    ChapterScene scene("MarketTwo", kLevel);
    auto& chapter = scene.AddChapter<game::Story_Market_Ep2>("MarketEp2", kMarketTwoRequiredCards);
    chapter._player = &scene.player();
    chapter._pointBeg = &scene.Point("PointBeg", kBeggingSpot, 180.0f);
    chapter._pointHat1 = &scene.Point("PointHat1", kHatShelf + glm::vec3(1.5f, 0, -2));
    chapter._pointHat2 = &scene.Point("PointHat2", kHatShelf + glm::vec3(0.5f, 0, 0));
    chapter._pointDress = &scene.Point("PointDress", kDressShelf + glm::vec3(-0.5f, 0, 0));
    AddCameras(chapter, scene);
    // The first two stand beside the cart's path: the left one two units from the node at z 20,
    // the right one a single unit from the node at z 17. The list order decides the slots in the
    // chapter's array.
    AddMarketAgents(scene, chapter._specialAgents,
                    {{{"AgentLeft", {-2, 0, 20}},
                      {"AgentRight", {2, 0, 17}},
                      {"AgentLeftSection", {-5, 0, 10}},
                      {"AgentRightSection", {5, 0, 10}}}});
    AddClothes(chapter, scene);
    AddFireworks(chapter, scene);
    AddEscape(chapter, scene);
    scene.AddCards(MarketTwoCards());
    scene.Finish();
}

}  // namespace content
