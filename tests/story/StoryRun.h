#pragma once

#include "content/economy/Board.h"
#include "content/shell/Hud.h"
#include "content/shell/Localization.h"
#include "content/shell/ShellScenes.h"
#include "content/story/StoryCards.h"
#include "engine/core/GameObject.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scene.h"
#include "game/story/CardObject.h"
#include "game/story/CardSpawner.h"
#include "game/story/StoryActivities.h"
#include "tests/story/TestChapter.h"
#include "tests/support/RunFixture.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace story_tests {

inline constexpr glm::vec3 kBeggarPosition{0.0f, 0.0f, 2.0f};

// What the test level scenes are built with.
struct ChapterSetup {
    std::vector<content::TierDesign> tiers = content::SampleChapterTiers();
    std::vector<std::string> characterCards;
    int requiredCardToEnd = 3;
    bool endInMetaHouse = false;
    bool withBeggar = false;  // begging shows the cards once the chapter lets it run
};

// The shell's level scene (the board, the character's level) with the sample chapter's card slots
// behind the board and a test chapter; every card starts a haircut (restored with HairCut true).
inline void BuildTestLevelScene(const ChapterSetup& setup) {
    content::BuildLevelPlaceholderScene();
    auto& activity =
        engine::GameObject::Create("Activities").AddComponent<game::HairCutStoryActivity>();
    auto& spawner = content::BuildCardSlots(
        nullptr, setup.tiers, [&activity](const content::CardDesign&) { return &activity; },
        setup.characterCards);
    spawner.transform().SetPosition(content::kLevelBoardPosition + content::kCardSlotsOffset);
    if (setup.withBeggar) content::BuildBeggar(kBeggarPosition);
    auto& chapter = engine::GameObject::Create("Chapter").AddComponent<TestChapter>();
    chapter.requiredCardToEnd = setup.requiredCardToEnd;
    chapter.endInMetaHouse = setup.endInMetaHouse;
}

// Runs of the game over level scenes that each hold the test chapter.
class StoryRunFixture : public testing_support::RunFixture {
protected:
    StoryRunFixture()
        : RunFixture([this] {
              content::RegisterLocalization();
              content::RegisterShellSprites();
              content::RegisterHudResources();
              std::vector<engine::SceneEntry> scenes;
              for (int i = 1; i <= 3; ++i)
                  scenes.push_back({fmt::format("Scenes/Levels/Level{:02}.scene", i),
                                    [this] { BuildTestLevelScene(setup); }});
              scenes.push_back({"Scenes/MetaHouse.scene", content::BuildNotYetBuiltScene});
              return scenes;
          }) {}

    // Starts the game and runs until the slots have their first cards.
    void StartLevel() {
        Start();
        RunFor(0.7f);
    }

    static game::CardSpawner& Spawner() { return *engine::FindObjectOfType<game::CardSpawner>(); }
    static TestChapter& Chapter() { return *engine::FindObjectOfType<TestChapter>(); }
    static game::CardObject* CardOn(int slot) {
        engine::Transform* pos = Spawner()._cardPos.at(static_cast<std::size_t>(slot)).Get();
        return pos->childCount() ? pos->GetChild(0)->gameObject().GetComponent<game::CardObject>()
                                 : nullptr;
    }
    static game::CardObject* Card(const std::string& taskName) {
        for (int slot = 0; slot < 3; ++slot)
            if (game::CardObject* card = CardOn(slot); card && card->taskName == taskName)
                return card;
        return nullptr;
    }
    // Pays a shown card its whole goal and lets its timeline run out.
    void PayOff(const std::string& taskName) {
        game::CardObject* card = Card(taskName);
        ASSERT_NE(card, nullptr) << taskName << " is not shown";
        card->AddMoneyToCardValue(static_cast<int>(card->CardGoal()));
        RunFor(2.7f);
    }
    static std::string ActiveScene() { return engine::SceneManager::ActiveScene().name(); }

    ChapterSetup setup;
};

}  // namespace story_tests
