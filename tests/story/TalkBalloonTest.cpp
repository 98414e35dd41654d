/*
 * Tests how talk balloons show, time and hide their lines. Each test sends requests through the
 * static ShowTalkBalloon and HideTalkBalloon, or raises the raw events, then advances the
 * fixture's clock and looks at the bubble, its scale and its text. Requests name an owner rather
 * than a balloon, so the fixture holds two balloons for the chef and one for the player. The waits
 * build on each other within a test, so changing one shifts every later check.
 */
#include "content/shell/Localization.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/framework/LocalizationService.h"
#include "game/shell/QVLocalization.h"
#include "game/story/TalkBalloon.h"
#include "tests/support/EngineFixture.h"

#include <vector>

namespace {

using game::TalkBalloon;
using game::TalkingOwner;

// Balloons as a scene holds them: the balloon object over a speaker, its bubble as first child
// (inactive until a line is said) with the text label on it.
class TalkBalloonTest : public testing_support::EngineFixture {
protected:
    // Refers to one balloon's parts without owning them. Visible needs both an active bubble and a
    // positive scale, so a bubble still at size zero does not count.
    struct Balloon {
        TalkBalloon* balloon;
        engine::GameObject* bubble;
        engine::Text* text;
        float Scale() const { return balloon->transform().localScale().x; }
        bool Visible() const { return bubble->activeSelf() && Scale() > 0.0f; }
    };

    TalkBalloonTest() {
        content::RegisterLocalization();
        Build([&] {
            CreateObject("Localization").AddComponent<game::QVLocalization>();
            chef = Add("Chef balloon", TalkingOwner::RestaurantChef);
            chefTwin = Add("Second chef balloon", TalkingOwner::RestaurantChef);
            player = Add("Player balloon", TalkingOwner::Player);
        });
        // Runs one frame, so that each test starts with the balloons already at rest; the first
        // test expects scale zero straight away.
        Step();
    }

    Balloon Add(std::string name, TalkingOwner owner) {
        engine::GameObject& object = CreateObject(std::move(name));
        engine::GameObject& bubble = CreateObject("Bubble", &object.transform());
        auto& text = bubble.AddComponent<engine::Text>();
        bubble.SetActive(false);
        auto& balloon = object.AddComponent<TalkBalloon>();
        balloon.owner = owner;
        balloon.tmpText = &text;
        return {&balloon, &bubble, &text};
    }

