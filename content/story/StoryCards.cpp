/*
 * Builds a chapter's story cards in code: the card and padlock prefabs, the row of slots, and the
 * spawner that holds them together. BuildCardSlots makes one inactive template card per design,
 * copies the design's values and activity into it, and links templates to each other in a second
 * pass. ChapterPrice and PricedCard supply goals for chapters that follow the price curve, while
 * AddActivityFromRows finds the activity that belongs to a design. Task names are the key for both
 * linking and activity lookup, so they should be unique within a chapter.
 */
#include "content/story/StoryCards.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/services/RewardedItem.h"
#include "game/shell/UILocalization.h"
#include "game/story/CardObject.h"
#include "game/story/CardSpawner.h"
#include "game/story/CardUnlockObjectDisappearer.h"
#include "game/story/LockScript.h"
#include "game/story/MoneySpendOnCard.h"
#include "game/story/StoryActivityBase.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace content {

namespace {

constexpr glm::vec3 kCardSize{1.0f, 1.4f, 0.1f};
// Tints both the backdrop and the icon of a newly built card.
constexpr glm::vec4 kLockedBackdrop{0.55f, 0.55f, 0.55f, 1.0f};

// The card's face is laid out in hundredths of the card: 100 x 140.
constexpr glm::vec2 kFaceSize{100.0f, 140.0f};
// 100 x 140 face units times 0.01 give 1.0 x 1.4, the width and height of kCardSize. Change these
// together, or the visible card and its touch area no longer have the same size.
constexpr float kFaceScale = 0.01f;
constexpr glm::vec4 kCardInk{0.12f, 0.12f, 0.16f, 1.0f};
constexpr glm::vec4 kFillColor{0.3f, 0.75f, 0.35f, 0.85f};

// A part of the face that shows but takes no touch: the card takes them with its collider.
template <class T>
T& Part(const char* name, engine::Transform& parent, glm::vec2 center, glm::vec2 size) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::UIRect>();
    // Both anchors are at {0, 0}, so center is measured from that corner of the face and not from
    // its middle, which is {50, 70}.
    rect.Place({0, 0}, {0, 0}, size, center);
    T& part = object.AddComponent<T>();
    part.raycastTarget = false;
    return part;
}

engine::Text& Label(const char* name, engine::Transform& parent, glm::vec2 center, int size) {
    // The box is 92 wide, which leaves 4 units free on either side when the label is centred.
    auto& label = Part<engine::Text>(name, parent, center, {kFaceSize.x - 8.0f, 24.0f});
    label.fontSize = size;
    label.color = kCardInk;
    return label;
}

// Child names are part of the contract: SetTemplateLook finds "CardMesh", "Canvas", "CardTitle"
// and "CardIcon" by name, so a rename here has to be made there too.
engine::GameObject& BuildCard(engine::Transform* parent) {
    engine::GameObject& card = engine::GameObject::Create("Card", parent);
    card.tag = "Card";
    card.layer = kCardLayer;
    auto& collider = card.AddComponent<engine::BoxCollider>();
    // The collider covers the whole card because the images and labels on the face have their
    // raycast target turned off.
    collider.size = kCardSize;
    collider.SetEnabled(false);  // locked until the level check opens it

    engine::GameObject& mesh = engine::GameObject::Create("CardMesh", &card.transform());
    engine::GameObject& canvasObject = engine::GameObject::Create("Canvas", &mesh.transform());
    canvasObject.AddComponent<engine::Canvas>().SetRenderMode(engine::RenderMode::WorldSpace);
    canvasObject.AddComponent<engine::UIRect>().SetSizeDelta(kFaceSize);
    // The canvas is in world space, so without this scale its 100 x 140 size would be taken as
    // world units.
    canvasObject.transform().SetLocalScale(glm::vec3(kFaceScale));
    engine::Transform& face = canvasObject.transform();

    const glm::vec2 middle = kFaceSize * 0.5f;
    auto& backdrop = Part<engine::Image>("BG", face, middle, kFaceSize);
    backdrop.color = kLockedBackdrop;
    // The title alone gets a localization component; its key is filled in later from the design.
    Label("CardTitle", face, {middle.x, 120.0f}, 11)
        .gameObject()
        .AddComponent<game::UILocalization>();
    Part<engine::Image>("CardIcon", face, {middle.x, 75.0f}, {56.0f, 56.0f}).color =
        kLockedBackdrop;
    Label("CardLevel", face, {middle.x, 40.0f}, 10);
    Label("CardPrice", face, {middle.x, 26.0f}, 11);
    auto& fill = Part<engine::Image>("Fill", face, {middle.x, 8.0f}, {kFaceSize.x - 10.0f, 8.0f});
    fill.color = kFillColor;
    // The bar starts empty.
    fill.SetFillAmount(0.0f);

    engine::GameObject& unlock = engine::GameObject::Create("Unlock", &face);
    unlock.AddComponent<engine::UIRect>();
    auto& button = unlock.AddComponent<engine::Button>();
    auto& rewarded = unlock.AddComponent<game::RewardedItem>();
    rewarded.rewardedButton = &button;
    // The component is given its own object as the one to make disappear. The whole unlock part
    // starts inactive.
    unlock.AddComponent<game::CardUnlockObjectDisappearer>().unlockObject = &unlock;
    unlock.SetActive(false);

    auto& cardObject = card.AddComponent<game::CardObject>();
    cardObject._collider = &collider;
    cardObject.BG = &backdrop;
    return card;
}

