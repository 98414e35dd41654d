/*
 * Checks that a text given to a character hangs under that character's transform, above it, and is
 * gone after about three seconds.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/story/TextManager.h"
#include "tests/support/EngineFixture.h"

namespace story_tests {
namespace {

class TextManagerTest : public testing_support::EngineFixture {};

TEST_F(TextManagerTest, ATextShowsOverItsCharacterForThreeSeconds) {
    engine::GameObject& guard = CreateObject("Bodyguard");
    guard.transform().SetPosition({2.0f, 0.0f, 1.0f});
    auto& manager = CreateObject("Texts").AddComponent<game::TextManager>();
    manager.RestourantBodyGuard = &guard.transform();
    // The least a text needs here: a root to find by name and a child holding the Text that is
    // read back.
    manager.textTemplate =
        engine::Prefab("Story/Text", [](engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& root = engine::GameObject::Create("StoryText", parent);
            engine::GameObject::Create("Text", &root.transform()).AddComponent<engine::Text>();
            return root;
        });

    manager.SpawnText({game::WhichCharacter::RestourantBodyGuard, "NOT TONIGHT!"});
    engine::Transform* shown = guard.transform().Find("StoryText");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->position(), glm::vec3(2.0f, 1.5f, 1.0f));
    EXPECT_EQ(shown->Find("Text")->gameObject().GetComponent<engine::Text>()->text, "NOT TONIGHT!");
    // 2.9 seconds and then 0.2 more put the two checks a tenth of a second either side of three.
    RunFor(2.9f);
    EXPECT_NE(guard.transform().Find("StoryText"), nullptr);
    RunFor(0.2f);
    EXPECT_EQ(guard.transform().Find("StoryText"), nullptr);

    // This passes by returning and letting the next frames run; no expectation follows.
    manager.SpawnText({game::WhichCharacter::MainCharacter, "nobody there"});  // none set
    RunFor(0.1f);
}

}  // namespace
}  // namespace story_tests
