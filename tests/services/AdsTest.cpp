/*
 * Drives the game's advertisement layer against a scripted mediation service and checks what it
 * asks of that service and what it tells the game. A test starts the layer, makes a request
 * through Ads, then plays the service's part by hand: load finished or failed, displayed,
 * rewarded, hidden. The journal shows the calls that went out, the recorder the events raised, and
 * the outcomes list what the requester was told. Preferences read at start, such as the interval
 * and the panel switch, must be set before Initialize. Time passes only when a test steps frames,
 * so timer checks are exact.
 */
#include "engine/audio/AudioListener.h"
#include "engine/services/AttributionService.h"
#include "tests/services/ServiceLayerFixture.h"

#include <optional>

using engine::AdFormat;
using game::Ads;
using game::EventName;
using game::Events;

namespace {

class AdsTest : public testing_support::ServiceLayerFixture {
protected:
    void SetUp() override {
        // The panel is off by default, so timed interstitials run. The layer itself is not started
        // here, which leaves each test room to set its own preferences first.
        engine::PrefsStore::SetInt("EnableAdPanel", 0);
        CreateExtensions();
    }

    // The layer comes up; the banner is shown on the next end of frame.
    void Initialize() {
        StartLayer();
        Step();
        // Clearing drops the calls made while starting, the banner's among them, so later counts
        // cover the test's own actions.
        journal().Clear();
    }

    // Plays until the next interstitial is shown (each one is loaded at once and closed at
    // once); the game time that had passed since the interval's reference point when the timer
    // asked for it. Quarter-second frames keep the clocks exact.
    static constexpr float kQuarter = 0.25f;
    std::optional<float> PlayUntilInterstitial(float limit) {
        const int before = journal().Count("Mediation", "ShowInterstitial");
        for (float t = 0; t < limit; t += kQuarter) {
            // Read before the step, because closing an advertisement moves the reference point.
            const float reference = Ads::InterstitialLastShown();
            Step(1, kQuarter);
            // Loads are compared with the number already answered, so each gets one answer even
            // across several calls of this helper. Clearing the journal between calls would put
            // the two counts out of step.
            if (journal().Count("Mediation", "LoadInterstitial") > loadsAnswered) {
                ++loadsAnswered;
                mediation().FinishLoad(AdFormat::Interstitial);
            }
            // Finishing the load makes the layer show the advertisement at once, so the new show
            // is already in the journal in the same pass.
            if (journal().Count("Mediation", "ShowInterstitial") == before) continue;
            // The timer asked during the frame's updates, before the clock moved on.
            const float elapsed = game::GameLoop::GameTime() - kQuarter - reference;
            mediation().Display(AdFormat::Interstitial);
            mediation().Hide(AdFormat::Interstitial);
            return elapsed;
        }
        // Empty means that no interstitial came within the limit, which some tests expect.
        return std::nullopt;
    }

    // One entry for each time a requester was told, so a second call would show up as an extra
    // element.
    std::vector<bool> outcomes;
    Ads::Completion Record() {
        return [this](bool claimed) { outcomes.push_back(claimed); };
    }

