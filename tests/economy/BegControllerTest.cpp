/*
 * Tests the begging meter on a beggar built without a level around it. Taps sent on the bus raise
 * timeLeft and tapBuffer, passing frames drain them, and the controller answers with events that
 * the recorder counts. The story flag is static and begins as blocked, so most tests call Release
 * before tapping. Several checks depend on exactly how many frames run between taps, so an added
 * Step can change the expected numbers.
 */
#include "content/economy/Board.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/save/PrefsStore.h"
#include "game/economy/AutoBegPopUp.h"
#include "game/economy/BegController.h"
#include "game/economy/ShowGridParameters.h"
#include "game/economy/Stats.h"
#include "game/framework/Events.h"
#include "game/shell/GameLoop.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using game::BegController;
using game::EventName;

// The beggar alone: touches come as bus events, the board is only told to show or hide.
class BegControllerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        Build([&] { beg = &content::BuildBeggar({2.0f, 0.0f, 0.0f}); });
        // The first frame has to run before the character's animator is asked for and before a
        // test touches the meter.
        Step();
        animator = game::CharacterBlendAnimationManager::CharacterAnimator();
    }
    // A press and a lift with no frame between: a tap of no length.
    static void Tap() {
        game::Events::InvokeEvent(EventName::TouchBegin, 0);
        game::Events::InvokeEvent(EventName::TouchEnd, 0);
    }
    // The added frame lets the controller act on the cleared flag, for example by bringing out the
    // board, before the test goes on.
    void Release() {
        BegController::SetIsStoryOngoing(false);
        Step();
    }

    BegController* beg = nullptr;
    engine::Animator* animator = nullptr;
    testing_support::BusRecorder bus{
        {EventName::StoryOngoing, EventName::BegTap, EventName::SendBegHelperGirl,
         EventName::ShowCards, EventName::ShowGrid, EventName::Begging, EventName::NotBegging}};
};

TEST_F(BegControllerTest, ALevelStartsBlockedAndEveryWriteOfTheStoryFlagIsAnnounced) {
    EXPECT_TRUE(BegController::IsStoryOngoing());
    EXPECT_EQ(BegController::CurrentBegRate(), 1.0f);
    Tap();
    EXPECT_EQ(beg->timeLeft(), 0.0f) << "no begging during a story";
    bus.Clear();
    Step(3);
    EXPECT_EQ(bus.Count(EventName::ShowCards), 3) << "the cards stay away every blocked frame";
    BegController::SetIsStoryOngoing(true);
    // The second write changes nothing and is still announced, which is why two events are
    // expected.
    BegController::SetIsStoryOngoing(true);
    EXPECT_EQ(bus.Count(EventName::StoryOngoing), 2);
    EXPECT_TRUE(bus.Last(EventName::StoryOngoing).As<bool>());

    bus.Clear();
    Release();
    EXPECT_TRUE(bus.Last(EventName::ShowGrid).As<game::ShowGridParameters>().show)
        << "the board comes out for begging";
    EXPECT_TRUE(bus.Last(EventName::ShowCards).As<bool>());
}

TEST_F(BegControllerTest, TapsFillTheMeterByShrinkingStepsUpToItsCapacity) {
    Release();
    // The steps are 0.5, then 0.3, then 0.2 each until the capacity of 2.0, where the ninth tap
    // adds nothing. No frame runs between taps, so no draining blurs the values.
    const float expected[] = {0.5f, 0.8f, 1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.0f};
    for (float level : expected) {
        Tap();
        EXPECT_NEAR(beg->timeLeft(), level, 1e-5f);
    }
    // The credit has no such cap here: it grows by 0.25 with each tap and reaches 2.25 after nine.
    EXPECT_NEAR(beg->tapBuffer(), 9 * 0.25f, 1e-5f);
    EXPECT_EQ(bus.Count(EventName::BegTap), 9);
    EXPECT_EQ(game::GameLoop::ClickCount(), 9);
}

