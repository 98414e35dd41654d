#include "engine/scene/DeferredPart.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

// A deferred part is built once: at the end of a later frame (one a frame, in the order asked
// for) or when its object is first activated, before the hooks of what follows it read it.

namespace {

using engine::DeferredPart;
using engine::GameObject;

// What a part builds: a child whose creation hook records the value its builder set.
class Piece : public engine::Component {
public:
    int value = 0;
    int valueAtCreate = -1;

protected:
    void OnCreate() override { valueAtCreate = value; }
};

// Added after the part: its creation hook looks for the part's piece.
class Reader : public engine::Component {
public:
    bool sawPiece = false;

protected:
    void OnCreate() override { sawPiece = transform().Find("Piece") != nullptr; }
};

class DeferredPartTest : public testing_support::EngineFixture {
protected:
    // An inactive object whose part makes a piece and records its turn.
    GameObject& Deferred(const std::string& name, bool withReader = false) {
        GameObject& object = CreateObject(name);
        DeferredPart::Add(object, [this, &object, name] {
            GameObject& piece = CreateObject("Piece", &object.transform());
            piece.AddComponent<Piece>().value = 7;
            order.push_back(name);
        });
        if (withReader) object.AddComponent<Reader>();
        object.SetActive(false);
        return object;
    }
    static bool Built(const GameObject& object) {
        return object.GetComponent<DeferredPart>()->built();
    }

    std::vector<std::string> order;
};

TEST_F(DeferredPartTest, PartsAreBuiltOneAFrameInTheOrderAskedForAndOnlyOnce) {
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* c = nullptr;
    Build([&] {
        a = &Deferred("a");
        b = &Deferred("b");
        c = &Deferred("c");
    });
    EXPECT_TRUE(order.empty()) << "nothing is built with the scene";
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(Built(*a));
    EXPECT_FALSE(Built(*b));
    Step(3);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    // The pieces of inactive objects ran no hooks yet; activated, they see their builder's value.
    Piece* piece = b->transform().Find("Piece")->gameObject().GetComponent<Piece>();
    EXPECT_EQ(piece->valueAtCreate, -1);
    b->SetActive(true);
    EXPECT_EQ(piece->valueAtCreate, 7);
    EXPECT_EQ(order.size(), 3u) << "activating a built part builds nothing again";
    EXPECT_EQ(c->transform().childCount(), 1);
}

TEST_F(DeferredPartTest, AnObjectActivatedBeforeItsTurnBuildsItsPartFirstAndTheQueueMovesOn) {
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* gone = nullptr;
    GameObject* d = nullptr;
    Build([&] {
        a = &Deferred("a");
        b = &Deferred("b", true);
        gone = &Deferred("gone");
        d = &Deferred("d");
    });
    b->SetActive(true);
    EXPECT_EQ(order, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(b->GetComponent<Reader>()->sawPiece) << "built before the reader's hook";
    EXPECT_EQ(b->transform().Find("Piece")->gameObject().GetComponent<Piece>()->valueAtCreate, 7);
    engine::Destroy(*gone);
    Step(3);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "d"}))
        << "a built or destroyed part gives its frame to the next";
    Step(2);
    EXPECT_EQ(order.size(), 3u);
    EXPECT_EQ(a->transform().childCount(), 1);
    EXPECT_EQ(b->transform().childCount(), 1);
}

TEST_F(DeferredPartTest, APartAddedToAnActiveObjectIsBuiltAtOnce) {
    GameObject& object = CreateObject("live");
    auto& part = DeferredPart::Add(object, [&] { order.push_back("live"); });
    EXPECT_TRUE(part.built());
    EXPECT_EQ(order, (std::vector<std::string>{"live"}));
    Step(2);
    EXPECT_EQ(order.size(), 1u);
}

// A part that waits is not built by its object's activation: by its frame, or when asked first.
TEST_F(DeferredPartTest, APartThatWaitsIsBuiltInItsFrameOrWhenAskedNotByActivation) {
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    DeferredPart* asked = nullptr;
    Build([&] {
        first = &CreateObject("first");
        DeferredPart::Add(
            *first, [&] { order.push_back("first"); }, DeferredPart::OnActivation::Wait);
        second = &CreateObject("second");
        asked = &DeferredPart::Add(
            *second, [&] { order.push_back("second"); }, DeferredPart::OnActivation::Wait);
    });
    EXPECT_TRUE(order.empty()) << "both objects are active, neither part is built";
    asked->Build();
    EXPECT_EQ(order, (std::vector<std::string>{"second"}));
    Step(3);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    asked->Build();
    first->SetActive(false);
    first->SetActive(true);
    EXPECT_EQ(order.size(), 2u) << "each is built once";
}

}  // namespace
