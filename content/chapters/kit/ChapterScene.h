#pragma once

#include "content/story/StoryCards.h"
#include "engine/core/GameObject.h"
#include "game/story/StoryCard.h"
#include "game/story/TalkingOwner.h"

#include <glm/glm.hpp>

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Animator;
class ParticleSystem;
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

// A non-player character: its body with an animator that declares every trigger and state its
// chapter plays (and the floats it sets), and a balloon when it speaks.
struct NpcKit {
    std::string name;
    glm::vec3 at{0.0f};
    float yaw = 0.0f;
    std::vector<std::string> triggers;
    std::vector<std::string> states;
    std::vector<std::string> floats;
    game::TalkingOwner balloon = game::TalkingOwner::None;
    bool walks = false;  // a navigation agent with its utility
};

// The level scene of one chapter: the level's shell (board, HUD, passers-by, beg cameras and the
// scene camera's brain), the street root, the beggar with his balloon, the letters, the close-up
// camera, the fade, the hints, the blob shadow and the dressing. A chapter's scene file adds its
// points, shots, characters and cards through the makers.
class ChapterScene {
public:
    // The scene of the level-th chapter.
    ChapterScene(std::string rootName, int level, bool hasLetter = true);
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
    // The landlady (the landlord for a female player) with her helper, walking and balloon.
    engine::Transform& Landlady(glm::vec3 at, float yaw) const;
    // A prop object under parent (the root when null), shown or hidden.
    engine::GameObject& Prop(std::string name, glm::vec3 at, bool shown,
                             engine::Transform* parent = nullptr) const;
    // A shown prop that is a particle effect.
    engine::ParticleSystem& Particles(std::string name, glm::vec3 at,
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
    int level_ = 1;
};

// A card at its place on the level's price curve whose general story activity announces it,
// paying baseDiamonds and 2 more for each later place.
CardRow StoryCardRow(const char* task, const char* title, const char* icon, int level, int place,
                     game::StoryCard card, int baseDiamonds = 5);

// Old and new looks of one prop: the old shown and the new hidden until the card swaps them.
struct PropSwap {
    engine::GameObject* oldLook = nullptr;
    engine::GameObject* newLook = nullptr;
};
PropSwap AddPropSwap(engine::Transform& parent, std::string name, glm::vec3 at);

}  // namespace content
