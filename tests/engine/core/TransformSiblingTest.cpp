/*
 * Checks that moving a child to the first or last place among its siblings shifts the others
 * without changing their order, and that the same calls leave a root at index 0.
 */
#include "tests/support/EngineFixture.h"

namespace {

class TransformSiblingTest : public testing_support::EngineFixture {};

TEST_F(TransformSiblingTest, FirstAndLastSiblingMoveToTheEndsKeepingTheOthersInOrder) {
    auto& parent = CreateObject("Parent");
    auto& a = CreateObject("A", &parent.transform());
    auto& b = CreateObject("B", &parent.transform());
    auto& c = CreateObject("C", &parent.transform());
    // The order A, B, C becomes C, A, B, and moving A to the end below makes it C, B, A.
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(c.transform().GetSiblingIndex(), 0);
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(b.transform().GetSiblingIndex(), 2);
    parent.transform().SetAsFirstSibling();  // a root: nothing to reorder
    EXPECT_EQ(parent.transform().GetSiblingIndex(), 0);

    a.transform().SetAsLastSibling();
    EXPECT_EQ(c.transform().GetSiblingIndex(), 0);
    EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(a.transform().GetSiblingIndex(), 2);
    a.transform().SetAsLastSibling();  // already last
    EXPECT_EQ(a.transform().GetSiblingIndex(), 2);
    parent.transform().SetAsLastSibling();
    EXPECT_EQ(parent.transform().GetSiblingIndex(), 0);
}

}  // namespace
