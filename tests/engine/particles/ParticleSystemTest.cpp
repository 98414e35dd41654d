/*
 * Checks how long a particle system counts as emitting and as playing, how stopping reaches its
 * children, and how an effect can outlive its owner. Emission ends with the duration, but the
 * system plays on until its last particle's lifetime is over. The tests therefore pick running
 * times that fall between those two ends or after both.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ParticleSystem;
using engine::ParticleSystemStopBehavior;

class ParticleSystemTest : public testing_support::EngineFixture {
protected:
    ParticleSystem& AddSystem(engine::GameObject& object, float duration, float lifetime) {
        auto& system = object.AddComponent<ParticleSystem>();
        system.duration = duration;
        system.startLifetime = lifetime;
        return system;
    }
};

TEST_F(ParticleSystemTest, APlayEmitsForItsDurationAndEndsWhenItsLastParticleIsGone) {
    auto& system = AddSystem(CreateObject("Burst"), 0.5f, 0.25f);
    EXPECT_FALSE(system.isPlaying());
    system.Play();
    EXPECT_TRUE(system.isPlaying());
    EXPECT_TRUE(system.isEmitting());
    // Past the 0.5 of emission, but particles born near its end live until about 0.75.
    RunFor(0.55f);
    EXPECT_FALSE(system.isEmitting());
    EXPECT_TRUE(system.isPlaying());
    // Now at 0.8, beyond 0.5 + 0.25, so the last particle is gone.
    RunFor(0.25f);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.playCount(), 1);

    // With time scaled to zero neither emission nor lifetimes advance, however many frames run.
    engine::Time::SetTimeScale(0.0f);
    system.Play();
    RunFor(2.0f);
    EXPECT_TRUE(system.isPlaying()) << "scaled time stood still";
}

TEST_F(ParticleSystemTest, StopWithChildrenStopsEmittingOrClears) {
    auto& parent = CreateObject("Parent");
    auto& outer = AddSystem(parent, 1.0f, 0.5f);
    auto& inner = AddSystem(CreateObject("Child", &parent.transform()), 1.0f, 0.5f);
    // Looping keeps the child emitting on its own, so only the stop passed down from the parent
    // can end it.
    inner.loop = true;
    outer.Play();
    EXPECT_TRUE(inner.isPlaying()) << "children play with their parent";

    outer.Stop(true, ParticleSystemStopBehavior::StopEmitting);
    EXPECT_FALSE(inner.isEmitting());
    EXPECT_TRUE(inner.isPlaying()) << "its particles still live";
    // Longer than the lifetime of 0.5, so the particles left over have died.
    RunFor(0.55f);
    EXPECT_FALSE(inner.isPlaying());

    outer.Play();
    outer.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(outer.isPlaying());
    EXPECT_TRUE(inner.isEmitting()) << "without children only the system itself stops";
}

TEST_F(ParticleSystemTest, ADetachedEffectOutlivesItsOwnerAndGoesWhenItEnds) {
    auto& owner = CreateObject("Note");
    owner.transform().SetPosition({1, 2, 3});
    auto& effectObject = CreateObject("Killed", &owner.transform());
    auto& effect = AddSystem(effectObject, 0.2f, 0.2f);
    // Turns false once the object is destroyed, so it can be asked after the effect is gone.
    engine::Ref<engine::GameObject> effectRef(&effectObject);

    effect.Play();
    // Must come before the owner is destroyed, which would otherwise take its child along. The
    // world position is kept.
    effect.Detach();
    engine::Destroy(owner);
    Step();
    ASSERT_TRUE(effectRef);
    EXPECT_EQ(effectRef->transform().parent(), nullptr);
    EXPECT_EQ(effectRef->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(effect.isPlaying());
    // The effect needs 0.2 + 0.2 = 0.4 seconds to end.
    RunFor(0.5f);
    EXPECT_FALSE(effectRef) << "gone once the effect ended";
}

}  // namespace