TEST_F(BegControllerTest, TheMeterDrainsSlowlyWhileTapCreditLastsThenFast) {
    Release();
    Tap();
    RunFor(0.2f);
    // One tap gives 0.25 s of credit, during which the meter loses 0.5 a second: after 0.2 s it is
    // at 0.4.
    EXPECT_NEAR(beg->timeLeft(), 0.5f - 0.2f * 0.5f, 0.01f);
    RunFor(0.1f);
    // After 0.3 s the credit has run out: 0.25 s of slow drain leaves 0.375, and 0.05 s at 4 a
    // second takes it to 0.175. The wider tolerance allows for the frame in which the rate
    // changes.
    EXPECT_NEAR(beg->timeLeft(), 0.5f - 0.25f * 0.5f - 0.05f * 4.0f, 0.05f);
    RunFor(0.1f);
    // Another 0.1 s would take 0.4 from the remaining 0.175, so the meter stops at zero and does
    // not go negative.
    EXPECT_EQ(beg->timeLeft(), 0.0f);
    Tap();
    EXPECT_EQ(beg->tapCount(), 0) << "an emptied meter starts the chain again";
    EXPECT_NEAR(beg->timeLeft(), 0.5f, 1e-5f);
}

TEST_F(BegControllerTest, HoldsAndBlockedTapsDoNotCount) {
    Release();
    // A touch held longer than 0.2 s (times the time scale) is a hold.
    game::Events::InvokeEvent(EventName::TouchBegin, 0);
    RunFor(0.25f);
    game::Events::InvokeEvent(EventName::TouchEnd, 0);
    EXPECT_EQ(beg->timeLeft(), 0.0f);
    engine::Time::SetTimeScale(3.0f);
    game::Events::InvokeEvent(EventName::TouchBegin, 0);
    // RunFor counts unscaled time, so this touch lasts 0.5 s of game time: too long at scale 1,
    // but within the 0.6 s allowed here.
    RunFor(0.5f / 3.0f);
    game::Events::InvokeEvent(EventName::TouchEnd, 0);
    EXPECT_GT(beg->timeLeft(), 0.0f) << "at time scale 3 the limit is 0.6 s of game time";
    // Put back so that the blocked taps below run under the ordinary limit.
    engine::Time::SetTimeScale(1.0f);

    struct Block {
        const char* why;
        std::function<void()> apply, undo;
    };
    const Block blocks[] = {
        {"walking", [&] { animator->SetFloat("Speed", 0.5f); },
         [&] { animator->SetFloat("Speed", 0.0f); }},
        {"another state", [&] { animator->Play("Dance"); }, [&] { animator->Play("Locomation"); }},
        {"no energy", [] { game::GameLoop::SetEnergy(0.0f); },
         [] { game::GameLoop::SetEnergy(5.0f); }},
    };
    for (const Block& block : blocks) {
        // A good tap first, so there is credit to lose: a blocked tap does more than go
        // unannounced, it also clears the credit. This also shows that the previous case's undo
        // worked.
        Tap();
        ASSERT_GT(beg->tapBuffer(), 0.0f);
        const int taps = bus.Count(EventName::BegTap);
        block.apply();
        Tap();
        EXPECT_EQ(beg->tapBuffer(), 0.0f) << block.why;
        EXPECT_EQ(bus.Count(EventName::BegTap), taps) << block.why;
        block.undo();
    }
}

TEST_F(BegControllerTest, AFullerMeterSendsPassersByMoreOften) {
    struct Case {
        int crowd, begLevel;
        float full, middle;
    };
    // Despite its name, the Max interval is the shorter one, used when the meter is full. In both
    // cases the other is 1.6 times as long: 2.475 gives 3.96 and 1.25 gives 2.0.
    for (const Case& c : {Case{1, 0, 2.475f, 3.96f}, Case{40, 6, 1.25f, 2.0f}}) {
        game::Stats::SetCrowdLevel(c.crowd);
        BegController::SaveBegLevel(c.begLevel);
        EXPECT_NEAR(beg->CalculatedMaxSpawnInterval(), c.full, 1e-4f);
        EXPECT_NEAR(beg->CalculatedMinSpawnInterval(), c.middle, 1e-4f);
    }
    // Back to the lowest crowd and level, since the measured run below relies on the 2.475 s that
    // belong to them.
    game::Stats::SetCrowdLevel(1);
    BegController::SaveBegLevel(0);

    // A meter kept full asks for a passer-by every 2.475 s.
    Release();
    std::vector<float> sent;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        // Tapping only below 1.8 of 2.0 keeps the meter near its top, so the interval for a full
        // meter applies throughout.
        if (beg->timeLeft() < 1.8f) Tap();
        const int before = bus.Count(EventName::SendBegHelperGirl);
        Step();
        // A send is noticed after the frame that made it, so two sends can be a frame off the true
        // interval; the tolerance below allows for that.
        if (bus.Count(EventName::SendBegHelperGirl) > before) sent.push_back(engine::Time::time());
    }
    ASSERT_GE(sent.size(), 3u);
    for (std::size_t i = 1; i < sent.size(); ++i)
        EXPECT_NEAR(sent[i] - sent[i - 1], 2.475f, kDt + 1e-4f);
    EXPECT_LT(BegController::CurrentBegRate(), -0.75f);
    // The event carries the place where the beggar was built, which tells the helper where to go.
    EXPECT_EQ(bus.Last(EventName::SendBegHelperGirl).As<glm::vec3>(), glm::vec3(2, 0, 0));
}

