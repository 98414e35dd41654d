/*
 * Checks how story events drive the main character's body, face and sweat. A test builds the
 * character from its prefab, raises an event and then reads the animator, the transform or the
 * blend shape weights after a chosen stretch of time. What happens at once is checked before any
 * time runs; fades, turns and moves are checked on both sides of their expected end or after it.
 * The current face is shared by successive characters, so it outlives the one that was showing it.
 */
#include "content/story/MainCharacter.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "game/framework/Events.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using game::CharacterAnimationSituation;
using game::CharacterBlendAnimationManager;
using game::EventName;
using game::Events;
using game::FaceActivity;
using S = CharacterAnimationSituation;

class CharacterAnimationTest : public testing_support::EngineFixture {
protected:
    // The agent is added inside the same build as the prefab, and one frame runs before the
    // manager is looked up. All three pointers are set again on each call, since those to a
    // destroyed character are of no more use.
    void BuildCharacter() {
        Build([&] {
            player = &engine::Instantiate(content::MainCharacterPrefab());
            player->AddComponent<engine::NavMeshAgent>();
        });
        Step();
        manager = player->GetComponent<CharacterBlendAnimationManager>();
        animator = CharacterBlendAnimationManager::CharacterAnimator();
    }
    engine::SkinnedMeshRenderer& Face() const { return *manager->Face; }

