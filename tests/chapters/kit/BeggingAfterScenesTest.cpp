#include "bot/SceneView.h"
#include "content/BuildList.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "game/economy/SpawnMoneyOnGridParameters.h"
#include "game/shell/StoryFlag.h"
#include "game/story/CardObject.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "game/story/StoryBase.h"
#include "tests/chapters/kit/ChapterFixture.h"
#include "tests/support/Timeline.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace {

using game::EventName;

// Every built chapter's level, with an empty board: after its intro and after each card's scene
// short of the last, the character stands in a begging pose again, so taps fill the meter and
// passers-by throw notes. A scene that leaves the character in a held pose leaves a player with
// nothing on the board stuck for good.
class BeggingAfterScenesTest : public chapter_tests::ChapterFixture {
protected:
    void Tap() {
        engine::Input::Press(0, bot::SceneView::BegSpot());
        Step(2);
        engine::Input::Release(0);
        Step(4);
    }
    // Runs until the story lets go of the begging, then taps a while; whether a passer-by threw.
    bool BegsAgain(const std::string& after) {
        SCOPED_TRACE(after);
        RunFor(1.0f);
        EXPECT_TRUE(RunUntil([] { return !game::StoryFlag::IsStoryOngoing(); }, 90.0f));
        RunFor(1.0f);
        throws.Clear();
        for (int i = 0; i < 120 && Thrown() == 0; ++i) Tap();
        RunFor(2.0f);
        if (Thrown() > 0) return true;
        const engine::Animator* animator =
            game::CharacterBlendAnimationManager::CharacterAnimator();
        ADD_FAILURE() << "no passer-by threw a note after " << after << "; the character is in '"
                      << (animator ? animator->GetCurrentStateName(0) : "no animator") << "'";
        return false;
    }
    int Thrown() const {
        int count = 0;
        for (const auto& spawn :
             throws.Payloads<game::SpawnMoneyOnGridParameters>(EventName::SpawnMoneyOnGrid))
            if (spawn.type == game::SpawnedMoneyType::PeopleThrowedMoneyToBoard ||
                spawn.type == game::SpawnedMoneyType::RichPeopleThrowedMoneyToBoard)
                ++count;
        return count;
    }
    // A shown required card still to pay.
    static game::CardObject* ShownRequiredCard() {
        for (game::CardObject* card : engine::FindObjectsOfType<game::CardObject>())
            if (card->isReqiuared && !card->isUsed() && card->CardCurrentValue() < card->CardGoal())
                return card;
        return nullptr;
    }

    testing_support::Timeline throws{{EventName::SpawnMoneyOnGrid}};
};

TEST_F(BeggingAfterScenesTest, AfterTheIntroAndEveryCardButTheLastThePlayerBegsAgain) {
    for (int level = 1; level <= static_cast<int>(content::kLevelScenes.size()); ++level) {
        if (content::ChapterCardNames(level).empty()) continue;
        SCOPED_TRACE(fmt::format("level {}", level));
        Stop();
        saved.EraseAll();
        saved.Put(game::SaveKeys::EnableBedroom, 1);
        StartChapter(level);
        if (!BegsAgain("the intro")) continue;
        engine::Ref<game::StoryBase> chapter(engine::FindObjectOfType<game::StoryBase>());
        for (int guard = 0; guard < 12 && chapter; ++guard) {
            game::CardObject* card = ShownRequiredCard();
            if (!card) break;
            const std::string task = card->TaskName();
            card->AddMoneyToCardValue(static_cast<int>(card->CardGoal()));
            RunFor(1.0f);
            // The last card's scene is the finale, which ends the level.
            if (!chapter || chapter->isCompleted) break;
            if (!BegsAgain("the card " + task)) break;
        }
    }
}

// Restarted with a card done, the chapter skips its intro and the begging comes back at once.
TEST_F(BeggingAfterScenesTest, ResumedWithACardDoneThePlayerBegs) {
    for (int level = 1; level <= static_cast<int>(content::kLevelScenes.size()); ++level) {
        const std::vector<std::string> cards = content::ChapterCardNames(level);
        if (cards.size() < 2) continue;
        SCOPED_TRACE(fmt::format("level {}", level));
        Stop();
        saved.EraseAll();
        saved.Put(game::SaveKeys::EnableBedroom, 1);
        StartChapter(level, {cards.front()});
        BegsAgain("a restart with " + cards.front() + " done");
    }
}

}  // namespace