    Balloon chef{}, chefTwin{}, player{};
};

// The line asks for 3 s on screen after a 2 s delay. It is hidden at 1.95 s, growing at 2.05 s and
// full size by 2.3 s. The hide falls at 2 + 3 = 5 s, so the balloon is shrinking at 5.05 s and
// gone by 5.3 s.
TEST_F(TalkBalloonTest, ALineShowsAfterItsDelayGrowsStaysAndShrinks) {
    EXPECT_EQ(chef.Scale(), 0.0f);
    TalkBalloon::ShowTalkBalloon(TalkingOwner::RestaurantChef, "HELLO", "", 3.0f, 2.0f);
    RunFor(1.95f);
    EXPECT_FALSE(chef.bubble->activeSelf());
    RunFor(0.1f);
    EXPECT_TRUE(chef.bubble->activeSelf());
    EXPECT_EQ(chef.text->text, "HELLO");
    EXPECT_GT(chef.Scale(), 0.0f);
    EXPECT_LT(chef.Scale(), 1.0f);
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(chef.Scale(), 1.0f);
    RunFor(2.65f);  // 4.95 s after the request
    EXPECT_FLOAT_EQ(chef.Scale(), 1.0f);
    RunFor(0.1f);
    EXPECT_LT(chef.Scale(), 1.0f);
    // The bubble stays active while it shrinks and is switched off once the scale has reached
    // zero.
    EXPECT_TRUE(chef.bubble->activeSelf());
    RunFor(0.25f);
    EXPECT_EQ(chef.Scale(), 0.0f);
    EXPECT_FALSE(chef.bubble->activeSelf());
    EXPECT_FALSE(chef.balloon->IsShown());
}

TEST_F(TalkBalloonTest, EveryBalloonOfTheOwnerSpeaksAndOthersStaySilent) {
    // Without a duration or delay the line is up within 0.1 s and gone by 1.3 s.
    TalkBalloon::ShowTalkBalloon(TalkingOwner::RestaurantChef, "NEXT!");
    RunFor(0.1f);
    EXPECT_TRUE(chef.Visible());
    EXPECT_TRUE(chefTwin.Visible());
    EXPECT_EQ(chefTwin.text->text, "NEXT!");
    EXPECT_FALSE(player.bubble->activeSelf());
    // Each of the two schedules a hide that reaches both: they still leave together.
    RunFor(1.2f);
    EXPECT_FALSE(chef.bubble->activeSelf());
    EXPECT_FALSE(chefTwin.bubble->activeSelf());
}

TEST_F(TalkBalloonTest, ALineSaidWhileTheOwnerSpeaksIsDroppedWithItsHide) {
    TalkBalloon::ShowTalkBalloon(TalkingOwner::Player, "FIRST", "", 1.0f);
    RunFor(0.5f);
    TalkBalloon::ShowTalkBalloon(TalkingOwner::Player, "SECOND", "", 5.0f);
    // The second request has no delay, so one frame would be enough for it to replace the text if
    // it were accepted.
    Step();
    EXPECT_EQ(player.text->text, "FIRST");
    RunFor(0.8f);  // the first line's hide
    EXPECT_FALSE(player.bubble->activeSelf());
    // A later line is not cut short by the dropped one's hide (which would fall at 5.5 s).
    TalkBalloon::ShowTalkBalloon(TalkingOwner::Player, "THIRD", "", 10.0f);
    // Runs from about 1.3 s to 7.3 s, past the 5.5 s mark but well inside the third line's own 10
    // s.
    RunFor(6.0f);
    EXPECT_TRUE(player.Visible());
    EXPECT_EQ(player.text->text, "THIRD");
}

// A hide is tied to the owner, not to the line that scheduled it. LONG leaves a hide due at 3 s
// even though it is hidden by hand at 0.5 s, and that hide ends the line said at 1 s, which asked
// for 10 s.
TEST_F(TalkBalloonTest, AnEarlierLinesHideStillFallsOnALaterLine) {
    TalkBalloon::ShowTalkBalloon(TalkingOwner::Player, "LONG", "", 3.0f);
    RunFor(0.5f);
    TalkBalloon::HideTalkBalloon(TalkingOwner::Player, 0.0f);
    RunFor(0.5f);
    EXPECT_FALSE(player.bubble->activeSelf());
    TalkBalloon::ShowTalkBalloon(TalkingOwner::Player, "SHORT?", "", 10.0f);
    RunFor(1.9f);  // 2.9 s after the first line
    EXPECT_TRUE(player.Visible());
    RunFor(0.4f);
    EXPECT_FALSE(player.bubble->activeSelf());
}

// The hide comes due at 0.5 s, while the line is still waiting for its 1 s delay. It is not kept
// for later: the line is up at 1.1 s and still there at 2.1 s.
TEST_F(TalkBalloonTest, AHideForASilentBalloonDoesNothingEvenBeforeAWaitingLine) {
    TalkBalloon::ShowTalkBalloon(TalkingOwner::Player, "LATER", "", 2.0f, 1.0f);
    TalkBalloon::HideTalkBalloon(TalkingOwner::Player, 0.5f);
    RunFor(1.1f);
    EXPECT_TRUE(player.Visible());
    RunFor(1.0f);
    EXPECT_TRUE(player.Visible());
}

TEST_F(TalkBalloonTest, WaitingLinesStandStillWhileTimeIsStopped) {
    engine::Time::SetTimeScale(0.0f);
    TalkBalloon::ShowTalkBalloon(TalkingOwner::Player, "PAUSED", "", 1.0f, 0.5f);
    // Six times the line's delay passes here without bringing it up; after the restart it still
    // needs its 0.5 s.
    RunFor(3.0f);
    EXPECT_FALSE(player.bubble->activeSelf());
    engine::Time::SetTimeScale(1.0f);
    RunFor(0.6f);
    EXPECT_TRUE(player.bubble->activeSelf());
}

TEST_F(TalkBalloonTest, WrongPayloadsAndAMissingOwnerAreLoggedNotThrown) {
    // An int and then no payload at all, neither of which describes a line or a hide.
    game::Events::InvokeEvent(game::EventName::ShowTalkingBalloon, 3);
    game::Events::InvokeEvent(game::EventName::HideTalkingBalloon);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "Incorrect parameter sent to event ShowTalkingBalloon"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "Incorrect parameter sent to event HideTalkingBalloon"));

    Balloon nobody{};
    Build([&] { nobody = Add("Unowned balloon", TalkingOwner::None); });
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Please assign a talking owner"));
    // None is matched like any other owner value, so the balloon logged as unassigned still
    // speaks.
    TalkBalloon::ShowTalkBalloon(TalkingOwner::None, "STILL HEARD");
    RunFor(0.1f);
    EXPECT_TRUE(nobody.Visible());
}

TEST_F(TalkBalloonTest, AKeyedLineIsLocalizedAndFollowsTheLanguageWithItsOwnKey) {
    using game::Localization::LocalizationService;
    TalkBalloon::ShowTalkBalloon(TalkingOwner::RestaurantChef, "YOU NEED TO BE CLEAN!",
                                 "chefYouNeedClean", 1.0f);
    Step();
    EXPECT_EQ(chef.text->text, "YOU NEED TO BE CLEAN!");
    // The first line has to be gone before the next request, as a line said while the owner speaks
    // is dropped.
    RunFor(1.5f);
    TalkBalloon::ShowTalkBalloon(TalkingOwner::RestaurantChef, "GOOD ENOUGH!", "chefGoodEnough");
    TalkBalloon::ShowTalkBalloon(TalkingOwner::Player, "KEPT AS SAID", "noSuchKey");
    Step();
    EXPECT_EQ(player.text->text, "KEPT AS SAID");

    LocalizationService::Instance().Localization("German");
    // No frame runs after the switch, so the text has to change within the call. The chef must use
    // the second line's key, not the first one's, and the player's unknown key leaves the spoken
    // text as it was.
    EXPECT_EQ(chef.text->text, "GUT GENUG!");
    EXPECT_EQ(player.text->text, "KEPT AS SAID");
}

}  // namespace
