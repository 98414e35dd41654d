/*
 * Exercises a button that offers a rewarded advertisement, then the timed auto-merge offer built
 * on top of it. The tests play the mediation side by hand: a finished load raises the readiness
 * event, which makes the button interactable; a tap asks for the advertisement; display, reward
 * and hide then settle success or failure. The timed offer adds a clock that is held back by a
 * missing advertisement, a running story or an active reward. Results are read from the journal,
 * the analytics keys, the bus and the button's own state, so the order of the mediation calls
 * matters.
 */
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/BegController.h"
#include "game/services/RewardedButtonUIHandler.h"
#include "game/services/RewardedItem.h"
#include "tests/services/ServiceLayerFixture.h"
#include "tests/support/UiScene.h"

using engine::AdFormat;
using game::EventName;
using game::Events;
using game::RewardedButtonUIHandler;
using game::RewardedItem;

namespace {

// Shared by the code that places the button and the code that taps it, so a tap lands on the
// button.
constexpr glm::vec2 kButtonAt{200, 100};

class RewardedItemTest : public testing_support::ServiceLayerFixture {
protected:
    // The level is saved first because it becomes the "2" inside the analytics keys. The journal
    // is cleared last, so that later counts leave out what the service layer did while starting.
    void SetUp() override {
        engine::PrefsStore::SetInt("CurrentLevel", 2);
        CreateExtensions();
        StartLayer();
        journal().Clear();
    }

    // The button is assigned inside the build callback, because an item that comes up without one
    // does not listen for readiness, as a later test shows. The listeners capture the fixture and
    // count outcomes per test.
    RewardedItem& MakeOffer(bool playScaleAnim = true, bool hideAfterSuccess = true) {
        RewardedItem* item = nullptr;
        Build([&] {
            auto& canvas = testing_support::MakeCanvas();
            engine::Button& button =
                testing_support::MakeButton(canvas.transform(), "Claim", kButtonAt, {120, 60});
            item = &canvas.gameObject().AddComponent<RewardedItem>();
            item->rewardedButton = &button;
            item->playScaleAnim = playScaleAnim;
            item->hideButtonAfterRwSuccess = hideAfterSuccess;
            item->onSuccessEvent.AddListener([this] { ++successes; });
            item->onFailedEvent.AddListener([this] { ++failures; });
        });
        return *item;
    }

    // Keeps the offer events in the order sent and drops other design events, so a test can
    // compare the whole sequence.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& e : analytics().DesignEvents())
            if (e.key.starts_with("SpecialOffers:")) texts.push_back(e.key);
        return texts;
    }

    int successes = 0;
    int failures = 0;
};

TEST_F(RewardedItemTest, ShownClickedAndClaimed) {
    RewardedItem& item = MakeOffer();
    engine::Button& button = *item.rewardedButton;
    // Enabled without a loaded advertisement: not interactable, and a load was asked for.
    EXPECT_FALSE(button.interactable);
    EXPECT_EQ(journal().Count("Mediation", "LoadRewardedAd"), 1);

    game::Analytics::LogRewardedOfferShown("DroppedWallet", "");  // the offering component's step
    item.InitializeRewardedItem("DroppedWallet", "");
    mediation().FinishLoad(AdFormat::Rewarded);  // raises RewardedAdReady(true)
    EXPECT_TRUE(button.interactable);
    EXPECT_TRUE(engine::Tweens::IsTweening(engine::TweenTarget::Of(button.transform())));
    Step(10);
    // Ten frames into the pulse the scale is above 1, so the animation grows the button first.
    EXPECT_GT(button.transform().localScale().x, 1.0f);

    Tap(kButtonAt);
    // The name given to InitializeRewardedItem travels on as the placement of the advertisement.
    EXPECT_EQ(journal().Lines("Mediation").back(),
              "Mediation.ShowRewardedAd(reward-unit, DroppedWallet)");
    mediation().Display(AdFormat::Rewarded);
    // The reward has to arrive before the hide. The next test leaves it out, and the same hide
    // then counts as a failure.
    mediation().ReceiveReward();
    mediation().Hide(AdFormat::Rewarded);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(item.IsClaimed());
    // Each key is built from the step, the level saved in SetUp and the item name. The empty
    // second argument adds no further part.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"SpecialOffers:Shown:2:DroppedWallet",
                                                 "SpecialOffers:Clicked:2:DroppedWallet",
                                                 "SpecialOffers:Claimed:2:DroppedWallet"}));

    // Claimed with hide-after-success: the next readiness answer hides the button for good.
    Events::InvokeEvent(EventName::RewardedAdReady, true);
    EXPECT_FALSE(button.gameObject().activeSelf());
}