engine::GameObject& BuildPadlock(engine::Transform* parent) {
    engine::GameObject& padlock = engine::GameObject::Create("Padlock", parent);
    auto& animator = padlock.AddComponent<engine::Animator>();
    padlock.AddComponent<game::LockScript>().lockAnim = &animator;
    return padlock;
}

// Works only on a card from BuildCard: the "CardMesh" and "Canvas" steps are not checked for null,
// while a missing title or icon is skipped.
void SetTemplateLook(game::CardObject& card, const CardDesign& design) {
    engine::Transform* face = card.transform().Find("CardMesh")->Find("Canvas");
    if (auto* title = face->Find("CardTitle")) {
        title->gameObject().GetComponent<game::UILocalization>()->Key = design.titleKey;
        // The raw key is written as the text too, so the label has content even before a
        // translation replaces it.
        title->gameObject().GetComponent<engine::Text>()->text = design.titleKey;
    }
    if (auto* icon = face->Find("CardIcon"))
        icon->gameObject().GetComponent<engine::Image>()->sprite = design.icon;
}

}  // namespace

// Wraps the same builder that BuildCardSlots calls directly for its templates, so spawned cards
// and templates share one layout.
engine::Prefab CardLayout() {
    return engine::Prefab("Story/Card", &BuildCard);
}

engine::Prefab Padlock() {
    return engine::Prefab("Story/Padlock", &BuildPadlock);
}

// Takes the first chapter's price for the place, multiplies it by 1.2 per level above 1 and rounds
// to a tidy step. Level 4, place 3 gives 25 x 1.728 = 43.2, which becomes 45.
std::int64_t ChapterPrice(int level, int place) {
    // Chapter one's cards, cheap to dear; each later chapter costs a fifth more.
    static constexpr std::array<double, 8> kFirstChapter{5, 10, 15, 25, 40, 60, 90, 135};
    // A place outside the table is clamped to its ends: -1 counts as 0, and 8 or more as 7.
    const double base = kFirstChapter[static_cast<std::size_t>(
        std::clamp(place, 0, static_cast<int>(kFirstChapter.size()) - 1))];
    // Levels below 1 count as level 1, so the factor never drops under 1.
    const double price = base * std::pow(1.2, std::max(level, 1) - 1);
    // The step is chosen from the unrounded price. Below 100 prices land on multiples of 5, from
    // 100 up on multiples of 25, so the table's 135 comes out as 125 at level 1.
    const double step = price < 100.0 ? 5.0 : 25.0;
    return static_cast<std::int64_t>(std::round(price / step) * step);
}

// The level goes into the price and is not stored: design.level keeps its default. Set it
// separately if a card must also be held back by level.
CardRow PricedCard(const char* task, const char* title, const char* icon, int level, int place,
                   int diamonds,
                   std::function<game::StoryActivityBase&(engine::GameObject&)> activity,
                   bool required) {
    return {{.taskName = task,
             .titleKey = title,
             .icon = icon,
             .goal = ChapterPrice(level, place),
             .diamonds = diamonds,
             .required = required},
            std::move(activity)};
}

// An empty tier still yields an empty row, so tier indexes match between input and result.
std::vector<TierDesign> TierDesigns(const std::vector<CardTier>& tiers) {
    std::vector<TierDesign> designs;
    for (const CardTier& tier : tiers) {
        TierDesign& row = designs.emplace_back();
        for (const CardRow& card : tier) row.push_back(card.design);
    }
    return designs;
}

game::StoryActivityBase* AddActivityFromRows(engine::Transform& holder, const CardDesign& design,
                                             const std::vector<CardTier>& rows) {
    // A row with the right name but no callback is passed over and the search goes on. The object
    // is created only on a match, named for example "Chapter3_PaintRoof Activity". Each successful
    // call adds another one, so ask once per card.
    for (const CardTier& tier : rows)
        for (const CardRow& card : tier)
            if (card.design.taskName == design.taskName && card.activity)
                return &card.activity(
                    engine::GameObject::Create(design.taskName + " Activity", &holder));
    return nullptr;
}

// A bare object with no components.
engine::Prefab FlyAwayObject() {
    return engine::Prefab("Story/FlyAway", [](engine::Transform* parent) -> engine::GameObject& {
        return engine::GameObject::Create("FlyAway", parent);
    });
}

