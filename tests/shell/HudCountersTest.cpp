#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/framework/Events.h"
#include "game/shell/GameLoop.h"
#include "tests/shell/HudRun.h"

#include <gtest/gtest.h>

namespace {

using game::CharacterLevelManager;
using game::EventName;
using game::GameLoop;
using shell_tests::Object;

class HudCountersTest : public shell_tests::HudRun {
protected:
    static std::string TextOf(std::string_view name) {
        return Object(name).GetComponent<engine::Text>()->text;
    }
};

TEST_F(HudCountersTest, CountersRedrawOnTheirEvents) {
    Play();
    EXPECT_EQ(TextOf("HudLevelText"), "LEVEL 1");
    EXPECT_EQ(TextOf("DayText"), "DAY " + std::to_string(GameLoop::Day()));
    EXPECT_EQ(TextOf("CharacterLevelText"),
              "LV " + std::to_string(CharacterLevelManager::CurrentCharacterLevel()));

    GameLoop::AddDiamond(12, true);
    EXPECT_EQ(TextOf("DiamondText"), std::to_string(GameLoop::Diamond()));
    GameLoop::SpendDiamond(5, true);
    EXPECT_EQ(TextOf("DiamondText"), std::to_string(GameLoop::Diamond()));

    const int level = CharacterLevelManager::CurrentCharacterLevel() + 1;
    CharacterLevelManager::SetCurrentCharacterLevel(level);
    game::Events::InvokeEvent(EventName::LevelUp, level);
    EXPECT_EQ(TextOf("CharacterLevelText"),
              "LV " + std::to_string(level) + CharacterLevelManager::GetLevelName(level));
}

TEST_F(HudCountersTest, EnergyShowsWholeUnitsAndPulsesOnlyWhenTheFractionGrows) {
    Play();
    engine::Transform& number = Object("EnergyNumber").transform();
    auto* icon = Object("EnergyIcon").GetComponent<engine::Image>();
    GameLoop::SetEnergy(0.995f);
    GameLoop::AddEnergy(0.0f, true);
    EXPECT_EQ(TextOf("EnergyNumber"), "0");
    EXPECT_NEAR(icon->fillAmount(), 0.995f, 1e-4f);
    RunFor(0.5f);

    GameLoop::SpendEnergy(0.01f, true);
    GameLoop::SpendEnergy(0.01f, true);
    EXPECT_NEAR(icon->fillAmount(), 0.975f, 1e-4f);
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenTarget::Of(number)));

    GameLoop::SetEnergy(2.5f);
    GameLoop::SpendEnergy(0.25f, true);
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenTarget::Of(number)));
    GameLoop::AddEnergy(0.5f, true);  // a refill
    EXPECT_EQ(TextOf("EnergyNumber"), "2");
    EXPECT_TRUE(engine::Tweens::IsTweening(engine::TweenTarget::Of(number)));
}

TEST_F(HudCountersTest, ExperienceBarFollowsATapOneSecondLater) {
    Play();
    CharacterLevelManager::SetCurrentCharacterLevel(1);
    CharacterLevelManager::SetCurrentCharacterExperience(75);
    game::Events::InvokeEvent(EventName::ManualCharExp);
    const int exp = CharacterLevelManager::CurrentCharacterExperience();
    const int required = CharacterLevelManager::GetRequiredExperince();
    auto* fill = Object("ExpBarFill").GetComponent<engine::Image>();
    const float before = fill->fillAmount();
    RunFor(0.9f);
    EXPECT_EQ(fill->fillAmount(), before);
    RunFor(0.15f);
    EXPECT_EQ(TextOf("ExpBarProgress"), std::to_string(exp) + "/" + std::to_string(required));
    const float f = static_cast<float>(exp) / static_cast<float>(required);
    EXPECT_NEAR(fill->fillAmount(), f, 1e-5f);
    const glm::vec3 min = Object("ExpBarMin").transform().position();
    const glm::vec3 max = Object("ExpBarMax").transform().position();
    const glm::vec3 marker = Object("ExpBarMarker").transform().position();
    EXPECT_NEAR(glm::distance(marker, glm::mix(min, max, f)), 0.0f, 1e-3f);
}

}  // namespace
