/*
 * Runs the bedroom repair chapter in the chapter fixture and checks how old items give way to new
 * ones, when the cameras change and where the chapter leads. Items are found by scene name, with
 * _Old, _New and _Sparkle endings for the parts of one swap, and their active flag tells which is
 * showing. StartBedroom seeds the save and starts the level, PayShownCard buys a card, and waiting
 * on BegController marks the beginning and end of its scene. The times are taken from the engine
 * clock or from the timeline.
 */
#include "content/chapters/bedroom/BedroomScene.h"
#include "engine/core/EnumName.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/chapters/bedroom/Story_FixBedroom.h"
#include "game/economy/BegController.h"
#include "game/framework/SaveKeys.h"
#include "game/story/CharacterAnimationSituation.h"
#include "tests/chapters/kit/ChapterFixture.h"

namespace {

using chapter_tests::Says;
using game::EventName;
using game::StoryCard;
using shell_tests::Object;
using testing_support::Carries;
using testing_support::Timeline;
using enum game::CharacterAnimationSituation;

constexpr int kLevel = 6;

// The key is built from the enumerator's name, and the same name serves as the task name in
// StartBedroom. Renaming a StoryCard therefore changes what is saved as well as the strings handed
// to PayShownCard.
std::string Bought(StoryCard card) {
    return game::SaveKeys::StoryIsBought(engine::EnumToString(card));
}

class BedroomTest : public chapter_tests::ChapterFixture {
protected:
    game::Story_FixBedroom& Chapter() { return TheChapter<game::Story_FixBedroom>(); }
    // The chapter at its level with the cards done and bought.
    void StartBedroom(const std::vector<StoryCard>& bought = {}) {
        // The store is filled before StartChapter, since the chapter decides at its start what to
        // show. A bought card is entered twice, as a flag in the store and as a done task, to make
        // a consistent resumed game.
        saved.Put(game::SaveKeys::EnableBedroom, 1);
        std::vector<std::string> done;
        for (StoryCard card : bought) {
            done.push_back(std::string(engine::EnumToString(card)));
            saved.Put(Bought(card), 1);
        }
        StartChapter(kLevel, done);
    }
    // Reads the object's own active flag, so a hidden parent makes no difference. The lookup must
    // find inactive objects too, because many checks ask about hidden ones.
    static bool Shown(std::string_view name) { return Object(name).activeSelf(); }

    Timeline timeline{{EventName::CharacterAnimationStart,
                       EventName::SetCharacterPositionAndRotation, EventName::ShowTalkingBalloon,
                       EventName::SetCardUnlockCamera, EventName::UIFade, EventName::LevelEnd}};
};

TEST_F(BedroomTest, FreshTheIntroShowsTheOldRoomAndHandsOverToBegging) {
    saved.Put(Bought(StoryCard::FixBedroom_FixWalls), 1);  // stale from an earlier run
    StartBedroom();
    EXPECT_TRUE(game::BegController::IsStoryOngoing());
    EXPECT_TRUE(Chapter()._introCamera->activeSelf());
    for (const char* old : {"Bed_Old", "WallLeft_Old", "WallBack_Old", "Lamp_Old", "OldBlanket"})
        EXPECT_TRUE(Shown(old)) << old;
    for (const char* fresh : {"Bed_New", "WallLeft_New", "Lamp_New", "PlainCushions"})
        EXPECT_FALSE(Shown(fresh)) << fresh;
    EXPECT_FALSE((saved.Find(Bought(StoryCard::FixBedroom_FixWalls)) != nullptr));

    // The two runs bracket the change of camera: the intro shot still stands at 0.45 seconds and
    // the idle shot has taken over by 0.55.
    RunFor(0.45f);
    EXPECT_TRUE(Chapter()._introCamera->activeSelf());
    RunFor(0.1f);
    EXPECT_TRUE(Chapter()._idleCamera->activeSelf());
    ASSERT_TRUE(RunUntil([] { return game::StoryBase::IsCinematicEntryPassed(); }, 20.0f));
    // Three seconds of intro, then the walk to the spot the player already stands on.
    const float looks = *timeline.AtFirst(EventName::CharacterAnimationStart, Carries(LookCamera));
    EXPECT_GE(looks - begun, 3.0f);
    EXPECT_LT(looks - begun, 3.2f);
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    EXPECT_TRUE(Chapter()._idleCamera->activeSelf());
    EXPECT_FALSE(Chapter()._introCamera->activeSelf());
}

// The walls' cascade: one second, then a pair every tenth, then one second back to begging.
TEST_F(BedroomTest, ACardSwapsItsItemsInACascadeUnderTheRoomCamera) {
    StartBedroom({StoryCard::FixBedroom_FixBed});
    RunFor(1.0f);
    ASSERT_TRUE(PayShownCard("FixBedroom_FixWalls"));
    const float paid = engine::Time::time();
    ASSERT_TRUE(RunUntil([] { return game::BegController::IsStoryOngoing(); }, 2.0f));
    EXPECT_TRUE(Chapter()._roomCamera->activeSelf());
    // The first pair has swapped here while the back wall is still old, which shows that the walls
    // do not change together. The back follows a tenth later and the right wall after another
    // tenth, hence the 0.2 measured below.
    ASSERT_TRUE(RunUntil([] { return Shown("WallLeft_New"); }, 3.0f));
    EXPECT_FALSE(Shown("WallLeft_Old"));
    EXPECT_TRUE(Shown("WallBack_Old"));
    EXPECT_EQ(Object("WallLeft_Sparkle").GetComponent<engine::ParticleSystem>()->playCount(), 1);
    const float first = engine::Time::time();
    ASSERT_TRUE(RunUntil([] { return Shown("WallRight_New"); }, 1.0f));
    EXPECT_NEAR(engine::Time::time() - first, 0.2f, 0.05f);
    ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 3.0f));
    // The last pair's tenth, the closing second and the short walk back to the spot.
    EXPECT_GE(engine::Time::time() - first, 0.2f + 0.1f + 1.0f);
    EXPECT_LT(engine::Time::time() - first, 0.2f + 0.1f + 1.0f + 0.2f);
    // Checks the opening second before the cascade, with a tenth of leeway because the payment
    // time is taken outside the scene.
    EXPECT_GT(first - paid, 0.9f);
    EXPECT_TRUE(Chapter()._idleCamera->activeSelf());
    EXPECT_TRUE((saved.Find(Bought(StoryCard::FixBedroom_FixWalls)) != nullptr));
}

