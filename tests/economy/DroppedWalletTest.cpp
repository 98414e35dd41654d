#include "content/economy/PassersBy.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Image.h"
#include "game/economy/BegController.h"
#include "game/economy/BegHelperGirl.h"
#include "game/economy/DroppedWallet.h"
#include "game/economy/WalletDropper.h"
#include "game/services/QVRemoteConfig.h"
#include "tests/economy/BoardFixture.h"

#include <array>
#include <string>
#include <vector>

namespace {

using game::DroppedWallet;
using game::EventName;
using game::MoneyValue;
using game::WalletDropper;

// The level scene's board with the wallet's walker, who crosses the street in front of it and
// drops the wallet at the second waypoint.
class DroppedWalletTest : public testing_support::BoardFixture {
protected:
    static constexpr std::array<glm::vec3, 4> kWalk{
        {{3.0f, 0.0f, 3.0f}, {1.0f, 0.0f, 3.0f}, {-1.0f, 0.0f, 3.0f}, {-3.0f, 0.0f, 3.0f}}};

    void BuildStreet() {
        engine::Random::Seed(5);
        game::BegController::SetIsStoryOngoing(true);  // the clock starts with the play
        BuildScene();
        Build([&] { dropper = &content::AddWalletDropper(kWalk, 1); });
        Step();
        ShowBoard();
        game::BegController::SetIsStoryOngoing(false);
    }
    DroppedWallet& Wallet() { return *dropper->Wallet(); }
    game::BegHelperGirl& Walker() { return *dropper->Walker(); }
    bool BubbleShown() { return Wallet()._canvas->gameObject().activeInHierarchy(); }
    bool WalletShown() {
        return Wallet().gameObject().activeInHierarchy() &&
               Wallet()._modelWallet->activeInHierarchy();
    }
    // The first walk, up to the wallet lying on the pavement with its bubble up.
    void WalletOnThePavement() {
        RunFor(dropper->_initialDelay + 0.05f);
        RunFor(2.0f + DroppedWallet::kFallSeconds);
        ASSERT_TRUE(Wallet().IsCollectable());
    }
    // The advertisement behind the bubble was watched.
    void Claim() { Wallet().OnRewardedAdCompleted(true); }
    std::vector<std::string> OfferTexts() const {
        std::vector<std::string> texts;
        for (const auto& raise : bus.Raises()) texts.push_back(raise.payload.As<std::string>());
        return texts;
    }
    void FillBoardBut(int free) {
        for (int i = free; i < kCells; ++i) Put(i, MoneyValue::Level1);
        Step();
    }

