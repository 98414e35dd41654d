#pragma once

#include "content/BuildList.h"
#include "engine/core/EnumName.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/FindObjects.h"
#include "game/framework/SaveKeys.h"
#include "game/story/CardObject.h"
#include "game/story/CharacterMovementParameters.h"
#include "game/story/StoryBase.h"
#include "game/story/StoryCard.h"
#include "game/story/TalkBalloonParameters.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/Timeline.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace chapter_tests {

// A balloon request with this text.
inline std::function<bool(const game::Payload&)> Says(std::string message) {
    return [message](const game::Payload& payload) {
        return payload.Is<game::TalkBalloonParameters>() &&
               payload.As<game::TalkBalloonParameters>().message == message;
    };
}

// A card's task name: its member's name.
inline std::string Task(game::StoryCard card) {
    return std::string(engine::EnumToString(card));
}
inline std::vector<std::string> Tasks(const std::vector<game::StoryCard>& cards) {
    std::vector<std::string> tasks;
    for (game::StoryCard card : cards) tasks.push_back(Task(card));
    return tasks;
}
// The saved bought flag of the card's helper.
inline std::string Bought(game::StoryCard card) {
    return game::SaveKeys::StoryIsBought(engine::EnumToString(card));
}

// A walk of the player towards the point.
inline std::function<bool(const game::Payload&)> WalksTo(const engine::Transform& point) {
    const glm::vec3 at = point.position();
    return [at](const game::Payload& payload) {
        return payload.Is<game::CharacterMovementParameters>() &&
               glm::distance(payload.As<game::CharacterMovementParameters>().target, at) < 1e-4f;
    };
}

// The texts of the balloon requests, in order (of one speaker when named).
inline std::vector<std::string> Lines(const testing_support::Timeline& timeline,
                                      game::TalkingOwner owner = game::TalkingOwner::None) {
    std::vector<std::string> lines;
    for (const auto& balloon :
         timeline.Payloads<game::TalkBalloonParameters>(game::EventName::ShowTalkingBalloon))
        if (owner == game::TalkingOwner::None || balloon.owner == owner)
            lines.push_back(balloon.message);
    return lines;
}

// A chapter's real level scene at its real level, from the splash: fresh, or resumed with some
// of its cards already done.
class ChapterFixture : public shell_tests::GameRun {
protected:
    // Starts the game at the level with these cards saved as done and runs to the level's begin;
    // the origin of the chapter's timelines is that begin.
    void StartChapter(int level, const std::vector<std::string>& doneCards = {}) {
        saved.Put(game::SaveKeys::CurrentLevel, level);
        for (const std::string& card : doneCards) saved.Put(card, 1);
        Start();
        ASSERT_TRUE(PlayToLevelBegin(watch));
        ASSERT_EQ(shell_tests::ActiveScene(),
                  content::kLevelScenes[static_cast<std::size_t>(level - 1)]);
        begun = engine::Time::time();
    }
    float Since() const { return engine::Time::time() - begun; }
    // A saved whole number; 0 when the key is missing or holds another type.
    int Saved(std::string_view key) const {
        const engine::PrefValue* value = saved.Find(key);
        return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : 0;
    }
    template <class Chapter>
    static Chapter& TheChapter() {
        return *engine::FindObjectOfType<Chapter>();
    }
    // Pays one shown card in full, as notes dropped on it would; false when none is shown.
    static bool PayShownCard(const std::string& task) {
        for (game::CardObject* card : engine::FindObjectsOfType<game::CardObject>())
            if (card->taskName == task && card->CardCurrentValue() < card->CardGoal()) {
                card->AddMoneyToCardValue(static_cast<int>(card->CardGoal()));
                return true;
            }
        return false;
    }
    // Clears the timeline, pays the shown card and runs until the member that begins its scene is
    // raised; the time it came at, so the timeline holds that scene alone from there.
    float PayAndAwait(testing_support::Timeline& timeline, const std::string& task,
                      game::EventName begins, float timeout = 5.0f) {
        timeline.Clear();
        EXPECT_TRUE(PayShownCard(task)) << task;
        EXPECT_TRUE(RunUntil([&] { return timeline.Count(begins) > 0; }, timeout)) << task;
        return timeline.At(begins).value_or(0.0f);
    }
    // Pays the shown required cards in full, a few seconds apart, until the chapter completes.
    void PayRequiredCards(float between = 3.0f) {
        auto* chapter = engine::FindObjectOfType<game::StoryBase>();
        for (int guard = 0; guard < 40 && chapter && !chapter->isCompleted; ++guard) {
            for (game::CardObject* card : engine::FindObjectsOfType<game::CardObject>())
                if (card->isReqiuared && card->CardCurrentValue() < card->CardGoal()) {
                    card->AddMoneyToCardValue(static_cast<int>(card->CardGoal()));
                    break;
                }
            RunFor(between);
        }
    }

    shell_tests::LevelBeginWatch watch;
    float begun = 0.0f;
};

}  // namespace chapter_tests
