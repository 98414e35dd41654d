#pragma once

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/story/EndPoints.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}  // namespace engine

namespace game {
class CardSpawner;
class StoryActivityBase;
}  // namespace game

namespace content {

// The layer of the cards' colliders, the one notes are dropped on.
inline constexpr int kCardLayer = 13;
inline constexpr const char* kCardLayerName = "Card";

// A card's layout: its collider on the card layer, the mesh, and the face with the title, icon,
// level, price, fill bar, backdrop and the rewarded-unlock button.
engine::Prefab CardLayout();
// The padlock put on every new card, with its "Break" animation.
engine::Prefab Padlock();

// One card of a chapter.
struct CardDesign {
    std::string taskName;
    std::string titleKey;
    std::string icon;
    std::int64_t goal = 0;  // dollars
    int level = 1;
    int diamonds = 0;
    bool required = true;
    bool rewarded = false;
    float waitingTime = 1.0f;
    std::vector<std::string> boundTo;  // task names of the alternatives for one requirement
    engine::Prefab flyAway;            // what flies from the card when it dissolves
    game::EndPoints endPoint = game::EndPoints::OnBody;
};
using TierDesign = std::vector<CardDesign>;

// The scene's activity of a card.
using ActivityOf = std::function<game::StoryActivityBase*(const CardDesign&)>;

// The price of a chapter's card: one curve for every chapter, growing with the level and with
// the card's place in the chapter (0 first), in whole dollars.
std::int64_t ChapterPrice(int level, int place);

// A card with its activity: the activity is made on an object of its own and given its scene
// values by the row.
struct CardRow {
    CardDesign design;
    std::function<game::StoryActivityBase&(engine::GameObject&)> activity;
};
using CardTier = std::vector<CardRow>;
// A card at its place on the level's price curve, with its activity.
CardRow PricedCard(const char* task, const char* title, const char* icon, int level, int place,
                   int diamonds,
                   std::function<game::StoryActivityBase&(engine::GameObject&)> activity,
                   bool required = true);
// The cards' designs alone, tier by tier.
std::vector<TierDesign> TierDesigns(const std::vector<CardTier>& tiers);
// The card's activity from its row, on an object "<task> Activity" of its own under holder; null
// when no row with an activity holds the card.
game::StoryActivityBase* AddActivityFromRows(engine::Transform& holder, const CardDesign& design,
                                             const std::vector<CardTier>& rows);

template <class Activity>
auto ActivityOfType() {
    return [](engine::GameObject& object) -> game::StoryActivityBase& {
        return object.AddComponent<Activity>();
    };
}
// An activity whose scene value _cardType is the card's value.
template <class Activity, class Card>
auto ActivityOfCard(Card card) {
    return [card](engine::GameObject& object) -> game::StoryActivityBase& {
        auto& activity = object.AddComponent<Activity>();
        activity._cardType = card;
        return activity;
    };
}

// Three card slots ("CardPos1".."CardPos3") along x at slotSpacing under parent, the card
// templates of the tiers (inactive, kept under the spawner) and the spawner itself.
game::CardSpawner& BuildCardSlots(engine::Transform* parent, const std::vector<TierDesign>& tiers,
                                  const ActivityOf& activityOf,
                                  const std::vector<std::string>& characterCards = {},
                                  float slotSpacing = 1.2f);

// A small object that flies from a dissolving card to where its purchase belongs.
engine::Prefab FlyAwayObject();

// A small chapter's cards: two open cards, then a tier with a bound pair and a card that needs a
// higher level.
std::vector<TierDesign> SampleChapterTiers();

}  // namespace content