    WalletDropper* dropper = nullptr;
    testing_support::BusRecorder bus{{EventName::CustomAnalyticEvent}};
};

TEST_F(DroppedWalletTest, TheFirstWalkComesAfter45SecondsOfPlayOutsideStoriesThenEvery240) {
    BuildStreet();
    EXPECT_FALSE(Walker().gameObject().activeSelf()) << "hidden until the first walk";
    EXPECT_FALSE(Wallet().gameObject().activeSelf());
    RunFor(40.0f);
    game::BegController::SetIsStoryOngoing(true);
    RunFor(30.0f);
    EXPECT_FALSE(Walker().gameObject().activeSelf()) << "a story holds the timer";
    game::BegController::SetIsStoryOngoing(false);
    RunFor(4.9f);
    EXPECT_FALSE(Walker().gameObject().activeSelf());
    RunFor(0.2f);
    ASSERT_TRUE(Walker().gameObject().activeSelf());
    EXPECT_NEAR(glm::distance(Walker().transform().position(), kWalk[0]), 0.0f, 0.35f);
    // The wallet rides in the right hand.
    auto* animator = Walker().GetComponent<engine::Animator>();
    EXPECT_EQ(Wallet().transform().parent(),
              animator->GetBoneTransform(engine::HumanBone::RightHand));
    EXPECT_NEAR(dropper->TimeToNextWalk(), 240.0f, 0.1f);
    RunFor(239.0f);
    EXPECT_FALSE(Wallet().gameObject().activeSelf()) << "the first wallet ran out unclaimed";
    RunFor(1.1f);
    EXPECT_TRUE(Wallet().gameObject().activeSelf()) << "the same wallet walks again";
}

// The walker's skeleton and the note in its hand are not built with the scene: in a frame after
// the passers-by's, or at once by a first walk that comes before that.
class WalkersNoteTest : public DroppedWalletTest, public testing::WithParamInterface<bool> {};

TEST_P(WalkersNoteTest, ComesAfterTheStartOrWithAnEarlierFirstWalk) {
    const bool walkAtOnce = GetParam();
    BuildScene();
    Build([&] {
        content::AddPassersByToLevel();
        dropper = &content::AddWalletDropper(kWalk, 1);
        if (walkAtOnce) dropper->_initialDelay = 0.0f;
    });
    EXPECT_EQ(Walker().moneyObject.Get(), nullptr);
    Step();
    EXPECT_EQ(Walker().gameObject().activeSelf(), walkAtOnce);
    EXPECT_EQ(Walker().moneyObject.Get() != nullptr, walkAtOnce);
    if (walkAtOnce) {  // in the right hand of the skeleton the walk had built
        EXPECT_EQ(Wallet().transform().parent(),
                  Walker().GetComponent<engine::Animator>()->GetBoneTransform(
                      engine::HumanBone::RightHand));
    }
    RunFor(1.0f);
    ASSERT_NE(Walker().moneyObject.Get(), nullptr);
    EXPECT_FALSE(Walker().moneyObject->gameObject().activeSelf());
    EXPECT_EQ(Walker().moneyObject->localPosition(), glm::vec3(content::kNoteInHand, 0, 0));
    EXPECT_EQ(
        Walker().moneyObject->parent(),
        Walker().GetComponent<engine::Animator>()->GetBoneTransform(engine::HumanBone::LeftHand));
}

INSTANTIATE_TEST_SUITE_P(FirstWalk, WalkersNoteTest, testing::Bool(), [](const auto& param) {
    return param.param ? "AtOnce" : "AfterTheDelay";
});

TEST_F(DroppedWalletTest, TheWalkerDropsTheWalletAtTheTriggerWaypointAndWalksOnUnseen) {
    BuildStreet();
    RunFor(dropper->_initialDelay + 0.05f);
    // The walk covers 6 units in 4 s: the second waypoint comes after about 1.3 s.
    RunFor(1.2f);
    EXPECT_NE(Wallet().transform().parent(), nullptr) << "still in the hand";
    RunFor(0.3f);
    EXPECT_EQ(Wallet().transform().parent(), nullptr) << "it fell";
    const glm::vec3 walkerAtDrop = Walker().transform().position();
    EXPECT_NEAR(walkerAtDrop.x, kWalk[1].x, 0.2f);
    EXPECT_FALSE(Wallet().IsCollectable()) << "still falling";
    EXPECT_FALSE(BubbleShown());
    RunFor(DroppedWallet::kFallSeconds);
    EXPECT_TRUE(Wallet().IsCollectable());
    EXPECT_TRUE(BubbleShown());
    EXPECT_NEAR(glm::distance(Wallet().transform().position(), walkerAtDrop), 0.0f, 0.2f);
    RunFor(2.0f);
    for (const auto& look : Walker().randomCharacters) EXPECT_FALSE(look->activeSelf());
    EXPECT_NEAR(glm::distance(Walker().transform().position(), kWalk[3]), 0.0f, 0.01f);
}

// The 20 s countdown counts only outside stories, which hide the bubble; at its end the wallet
// goes and one loss is logged.
TEST_F(DroppedWalletTest, TheCountdownStandsStillInStoriesAndItsEndLosesTheOfferOnce) {
    BuildStreet();
    WalletOnThePavement();
    RunFor(5.0f);
    game::BegController::SetIsStoryOngoing(true);
    EXPECT_FALSE(BubbleShown());
    const float left = Wallet().TimeLeft();
    RunFor(30.0f);
    EXPECT_FLOAT_EQ(Wallet().TimeLeft(), left);
    EXPECT_TRUE(Wallet().IsCollectable());
    game::BegController::SetIsStoryOngoing(false);
    EXPECT_TRUE(BubbleShown());
    EXPECT_NEAR(Wallet()._filledBar->fillAmount(), left / 20.0f, 0.01f);
    bus.Clear();
    RunFor(left - 0.1f);
    EXPECT_TRUE(WalletShown());
    RunFor(0.2f);
    EXPECT_FALSE(WalletShown());
    EXPECT_FALSE(Wallet().IsCollectable());
    EXPECT_EQ(OfferTexts(), std::vector<std::string>{"SpecialOffers:LoseIt:1:DroppedWallet"});
    RunFor(30.0f);
    EXPECT_EQ(OfferTexts().size(), 1u);
}

TEST_F(DroppedWalletTest, AClaimedWalletMakesTheWalkerThrowALevel6NoteOntoTheBoard) {
    BuildStreet();
    WalletOnThePavement();
    EXPECT_EQ(Wallet().Placement(), "DroppedWallet");
    Claim();
    EXPECT_FALSE(WalletShown());
    EXPECT_FALSE(Wallet().IsCollectable());
    RunFor(1.2f);  // the throw lets go after 0.35 s and the note lands 0.7 s later
    EXPECT_EQ(TierOn(7), MoneyValue::Level6) << "the first note ever takes cell 7";
    EXPECT_TRUE(OfferTexts().empty()) << "no loss";
}

// A claim with a full board pays nothing, not even once a cell frees up; the offer is over.
TEST_F(DroppedWalletTest, AWalletClaimedOnAFullBoardPaysNothing) {
    BuildStreet();
    FillBoardBut(0);
    WalletOnThePavement();
    Claim();
    EXPECT_FALSE(WalletShown());
    EXPECT_FALSE(Wallet().IsCollectable());
    EXPECT_FALSE(Walker().moneyObject->gameObject().activeSelf()) << "no note in the hand";
    NoteOn(4)->DestroyMoney();
    RunFor(5.0f);
    EXPECT_EQ(TierOn(4), MoneyValue::Null);
    EXPECT_TRUE(OfferTexts().empty()) << "claimed, not lost";
}

// The one free cell is taken before the walker lets go of the claimed note: the note finds no
// cell and is gone.
TEST_F(DroppedWalletTest, AClaimedNoteThatFindsNoCellAtItsReleaseIsLost) {
    BuildStreet();
    FillBoardBut(1);
    WalletOnThePavement();
    Claim();
    Put(0, MoneyValue::Level2);
    RunFor(3.0f);
    EXPECT_EQ(TierOn(0), MoneyValue::Level2);
    NoteOn(0)->DestroyMoney();
    RunFor(3.0f);
    EXPECT_EQ(TierOn(0), MoneyValue::Null);
}

TEST_F(DroppedWalletTest, SwitchedOffRemotelyNoWalkerComes) {
    game::QVRemoteConfig::SetEnableWallet(false);
    BuildStreet();
    EXPECT_FALSE(dropper->enabled());
    EXPECT_EQ(dropper->Walker(), nullptr);
    RunFor(60.0f);
    EXPECT_TRUE(engine::FindObjectsOfType<game::DroppedWallet>(true).empty());
}

}  // namespace
