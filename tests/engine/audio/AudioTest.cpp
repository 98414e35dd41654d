/*
 * Exercises sound playback through its records and timing. A play on a source with a clip adds an
 * entry to one log shared by all sources, and the tests read that log back in play order. Whether
 * a source still plays depends on simulated time, which RunFor advances.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/EngineFixture.h"

#include <memory>

namespace {

using AudioTest = testing_support::EngineFixture;

TEST_F(AudioTest, SourcesRecordWhatTheyPlayWithTheListenerVolume) {
    auto& object = CreateObject("Speaker");
    object.transform().SetPosition({1, 2, 3});
    auto& source = object.AddComponent<engine::AudioSource>();
    source.volume = 0.5f;
    source.Play();  // no clip: nothing
    EXPECT_TRUE(engine::AudioLog::Played().empty());

    source.clip = {"Chat", 1.0f};
    source.Play();
    // The mute comes after the first play, and that entry still reads 0.5 below, so an entry keeps
    // the listener volume of the moment it was logged.
    engine::AudioListener::SetVolume(0.0f);
    source.PlayOneShot({"Click", 0.2f}, 0.5f);
    engine::AudioSource::PlayClipAtPoint({"Coin", 0.3f}, {4, 5, 6}, 0.8f);

    const auto& played = engine::AudioLog::Played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip.name, "Chat");
    EXPECT_EQ(played[0].source, "Speaker");
    EXPECT_EQ(played[0].position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(played[0].audibleVolume(), 0.5f);
    // Source volume 0.5 times the one-shot's own scale 0.5; the listener's volume enters only in
    // audibleVolume().
    EXPECT_FLOAT_EQ(played[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(played[1].audibleVolume(), 0.0f);  // muted by the listener
    EXPECT_EQ(played[2].position, glm::vec3(4, 5, 6));
    EXPECT_EQ(source.clip.name, "Chat");  // a one-shot leaves the source's clip alone
}

TEST_F(AudioTest, AClipPlaysForItsLengthAtThePitchOrUntilStoppedWhenLooped) {
    auto& source = CreateObject().AddComponent<engine::AudioSource>();
    source.clip = {"Song", 1.0f};
    // Pitch 2 makes the 1-second clip last 0.5 seconds, so it still plays at 0.4 and is over at
    // 0.6.
    source.pitch = 2.0f;
    source.Play();
    RunFor(0.4f);
    EXPECT_TRUE(source.isPlaying());
    RunFor(0.2f);
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.Play();
    RunFor(5.0f);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, ListenerVolumeIsClampedAndMixerParametersAreSetByName) {
    engine::AudioListener::SetVolume(3.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    engine::AudioListener::SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);

    engine::AudioMixer mixer;
    EXPECT_FALSE(mixer.GetFloat("MusicPitch"));
    mixer.SetFloat("MusicPitch", 0.5f);
    EXPECT_EQ(mixer.GetFloat("MusicPitch"), 0.5f);
    mixer.ClearFloat("MusicPitch");
    EXPECT_FALSE(mixer.GetFloat("MusicPitch"));
}

TEST_F(AudioTest, ASourceOnAMixerGroupIsHeardAtTheGroupsPitch) {
    auto mixer = std::make_shared<engine::AudioMixer>();
    auto group = std::make_shared<engine::AudioMixerGroup>(engine::AudioMixerGroup{"Music", mixer});
    auto& source = CreateObject("Radio").AddComponent<engine::AudioSource>();
    source.clip = {"Song", 1.0f};
    source.pitch = 0.8f;
    source.outputAudioMixerGroup = group;
    EXPECT_FLOAT_EQ(source.heardPitch(), 0.8f) << "a mixer without a pitch of its own plays at 1";
    // The pitches multiply: 0.8 * 2.5 = 2.0, so the 1-second song lasts 0.5 seconds, between the
    // checks at 0.45 and 0.55.
    mixer->SetFloat("Pitch", 2.5f);
    EXPECT_FLOAT_EQ(source.heardPitch(), 2.0f);
    source.Play();
    EXPECT_FLOAT_EQ(engine::AudioLog::Played().back().pitch, 2.0f);
    RunFor(0.45f);
    EXPECT_TRUE(source.isPlaying());
    RunFor(0.1f);
    EXPECT_FALSE(source.isPlaying()) << "the song is over at twice the speed";
    // Only the group's link is cleared; the local pointer keeps the mixer alive with its pitch of
    // 2.5, and the source still falls back to a factor of 1.
    group->audioMixer.reset();
    EXPECT_FLOAT_EQ(source.heardPitch(), 0.8f);
}

}  // namespace
