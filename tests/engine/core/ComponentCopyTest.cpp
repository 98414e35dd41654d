/*
 * Checks that copying a component onto another object carries over the values in its SceneValues
 * base, in time for OnCreate, and leaves the rest at its defaults.
 */
#include "engine/core/ComponentCopy.h"

#include "tests/support/EngineFixture.h"

namespace {

class ComponentCopyTest : public testing_support::EngineFixture {};

// A component with its scene values in a base, as a run-time copy needs.
struct HopValues {
    float duration = 0.3f;
    int steps = 1;
};
class Hop : public engine::Component, public HopValues {
public:
    using SceneValues = HopValues;
    Hop() = default;
    // Takes only the base part, so members of Hop itself, such as hops, start from their
    // initializers in a copy.
    explicit Hop(const SceneValues& values) : HopValues(values) {}
    int seenAtCreate = 0;
    int hops = 0;  // runtime state

protected:
    // Keeps what steps was when the hook ran: 4 proves the values came first, while 1 would be the
    // default.
    void OnCreate() override { seenAtCreate = steps; }
};

TEST_F(ComponentCopyTest, AComponentCopyTakesTheTemplatesSceneValuesBeforeItsHooksRun) {
    engine::GameObject& templateObject = CreateObject("Template");
    auto& original = templateObject.AddComponent<Hop>();
    original.duration = 0.8f;
    original.steps = 4;
    original.hops = 9;
    templateObject.SetActive(false);

    engine::GameObject& character = CreateObject("Character");
    Hop& copy = engine::AddComponentCopy(original, character);
    EXPECT_EQ(character.GetComponent<Hop>(), &copy);
    EXPECT_FLOAT_EQ(copy.duration, 0.8f);
    EXPECT_EQ(copy.seenAtCreate, 4);
    EXPECT_EQ(copy.hops, 0) << "runtime state is not copied";
}

}  // namespace