// The decoration replaces the new bed's plain cushions, also when the bed comes after it.
TEST_F(BedroomTest, TheBedBoughtAfterTheDecorationKeepsTheDecoration) {
    StartBedroom({StoryCard::FixBedroom_DecorateRoom});
    RunFor(1.0f);
    ASSERT_TRUE(PayShownCard("FixBedroom_FixBed"));
    ASSERT_TRUE(RunUntil([] { return Shown("Bed_New"); }, 3.0f));
    // The plain cushions are expected to appear with the bed and to be gone once begging returns.
    // Waiting for them here keeps the final check from passing merely because they were never
    // shown.
    ASSERT_TRUE(RunUntil([] { return Shown("PlainCushions"); }, 1.0f));
    ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 4.0f));
    EXPECT_FALSE(Shown("PlainCushions"));
    EXPECT_TRUE(Shown("BedDecoration_New"));
    EXPECT_FALSE(Shown("OldBlanket"));
}

TEST_F(BedroomTest, ResumedBoughtItemsShowAtOnceWithoutParticles) {
    StartBedroom({StoryCard::FixBedroom_FixWalls});
    // The half-second limit leaves no room for the three-second intro, so a resumed chapter has to
    // go straight to begging.
    ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 0.5f));
    for (const char* wall : {"WallLeft", "WallBack", "WallRight"}) {
        EXPECT_FALSE(Shown(std::string(wall) + "_Old")) << wall;
        EXPECT_TRUE(Shown(std::string(wall) + "_New")) << wall;
        // A play count of zero shows that the walls were set directly and not through the swap a
        // purchase plays, which counts one.
        EXPECT_EQ(Object(std::string(wall) + "_Sparkle")
                      .GetComponent<engine::ParticleSystem>()
                      ->playCount(),
                  0);
    }
    EXPECT_TRUE(Shown("Bed_Old"));
    EXPECT_LT(
        glm::distance(Chapter()._landlady->position(), Chapter()._pointIdleLandlady->position()),
        0.01f);
}

// The outro ends into the next level, never the meta house.
TEST_F(BedroomTest, TheOutroKissesOnTheBedAndLoadsTheCarRepair) {
    // Switched on so that the level loaded at the end proves something: the outro must lead to the
    // car repair even when the meta house is enabled.
    saved.Put(game::SaveKeys::EnableMetaHouse, 1);
    StartBedroom({StoryCard::FixBedroom_FixBed, StoryCard::FixBedroom_FixWalls});
    RunFor(1.0f);
    ASSERT_TRUE(PayShownCard("FixBedroom_DecorateRoom"));
    ASSERT_TRUE(RunUntil([&] { return Chapter()._landladyPhone->activeSelf(); }, 30.0f));
    // The offsets count from this question. The fade starts at 4.0, the characters are placed half
    // a second into it, and the kiss lasts six seconds, from 4.5 to the phone line at 10.5.
    const float ask =
        *timeline.AtFirst(EventName::ShowTalkingBalloon, Says("WOULD YOU LIKE TO COME ON BED?"));
    EXPECT_TRUE(timeline.Matches(
        ask, {{0.0f, EventName::SetCardUnlockCamera},
              {2.0f, EventName::ShowTalkingBalloon, Says("ABSOLUTELY!")},
              {4.0f, EventName::UIFade, Carries(1.0f)},
              {4.5f, EventName::SetCharacterPositionAndRotation},
              {4.5f, EventName::CharacterAnimationStart, Carries(FixBedroom_KissTheGirl)},
              {10.5f, EventName::ShowTalkingBalloon, Says("MY PHONE IS RINGING")}}));
    // The first fade belongs to the move onto the bed, so the closing one is awaited as the
    // second.
    ASSERT_TRUE(RunUntil([&] { return timeline.Count(EventName::UIFade) > 1; }, 30.0f));
    const float pickUp =
        *timeline.AtFirst(EventName::ShowTalkingBalloon, Says("CAN YOU PICK ME UP BY CAR?"));
    EXPECT_TRUE(
        timeline.Matches(pickUp, {{2.0f, EventName::ShowTalkingBalloon, Says("OF COURSE! I WILL")},
                                  {3.0f, EventName::UIFade, Carries(3.0f)}}));
    EXPECT_FALSE(Chapter()._landladyPhone->activeSelf());
    EXPECT_EQ(Chapter()._outroCamera->transform().parent(), nullptr);
    ASSERT_TRUE(RunUntil([] { return shell_tests::ActiveScene() == "Level07_CarRepair"; }, 5.0f));
}

}  // namespace
