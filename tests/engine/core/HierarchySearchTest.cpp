#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

// The searches down a hierarchy: depth first in child order, from the object itself, and without
// inactive objects unless asked, where an object is inactive when it or anything above it is off.

namespace {

struct Marker : engine::Component {
    std::string label;
};

class HierarchySearchTest : public testing_support::EngineFixture {
protected:
    // root
    //   a (marked)
    //     a1 (marked, off)
    //       a1x (marked, on under an inactive parent)
    //     a2 (marked)
    //   b (off)
    //     b1 (marked)
    //   c (marked)
    void SetUp() override {
        root = &CreateObject("root");
        engine::GameObject& a = Marked("a", *root);
        engine::GameObject& a1 = Marked("a1", a);
        Marked("a1x", a1);
        a1.SetActive(false);
        Marked("a2", a);
        engine::GameObject& b = CreateObject("b", &root->transform());
        Marked("b1", b);
        b.SetActive(false);
        Marked("c", *root);
    }

    engine::GameObject& Marked(const char* name, engine::GameObject& parent) {
        engine::GameObject& object = CreateObject(name, &parent.transform());
        object.AddComponent<Marker>().label = name;
        return object;
    }

    static std::vector<std::string> Labels(const std::vector<Marker*>& found) {
        std::vector<std::string> labels;
        for (const Marker* m : found) labels.push_back(m->label);
        return labels;
    }

    engine::GameObject* root = nullptr;
};

TEST_F(HierarchySearchTest, SearchesSkipWhatIsInactiveInTheHierarchyUnlessAsked) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(Labels(root->GetComponentsInChildren<Marker>()), (Names{"a", "a2", "c"}));
    EXPECT_EQ(Labels(root->GetComponentsInChildren<Marker>(true)),
              (Names{"a", "a1", "a1x", "a2", "b1", "c"}));
    ASSERT_NE(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->label, "a");

    // From an object below an inactive one: nothing unless asked, then its own hierarchy.
    engine::GameObject& a1x = root->transform().Find("a")->Find("a1")->Find("a1x")->gameObject();
    EXPECT_EQ(a1x.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_TRUE(a1x.GetComponentsInChildren<Marker>().empty());
    EXPECT_EQ(Labels(a1x.GetComponentsInChildren<Marker>(true)), (Names{"a1x"}));

    // Switched on again, the parts below come back in their places.
    root->transform().Find("a")->Find("a1")->gameObject().SetActive(true);
    root->transform().Find("b")->gameObject().SetActive(true);
    EXPECT_EQ(Labels(root->GetComponentsInChildren<Marker>()),
              (Names{"a", "a1", "a1x", "a2", "b1", "c"}));
    root->SetActive(false);
    EXPECT_TRUE(root->GetComponentsInChildren<Marker>().empty());
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 6u);
}

}  // namespace
