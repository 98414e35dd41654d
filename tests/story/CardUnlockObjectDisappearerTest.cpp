#include "engine/ui/CanvasGroup.h"
#include "game/services/Ads.h"
#include "game/story/CardUnlockObjectDisappearer.h"
#include "tests/services/ServiceLayerFixture.h"

namespace story_tests {
namespace {

class CardUnlockObjectDisappearerTest : public testing_support::ServiceLayerFixture {};

// The unlock button is seen only while a rewarded advertisement could be shown.
TEST_F(CardUnlockObjectDisappearerTest, TheButtonShowsOnlyWhileARewardedAdIsReady) {
    engine::PrefsStore::SetInt("EnableAdPanel", 0);
    CreateExtensions();
    StartLayer();
    engine::GameObject* button = nullptr;
    Build([&] {
        button = &CreateObject("Unlock");
        button->AddComponent<game::CardUnlockObjectDisappearer>().unlockObject = button;
    });
    Step();
    auto* group = button->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);  // made on creation
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    mediation().FinishLoad(engine::AdFormat::Rewarded);
    ASSERT_TRUE(game::Ads::IsRewardedAdReady());
    Play(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);  // checked once a second
    Play(0.6f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

}  // namespace
}  // namespace story_tests