game::CardSpawner& BuildCardSlots(engine::Transform* parent, const std::vector<TierDesign>& tiers,
                                  const ActivityOf& activityOf,
                                  const std::vector<std::string>& characterCards,
                                  float slotSpacing) {
    // Names the layer only if it has no name yet, so a name set elsewhere is kept.
    if (engine::LayerMask::LayerToName(kCardLayer).empty())
        engine::LayerMask::SetLayerName(kCardLayer, kCardLayerName);
    engine::GameObject& root = engine::GameObject::Create("Cards", parent);
    auto& spawner = root.AddComponent<game::CardSpawner>();
    spawner._cardPrefab = CardLayout();
    spawner._lockObject = Padlock();
    for (int i = 0; i < game::MoneySpendOnCard::SlotCount; ++i) {
        engine::GameObject& slot =
            engine::GameObject::Create(fmt::format("CardPos{}", i + 1), &root.transform());
        // Slot 0 sits one spacing to the left, slot 1 in the middle and slot 2 one spacing to the
        // right; any further slot would continue to the right.
        slot.transform().SetLocalPosition({(static_cast<float>(i) - 1.0f) * slotSpacing, 0, 0});
        slot.AddComponent<game::MoneySpendOnCard>().index = i;
        spawner._cardPos.push_back(&slot.transform());
    }

    // Templates keep their design values and never run: they sit under an inactive holder.
    engine::GameObject& holder = engine::GameObject::Create("CardTemplates", &root.transform());
    holder.SetActive(false);
    // Collects the templates by task name for the two linking loops below. If a name occurs twice,
    // both cards enter their tiers but links reach just the later one.
    std::map<std::string, game::CardObject*> byName;
    for (const TierDesign& tierDesign : tiers) {
        game::CardList tier;
        for (const CardDesign& design : tierDesign) {
            engine::GameObject& object = BuildCard(&holder.transform());
            if (!design.taskName.empty()) object.SetName(design.taskName);
            auto& card = *object.GetComponent<game::CardObject>();
            card.taskName = design.taskName;
            card.CurrentCard.CardGoal = design.goal;
            card.CurrentCard.cardLevel = design.level;
            card.CurrentCard.diamond = design.diamonds;
            // activityOf may be empty, and then the card has no activity. Otherwise it is called
            // once for each design, which matters because a lookup such as RepairActivity creates
            // an object every time.
            card.CurrentCard.storyActivity = activityOf ? activityOf(design) : nullptr;
            card.isReqiuared = design.required;
            card.isRewarded = design.rewarded;
            card.WaitingTime = design.waitingTime;
            card.CardSpawnObject = design.flyAway;
            card.endPoints = design.endPoint;
            SetTemplateLook(card, design);
            byName[design.taskName] = &card;
            tier.Cards.push_back(&object);
        }
        spawner._cardLists.push_back(std::move(tier));
    }
    // Linking waits until every template exists, because a card may name one that comes later, as
    // Sample_Suit does with Sample_Dress. Names that match no card are skipped. A link runs one
    // way, so two cards that exclude or need each other must both list the other.
    for (const TierDesign& tierDesign : tiers)
        for (const CardDesign& design : tierDesign)
            for (const std::string& other : design.boundTo)
                if (auto found = byName.find(other); found != byName.end())
                    byName[design.taskName]->CurrentCard._boundedCards.push_back(found->second);
    // Keeps the order of the given names and drops those without a template.
    for (const std::string& name : characterCards)
        if (auto found = byName.find(name); found != byName.end())
            spawner.characterCards.push_back(found->second);
    return spawner;
}

// Goals and levels are written out by hand here, not taken from the price curve. Between them the
// cards use the optional fields: a fly-away object with its end point, a mutual binding, and a
// card that is rewarded and not required.
std::vector<TierDesign> SampleChapterTiers() {
    return {
        {
            {.taskName = "Sample_Haircut",
             .titleKey = "cardHaircut",
             .icon = "Icons/Haircut",
             .goal = 10,
             .level = 1,
             .diamonds = 5,
             .flyAway = FlyAwayObject(),
             .endPoint = game::EndPoints::OnHair},
            {.taskName = "Sample_Shoes",
             .titleKey = "cardShoes",
             .icon = "Icons/Shoes",
             .goal = 25,
             .level = 1,
             .diamonds = 5},
        },
        {
            {.taskName = "Sample_Suit",
             .titleKey = "cardSuit",
             .icon = "Icons/Suit",
             .goal = 60,
             .level = 1,
             .diamonds = 10,
             .boundTo = {"Sample_Dress"}},
            {.taskName = "Sample_Dress",
             .titleKey = "cardDress",
             .icon = "Icons/Dress",
             .goal = 60,
             .level = 1,
             .diamonds = 10,
             .boundTo = {"Sample_Suit"}},
            {.taskName = "Sample_Car",
             .titleKey = "cardCar",
             .icon = "Icons/Car",
             .goal = 200,
             .level = 3,
             .diamonds = 20,
             .required = false,
             .rewarded = true},
        },
    };
}

}  // namespace content
