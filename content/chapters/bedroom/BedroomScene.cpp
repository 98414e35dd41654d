/*
 * Sets up the bedroom level in one pass: ChapterScene makes the shell, then the props, points and
 * cameras are created and their addresses stored in Story_FixBedroom, which plays the chapter with
 * them. Each card has a record listing the looks it swaps, so a card and its items are tied by the
 * StoryCard value alone. BedroomCards feeds both the design tiers and the scene, which keeps the
 * two in step. Things a field points to are created before or as the field is set, and Finish
 * comes last.
 */
#include "content/chapters/bedroom/BedroomScene.h"

#include "content/chapters/kit/ChapterScene.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/chapters/bedroom/Story_FixBedroom.h"
#include "game/story/LandladyHelper.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using game::StoryCard;
using BedItem = game::Story_FixBedroom::BedItem;

// The room behind the begging spot: the bed at the back, a wall on each side.
constexpr glm::vec3 kRoom{0.0f, 0.0f, 8.0f};
// Used for both her starting place and PointIdleLandlady, so the chapter's idle point is exactly
// where she first stands.
constexpr glm::vec3 kLandladyIdle{1.8f, 0.0f, 6.0f};
constexpr glm::vec3 kBedPlayer{-0.4f, 0.5f, 8.5f};
constexpr glm::vec3 kBedLandlady{0.4f, 0.5f, 8.5f};
constexpr glm::vec3 kRoomEntry{-3.0f, 0.0f, 3.0f};

// Holds what the bedroom's rows share, level 6 among it, so that a row names just its texts, its
// place and its StoryCard.
CardRow Card(const char* task, const char* title, const char* icon, int place, StoryCard card) {
    return StoryCardRow(task, title, icon, 6, place, card, 3);
}

// Each inner list is one tier. The place keeps counting across tiers (0 and 1, then 2) and does
// not restart, and the three rows match kBedroomRequiredCards.
std::vector<CardTier> BedroomCards() {
    return {
        {Card("FixBedroom_FixBed", "cardFixBed", "Icons/Bed", 0, StoryCard::FixBedroom_FixBed),
         Card("FixBedroom_FixWalls", "cardFixWalls", "Icons/Wall", 1,
              StoryCard::FixBedroom_FixWalls)},
        {Card("FixBedroom_DecorateRoom", "cardDecorateRoom", "Icons/Decoration", 2,
              StoryCard::FixBedroom_DecorateRoom)},
    };
}

// An old look and its new look with the sparkle played when the new one appears.
BedItem::ItemPair Swap(Transform& room, const char* name, glm::vec3 at) {
    PropSwap swap = AddPropSwap(room, name, at);
    // Created as a child of the new look, so it sits where that look sits; "Bed" gives an object
    // called "Bed_Sparkle".
    auto& sparkle = GameObject::Create(std::string(name) + "_Sparkle", &swap.newLook->transform())
                        .AddComponent<engine::ParticleSystem>();
    // BlockedItem is left unset here; the bed and the decoration fill it in afterwards.
    return {.OldItem = swap.oldLook, .NewItem = swap.newLook, .ParticleSystem = &sparkle};
}

BedItem Record(StoryCard card, std::vector<BedItem::ItemPair> pairs) {
    BedItem item;
    item._cardEnum = card;
    item._itemPairs = std::move(pairs);
    return item;
}

// Item positions are offsets within the room object, not places in the level.
void AddRoomItems(game::Story_FixBedroom& chapter, const ChapterScene& scene) {
    Transform& room = scene.Prop("Bedroom", kRoom, true).transform();
    BedItem::ItemPair bed = Swap(room, "Bed", {0.0f, 0.0f, 0.5f});
    // The old blanket goes with the old bed; the new bed comes with plain cushions, which the
    // decoration replaces.
    bed.BlockedItem = &scene.Prop("OldBlanket", {0.0f, 0.5f, 0.5f}, true, &room);
    // One object with two roles: the FixBed record brings it in as a NewItem and the decoration
    // blocks it. That relies on the decoration card being in the later tier.
    GameObject& cushions = scene.Prop("PlainCushions", {0.0f, 0.6f, 0.9f}, false, &room);
    BedItem::ItemPair decoration = Swap(room, "BedDecoration", {0.0f, 0.6f, 0.9f});
    decoration.BlockedItem = &cushions;
    // The list copies bed and decoration, so their BlockedItem has to be set before this point.
    // The cushions' pair names only a NewItem, because they replace nothing and have no sparkle of
    // their own.
    chapter._cardHelperBedItems = {
        Record(StoryCard::FixBedroom_FixBed,
               {bed, {.NewItem = &cushions}, Swap(room, "Nightstand", {1.2f, 0.0f, 0.8f})}),
        Record(StoryCard::FixBedroom_FixWalls, {Swap(room, "WallLeft", {-3.0f, 0.0f, 0.0f}),
                                                Swap(room, "WallBack", {0.0f, 0.0f, 2.0f}),
                                                Swap(room, "WallRight", {3.0f, 0.0f, 0.0f})}),
        Record(
            StoryCard::FixBedroom_DecorateRoom,
            {decoration, Swap(room, "Lamp", {-1.2f, 0.0f, 0.8f}),
             Swap(room, "Painting", {0.0f, 1.8f, 1.9f}), Swap(room, "Rug", {0.0f, 0.0f, -1.0f})}),
    };
}

}  // namespace

std::vector<TierDesign> BedroomTiers() {
    return TierDesigns(BedroomCards());
}

void BuildBedroomScene() {
    ChapterScene scene("Bedroom", 6);
    Transform& landlady = scene.Landlady(kLandladyIdle, 180.0f);

    auto& chapter = scene.AddChapter<game::Story_FixBedroom>("FixBedroom", kBedroomRequiredCards);
    chapter._player = &scene.player();
    chapter._landlady = &landlady;
    // Looked up rather than added: the helper has to be on the object that scene.Landlady returns.
    chapter._landladyHelper = landlady.gameObject().GetComponent<game::LandladyHelper>();
    // Parented to the landlady, so the phone goes wherever she goes.
    chapter._landladyPhone = &scene.Prop("LandladyPhone", {0.2f, 1.5f, 0.1f}, false, &landlady);
    chapter._pointBeg = &scene.Point("PointBeg", kBeggingSpot, 180.0f);
    chapter._pointIdleLandlady = &scene.Point("PointIdleLandlady", kLandladyIdle, 180.0f);
    chapter._pointBedPlayer = &scene.Point("PointBedPlayer", kBedPlayer, 180.0f);
    chapter._pointBedLandlady = &scene.Point("PointBedLandlady", kBedLandlady, 180.0f);
    chapter._idleCamera = &scene.BeggingShot("FixBedroomCamera");
    chapter._introCamera =
        &scene.Shot("IntroCamera", {-4.0f, 2.5f, 1.0f}, {15.0f, 40.0f, 0.0f}, 45.0f);
    chapter._outroCamera =
        &scene.Shot("OutroCamera", {0.0f, 2.2f, 6.0f}, {20.0f, 0.0f, 0.0f}, 40.0f);
    chapter._roomCamera =
        &scene.Shot("RoomCamera", {0.0f, 5.0f, -4.0f}, {25.0f, 0.0f, 0.0f}, 70.0f);
    // Copies the pointer, so _idleCamera must already be set.
    chapter.beginCamera = chapter._idleCamera;
    chapter.beginPosition = &scene.Point("RoomEntry", kRoomEntry);
    AddRoomItems(chapter, scene);
    scene.AddCards(BedroomCards());
    scene.Finish();
}

}  // namespace content
