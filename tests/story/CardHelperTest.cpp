/*
 * Checks the saved bought flag of a story card: the key it is kept under, the value that counts as
 * bought and its removal.
 */
#include "engine/save/PrefsStore.h"
#include "game/story/CardHelper.h"
#include "tests/support/EngineFixture.h"

namespace story_tests {
namespace {

class CardHelperTest : public testing_support::EngineFixture {};

TEST_F(CardHelperTest, TheBoughtFlagIsKeptUnderTheCardsNameAndOnlyOneMeansBought) {
    game::CardHelper helper;
    helper._cardEnum = game::StoryCard::Limo_BuyDrinks;
    // The key is the card's enum name between "Story_Is" and "Bought", so renaming an enum member
    // would lose the saves made under the old name.
    EXPECT_EQ(helper.IsBoughtString(), "Story_IsLimo_BuyDrinksBought");
    EXPECT_FALSE(helper.IsBought());
    helper.SetIsBought(true);
    EXPECT_EQ(engine::PrefsStore::GetInt("Story_IsLimo_BuyDrinksBought"), 1);
    EXPECT_TRUE(helper.IsBought());
    // Any value but 1 reads as not bought; a plain test for non-zero would fail here.
    engine::PrefsStore::SetInt(helper.IsBoughtString(), 2);
    EXPECT_FALSE(helper.IsBought());
    helper.ClearPrefs();
    EXPECT_FALSE(engine::PrefsStore::HasKey(helper.IsBoughtString()));

    helper._cardEnum = static_cast<game::StoryCard>(77);  // no member: its number
    EXPECT_EQ(helper.IsBoughtString(), "Story_Is77Bought");
}

}  // namespace
}  // namespace story_tests
