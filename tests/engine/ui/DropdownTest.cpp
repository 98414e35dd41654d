/*
 * Checks how a dropdown keeps its value, its caption and its listeners in step. Options are added
 * first, then the value is set in several ways while a listener records each announcement.
 */
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace {

class DropdownTest : public testing_support::EngineFixture {};

TEST_F(DropdownTest, ValueIsClampedShownAndAnnouncedOnlyWhenItChanges) {
    auto& object = CreateObject("Language");
    auto& dropdown = object.AddComponent<engine::Dropdown>();
    dropdown.captionText = &CreateObject("Label", &object.transform()).AddComponent<engine::Text>();
    dropdown.captionImage =
        &CreateObject("Flag", &object.transform()).AddComponent<engine::Image>();
    std::vector<int> changes;
    dropdown.onValueChanged.AddListener([&](int v) { changes.push_back(v); });

    dropdown.AddOptions(
        std::vector<engine::Dropdown::OptionData>{{"", "English"}, {"Deutsch", ""}});
    EXPECT_EQ(dropdown.captionImage->sprite, "English");
    EXPECT_TRUE(dropdown.captionImage->enabled());
    // Two options exist, so 5 is clamped to index 1, and that is the value announced.
    dropdown.SetValue(5);
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_EQ(dropdown.captionText->text, "Deutsch");
    EXPECT_FALSE(dropdown.captionImage->enabled());
    dropdown.SetValue(1);
    // Updates the caption but tells no listener. Setting 1 again just before was no change, so one
    // entry is recorded in all.
    dropdown.SetValueWithoutNotify(0);
    EXPECT_EQ(dropdown.captionImage->sprite, "English");
    EXPECT_EQ(changes, (std::vector<int>{1}));
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(dropdown.captionText->text, "");
}

}  // namespace