    // Interstitial loads answered so far by PlayUntilInterstitial, kept over the whole test.
    int loadsAnswered = 0;
    testing_support::BusRecorder bus{
        {EventName::AdGameStop, EventName::AdGameResume, EventName::AdShown_INTERSTITIAL,
         EventName::AdSuccess_INTERSTITIAL, EventName::AdShown_REWARDED,
         EventName::AdSuccess_REWARDED, EventName::AdFail_REWARDED, EventName::RewardedAdReady,
         EventName::CustomAnalyticEvent}};
};

TEST_F(AdsTest, NothingAdvertisementRelatedBeforeTheLayerIsInitialised) {
    // Every consent is granted, so what holds the layer back is the missing answer of the consent
    // service and not a refusal.
    consent().SetConsents(AllConsents());
    BuildLayer();
    Play(5);  // the consent service has not answered yet
    EXPECT_FALSE(game::PallaxInitializer::IsInitialized());
    EXPECT_FALSE(Ads::IsRewardedAdReady());
    EXPECT_FALSE(Ads::IsInterstitialAdReady());
    Ads::ShowInterstitialAd("BreakWithUI", Record());
    Ads::ShowRewardedAd("FastBeg", "", Record());
    // Once the layer is up, a pop-up going away brings the banner back; before that it must do
    // nothing.
    Events::InvokeEvent(EventName::NewBeggingPopUpHidden);
    Play(1);
    EXPECT_EQ(journal().Lines("Mediation"), std::vector<std::string>{});
    // Requests made too early are dropped without telling the requester, not even with false.
    EXPECT_TRUE(outcomes.empty());
    // The click is logged whether or not an advertisement can be shown.
    ASSERT_EQ(bus.Count(EventName::CustomAnalyticEvent), 1);
    EXPECT_EQ(bus.Last(EventName::CustomAnalyticEvent).As<std::string>(),
              "SpecialOffers:Clicked:1:FastBeg");
}

TEST_F(AdsTest, TheBannerShowsOnceInitialisedAndHidesForPopUps) {
    StartLayer();
    Step();
    EXPECT_EQ(mediation().Banner(), "banner-unit");
    EXPECT_EQ(journal().Lines("Mediation").back(),
              "Mediation.CreateBanner(banner-unit, BottomCenter)");
    EXPECT_TRUE(journal().Contains(
        "Mediation.SetBannerExtraParameter(banner-unit, adaptive_banner, false)"));

    journal().Clear();
    Events::InvokeEvent(EventName::NewBeggingPopUpShown);
    Events::InvokeEvent(EventName::StatsWindowShown);  // already hidden: nothing more
    EXPECT_FALSE(mediation().Banner());
    EXPECT_EQ(journal().Count("Mediation", "DestroyBanner"), 2);  // the call and the first repeat
    // The extra 0.05 s carries the clock past the second repeat, so exactly two more calls are
    // due.
    Play(2.05f);
    EXPECT_EQ(journal().Count("Mediation", "DestroyBanner"), 4);  // once a second while hidden

    // Two windows were shown and one is hidden, yet the banner returns: hiding is a plain on/off
    // state, not a count of open windows.
    Events::InvokeEvent(EventName::StatsWindowHidden);
    EXPECT_EQ(mediation().Banner(), "banner-unit");
    Play(3);
    // The count has not moved in 3 seconds, so the repeated destroying stopped when the banner
    // came back.
    EXPECT_EQ(journal().Count("Mediation", "DestroyBanner"), 4);
    EXPECT_EQ(journal().Count("Mediation", "CreateBanner"), 1);
}

// Each timed interstitial comes at the first five-second check at which AdInterval seconds of
// game time have passed since the reference point.
void ExpectFirstCheckAfterInterval(const std::optional<float>& elapsed) {
    // Checks come five seconds apart, so the wait can overrun the interval by almost that much. If
    // one check falls 29.75 s after the reference point, the next, at 34.75 s, is the one that
    // shows the advertisement.
    ASSERT_TRUE(elapsed);
    EXPECT_GE(*elapsed, 30.0f);
    EXPECT_LT(*elapsed, 35.0f);
}

TEST_F(AdsTest, InterstitialsFollowTheGameTimeInterval) {
    // Set before Initialize so that the timer works with 30 seconds from its start.
    engine::PrefsStore::SetInt("AdInterval", 30);
    Initialize();
    // The limit of 40 leaves room above the latest possible check, just under 35 seconds.
    ExpectFirstCheckAfterInterval(PlayUntilInterstitial(40));
    EXPECT_TRUE(journal().Contains("Mediation.ShowInterstitial(inter-unit, TimeBased)"));
    EXPECT_EQ(bus.Last(EventName::AdShown_INTERSTITIAL).As<std::string>(), "TimeBased");
    EXPECT_EQ(Ads::InterstitialShownCount(), 1);
    // Closing it moves the reference point to the game time of the close.
    EXPECT_EQ(Ads::InterstitialLastShown(), game::GameLoop::GameTime());
    ExpectFirstCheckAfterInterval(PlayUntilInterstitial(40));

    // Starting a rewarded advertisement pushes the reference point 5 s later...
    Play(10, kQuarter);
    const float reference = Ads::InterstitialLastShown();
    Ads::ShowRewardedAd("FastBeg", "", nullptr);
    mediation().FinishLoad(AdFormat::Rewarded);
    // If the reference point was 60, it is now 65, and the next timed interstitial is due from
    // game time 95 instead of 90. The longer limit below allows for this shift.
    EXPECT_EQ(Ads::InterstitialLastShown(), reference + 5.0f);
    ExpectFirstCheckAfterInterval(PlayUntilInterstitial(45));

    // ...and a reward received moves it to the reward's game time.
    Play(10, kQuarter);
    Ads::ShowRewardedAd("FastBeg", "", nullptr);
    mediation().FinishLoad(AdFormat::Rewarded);
    Play(10.5f, kQuarter);
    mediation().Display(AdFormat::Rewarded);
    mediation().ReceiveReward();
    mediation().Hide(AdFormat::Rewarded);
    // The game is paused from display to close, so the game time read here is still that of the
    // reward.
    EXPECT_EQ(Ads::InterstitialLastShown(), game::GameLoop::GameTime());
    ExpectFirstCheckAfterInterval(PlayUntilInterstitial(45));
}

TEST_F(AdsTest, GameTimeInsideAnAdvertisementDoesNotCount) {
    engine::PrefsStore::SetInt("AdInterval", 30);
    Initialize();
    const auto first = PlayUntilInterstitial(40);
    ASSERT_TRUE(first);
    Ads::ShowRewardedAd("Energy", "", nullptr);
    mediation().FinishLoad(AdFormat::Rewarded);
    mediation().Display(AdFormat::Rewarded);
    // A hundred seconds would cover three intervals, yet the count stays at the one interstitial
    // shown before.
    Play(100);  // paused: neither game time nor the timer's waits advance
    EXPECT_EQ(journal().Count("Mediation", "ShowInterstitial"), 1);
    mediation().Hide(AdFormat::Rewarded);
    EXPECT_TRUE(PlayUntilInterstitial(45));
}

TEST_F(AdsTest, WithThePanelOnAtStartNoTimedInterstitialEver) {
    engine::PrefsStore::SetInt("EnableAdPanel", 1);
    engine::PrefsStore::SetInt("AdInterval", 1);
    Initialize();
    // The remote value turns the panel off after the start, and the assertion below makes sure it
    // took effect. Even with a one-second interval nothing is loaded, so the choice made at the
    // start stands.
    analytics().SetRemoteValue("EnableAdPanel", "false");
    analytics().SetRemoteConfigsReady(true);
    Play(1);
    ASSERT_FALSE(game::QVRemoteConfig::EnableAdPanel());
    EXPECT_FALSE(PlayUntilInterstitial(60));
    EXPECT_EQ(journal().Count("Mediation", "LoadInterstitial"), 0);
}

TEST_F(AdsTest, RewardedWatchedToItsReward) {
    Initialize();
    // A speed other than 1 shows that closing restores the earlier speed and does not just reset
    // it.
    engine::Time::SetTimeScale(2.0f);
    Ads::ShowRewardedAd("BegLevel", "3", Record());
    // Nothing is loaded yet, so the request first asks for a load; the show follows by itself when
    // the load finishes.
    EXPECT_EQ(journal().Lines("Mediation"),
              std::vector<std::string>{"Mediation.LoadRewardedAd(reward-unit)"});
    mediation().FinishLoad(AdFormat::Rewarded, "NetA");
    EXPECT_EQ(journal().Lines("Mediation").back(),
              "Mediation.ShowRewardedAd(reward-unit, BegLevel)");
    EXPECT_TRUE(bus.Last(EventName::RewardedAdReady).As<bool>());

    mediation().Display(AdFormat::Rewarded);
    EXPECT_TRUE(Ads::GamePause());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(bus.Count(EventName::AdGameStop), 1);
    EXPECT_EQ(bus.Last(EventName::AdShown_REWARDED).As<std::string>(), "BegLevel");

    mediation().ReceiveReward();
    // The requester is told when the reward arrives, while the advertisement is still open and the
    // game paused.
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(bus.Last(EventName::AdSuccess_REWARDED).As<std::string>(), "BegLevel");
    EXPECT_EQ(bus.Last(EventName::CustomAnalyticEvent).As<std::string>(),
              "SpecialOffers:Claimed:1:BegLevel:3");

    mediation().Hide(AdFormat::Rewarded);
    EXPECT_FALSE(Ads::GamePause());
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);  // back to the speed before the advertisement
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(bus.Count(EventName::AdGameResume), 1);
    // Closing after the reward neither raises a failure nor tells the requester a second time.
    EXPECT_EQ(bus.Count(EventName::AdFail_REWARDED), 0);
    EXPECT_EQ(outcomes, std::vector<bool>{true});

