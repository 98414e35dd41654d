/*
 * Covers how taps turn into experience, levels, stat points and energy use, and how a card is held
 * back until its level is reached. Each BegTap event adds one point; when the points exceed the
 * level's threshold, the level rises and the points start again from zero. The level, experience
 * and energy are reached through static functions, so a test can set them before the scene exists.
 * The second fixture adds the story cards and watches the level manager and the card slots work
 * together.
 */
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/save/PrefsStore.h"
#include "game/economy/AutoBegPopUp.h"
#include "game/economy/BegController.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/GameLoop.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "tests/story/StoryFixture.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::CharacterLevelManager;
using game::EventName;
using game::GameLoop;
using testing_support::BusRecorder;

// The character with its animator and the level manager, as a level scene holds them.
class CharacterLevelManagerTest : public testing_support::EngineFixture {
protected:
    // The animator and its blend manager sit on one object, and the animator is kept because the
    // level-up event has to carry it. The step at the end runs the first frame, in which the
    // manager writes or corrects the saved level.
    void BuildScene() {
        Build([&] {
            auto& character = CreateObject("Character");
            animator = &character.AddComponent<engine::Animator>();
            character.AddComponent<game::CharacterBlendAnimationManager>();
            manager = &CreateObject("CharacterLevelManager").AddComponent<CharacterLevelManager>();
        });
        Step();
    }
    // No frame passes between the taps, so whatever they change happens inside the event itself.
    void Taps(int count) {
        for (int i = 0; i < count; ++i) game::Events::InvokeEvent(EventName::BegTap, animator);
    }

    engine::Animator* animator = nullptr;
    CharacterLevelManager* manager = nullptr;
    BusRecorder bus{{EventName::LevelUp, EventName::StatPointEarned, EventName::ScreenMessage,
                     EventName::ManualCharExp, EventName::EnergySpent}};
};

TEST_F(CharacterLevelManagerTest, TheFirstFrameWritesTheLevelAndThe151stTapLevelsUp) {
    BuildScene();
    EXPECT_EQ(engine::PrefsStore::GetInt("CharacterLevel", 0), 1);
    // The threshold has to be exceeded, not just reached: 150 points still mean level 1, and the
    // next tap raises the level and clears the points.
    Taps(150);
    EXPECT_EQ(CharacterLevelManager::CurrentCharacterLevel(), 1);
    EXPECT_EQ(CharacterLevelManager::CurrentCharacterExperience(), 150);
    EXPECT_EQ(bus.Count(EventName::LevelUp), 0);
    Taps(1);
    EXPECT_EQ(CharacterLevelManager::CurrentCharacterLevel(), 2);
    EXPECT_EQ(CharacterLevelManager::CurrentCharacterExperience(), 0);
    EXPECT_EQ(GameLoop::StatPoint(), 2);
    EXPECT_EQ(bus.Last(EventName::StatPointEarned).As<int>(), 2);
    EXPECT_EQ(bus.Last(EventName::LevelUp).As<engine::Animator*>(), animator);
    EXPECT_EQ(bus.Count(EventName::ScreenMessage), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);  // the scene has no level-up particles
    // Level 2 has a threshold of 200, so it takes 201 taps.
    Taps(201);
    EXPECT_EQ(CharacterLevelManager::CurrentCharacterLevel(), 3);
}

TEST_F(CharacterLevelManagerTest, ThresholdsFollowTheTableAndStayAtTheLastFromLevel16) {
    const int thresholds[] = {150,  200,  250,  350,  450,  650,  900,  1250,
                              1700, 2250, 3000, 4000, 4500, 5000, 5500, 6000};
    // Works without a scene, because the threshold depends on the saved level alone. From level 16
    // on the last entry is used: level 20 reads index min(20, 16) - 1 = 15, which is 6000.
    for (int level = 1; level <= 20; ++level) {
        CharacterLevelManager::SetCurrentCharacterLevel(level);
        EXPECT_EQ(CharacterLevelManager::GetRequiredExperince(),
                  thresholds[std::min(level, 16) - 1])
            << level;
    }
    // Far beyond the table levelling still goes on, at the price of the last entry: 6001 taps lead
    // from 30 to 31.
    CharacterLevelManager::SetCurrentCharacterLevel(30);
    BuildScene();
    Taps(6001);
    EXPECT_EQ(CharacterLevelManager::CurrentCharacterLevel(), 31);
}

TEST_F(CharacterLevelManagerTest, RanksNameTheLevels) {
    // Lists levels around the points where the rank changes; from 17 on the name stays the same.
    const std::pair<int, const char*> ranks[] = {
        {1, "NOOB"},    {2, "NOOB"},    {3, "ROOKIE"},  {4, "ROOKIE"}, {5, "SKILLED"},
        {7, "PRO"},     {9, "EXPERT"},  {10, "EXPERT"}, {11, "ELITE"}, {13, "HACKER"},
        {14, "HACKER"}, {15, "LEGEND"}, {16, "LEGEND"}, {17, "GOD"},   {99, "GOD"}};
    for (auto [level, name] : ranks)
        EXPECT_EQ(CharacterLevelManager::GetRawLevelName(level), name) << level;
    // The decorated form brings its own leading space and brackets, so it can be appended to other
    // text as it is.
    EXPECT_EQ(CharacterLevelManager::GetLevelName(11), " (ELITE)");
}

