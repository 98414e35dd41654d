/*
 * Follows the icons that fly from a gain to its HUD counter, for diamonds and for energy. A
 * Collect call sets up the burst and raises the gain, and the icons exist as soon as it returns,
 * so the tests inspect them before running a frame. Start point, icon count and custom target are
 * static settings that one burst uses up; several checks make sure that none reaches the next
 * gain. Time is then run on until the icons have landed and been destroyed.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/shell/DollarUIAnim.h"
#include "game/shell/EnergyUIAnim.h"
#include "game/shell/GameLoop.h"
#include "tests/shell/HudRun.h"

#include <gtest/gtest.h>

namespace {

using game::DollarUIAnim;
using game::EnergyUIAnim;
using game::GameLoop;
using shell_tests::CountLive;
using shell_tests::Object;

class FlyToCounterTest : public shell_tests::HudRun {
protected:
    static std::vector<engine::GameObject*> Icons(std::string_view burst, std::string_view name) {
        return shell_tests::LiveChildren(burst, name);
    }
};

TEST_F(FlyToCounterTest, DiamondBurstFliesItsIconsFromTheSetScreenPointIntoTheCounter) {
    Play();
    const int before = GameLoop::Diamond();
    // Half the width and 0.77 of the height, which must come back as the anchor (0.5, 0.77).
    const glm::vec3 start(static_cast<float>(engine::Screen::width() / 2),
                          0.77f * static_cast<float>(engine::Screen::height()), 0.0f);
    GameLoop::CollectDiamond(20, start, 45, true);

    const auto icons = Icons("DiamondBurst", "FlyingDiamond");
    ASSERT_EQ(icons.size(), 30u);  // at most 30 a burst
    const glm::vec2 anchor = icons.front()->GetComponent<engine::UIRect>()->anchorMin();
    EXPECT_NEAR(anchor.x, 0.5f, 1e-4f);
    EXPECT_NEAR(anchor.y, 0.77f, 1e-4f);
    // The counter shows the new total at once and does not wait for the icons to land.
    EXPECT_EQ(Object("DiamondText").GetComponent<engine::Text>()->text,
              std::to_string(before + 20));

    // The burst used its start point up: the next gain starts from the defaults.
    EXPECT_EQ(DollarUIAnim::InstantiateCount(), 1);
    EXPECT_FALSE(DollarUIAnim::IsScreenPos());

    // A Ref turns false once its object is destroyed, where a plain pointer would dangle.
    engine::Ref<engine::GameObject> last(icons.back());
    RunFor(0.5f);
    EXPECT_GT(CountLive("DiamondBurst", "FlyingDiamond"), 0);
    RunFor(0.2f + 2.9f + 0.05f);  // the longest delay is below 0.1 s a place in the burst
    EXPECT_EQ(CountLive("DiamondBurst", "FlyingDiamond"), 0);
    EXPECT_FALSE(last);
}

TEST_F(FlyToCounterTest, AGainWithoutASetStartPointFliesOneIconFromTheDefault) {
    Play();
    GameLoop::CollectDiamond(5, {4000, 4000, 0}, 3, true);
    // Sets no start point, so the (4000, 4000) of the gain before must not carry over. It adds one
    // icon to the three still flying, and the newest is last in the list.
    GameLoop::AddDiamond(1, true);
    const auto icons = Icons("DiamondBurst", "FlyingDiamond");
    ASSERT_EQ(icons.size(), 4u);
    auto* main = engine::Camera::main();
    // The default start is the world origin as the main camera sees it.
    const glm::vec2 fromDefault(main->WorldToViewportPoint(glm::vec3(0.0f)));
    const glm::vec2 anchor = icons.back()->GetComponent<engine::UIRect>()->anchorMin();
    EXPECT_NEAR(anchor.x, fromDefault.x, 1e-4f);
    EXPECT_NEAR(anchor.y, fromDefault.y, 1e-4f);
}

TEST_F(FlyToCounterTest, EnergyBurstsFlyTheWholeUnitsCappedAtThirtyWithFullIcons) {
    Play();
    struct Case {
        float amount;
        std::size_t icons;
    };
    // Half a unit makes no icon and 1000 units stop at 30. The four seconds at the end of a round
    // clear the icons so that they do not add to the next count.
    for (const Case c : {Case{3.0f, 3}, Case{0.5f, 0}, Case{1000.0f, 30}}) {
        GameLoop::CollectEnergy(c.amount, {0, 1, 0});
        const auto icons = Icons("EnergyBurst", "FlyingEnergy");
        EXPECT_EQ(icons.size(), c.icons) << c.amount;
        for (auto* icon : icons) EXPECT_EQ(icon->GetComponent<engine::Image>()->fillAmount(), 1.0f);
        EXPECT_EQ(EnergyUIAnim::InstantiateCount(), 1);
        RunFor(4.0f);
        EXPECT_EQ(CountLive("EnergyBurst", "FlyingEnergy"), 0);
    }
}

TEST_F(FlyToCounterTest, ACustomTargetServesTheWholeBurstAndFadesItsIcons) {
    Play();
    engine::GameObject& spot = engine::GameObject::Create("Spot");
    spot.transform().SetPosition({1, 2, 0});
    // Must come before the gain, which uses the target up: the flag is already off when the call
    // returns, yet the three icons keep flying there.
    DollarUIAnim::SetCustomTarget(&spot.transform());
    GameLoop::CollectDiamond(3, {0, 0, 0}, 3, false);
    EXPECT_FALSE(DollarUIAnim::UseCustomTarget());
    const auto icons = Icons("DiamondBurst", "FlyingDiamond");
    ASSERT_EQ(icons.size(), 3u);
    std::vector<engine::Ref<engine::Image>> images;
    for (auto* icon : icons) images.emplace_back(icon->GetComponent<engine::Image>());
    engine::Ref<engine::Transform> first(&icons.front()->transform());
    const glm::vec2 screen(engine::Camera::main()->WorldToScreenPoint({1, 2, 0}));
    // Time adds up over the checks: the distance is noted at 0.45 s, must have at least halved by
    // 0.65 s with the icons at half alpha or less, and by 1.05 s the icons are gone.
    RunFor(0.45f);
    ASSERT_TRUE(first);
    const float earlier = glm::distance(glm::vec2(first->position()), screen);
    RunFor(0.2f);
    for (auto& image : images) {
        ASSERT_TRUE(image);
        EXPECT_LE(image->color.a, 0.5f);  // all of them fade, not only the first
    }
    ASSERT_TRUE(first);  // it closes in on the target's screen point
    EXPECT_LT(glm::distance(glm::vec2(first->position()), screen), 0.5f * earlier);
    RunFor(0.4f);
    for (auto& image : images) EXPECT_FALSE(image);
}

}  // namespace
