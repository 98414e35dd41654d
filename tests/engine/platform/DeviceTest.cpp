/*
 * Checks the device settings and haptics used without real hardware. Both are reached through
 * static calls, so a test reads the starting values before it sets its own, and a value that has
 * been set is returned by the next read.
 */
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "tests/support/EngineFixture.h"

namespace {

using DeviceTest = testing_support::EngineFixture;

TEST_F(DeviceTest, HeadlessDefaultsCanBeOverriddenForOnePlayer) {
    // These reads have to come before the setters below, which replace the same values.
    EXPECT_EQ(engine::Device::systemMemorySize(), 4096);
    EXPECT_EQ(engine::Device::systemLanguage(), engine::SystemLanguage::English);
    EXPECT_EQ(engine::Device::regionCode(), "US");
    EXPECT_EQ(engine::Device::targetFrameRate(), 60);

    engine::Device::SetSystemMemorySize(2049);
    engine::Device::SetApplicationVersion("1.9.1");
    engine::Device::SetSystemLanguage(engine::SystemLanguage::ChineseSimplified);
    engine::Device::SetRegionCode("GB");
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(engine::Device::systemMemorySize(), 2049);
    EXPECT_EQ(engine::Device::applicationVersion(), "1.9.1");
    EXPECT_EQ(engine::Device::systemLanguage(), engine::SystemLanguage::ChineseSimplified);
    EXPECT_EQ(engine::Device::regionCode(), "GB");
    EXPECT_EQ(engine::Device::internetReachability(), engine::NetworkReachability::NotReachable);
}

TEST_F(DeviceTest, HapticsPlayOnlyWhileSwitchedOn) {
    engine::Haptics::Play(engine::HapticPattern::LightImpact);
    engine::Haptics::SetEnabled(false);
    engine::Haptics::Play(engine::HapticPattern::HeavyImpact);
    engine::Haptics::SetEnabled(true);
    engine::Haptics::Play(engine::HapticPattern::SoftImpact);
    // Played lists patterns in the order they were asked for. HeavyImpact is missing because it
    // came while haptics were off; it is dropped, not kept for when they are switched on again.
    EXPECT_EQ(engine::Haptics::Played(),
              (std::vector{engine::HapticPattern::LightImpact, engine::HapticPattern::SoftImpact}));
}

}  // namespace