    std::vector<std::string> adEvents;
    // The network name is the one given when the load finished, and it has to reach both analytics
    // entries.
    for (const auto& e : analytics().AdEvents())
        adEvents.push_back(std::string(engine::EnumName(e.action)) + " " + e.network + " " +
                           e.placement);
    EXPECT_EQ(adEvents,
              (std::vector<std::string>{"Show NetA BegLevel", "RewardReceived NetA BegLevel"}));
}

TEST_F(AdsTest, AdUnitIdsInTheBridgesLinesAreMaskedWhole) {
    Initialize();
    // Each callback below writes a line that carries the unit id; together they cover the banner
    // and the rewarded paths.
    mediation().FinishLoad(AdFormat::Banner);
    mediation().FailLoad(AdFormat::Banner, 204, "No fill");
    mediation().Click(AdFormat::Banner);
    Ads::ShowRewardedAd("BegLevel", "3", Record());
    mediation().FinishLoad(AdFormat::Rewarded);
    mediation().Display(AdFormat::Rewarded);
    mediation().Click(AdFormat::Rewarded);

    // The fixture's ids are short, so nothing of them shows.
    for (const char* line :
         {".OnBannerLoaded ***********", ".OnBannerLoadFailed ***********",
          ".OnBannerClicked ***********", ".OnAdDisplayed ***********", ".OnAdClicked ***********"})
        EXPECT_TRUE(log.Contains(line)) << line;
    // The whole log is searched, and for the first four letters too, so a mask that left the start
    // of an id readable would fail.
    for (const auto& entry : log.Entries())
        for (const char* unit : {"banner-unit", "reward-unit", "bann", "rewa"})
            EXPECT_EQ(entry.text.find(unit), std::string::npos) << entry.text;
}

