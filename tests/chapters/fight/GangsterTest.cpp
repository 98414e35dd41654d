/*
 * Exercises a single gangster: its cross-fades, stun particles, turning and escape. SetUp builds a
 * body whose animator controller holds the named states, adds three looping particle systems and
 * steps once. The tests then call the gangster's methods directly, advance time and read back the
 * animator, particles or transform, checking delays just before and just after they fall due.
 */
#include "content/story/CharacterAnimators.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/fight/Gangster.h"
#include "tests/support/EngineFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>

namespace {

using game::Gangster;

class GangsterTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        Build([&] {
            engine::GameObject& body = CreateObject("Gangster");
            body.AddComponent<engine::Animator>().runtimeAnimatorController =
                content::NpcController(
                    "Gangster", {"Reset"},
                    {"Idle", "Threat1", "Threat2", "Threat3", "HeadHit", "ReactBack", "FlyBack",
                     "LookOverShoulder", "ChickenDance", "SillyDance", "SillyDance2"},
                    {"Mood"});
            gangster = &body.AddComponent<Gangster>();
            gangster->featherParticle = &Particles("Feathers", body);
            gangster->stunParticle = &Particles("StunStars", body);
            gangster->stunExplosionParticle = &Particles("StunBurst", body);
        });
        Step();
        animator = gangster->GetComponent<engine::Animator>();
    }
    // Parents the new object to the body, so the particles go on and off along with the gangster.
    // Looping matters: emission does not run out by itself, so when isEmitting() turns false,
    // something has stopped it.
    engine::ParticleSystem& Particles(std::string name, engine::GameObject& on) {
        engine::GameObject& object = CreateObject(std::move(name));
        object.transform().SetParent(&on.transform());
        auto& particles = object.AddComponent<engine::ParticleSystem>();
        particles.loop = true;
        return particles;
    }
    // The state the gangster is in or blending into.
    std::string State() const {
        // During a blend the current state is still the one being left: just after Threat1(0) it
        // can read Idle while the next state is Threat1. The next state is therefore tried first,
        // and a name outside this list falls through to the current one.
        if (animator->IsInTransition(0)) {
            for (const char* name :
                 {"Threat1", "Threat2", "Threat3", "HeadHit", "ReactBack", "FlyBack",
                  "LookOverShoulder", "ChickenDance", "SillyDance", "SillyDance2", "Idle"})
                if (animator->GetNextAnimatorStateInfo(0).IsName(name)) return name;
        }
        return animator->GetCurrentStateName(0);
    }

    Gangster* gangster = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(GangsterTest, EachCommandCrossFadesToItsStateAfterItsDelay) {
    struct Case {
        const char* command;
        std::function<void(Gangster&)> run;
        float delay;
        const char* state;
    };
    const std::vector<Case> cases{
        {"Threat1", [](Gangster& g) { g.Threat1(0.0f); }, 0.0f, "Threat1"},
        {"Threat2", [](Gangster& g) { g.Threat2(0.5f); }, 0.5f, "Threat2"},
        {"Threat3", [](Gangster& g) { g.Threat3(0.0f); }, 0.0f, "Threat3"},
        {"HeadHit", [](Gangster& g) { g.HeadHit(); }, 0.0f, "HeadHit"},
        {"ReactBack", [](Gangster& g) { g.ReactBack(); }, 0.0f, "ReactBack"},
        {"FlyBack", [](Gangster& g) { g.FlyBack(); }, 0.0f, "FlyBack"},
        {"LookOverShoulder", [](Gangster& g) { g.LookOverShoulder(); }, 0.0f, "LookOverShoulder"},
        {"ChickenDance", [](Gangster& g) { g.ChickenDance(0.0f); }, 0.0f, "ChickenDance"},
        {"SillyDance", [](Gangster& g) { g.SillyDance(1.0f); }, 1.0f, "SillyDance"},
        {"SillyDance2", [](Gangster& g) { g.SillyDance2(1.5f); }, 1.5f, "SillyDance2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Back to Idle, since the state reached by the previous case would otherwise carry over.
        animator->Play("Idle", 0, 0.0f);
        Step();
        c.run(*gangster);
        if (c.delay > 0.0f) {
            // Brackets the delay: SillyDance2 with 1.5 s must still be Idle at 1.4 s and be
            // blending in by 1.55 s.
            RunFor(c.delay - 0.1f);
            EXPECT_EQ(State(), "Idle") << "too early";
            RunFor(0.15f);
        } else {
            Step();
        }
        EXPECT_EQ(State(), c.state);
    }
}

TEST_F(GangsterTest, AnInactiveGangsterNeitherThreatensNorIsHitNorDancesNorIsStunned) {
    gangster->gameObject().SetActive(false);
    gangster->Threat1(0.0f);
    gangster->HeadHit();
    gangster->ChickenDance(0.0f);
    gangster->SillyDance(0.0f);
    gangster->SillyDance2(0.0f);
    gangster->Stun();
    // Switched on again before time runs, so a command that was remembered rather than dropped
    // would show within the half second.
    gangster->gameObject().SetActive(true);
    RunFor(0.5f);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(gangster->stunParticle->isPlaying());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(GangsterTest, ASecondStunWithinASecondRestartsItsStars) {
    gangster->Stun();
    EXPECT_TRUE(gangster->stunExplosionParticle->isPlaying());
    EXPECT_TRUE(gangster->stunParticle->isEmitting());
    RunFor(0.6f);
    // Stopped by hand, so the burst found playing below can only come from the second stun.
    gangster->stunExplosionParticle->Stop();
    gangster->Stun();
    EXPECT_TRUE(gangster->stunExplosionParticle->isPlaying()) << "the burst plays again";
    // A first stun left alone would have ended its stars at 1 s; stars still emitting here show
    // that the wait began anew.
    RunFor(0.7f);  // 1.3 s after the first stun
    EXPECT_TRUE(gangster->stunParticle->isEmitting());
    RunFor(0.4f);  // 1.1 s after the second
    EXPECT_FALSE(gangster->stunParticle->isEmitting());
}

TEST_F(GangsterTest, LookingAtATargetAboveOrBelowTurnsOnlyAboutTheVertical) {
    for (float height : {5.0f, -5.0f}) {
        SCOPED_TRACE(height);
        engine::GameObject& target = CreateObject("Target");
        target.transform().SetPosition({3.0f, height, 3.0f});
        gangster->LookAt(target.transform());
        RunFor(Gangster::kTurnTime + 0.05f);
        // The offset (3, ±5, 3) flattens to (3, 0, 3), so forward should be about (0.707, 0,
        // 0.707). Equal x and z would also hold when facing directly away, hence the sign check.
        const glm::vec3 forward = gangster->transform().forward();
        EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
        EXPECT_NEAR(forward.x, forward.z, 1e-3f) << "faces the target's x and z";
        EXPECT_GT(forward.x, 0.0f);
        gangster->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

TEST_F(GangsterTest, EscapingStopsItsWalkFacesTheWayOutRunsOffAndIsGone) {
    animator->SetFloat("Mood", 1.0f);
    const glm::vec3 away{4.0f, 0.0f, 0.0f};  // 4 units: 2 s at 2 units a second
    engine::Tweens::Move(gangster->transform(), {0.0f, 0.0f, -10.0f}, 20.0f);
    gangster->Escape(away, 1.0f);
    RunFor(0.95f);
    EXPECT_LT(gangster->transform().position().z, 0.0f) << "still walking until the delay";
    RunFor(0.05f);
    // Taken when the delay ends, because the walk has shifted the start; the run's length and
    // direction are measured from here.
    const glm::vec3 from = gangster->transform().position();
    const float run = glm::distance(from, away) * 0.5f;
    RunFor(Gangster::kTurnTime + 0.05f);
    EXPECT_EQ(animator->GetFloat("Mood"), 0.0f);
    EXPECT_GT(glm::dot(gangster->transform().forward(), glm::normalize(away - from)), 0.999f);
    // With the turn already waited for, this reaches 0.1 s before arrival; the next 0.2 s ends 0.1
    // s after it.
    RunFor(run - Gangster::kTurnTime - 0.15f);
    EXPECT_TRUE(gangster->gameObject().activeSelf());
    RunFor(0.2f);
    EXPECT_FALSE(gangster->gameObject().activeSelf());
    EXPECT_LT(glm::distance(gangster->transform().position(), away), 1e-3f);
}

}  // namespace
