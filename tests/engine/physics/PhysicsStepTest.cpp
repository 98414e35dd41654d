/*
 * Checks the fixed-rate physics step: how many steps a span of time yields, how gravity moves
 * bodies, and when and in what order contacts are reported. A Counter component records steps and
 * contact names, and the tests read those records after running time with RunFor. Bodies are
 * placed by setting their position between runs, so a contact begins or ends at the next step that
 * sees them there.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsStep.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

using PhysicsStepTest = testing_support::EngineFixture;

// Records what reaches it in arrival order and never clears it, so a repeated report shows up as
// an extra entry.
class Counter : public engine::Component, public engine::CollisionReceiver {
public:
    int steps = 0;
    std::vector<std::string> contacts;
    void OnCollisionEnter(const engine::Collision& collision) override {
        contacts.push_back(collision.gameObject->name());
    }

protected:
    void OnCreate() override {
        // The component is passed as the owner of the callback. The lambda holds a raw this, so
        // the registration has to pause while the component is disabled and end when it is
        // destroyed.
        engine::PhysicsStep::OnFixedStep(*this, [this] { ++steps; });
    }
};

TEST_F(PhysicsStepTest, StepsAtAFixedRateAndMovesFreeBodiesUnderGravity) {
    Counter* counter = nullptr;
    engine::Rigidbody* falling = nullptr;
    engine::Rigidbody* held = nullptr;
    engine::Rigidbody* floating = nullptr;
    Build([&] {
        counter = &CreateObject("Counter").AddComponent<Counter>();
        falling = &CreateObject("Falling").AddComponent<engine::Rigidbody>();
        held = &CreateObject("Held").AddComponent<engine::Rigidbody>();
        held->isKinematic = true;
        floating = &CreateObject("Floating").AddComponent<engine::Rigidbody>();
        floating->useGravity = false;
        floating->velocity = {1, 0, 0};
    });
    EXPECT_FLOAT_EQ(engine::PhysicsStep::fixedDeltaTime(), 0.02f);
    RunFor(1.0f);
    EXPECT_EQ(counter->steps, 50);
    // The order within a step matters for the position check below. Velocity first gives the sum 1
    // to 50 = 1275 and a fall of about 5.003; position first would give 0 to 49 = 1225 and about
    // 4.807, well outside the tolerance.
    EXPECT_NEAR(falling->velocity.y, -9.81f, 1e-4);
    // Velocity first, then position: 0.02 s * 0.02 s * g * (1 + 2 + ... + 50).
    EXPECT_NEAR(falling->transform().position().y, -0.0004f * 9.81f * 1275, 1e-3);
    EXPECT_EQ(held->transform().position(), glm::vec3(0.0f));
    EXPECT_NEAR(floating->transform().position().x, 1.0f, 1e-4);

    // Half a second, 25 steps, passes while disabled. Those steps are dropped, not made up later:
    // the next count is 50 + 25 = 75, and those 25 come from one second at half speed.
    counter->SetEnabled(false);
    RunFor(0.5f);
    EXPECT_EQ(counter->steps, 50);
    counter->SetEnabled(true);
    engine::Time::SetTimeScale(0.5f);  // scaled time: half the steps
    RunFor(1.0f);
    EXPECT_EQ(counter->steps, 75);
    engine::Time::SetTimeScale(1.0f);
    // The counter pointer must not be read from here on.
    engine::Destroy(counter->gameObject());
    RunFor(0.5f);  // its work went with it
}

TEST_F(PhysicsStepTest, ASpheresContactIsReportedToBothSidesWhenItBegins) {
    Counter* ball = nullptr;
    Counter* wall = nullptr;
    Build([&] {
        auto& ballObject = CreateObject("Ball");
        ballObject.AddComponent<engine::Rigidbody>().useGravity = false;
        ballObject.AddComponent<engine::SphereCollider>();
        ball = &ballObject.AddComponent<Counter>();
        auto& wallObject = CreateObject("Wall");
        // Default colliders are a box of size 1 and a sphere of radius 0.5, so the wall's near
        // face is at z = 4.5. A ball at 4.2 reaches to 4.7 and overlaps it.
        wallObject.transform().SetPosition({0, 0, 5});
        wallObject.AddComponent<engine::BoxCollider>();
        wall = &wallObject.AddComponent<Counter>();
        auto& sensor = CreateObject("Sensor");
        sensor.transform().SetPosition({0, 0, 5});
        sensor.AddComponent<engine::BoxCollider>().isTrigger = true;  // not a contact
    });
    RunFor(0.1f);
    EXPECT_TRUE(ball->contacts.empty());
    ball->transform().SetPosition({0, 0, 4.2f});
    // Runs 25 steps, yet one entry is expected on each side: a contact is reported when it begins,
    // not again while it lasts. The wall hears it without a Rigidbody of its own.
    RunFor(0.5f);
    EXPECT_EQ(ball->contacts, std::vector<std::string>{"Wall"});
    EXPECT_EQ(wall->contacts, std::vector<std::string>{"Ball"});
    ball->transform().SetPosition({0, 0, 0});
    // Steps have to run while the two are apart; moving away and back between two steps would not
    // end the contact.
    RunFor(0.1f);
    ball->transform().SetPosition({0, 0, 4.2f});
    RunFor(0.1f);
    EXPECT_EQ(ball->contacts.size(), 2u);  // a new contact after the last one ended
}

// Bodies report in the order of the scene's objects, whenever they were enabled.
TEST_F(PhysicsStepTest, ContactsBeginningInOneStepAreReportedInTheScenesOrder) {
    Counter* wall = nullptr;
    std::vector<engine::Rigidbody*> balls;
    Build([&] {
        for (const char* name : {"A", "B", "C"}) {
            auto& ball = CreateObject(name);
            ball.transform().SetPosition({0, 0, -5});
            balls.push_back(&ball.AddComponent<engine::Rigidbody>());
            balls.back()->useGravity = false;
            ball.AddComponent<engine::SphereCollider>();
        }
        auto& wallObject = CreateObject("Wall");
        wallObject.AddComponent<engine::BoxCollider>();
        wall = &wallObject.AddComponent<Counter>();
    });
    RunFor(0.1f);
    // Changes the order of enabling to B, C, A, by component for A and by whole object for C, so
    // that it differs from the scene's order A, B, C.
    balls[0]->SetEnabled(false);
    balls[2]->gameObject().SetActive(false);
    balls[2]->gameObject().SetActive(true);
    balls[0]->SetEnabled(true);
    // All three are moved before any step runs, so their contacts with the wall begin in the same
    // step and the order of the report is put to the test.
    for (engine::Rigidbody* ball : balls) ball->transform().SetPosition({0, 0, 0.2f});
    RunFor(0.1f);
    EXPECT_EQ(wall->contacts, (std::vector<std::string>{"A", "B", "C"}));
}

}  // namespace
