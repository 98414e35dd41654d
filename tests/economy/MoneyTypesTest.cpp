/*
 * Pins down the money value enum and the two payload structs that carry it. The first test fixes
 * the enum's text form and which raw integers count as known values; the second boxes each struct
 * in a Payload and reads it back by type.
 */
#include "engine/core/EnumName.h"
#include "game/economy/MoneyThrowedToBoardParameters.h"
#include "game/economy/SpawnMoneyOnGridParameters.h"
#include "game/framework/Payload.h"

#include <gtest/gtest.h>

namespace {

using game::MoneyValue;

TEST(MoneyValueTest, MemberNamesAreTheTextsSentAndSavedValuesAreKnownOrNot) {
    EXPECT_EQ(engine::EnumToString(MoneyValue::Level1), "Level1");
    EXPECT_EQ(engine::EnumToString(MoneyValue::Level12), "Level12");
    EXPECT_EQ(engine::EnumToString(MoneyValue::Null), "Null");
    EXPECT_EQ(engine::EnumToString(MoneyValue::Letter), "Letter");
    // A number without a member comes out as its decimal digits.
    EXPECT_EQ(engine::EnumToString(static_cast<MoneyValue>(12)), "12");

    EXPECT_TRUE(game::IsMoneyTier(MoneyValue::Level12));
    EXPECT_FALSE(game::IsMoneyTier(MoneyValue::Letter));
    // These are the neighbours of the known numbers: -1 and 12 beside 0 and 11, 98 and 100 beside
    // 99, 998 and 1000 beside 999. A plain range check would let some through.
    for (int raw : {-1, 12, 98, 100, 998, 1000})
        EXPECT_FALSE(game::IsKnownMoneyValue(static_cast<MoneyValue>(raw))) << raw;
    for (int raw : {0, 11, 99, 999})
        EXPECT_TRUE(game::IsKnownMoneyValue(static_cast<MoneyValue>(raw))) << raw;
}

TEST(MoneyPayloadsTest, BoardPayloadsTravelBoxedAndRefuseOtherTypes) {
    const game::Payload spawn =
        game::SpawnMoneyOnGridParameters{game::SpawnMoneySituation::onSpecificGrid,
                                         MoneyValue::Level3,
                                         {1, 2, 3},
                                         7,
                                         game::SpawnedMoneyType::Merged};
    const auto& read = spawn.As<game::SpawnMoneyOnGridParameters>();
    EXPECT_EQ(read.gridIndex, 7);
    EXPECT_EQ(read.value, MoneyValue::Level3);
    // The stored type must match exactly what is asked for; a mismatch throws.
    EXPECT_THROW(spawn.As<game::MoneyThrowedToBoardParameters>(), game::PayloadCastError);

    game::Money look;
    look.moneyValue = MoneyValue::Level5;
    const game::Payload thrown = game::MoneyThrowedToBoardParameters{look, {0, 1, 0}};
    EXPECT_EQ(thrown.As<game::MoneyThrowedToBoardParameters>().money.moneyValue,
              MoneyValue::Level5);
}

}  // namespace