TEST_F(CharacterLevelManagerTest, ASavedLevelBelowOneIsBroughtBackWithAWarning) {
    // Level 0 has no threshold of its own, so the scene raises it to 1 and the usual 150 applies.
    engine::PrefsStore::SetInt("CharacterLevel", 0);
    BuildScene();
    EXPECT_EQ(CharacterLevelManager::CurrentCharacterLevel(), 1);
    EXPECT_EQ(CharacterLevelManager::GetRequiredExperince(), 150);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(CharacterLevelManagerTest, EachPointCostsAHundredthOfEnergyExceptDuringAutoBeg) {
    game::QVRemoteConfig::SetDefaultEnergy(10);
    GameLoop::SetEnergy(5.0f);
    BuildScene();
    // Ten points at 0.01 each take 0.1 from 5.0.
    Taps(10);
    EXPECT_NEAR(GameLoop::Energy(), 4.9f, 1e-4f);
    // No time passes during the taps, so the three seconds are still running for all ten. The
    // experience is earned as before; only the energy is spared.
    game::AutoBegPopUp::SetTimeLeft(3.0f);
    Taps(10);
    EXPECT_NEAR(GameLoop::Energy(), 4.9f, 1e-4f);
    EXPECT_EQ(CharacterLevelManager::CurrentCharacterExperience(), 20);
}

TEST_F(CharacterLevelManagerTest, AutoTapGivesAPointASecondOnlyAfterTheFirstSpawnOutsideStories) {
    game::QVRemoteConfig::EnableAutoTap() = true;
    game::QVRemoteConfig::SetDefaultEnergy(10);
    GameLoop::SetEnergy(5.0f);
    BuildScene();
    // Switched on and with energy to spend, auto tap still waits for the first SpawnMoney event.
    RunFor(3.0f);
    EXPECT_EQ(CharacterLevelManager::CurrentCharacterExperience(), 0);

    game::Events::InvokeEvent(EventName::SpawnMoney);
    // The extra 0.05 seconds make sure that the third point has arrived, while staying well short
    // of a fourth.
    RunFor(3.05f);
    EXPECT_EQ(CharacterLevelManager::CurrentCharacterExperience(), 3);
    EXPECT_EQ(bus.Last(EventName::ManualCharExp).As<engine::Animator*>(), animator);

    game::BegController::SetIsStoryOngoing(true);
    RunFor(3.0f);
    EXPECT_EQ(CharacterLevelManager::CurrentCharacterExperience(), 3);
    game::BegController::SetIsStoryOngoing(false);

    // With no energy left the automatic points stop too.
    GameLoop::SetEnergy(0.0f);
    RunFor(3.0f);
    EXPECT_EQ(CharacterLevelManager::CurrentCharacterExperience(), 3);

    game::QVRemoteConfig::EnableAutoTap() = false;
    // Energy is given back so that the switch alone explains why no points arrive.
    GameLoop::SetEnergy(5.0f);
    RunFor(3.0f);
    EXPECT_EQ(CharacterLevelManager::CurrentCharacterExperience(), 3);
}

}  // namespace

namespace {

// The card slots of a chapter whose only card needs level 3, the character and the level manager.
class CardLevelGateTest : public story_tests::CardSceneFixture {
protected:
    // The slots are built before the level manager, and the 0.6 seconds let the card take its
    // place before a test looks at it.
    void BuildScene() {
        content::CardDesign card{
            .taskName = "NewSuit", .titleKey = "NewSuit", .goal = 10, .level = 3};
        BuildSlots({{card}});
        Build([&] {
            auto& character = CreateObject("Character");
            character.AddComponent<engine::Animator>();
            character.AddComponent<game::CharacterBlendAnimationManager>();
            CreateObject("CharacterLevelManager").AddComponent<CharacterLevelManager>();
        });
        RunFor(0.6f);
    }
    // The collider decides whether the card can be touched. There has to be a card in slot 0, as
    // the pointer is not checked here.
    bool Usable() { return CardOn(0)->_collider->enabled(); }
};

TEST_F(CardLevelGateTest, ACardOpensAtItsLevelAndStaysLockedBelow) {
    CharacterLevelManager::SetCurrentCharacterLevel(2);
    BuildScene();
    ASSERT_NE(CardOn(0), nullptr);
    EXPECT_FALSE(Usable());
    // The loop runs from 0 to 200 inclusive, so it makes 201 taps, one more than the threshold of
    // level 2. No frame follows before the check: the card has to open during the level-up itself.
    for (int tap = 0; tap <= 200; ++tap) game::Events::InvokeEvent(EventName::BegTap);
    EXPECT_EQ(CharacterLevelManager::CurrentCharacterLevel(), 3);
    EXPECT_TRUE(Usable());
}

TEST_F(CardLevelGateTest, ACardOfTheReachedLevelIsUsableAtOnce) {
    // The level is set before the slots are built, so the card has no level-up to wait for.
    CharacterLevelManager::SetCurrentCharacterLevel(3);
    BuildScene();
    EXPECT_TRUE(Usable());
}

}  // namespace