    engine::GameObject* player = nullptr;
    CharacterBlendAnimationManager* manager = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(CharacterAnimationTest, TheAnimatorIsTheModelsAndTheFirstFaceShowsInEveryScene) {
    BuildCharacter();
    ASSERT_NE(animator, nullptr);
    // The animator belongs to the model object, not to the root that holds the manager.
    EXPECT_EQ(animator->gameObject().name(), "charMain");
    RunFor(0.5f);
    EXPECT_GE(Face().GetBlendShapeWeight(0), 90.0f);
    // A second scene's character starts with a blank face and shows the same expression again.
    engine::Destroy(*player);
    // Lets the old character go before the next one is built.
    Step();
    BuildCharacter();
    RunFor(0.5f);
    EXPECT_GE(Face().GetBlendShapeWeight(0), 90.0f);
    // The remembered face has not changed, but the new mesh is blank, so it has to be applied
    // again. Treating it as a request for the face already shown would leave the mesh blank.
    EXPECT_EQ(CharacterBlendAnimationManager::CurrentFaceActivity(), FaceActivity::SadSoft);
}

// What a situation must do to the animator and the character.
struct SituationRow {
    // An empty trigger list, an empty state name or an unset optional means that the row makes no
    // claim about it. `zMove` is different: its default of 0 is checked too, so such a row must
    // leave the character where it stood.
    S situation;
    std::vector<std::string> triggers;
    std::string state;  // the state it fades into (at once or through a blend)
    std::optional<float> happiness;
    std::optional<int> whichSucces;
    std::optional<glm::vec3> faces;
    float zMove = 0.0f;  // along world z once its move has ended
};

TEST_F(CharacterAnimationTest, EachSituationGivesItsTriggersParametersFadesTurnsAndMoves) {
    // Some rows share a trigger and differ in a parameter: SuccesJump, SuccesDance and SuccesYeah
    // all set GoSucces, and WhichSucces tells them apart with 1, 0 and 2.
    const std::vector<SituationRow> rows = {
        {S::SadWalk, {"LetsWalk"}, "", 0.0f},
        {S::HappyWalk, {"LetsWalk"}, "", 1.0f},
        {S::SadIdle, {"GoIdle"}, "", 0.0f},
        {S::HappyIdle, {"GoIdle"}, "", 1.0f},
        {S::LookCamera, {}, "", {}, {}, glm::vec3(0, 0, -1)},
        {S::LookRight, {}, "", {}, {}, glm::vec3(-1, 0, 0)},
        {S::LookLeft, {}, "", {}, {}, glm::vec3(1, 0, 0)},
        {S::LookBehind, {}, "", {}, {}, glm::vec3(0, 0, 1)},
        {S::MugClear, {"MugClear"}, ""},
        {S::LookWearing, {"LookWearing"}, ""},
        {S::SuccesJump, {"GoSucces"}, "", {}, 1},
        {S::SuccesDance, {"GoSucces"}, "", {}, 0},
        {S::SuccesYeah, {"GoSucces"}, "", {}, 2},
        {S::LetsWalkImmadiateHappy, {"LetsWalkImmadiate"}, "", 1.0f},
        {S::LetsWalkImmadiateSad, {"LetsWalkImmadiate"}, "", 0.0f},
        {S::GetIntoCarAnimation, {"GetIntoCar"}, ""},
        {S::GetOutCarAnimation, {"GetOutCar"}, ""},
        {S::CallFearAndFall, {"Fear03"}, "", {}, {}, {}, -3.0f},
        {S::GiveMoney, {"GiveMoney"}, ""},
        {S::Dance, {"Dance"}, ""},
        {S::GetOutLimousine, {"GetOutLimousine"}, "", {}, {}, {}, 0.75f},
        {S::GiveFlowers, {"GiveFlower"}, ""},
        {S::Propose, {"Propose"}, ""},
        {S::HangoverWakeUp, {"HangoverWakeUp"}, ""},
        {S::HangoverSleep, {}, "animHang_charSleep"},
        {S::SadPhysicalExpression, {}, "AnimSpace_Char_SadPhysicalExpression"},
        {S::StandUp, {}, "SitToStand"},
        {S::RingTheBell, {}, "HangoverRingTheBell"},
        {S::Eat, {}, "Cut"},
        {S::BeachRunToTheSea, {}, "RunToSea"},
        {S::WatchChef, {}, "WatchChef"},
        {S::Limo_Talking, {}, "animLimo_Char_Talking"},
        {S::Fail, {}, "Fail"},
    };
    BuildCharacter();
    for (const SituationRow& row : rows) {
        SCOPED_TRACE(std::string(engine::EnumName(row.situation)));
        // Every row begins from the same state, place and facing, so nothing left by the row
        // before can satisfy it.
        animator->Play("Locomation");
        player->transform().SetPositionAndRotation({0, 0, 0}, glm::quat(1, 0, 0, 0));
        // 0.5 is neither of the expected values 0 and 1, so a situation that fails to set the
        // parameter is noticed.
        animator->SetFloat("Happiness", 0.5f);
        log.Clear();
        Events::InvokeEvent(EventName::CharacterAnimationStart, row.situation);
        // Checked right after the event, before a frame can use the trigger up.
        for (const std::string& trigger : row.triggers)
            EXPECT_TRUE(animator->IsTriggerSet(trigger)) << trigger;
        if (!row.state.empty()) {
            // A fade shows its target as the next state, while a direct change shows it as the
            // current one. Choosing by the transition lets one check serve both.
            const bool fading = animator->IsInTransition(0);
            const auto info = fading ? animator->GetNextAnimatorStateInfo(0)
                                     : animator->GetCurrentAnimatorStateInfo(0);
            EXPECT_TRUE(info.IsName(row.state));
        }
        if (row.whichSucces) {
            EXPECT_EQ(animator->GetInteger("WhichSucces"), *row.whichSucces);
        }
        // The two moving rows need about 8 s to arrive; 1 s is enough for the turns and for the
        // Happiness value to settle.
        RunFor(row.zMove != 0.0f ? 8.1f : 1.0f);
        if (row.happiness) {
            EXPECT_FLOAT_EQ(animator->GetFloat("Happiness"), *row.happiness);
        }
        if (row.faces) {
            // Both are unit vectors, so a distance near 0 means the same direction.
            EXPECT_NEAR(glm::distance(player->transform().forward(), *row.faces), 0, 1e-3f);
        }
        EXPECT_NEAR(player->transform().position().z, row.zMove, 1e-3f);
        // The log was cleared for this row, so a warning is charged to the situation that caused
        // it.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    }
    // Looked at once, after the last row: the agent must be off after all these situations.
    EXPECT_FALSE(player->GetComponent<engine::NavMeshAgent>()->enabled());
}

TEST_F(CharacterAnimationTest, StandToSitSitsDownAfterAWhileAndOtherValuesDoNothing) {
    BuildCharacter();
    Events::InvokeEvent(EventName::CharacterAnimationStart, S::StandToSit);
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("StandToSit"));
    RunFor(0.75f);
    // The second fade has not begun at 0.75 s and has begun at 0.85 s. It takes another moment
    // before Sitting Idle is the current state.
    EXPECT_FALSE(animator->GetNextAnimatorStateInfo(0).IsName("Sitting Idle"));
    RunFor(0.1f);
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Sitting Idle"));
    RunFor(0.5f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Sitting Idle");
    Events::InvokeEvent(EventName::CharacterAnimationStart, S::WakeUp);
    // This situation sets a lasting bool, not a trigger.
    EXPECT_TRUE(animator->GetBool("WakeUp"));
    // None of these values has an action, so the character stays in its state and no fade begins.
    for (int value : {4, 70, 96, -1}) {
        Events::InvokeEvent(EventName::CharacterAnimationStart,
                            static_cast<CharacterAnimationSituation>(value));
        EXPECT_EQ(animator->GetCurrentStateName(), "Sitting Idle");
        EXPECT_FALSE(animator->IsInTransition(0));
    }
}

TEST_F(CharacterAnimationTest, AFaceFadesInAndTheLastFadesOutAndHardFacesQuiver) {
    BuildCharacter();
    // Lets the first face finish fading in, so the next request starts from a settled one.
    RunFor(0.6f);
    Events::InvokeEvent(EventName::FaceEmoteChange, FaceActivity::SadHard);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(Face().GetBlendShapeWeight(0), 0.0f);
    // SadHard uses shape 2. A hard face keeps moving between 90 and 100 once it is in, so a range
    // is checked where a soft face gives exactly 100.
    const float quiver = Face().GetBlendShapeWeight(2);
    EXPECT_GE(quiver, 90.0f);
    EXPECT_LT(quiver, 100.0f);
    Events::InvokeEvent(EventName::FaceEmoteChange, FaceActivity::AngrySoft);
    // Halfway through the 0.5 s fade the old face must be on its way down, neither gone nor still
    // in its quiver range.
    RunFor(0.25f);
    const float half = Face().GetBlendShapeWeight(2);
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 90.0f);
    // 0.55 s in all, just past the end of the fade.
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(Face().GetBlendShapeWeight(2), 0.0f);
    EXPECT_FLOAT_EQ(Face().GetBlendShapeWeight(6), 100.0f);
    // Asking again for the face it shows changes nothing.
    Face().SetBlendShapeWeight(6, 50.0f);
    Events::InvokeEvent(EventName::FaceEmoteChange, FaceActivity::AngrySoft);
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(Face().GetBlendShapeWeight(6), 50.0f);
    // HappyHard starts quivering once it has faded in.
    Events::InvokeEvent(EventName::FaceEmoteChange, FaceActivity::HappyHard);
    // 0.5 s for the fade and 0.05 s of quiver, enough to bring the weight below its full 100.
    RunFor(0.5f + 0.05f);
    EXPECT_LT(Face().GetBlendShapeWeight(9), 100.0f);
}

TEST_F(CharacterAnimationTest, SweatPulsesTheTwoMeshesInTurnThenHidesThem) {
    BuildCharacter();
    // The handler's own meshes are read, since the pulses show in their weights and active flags.
    auto& meshes = manager->_sweatHandler._skinnedMeshRenderers;
    Events::InvokeEvent(EventName::Sweat, 2.0f);
    std::vector<int> pulses;
    // The 2 s of sweat make four pulses of 0.5 s. Each pass looks at the middle of one pulse and
    // then runs to its end.
    for (int step = 0; step < 4; ++step) {
        EXPECT_TRUE(meshes[0]->gameObject().activeSelf());
        RunFor(0.25f);
        // Half-way through its step the pulsing mesh is on its way up.
        const auto halfUp = [](const auto& mesh) {
            // The bounds leave out a mesh at rest and one at its peak, so only a moving weight
            // counts.
            const float weight = mesh->GetBlendShapeWeight(0);
            return weight > 20.0f && weight < 95.0f;
        };
        // Exactly one of the two meshes may be moving at a time.
        EXPECT_NE(halfUp(meshes[0]), halfUp(meshes[1]));
        pulses.push_back(halfUp(meshes[0]) ? 0 : 1);
        RunFor(0.25f);
    }
    EXPECT_THAT(pulses, testing::ElementsAre(0, 1, 0, 1));
    // One frame past the 2 s, after which both meshes have to be hidden.
    Step();
    EXPECT_FALSE(meshes[0]->gameObject().activeSelf());
    EXPECT_FALSE(meshes[1]->gameObject().activeSelf());
    // A length of zero must not bring the meshes back.
    Events::InvokeEvent(EventName::Sweat, 0.0f);
    EXPECT_FALSE(meshes[0]->gameObject().activeSelf());
}

}  // namespace
