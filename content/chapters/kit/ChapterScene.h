#pragma once

#include "content/story/StoryCards.h"
#include "engine/core/GameObject.h"
#include "game/story/TalkingOwner.h"

#include <glm/glm.hpp>

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {
class StoryBase;
class StoryActivityBase;
}  // namespace game

namespace content {

// The begging spot every level scene shares, in front of the board, and the shot that frames the
// beggar, the board and the cards from it.
inline constexpr glm::vec3 kBeggingSpot{0.0f, 0.0f, 4.0f};
inline constexpr glm::vec3 kBeggingShotPosition{0.0f, 6.0f, -10.0f};
inline constexpr float kBeggingShotFov = 60.0f;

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
// The cards' designs alone, tier by tier.
std::vector<TierDesign> TierDesigns(const std::vector<CardTier>& tiers);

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

// A non-player character: its body with an animator that declares every trigger and state its
// chapter plays, and a balloon when it speaks.
struct NpcKit {
    std::string name;
    glm::vec3 at{0.0f};
    float yaw = 0.0f;
    std::vector<std::string> triggers;
    std::vector<std::string> states;
    game::TalkingOwner balloon = game::TalkingOwner::None;
    bool walks = false;  // a navigation agent with its utility
};

// The level scene of one chapter: the level's shell (board, HUD, passers-by, beg cameras and the
// scene camera's brain), the street root, the beggar with his balloon, the letters, the close-up
// camera, the fade, the hints, the blob shadow and the dressing. A chapter's scene file adds its
// points, shots, characters and cards through the makers.
class ChapterScene {
public:
    ChapterScene(std::string rootName, bool hasLetter = true);
    ChapterScene(const ChapterScene&) = delete;
    ChapterScene& operator=(const ChapterScene&) = delete;

    engine::Transform& root() const { return *root_; }
    engine::Transform& player() const { return *player_; }
    engine::Transform& chapterObject() const { return *chapter_; }

    // The chapter's component on an object of the chapter's name, beginning at the begging spot.
    template <class Chapter>
    Chapter& AddChapter(std::string name, int requiredCards) {
        engine::GameObject& object = engine::GameObject::Create(std::move(name), root_);
        chapter_ = &object.transform();
        auto& chapter = object.AddComponent<Chapter>();
        Wire(chapter, requiredCards);
        return chapter;
    }
    // A named point under the chapter.
    engine::Transform& Point(std::string name, glm::vec3 at, float yaw = 0.0f) const;
    // A fixed shot under the chapter, switched off until the chapter shows it.
    engine::GameObject& Shot(std::string name, glm::vec3 at, glm::vec3 angles,
                             float fov = kBeggingShotFov) const;
    // The shot of the begging spot.
    engine::GameObject& BeggingShot(std::string name) const;
    engine::GameObject& Npc(const NpcKit& kit) const;
    // A prop object under parent (the root when null), shown or hidden.
    engine::GameObject& Prop(std::string name, glm::vec3 at, bool shown,
                             engine::Transform* parent = nullptr) const;
    // The three card slots behind the board with the tiers' cards, each activity under the
    // chapter.
    void AddCards(const std::vector<CardTier>& tiers);
    // The shared finishing: fade, close-up camera, hints, shadow, dressing. Call last.
    void Finish();

private:
    void Wire(game::StoryBase& chapter, int requiredCards);

    engine::Transform* root_ = nullptr;
    engine::Transform* player_ = nullptr;
    engine::Transform* chapter_ = nullptr;
};

// Old and new looks of one prop: the old shown and the new hidden until the card swaps them.
struct PropSwap {
    engine::GameObject* oldLook = nullptr;
    engine::GameObject* newLook = nullptr;
};
PropSwap AddPropSwap(engine::Transform& parent, std::string name, glm::vec3 at);

}  // namespace content
