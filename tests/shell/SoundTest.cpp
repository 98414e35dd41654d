/*
 * Plays named sounds, footsteps, shared success and fail sounds and haptic presets, then reads
 * what reached the engine's logs. BuildScene puts a camera, a game loop and a sound table into the
 * scene and steps one frame; a test then triggers plays through static calls or a component and
 * compares clip, volume and position in the audio log. The log keeps growing within a test, so the
 * checks look at the first entry, the last one or the total. The haptic test needs no scene and
 * compares the haptic log instead.
 */
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Haptics.h"
#include "engine/rendering/Camera.h"
#include "game/shell/CommonAudio.h"
#include "game/shell/FootstepSoundHandler.h"
#include "game/shell/GameLoop.h"
#include "game/shell/GameSound.h"
#include "game/shell/HapticManager.h"
#include "game/shell/SceneCamera.h"
#include "tests/support/EngineFixture.h"

#include <set>

namespace {

using game::GameSound;
using game::SoundName;

class SoundTest : public testing_support::EngineFixture {
protected:
    // A scene as a level scene sets it up: the game loop first, then the sound table.
    void BuildScene(bool withSceneCamera = true) {
        Build([&] {
            auto& camera = CreateObject("Main Camera");
            camera.tag = "MainCamera";
            camera.transform().SetPosition({0, 6, -10});
            camera.AddComponent<engine::Camera>();
            // Plays without a position are heard at this component's camera, so leaving it out is
            // how a test gets a play that has nowhere to go.
            if (withSceneCamera) camera.AddComponent<game::SceneCamera>();
            CreateObject("GameLoop").AddComponent<game::GameLoop>().dontLoadAutoLevel = true;
            auto& sound = CreateObject("GameSound").AddComponent<GameSound>();
            // A set lists its clips and then the set's own volume. CardCompleted has no clips and
            // Sizzle has no entry at all, which gives the silence test two different cases.
            sound.soundSets = {
                {SoundName::MoneyMerge, {{"Merge", 0.3f}}, 0.8f},
                {SoundName::TapForMoney, {{"Tap1", 0.1f}, {"Tap2", 0.1f}, {"Tap3", 0.1f}}, 1.0f},
                {SoundName::CardCompleted, {}, 1.0f},
            };
        });
        Step();
    }

    static const std::vector<engine::PlayedSound>& Played() { return engine::AudioLog::Played(); }
};

TEST_F(SoundTest, ANamedSoundPlaysAtTheSceneCameraAtTheSetVolumeTimesTheMultiplier) {
    BuildScene();
    GameSound::Play(SoundName::MoneyMerge, 0.5f);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].clip.name, "Merge");
    // The set's 0.8 times the multiplier 0.5 gives 0.4. The 0.3 beside the clip name takes no part
    // in it.
    EXPECT_FLOAT_EQ(Played()[0].volume, 0.4f);
    EXPECT_EQ(Played()[0].position, glm::vec3(0, 6, -10));

    // A position in the call replaces the camera's. The earlier play is still in the log, hence
    // back().
    GameSound::Play(SoundName::MoneyMerge, {1, 2, 3}, 1.0f);
    EXPECT_EQ(Played().back().position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(Played().back().volume, 0.8f);
}

TEST_F(SoundTest, EachClipOfASetIsPickedOverManyPlays) {
    BuildScene();
    // If the pick is an even random one, 60 plays miss a given clip with a chance of (2/3)^60, far
    // below one in a billion.
    for (int i = 0; i < 60; ++i) GameSound::Play(SoundName::TapForMoney);
    std::set<std::string> clips;
    for (const auto& sound : Played()) clips.insert(sound.clip.name);
    // Comparing whole sets also fails on a clip from outside the set, not just on a missing one.
    EXPECT_EQ(clips, (std::set<std::string>{"Tap1", "Tap2", "Tap3"}));
}

