#include "engine/core/GameObject.h"
#include "engine/scene/FindObjects.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

// An object's tag keeps its own copy of the text it was given, reads and compares as that text,
// and the tag searches find objects by it.

namespace {

class TagTest : public testing_support::EngineFixture {};

TEST_F(TagTest, ATagReadsAndComparesAsTheTextItWasGiven) {
    engine::GameObject& object = CreateObject("Object");
    EXPECT_EQ(object.tag.str(), "Untagged");
    EXPECT_TRUE(object.CompareTag("Untagged"));

    // Texts made at run time and gone right after, short and too long for a string's own buffer.
    for (const std::string part : {"Play", "A tag longer than a short string holds"}) {
        object.tag = part + "er";
        const std::string expected = part + "er";
        EXPECT_EQ(object.tag.str(), expected);
        EXPECT_TRUE(object.CompareTag(expected));
        EXPECT_FALSE(object.CompareTag(part));
        EXPECT_FALSE(object.CompareTag("Untagged"));
        const std::string& read = object.tag;
        EXPECT_EQ(read, expected);
    }
    object.tag = "Untagged";
    EXPECT_TRUE(object.CompareTag("Untagged"));
}

TEST_F(TagTest, TagSearchesFindTheObjectsThatHoldTheTagNow) {
    engine::GameObject& first = CreateObject("First");
    engine::GameObject& second = CreateObject("Second");
    engine::GameObject& other = CreateObject("Other");
    first.tag = "Money";
    second.tag = std::string("Mon") + "ey";
    other.tag = "Hole";
    EXPECT_EQ(engine::FindGameObjectsWithTag("Money"),
              (std::vector<engine::GameObject*>{&first, &second}));
    EXPECT_EQ(engine::FindWithTag("Hole"), &other);

    first.tag = "Hole";
    EXPECT_EQ(engine::FindWithTag("Money"), &second);
    EXPECT_EQ(engine::FindGameObjectsWithTag("Hole"),
              (std::vector<engine::GameObject*>{&first, &other}));
    EXPECT_EQ(engine::FindWithTag("Card"), nullptr);
}

}  // namespace