TEST_F(RewardedItemTest, ClosedEarlyIsAFailureAndNotReadyStopsThePulse) {
    RewardedItem& item = MakeOffer();
    item.InitializeRewardedItem("MoneyBubble", "Level5");
    mediation().FinishLoad(AdFormat::Rewarded);
    Tap(kButtonAt);
    mediation().Display(AdFormat::Rewarded);
    mediation().Hide(AdFormat::Rewarded);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(item.IsClaimed());

    // Losing readiness disables the button and ends the pulse but leaves the button visible,
    // because this offer was not claimed.
    Events::InvokeEvent(EventName::RewardedAdReady, false);
    EXPECT_FALSE(item.rewardedButton->interactable);
    EXPECT_FALSE(
        engine::Tweens::IsTweening(engine::TweenTarget::Of(item.rewardedButton->transform())));
    EXPECT_TRUE(item.rewardedButton->gameObject().activeSelf());
}

// The loaded advertisement makes the button tappable, so the missing set-up call is the only thing
// wrong. The click must end in an error, with no advertisement and no analytics key.
TEST_F(RewardedItemTest, AClickBeforeSetUpIsRefused) {
    MakeOffer();
    mediation().FinishLoad(AdFormat::Rewarded);
    Tap(kButtonAt);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "InitializeRewardedItem() must be called first!"));
    EXPECT_EQ(journal().Count("Mediation", "ShowRewardedAd"), 0);
    EXPECT_TRUE(Texts().empty());
}

// The helpers nothing calls: hiding and showing a button's object, and switching the offer off,
// after which a tap on its button asks for no advertisement.
TEST_F(RewardedItemTest, ADisabledOfferIgnoresItsButton) {
    RewardedItem& item = MakeOffer(false, false);
    engine::Button& button = *item.rewardedButton;
    item.HideButton(button);
    EXPECT_FALSE(button.gameObject().activeSelf());
    item.ShowButton(button);
    EXPECT_TRUE(button.gameObject().activeSelf());

    item.InitializeRewardedItem("DroppedWallet", "");
    mediation().FinishLoad(AdFormat::Rewarded);
    // Switched off after the load has finished, so the ignored tap is due to the disabled offer
    // and not to a missing advertisement.
    item.DisableRewarded();
    EXPECT_FALSE(item.enabled());
    Tap(kButtonAt);
    EXPECT_EQ(journal().Count("Mediation", "ShowRewardedAd"), 0);
}

TEST_F(RewardedItemTest, WithoutAButtonItNeverListensForReadiness) {
    RewardedItem* item = nullptr;
    Build([&] { item = &CreateObject("Bare").AddComponent<RewardedItem>(); });
    EXPECT_TRUE(item->eventList().empty());
    EXPECT_EQ(journal().Count("Mediation", "LoadRewardedAd"), 0);
    Events::InvokeEvent(EventName::RewardedAdReady, true);  // nothing to update, nothing breaks
}