TEST_F(SoundTest, MissingNamesClipsTableOrSceneCameraAreSilent) {
    BuildScene(false);
    GameSound::Play(SoundName::MoneyMerge);  // no scene camera
    // With a position given, the absent scene camera no longer explains the silence; only the
    // missing entry, and below it the empty clip list, can.
    GameSound::Play(SoundName::Sizzle, {0, 0, 0});
    GameSound::Play(SoundName::CardCompleted, {0, 0, 0});
    EXPECT_TRUE(Played().empty());

    // A game loop created after the sound table drops it.
    Build([&] {
        CreateObject("Late GameLoop").AddComponent<game::GameLoop>().dontLoadAutoLevel = true;
    });
    // This name has a clip and the call has a position, so it would be heard if the table were
    // still in place.
    GameSound::Play(SoundName::MoneyMerge, {0, 0, 0});
    EXPECT_TRUE(Played().empty());
}

TEST_F(SoundTest, FootstepsPlayWhereTheCharacterStands) {
    BuildScene();
    game::FootstepSoundHandler* steps = nullptr;
    Build([&] {
        auto& character = CreateObject("Character");
        character.transform().SetPosition({4, 0, 2});
        steps = &character.AddComponent<game::FootstepSoundHandler>();
        steps->FootstepSoundName = SoundName::MoneyMerge;
        steps->_volumeMultiplier = 0.5f;
    });
    steps->OnStepped(0.5f);
    ASSERT_EQ(Played().size(), 1u);
    // Three factors meet here: the set's 0.8, the handler's 0.5 and the step's 0.5, which make
    // 0.2.
    EXPECT_FLOAT_EQ(Played()[0].volume, 0.2f);
    EXPECT_EQ(Played()[0].position, glm::vec3(4, 0, 2));
}

TEST_F(SoundTest, TheNewestCommonAudioReplacesTheOldOneAndFollowsTheMainCamera) {
    BuildScene();
    auto makeCommonAudio = [&](const char* success) {
        Build([&] {
            auto& holder = CreateObject(std::string("Audio holder ") + success);
            // The audio object sits under a holder because it is the holder that gets moved below
            // the main camera, as the parent check further down shows.
            auto& object = CreateObject(std::string("CommonAudio ") + success, &holder.transform());
            object.AddComponent<engine::AudioSource>();
            auto& audio = object.AddComponent<game::CommonAudio>();
            audio.successSound = {success, 1.0f};
            audio.failSound = {{"Fail", 1.0f}};
        });
    };
    EXPECT_FALSE(game::CommonAudio::IsActive());
    makeCommonAudio("First");
    Step();
    makeCommonAudio("Second");
    Step();
    EXPECT_EQ(engine::GameObject::Find("CommonAudio First"), nullptr);
    ASSERT_TRUE(game::CommonAudio::IsActive());
    EXPECT_EQ(engine::GameObject::Find("Audio holder Second")->transform().parent(),
              &engine::Camera::main()->transform());

    game::CommonAudio::PlaySuccess();
    game::CommonAudio::PlayFail();
    game::CommonAudio::PlayChatBox();  // no clip: nothing
    // Three calls leave two entries, since the chat box sound was given no clip.
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_EQ(Played()[0].clip.name, "Second");
    // The clip was set up with 1.0, so the 0.9 comes from the success play itself.
    EXPECT_FLOAT_EQ(Played()[0].volume, 0.9f);
    EXPECT_EQ(Played()[1].clip.name, "Fail");
    engine::AudioSource* source = game::CommonAudio::PlayOnAudioSource({"Dialogue", 2.0f});
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundTest, HapticPresetsPlayOnlyWhileHapticsAreOn) {
    auto& haptics = CreateObject("Haptics").AddComponent<game::HapticManager>();
    haptics.LightHaptic();
    // The heavy preset falls into the time when haptics are off. It is missing from the expected
    // list, so it is dropped and not played later when they come on again.
    game::GameLoop::SetHapticEnabled(false);
    haptics.HeavyHaptic();
    game::GameLoop::SetHapticEnabled(true);
    haptics.RigidHaptic();
    haptics.SoftHaptic();
    EXPECT_EQ(engine::Haptics::Played(),
              (std::vector{engine::HapticPattern::LightImpact, engine::HapticPattern::RigidImpact,
                           engine::HapticPattern::SoftImpact}));
}

}  // namespace
