/*
 * Checks that a target group moves to the weighted mean of its members and holds its last place
 * once no weight is left.
 */
#include "engine/cameras/CameraTargetGroup.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using CameraTargetGroupTest = testing_support::EngineFixture;

TEST_F(CameraTargetGroupTest, TheGroupStandsAtItsLiveTargetsWeightedMean) {
    engine::CameraTargetGroup* group = nullptr;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    engine::GameObject* c = nullptr;
    Build([&] {
        group = &CreateObject("Group").AddComponent<engine::CameraTargetGroup>();
        a = &CreateObject("A");
        b = &CreateObject("B");
        c = &CreateObject("C");
        a->transform().SetPosition({0, 0, 0});
        b->transform().SetPosition({4, 0, 0});
        c->transform().SetPosition({100, 0, 0});
        group->AddMember(a->transform(), 1.0f);
        group->AddMember(b->transform(), 3.0f);
        group->AddMember(c->transform(), 0.0f);  // no weight: not framed
    });
    Step();
    // (0 * 1 + 4 * 3) / (1 + 3) = 3; C at x = 100 adds nothing.
    EXPECT_EQ(group->transform().position(), glm::vec3(3, 0, 0));
    b->transform().SetPosition({4, 0, 8});
    Step();
    EXPECT_EQ(group->transform().position(), glm::vec3(3, 0, 6));
    engine::Destroy(*a);
    engine::Destroy(*b);
    // C is still alive, but its weight of 0 cannot give a mean, so the group must keep its place
    // rather than divide by zero.
    Step(2);
    EXPECT_EQ(group->transform().position(), glm::vec3(3, 0, 6));  // none left: it stays
}

}  // namespace