TEST_F(BegControllerTest, ThePropsAndTheBeggingEventsMarkTransitionsOnly) {
    Release();
    bus.Clear();
    Tap();
    Step();
    EXPECT_TRUE(beg->begObject->activeSelf());
    // This tap falls while begging is already under way, so it may not raise a second Begging
    // event.
    Tap();
    Step(5);
    EXPECT_EQ(bus.Count(EventName::Begging), 1);
    // Two taps give at most 0.8 on the meter and 0.5 s of credit. The slow drain leaves about
    // 0.55, which the fast one clears in some 0.14 s, so one second is ample.
    RunFor(1.0f);
    EXPECT_FALSE(beg->begObject->activeSelf()) << "an emptied meter hides the props";
    EXPECT_EQ(bus.Count(EventName::NotBegging), 1);
}

// The later performances' props are built in a frame after the scene's start, or when the
// controller first shows one: a performance chosen at once shows its props, each in its place.
TEST_F(BegControllerTest, ALaterPerformanceChosenAtOnceShowsItsPropsWhileBegging) {
    const std::pair<int, std::vector<std::string>> cases[] = {
        {1, {"Violin"}},
        {5, {"Balls", "BottleStick", "Bike", "BikeDog"}},
        {6, {"Drum", "DrumDog", "DrumStickLeft", "DrumStickRight"}}};
    for (const auto& [level, shown] : cases) {
        SCOPED_TRACE(level);
        // The level is chosen, begging released and the tap made with no frame between, so the
        // props have to be ready by the single Step that follows.
        beg->SetBegLevel(level);
        BegController::SetIsStoryOngoing(false);
        Tap();
        Step();
        const engine::GameObject* props = engine::GameObject::Find("BegProps");
        ASSERT_NE(props, nullptr);
        std::vector<std::string> active;
        std::vector<std::string> order;
        for (const engine::Transform* prop : props->transform().children()) {
            order.push_back(prop->gameObject().name());
            if (prop->gameObject().activeSelf()) active.push_back(prop->gameObject().name());
        }
        EXPECT_EQ(active, shown);
        // All children are listed, hidden ones too, and the order must be the same for every case,
        // whichever performance was shown first.
        EXPECT_EQ(order, (std::vector<std::string>{"BegSign",       "Bandage",        "Stick",
                                                   "BandageBoard",  "Chair",          "ArmBandage",
                                                   "ChairBoard",    "HeadBand",       "DogBoard",
                                                   "Dog",           "Drum",           "DrumDog",
                                                   "DrumStickLeft", "DrumStickRight", "Balls",
                                                   "BottleStick",   "Bike",           "BikeDog",
                                                   "Guitar",        "Accordion",      "Violin",
                                                   "Saxophone",     "Keyboard",       "Band"}));
        RunFor(1.5f);  // the meter empties and the props go
        BegController::SetIsStoryOngoing(true);
        Step();
    }
}

TEST_F(BegControllerTest, TheRewardedAutoBegTapsByItselfAndTapsGoUncounted) {
    Release();
    // Five seconds outlast the 2.5 s this test runs, so the automatic begging never expires during
    // it.
    game::AutoBegPopUp::SetTimeLeft(5.0f);
    Tap();
    EXPECT_EQ(bus.Count(EventName::BegTap), 0);
    EXPECT_GT(beg->timeLeft(), 0.0f) << "the tap still fills the meter";
    EXPECT_EQ(game::GameLoop::ClickCount(), 0);
    RunFor(1.0f);
    // One tap every 0.15 s makes 6.67 in a second, so six or seven are accepted.
    EXPECT_NEAR(bus.Count(EventName::BegTap), 1.0f / 0.15f, 1.0f);
    EXPECT_EQ(bus.Count(EventName::SendBegHelperGirl), 0) << "not before 0.9 x 2.475 s";
    RunFor(1.5f);
    // The first passer-by is due after about 2.23 s and a second after about 4.46 s, so 2.5 s in
    // all must give exactly one.
    EXPECT_EQ(bus.Count(EventName::SendBegHelperGirl), 1);
}

}  // namespace