TEST_F(AdsTest, ResumeKeepsTheSoundOffWhenThePlayerTurnedItOff) {
    Initialize();
    engine::PrefsStore::SetInt("SoundEnabled", 0);
    // The setting and the volume are both off before the advertisement. The close brings the time
    // scale back to 1 but must leave the volume at 0.
    engine::AudioListener::SetVolume(0);
    Ads::ShowRewardedAd("Energy", "", Record());
    mediation().FinishLoad(AdFormat::Rewarded);
    mediation().Display(AdFormat::Rewarded);
    mediation().Hide(AdFormat::Rewarded);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// One way a rewarded request can end, with what the game should see of it.
struct Outcome {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // A plain function pointer, so the lambdas given here cannot capture anything.
    void (*drive)(engine::MediationService&);
    // Empty means that the requester is not called at all, which is different from being told
    // false.
    std::vector<bool> told;
    int failEvents;
    // Whether AdGameResume is raised; for rewarded advertisements that takes one that was really
    // displayed.
    bool resumed;
};

class RewardedOutcome : public AdsTest, public ::testing::WithParamInterface<Outcome> {};

// Whatever the ending, the game must run at normal speed and unpaused afterwards.
TEST_P(RewardedOutcome, IsToldOnceWithThePlacement) {
    Initialize();
    Ads::ShowRewardedAd("OldRichMan", "", Record());
    GetParam().drive(mediation());
    EXPECT_EQ(outcomes, GetParam().told);
    EXPECT_EQ(bus.Count(EventName::AdFail_REWARDED), GetParam().failEvents);
    // The payload is read only where a failure is expected, since otherwise there is no such event
    // to read.
    if (GetParam().failEvents > 0) {
        EXPECT_EQ(bus.Last(EventName::AdFail_REWARDED).As<std::string>(), "OldRichMan");
    }
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Ads::GamePause(), false);
    EXPECT_EQ(bus.Count(EventName::AdGameResume) > 0, GetParam().resumed);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RewardedOutcome,
    ::testing::Values(Outcome{"NotReady", [](engine::MediationService&) {}, {}, 0, false},
                      Outcome{"FailsToLoad",
                              [](engine::MediationService& m) {
                                  // A failed load leaves the requester untold and raises no
                                  // failure event; AdFail_REWARDED stands for shows that failed or
                                  // were closed early.
                                  m.FailLoad(AdFormat::Rewarded, 204, "No fill");
                              },
                              {},
                              0,
                              false},
                      Outcome{"FailsToShow",
                              [](engine::MediationService& m) {
                                  m.FinishLoad(AdFormat::Rewarded);
                                  // The failure comes before the display, so the game was not
                                  // paused and no resume follows.
                                  m.FailDisplay(AdFormat::Rewarded, -4205, "broken");
                              },
                              {false},
                              1,
                              false},
                      Outcome{"ClosedEarly",
                              [](engine::MediationService& m) {
                                  m.FinishLoad(AdFormat::Rewarded);
                                  m.Display(AdFormat::Rewarded);
                                  // Differs from the watched case by the missing reward alone, and
                                  // that turns the close into a failure.
                                  m.Hide(AdFormat::Rewarded);
                              },
                              {false},
                              1,
                              true},
                      Outcome{"Watched",
                              [](engine::MediationService& m) {
                                  m.FinishLoad(AdFormat::Rewarded);
                                  m.Display(AdFormat::Rewarded);
                                  m.ReceiveReward();
                                  m.Hide(AdFormat::Rewarded);
                              },
                              {true},
                              0,
                              true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdsTest, AFailedShowIsLoggedWithTheMappedError) {
    Initialize();
    Ads::ShowRewardedAd("Energy", "", Record());
    mediation().FinishLoad(AdFormat::Rewarded, "NetB");
    mediation().FailDisplay(AdFormat::Rewarded, -1009, "offline");
    // A single entry: the failed show is not also logged as a show.
    ASSERT_EQ(analytics().AdEvents().size(), 1u);
    EXPECT_EQ(analytics().AdEvents()[0].action, engine::AdAction::FailedShow);
    EXPECT_EQ(analytics().AdEvents()[0].error, engine::AdError::Offline);
    EXPECT_TRUE(log.Contains("NoNetwork : offline"));
}

TEST_F(AdsTest, ACallbackWhoseOwnerIsGoneIsDropped) {
    Initialize();
    // The component serves merely as the callback's owner; passing it to Completion ties the
    // callback to its lifetime.
    auto& owner = CreateObject("Offer").AddComponent<game::Notifications>();
    int calls = 0;
    Ads::ShowRewardedAd("Energy", "", Ads::Completion(owner, [&](bool) { ++calls; }));
    mediation().FinishLoad(AdFormat::Rewarded);
    mediation().Display(AdFormat::Rewarded);
    engine::Destroy(owner.gameObject());
    Step();  // the game is paused, but destruction still happens at the end of the frame
    mediation().ReceiveReward();
    mediation().Hide(AdFormat::Rewarded);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Ads::RewardedCallBack());
    // The success is still raised for the rest of the game; what falls away is the call to the
    // destroyed owner.
    EXPECT_EQ(bus.Count(EventName::AdSuccess_REWARDED), 1);
}

TEST_F(AdsTest, TheLastRequestOwnsTheOutcome) {
    Initialize();
    std::vector<std::string> told;
    Ads::ShowRewardedAd("MoneyBubble", "Level3", [&](bool) { told.push_back("bubble"); });
    // The second request comes while the first still waits for its load. It replaces both
    // placement and callback, so one show follows and "bubble" is not told.
    Ads::ShowRewardedAd("DroppedWallet", "", [&](bool) { told.push_back("wallet"); });
    mediation().FinishLoad(AdFormat::Rewarded);
    EXPECT_EQ(journal().Count("Mediation", "ShowRewardedAd"), 1);
    EXPECT_EQ(journal().Lines("Mediation").back(),
              "Mediation.ShowRewardedAd(reward-unit, DroppedWallet)");
    mediation().Display(AdFormat::Rewarded);
    mediation().ReceiveReward();
    EXPECT_EQ(told, std::vector<std::string>{"wallet"});
}

TEST_F(AdsTest, ReadinessChecksAskForALoadAtMostOncePerSecond) {
    Initialize();
    EXPECT_FALSE(Ads::IsRewardedAdReady());
    EXPECT_FALSE(Ads::IsRewardedAdReady());
    // Half a second after the first check is still within the second, so no new load. The further
    // 0.6 s makes 1.1 s, and the next check asks again.
    Play(0.5f);
    EXPECT_FALSE(Ads::IsRewardedAdReady());
    EXPECT_EQ(journal().Count("Mediation", "LoadRewardedAd"), 1);
    Play(0.6f);
    EXPECT_FALSE(Ads::IsRewardedAdReady());
    EXPECT_EQ(journal().Count("Mediation", "LoadRewardedAd"), 2);
    mediation().FinishLoad(AdFormat::Rewarded);
    EXPECT_TRUE(Ads::IsRewardedAdReady());
    // Once an advertisement is ready, checking asks for nothing more.
    EXPECT_EQ(journal().Count("Mediation", "LoadRewardedAd"), 2);
}

TEST_F(AdsTest, InterstitialPausesAndResumesToThePreviousSpeed) {
    Initialize();
    engine::Time::SetTimeScale(1.5f);
    std::vector<bool> done;
    Ads::ShowInterstitialAd("BreakWithUI", [&](bool ok) { done.push_back(ok); });
    mediation().FinishLoad(AdFormat::Interstitial);
    mediation().Display(AdFormat::Interstitial);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Play(1);  // paused: the clock stands still
    // Taken while paused, so it equals the game time at the close, which becomes the timer's new
    // reference point.
    const float closedAt = game::GameLoop::GameTime();
    mediation().Hide(AdFormat::Interstitial);
    EXPECT_EQ(engine::Time::timeScale(), 1.5f);
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_EQ(Ads::InterstitialLastShown(), closedAt);
    EXPECT_EQ(bus.Last(EventName::AdSuccess_INTERSTITIAL).As<std::string>(), "BreakWithUI");

    // A show that fails before it displays leaves the speed the game runs at now.
    engine::Time::SetTimeScale(3.0f);
    Ads::ShowInterstitialAd("BreakWithUI", [&](bool ok) { done.push_back(ok); });
    mediation().FinishLoad(AdFormat::Interstitial);
    mediation().FailDisplay(AdFormat::Interstitial, 204, "none");
    EXPECT_EQ(done, (std::vector<bool>{true, false}));
    EXPECT_EQ(engine::Time::timeScale(), 3.0f);
    // One resume from the close and one from the failed show: an interstitial raises AdGameResume
    // even when it was not displayed, unlike a rewarded advertisement.
    EXPECT_EQ(bus.Count(EventName::AdGameResume), 2);

    // The level-end screen's resume starts a game that stands still.
    engine::Time::SetTimeScale(0.0f);
    // There is no earlier speed to go back to here, so a scale of 0 becomes 1.
    Ads::ResumeGame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdsTest, ASecondFacadeRemovesItself) {
    Initialize();
    // The reference turns empty once its component is destroyed, which is how the test sees the
    // removal.
    engine::Ref<Ads> second = &CreateObject("Later").AddComponent<Ads>();
    Step(2);
    EXPECT_FALSE(second);
    Events::InvokeEvent(EventName::NewBeggingPopUpShown);
    // Two calls are what one facade makes, the hide and its first repeat; a second one still
    // listening would add its own.
    EXPECT_EQ(journal().Count("Mediation", "DestroyBanner"), 2);
}

}  // namespace