TEST_F(RewardedItemTest, AnOfferDestroyedDuringItsAdvertisementHearsNothing) {
    RewardedItem& item = MakeOffer();
    item.InitializeRewardedItem("Energy", "");
    mediation().FinishLoad(AdFormat::Rewarded);
    Tap(kButtonAt);
    mediation().Display(AdFormat::Rewarded);
    engine::Destroy(item.gameObject());
    // A frame runs between Destroy and the reward, so the late callbacks arrive when the offer is
    // already gone.
    Step();
    mediation().ReceiveReward();
    mediation().Hide(AdFormat::Rewarded);
    EXPECT_EQ(successes, 0);
    // Game time must run at normal speed again although the offer that opened the advertisement no
    // longer exists; otherwise the game would stay slowed or stopped.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The timed auto-merge offer -------------------------------------------------------------

// The auto-merge offer as a board scene carries it; call inside a scene build.
RewardedButtonUIHandler& CreateTimedOffer() {
    auto& canvas = testing_support::MakeCanvas();
    // Created before the bar so that the bar starts at index 1. Without it the bar would be at 0
    // from the start, and neither check of its sibling index would mean anything.
    engine::GameObject::Create("Sibling", &canvas.transform());
    auto& bar = engine::GameObject::Create("Bar", &canvas.transform());
    bar.AddComponent<engine::CanvasGroup>();
    auto& fill = bar.AddComponent<engine::Image>();
    engine::Button& button =
        testing_support::MakeButton(canvas.transform(), "AutoMerge", kButtonAt, {120, 60});
    engine::GameObject& buttonObject = button.gameObject();
    auto& group = buttonObject.AddComponent<engine::CanvasGroup>();
    auto& item = buttonObject.AddComponent<RewardedItem>();
    item.rewardedButton = &button;
    auto& offer = buttonObject.AddComponent<RewardedButtonUIHandler>();
    offer._rewardType = game::RewardType::AutoMerge;
    offer._canvasGroup = &group;
    offer._filledBar = bar.GetComponent<engine::CanvasGroup>();
    offer._fillImage = &fill;
    // This listener carries a claimed advertisement over to the timed handler, which then starts
    // the reward.
    item.onSuccessEvent.AddListener<&RewardedButtonUIHandler::OnRewardSuccess>(&offer);
    return offer;
}

class TimedOfferTest : public RewardedItemTest {
protected:
    RewardedButtonUIHandler& MakeTimedOffer() {
        RewardedButtonUIHandler* offer = nullptr;
        Build([&] { offer = &CreateTimedOffer(); });
        return *offer;
    }
    static float Alpha(const RewardedButtonUIHandler& offer) { return offer._canvasGroup->alpha(); }
    testing_support::BusRecorder bus{{EventName::AutoMergeActive}};
};

TEST_F(TimedOfferTest, AppearsAfterItsDelayRewardsAndComesBack) {
    RewardedButtonUIHandler& offer = MakeTimedOffer();
    EXPECT_EQ(offer._filledBar->transform().GetSiblingIndex(), 0);  // drawn behind the others
    EXPECT_EQ(Alpha(offer), 0.0f);
    EXPECT_FALSE(offer._canvasGroup->blocksRaycasts);
    // Loaded from the start, so the delay alone keeps the offer hidden in the next check.
    mediation().FinishLoad(AdFormat::Rewarded);

    RunFor(29.9f);
    EXPECT_EQ(Alpha(offer), 0.0f);
    // Brings the total to 30.6 s, just past the 30 s delay plus the 0.5 s fade.
    RunFor(0.7f);  // 30 s passed: shown, fading in over 0.5 s
    EXPECT_EQ(Alpha(offer), 1.0f);
    EXPECT_TRUE(offer._canvasGroup->blocksRaycasts);

    Tap(kButtonAt);
    mediation().Display(AdFormat::Rewarded);
    mediation().ReceiveReward();
    mediation().Hide(AdFormat::Rewarded);
    // The event carries the length of the reward in seconds, the same 20 s that the bar counts
    // through.
    EXPECT_EQ(bus.Last(EventName::AutoMergeActive).As<float>(), 20.0f);
    EXPECT_TRUE(offer.IsRewardActive());
    EXPECT_TRUE(offer._filledBar->gameObject().activeSelf());
    RunFor(0.3f);
    EXPECT_EQ(Alpha(offer), 0.0f);

    RunFor(10);
    // With the 0.3 s above, 10.3 s of the 20 have passed, a share of 0.515 or 0.485 depending on
    // the direction of the bar. Both lie within the tolerance.
    EXPECT_NEAR(offer._fillImage->fillAmount(), 0.5f, 0.03f);
    RunFor(10);
    EXPECT_FALSE(offer.IsRewardActive());
    EXPECT_FALSE(offer._filledBar->gameObject().activeSelf());

    // 240 s from its showing, counting neither the 20 s of reward nor story time.
    mediation().FinishLoad(AdFormat::Rewarded);
    game::BegController::SetIsStoryOngoing(true);
    RunFor(100);
    game::BegController::SetIsStoryOngoing(false);
    EXPECT_EQ(Alpha(offer), 0.0f);
    RunFor(5.0f);  // a story resets the wait to 5 s
    // 5.7 s after the story covers the 5 s wait and the 0.5 s fade. The 240 s since the last
    // showing are far from over, so only the reset explains the offer being back.
    RunFor(0.7f);
    EXPECT_EQ(Alpha(offer), 1.0f);
}

TEST_F(TimedOfferTest, TheNextShowingIsDueTwoHundredFortySecondsAfterTheLast) {
    RewardedButtonUIHandler& offer = MakeTimedOffer();
    mediation().FinishLoad(AdFormat::Rewarded);
    RunFor(30.6f);
    ASSERT_EQ(Alpha(offer), 1.0f);
    Tap(kButtonAt);
    mediation().Display(AdFormat::Rewarded);
    mediation().ReceiveReward();
    mediation().Hide(AdFormat::Rewarded);
    mediation().FinishLoad(AdFormat::Rewarded);
    RunFor(20.1f);  // the reward runs; the appearance timer stands still
    ASSERT_FALSE(offer.IsRewardActive());
    RunFor(238);
    EXPECT_EQ(Alpha(offer), 0.0f);
    RunFor(3);
    EXPECT_EQ(Alpha(offer), 1.0f);
}

TEST_F(TimedOfferTest, WaitsForALoadedAdvertisementAndHidesForAStory) {
    RewardedButtonUIHandler& offer = MakeTimedOffer();
    RunFor(40);
    EXPECT_EQ(Alpha(offer), 0.0f);  // nothing loaded yet
    // The 30 s delay ran out while nothing was loaded and is not started over: the offer appears
    // as soon as the load finishes, with 0.6 s allowed for the fade.
    mediation().FinishLoad(AdFormat::Rewarded);
    RunFor(0.6f);
    EXPECT_EQ(Alpha(offer), 1.0f);

    game::BegController::SetIsStoryOngoing(true);
    // No frame has run since the story began, so the offer must vanish at once and not fade out.
    EXPECT_EQ(Alpha(offer), 0.0f);
    EXPECT_FALSE(offer._canvasGroup->blocksRaycasts);
    RunFor(30);
    game::BegController::SetIsStoryOngoing(false);
    // 4.9 s is just short of the 5 s wait after a story; the next 0.7 s reach 5.6 s, past the wait
    // and the fade.
    RunFor(4.9f);
    EXPECT_EQ(Alpha(offer), 0.0f);
    RunFor(0.7f);
    EXPECT_EQ(Alpha(offer), 1.0f);
}

TEST_F(TimedOfferTest, IsRemovedWhenTheAutoMergeFlagIsOff) {
    // Saved before the offer is built. The whole button object must be gone after one frame, not
    // merely hidden.
    engine::PrefsStore::SetInt("EnableAutoMerge", 0);
    MakeTimedOffer();
    Step();
    EXPECT_EQ(engine::GameObject::Find("AutoMerge"), nullptr);
}

TEST_F(TimedOfferTest, DeclinedOfferLogsLoseIt) {
    RewardedButtonUIHandler& offer = MakeTimedOffer();
    offer.Hide(true, false);
    EXPECT_EQ(Texts(), std::vector<std::string>{"SpecialOffers:LoseIt:2:AutoMerge"});
    // Hidden with the opposite arguments, the offer adds no second key, so the count stays at one.
    offer.Hide(false, true);
    EXPECT_EQ(Texts().size(), 1u);
}

// In the meta house the offer stays out of sight and counts nothing.
class TimedOfferInTheMetaHouse : public testing_support::EngineFixture {
protected:
    TimedOfferInTheMetaHouse() : EngineFixture(MetaHouse()) {}
    // Static because it is called to build the argument for the base constructor, before this
    // object exists. The single scene in the list builds the offer itself, which meets the demand
    // that CreateTimedOffer runs inside a scene build.
    static engine::PlayerOptions MetaHouse() {
        engine::PlayerOptions options;
        options.buildList = {{"Scenes/MetaHouse.scene", [] { CreateTimedOffer(); }}};
        return options;
    }
};

TEST_F(TimedOfferInTheMetaHouse, StaysHiddenAndSwitchedOff) {
    Step();
    auto* offer = engine::GameObject::Find("AutoMerge")->GetComponent<RewardedButtonUIHandler>();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->enabled());
    EXPECT_EQ(offer->_canvasGroup->alpha(), 0.0f);
    EXPECT_NE(offer->_filledBar->transform().GetSiblingIndex(), 0);  // left where it was
    // Ten seconds beyond the usual 30 s delay, so a clock that was still running would have come
    // due.
    RunFor(40);
    EXPECT_EQ(offer->_canvasGroup->alpha(), 0.0f);
}

}  // namespace
