/*
 * Checks a holder that makes one particle effect from a template when first needed and then uses
 * it again for later plays. The tests play it in several places, destroy what it made, and hand it
 * templates that yield no particle system. They count live systems and logged warnings to see that
 * nothing is made twice, left behind or reported without cause.
 */
#include "engine/particles/ParticleInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Resources.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::ParticleInstance;
using engine::ParticleSystem;

class ParticleInstanceTest : public testing_support::EngineFixture {
protected:
    // A puff whose system sits on a child, at the template's own pose.
    static engine::Prefab Puff() {
        return engine::Prefab("Effects/Puff", [](engine::Transform* parent) -> GameObject& {
            GameObject& root = GameObject::Create("Puff", parent);
            GameObject& system = GameObject::Create("PuffSystem", &root.transform());
            // Placed away from the origin so that a test can tell the template's own pose from a
            // place given to PlayAt.
            system.transform().SetPosition({1.0f, 2.0f, 3.0f});
            system.AddComponent<ParticleSystem>();
            return root;
        });
    }
    static int Systems() {
        return static_cast<int>(engine::FindObjectsOfType<ParticleSystem>(true).size());
    }
};

// One instance serves every play: moved to each place before it plays there.
TEST_F(ParticleInstanceTest, OneInstanceIsMadeOnFirstUseAndMovedBeforeEachPlay) {
    ParticleInstance puff;
    const engine::Prefab effect = Puff();
    EXPECT_EQ(puff.instance(), nullptr);
    puff.Play(effect);
    ASSERT_NE(puff.instance(), nullptr);
    EXPECT_EQ(puff.instance()->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    for (const glm::vec3 at : {glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, -7.0f)}) {
        puff.PlayAt(effect, at);
        // The system itself, a child of the root, must land on the given place; moving only the
        // root there would leave it off by its own offset.
        EXPECT_EQ(puff.instance()->transform().position(), at);
        EXPECT_TRUE(puff.instance()->isPlaying());
    }
    // One Play and two PlayAt calls, all counted by the same system.
    EXPECT_EQ(puff.instance()->playCount(), 3);
    EXPECT_EQ(Systems(), 1);
}

TEST_F(ParticleInstanceTest, ADestroyedInstanceIsMadeAgainAndAnEmptyTemplateMakesNone) {
    ParticleInstance puff;
    const engine::Prefab effect = Puff();
    engine::Destroy(puff.Get(effect)->gameObject());
    // Destruction takes effect with the frame, after which the holder must report null instead of
    // a dead system.
    Step();
    EXPECT_EQ(puff.instance(), nullptr);
    puff.PlayAt(effect, {1.0f, 0.0f, 0.0f});
    ASSERT_NE(puff.instance(), nullptr);
    // A count of 1 shows that this is a new system, not the old one played again.
    EXPECT_EQ(puff.instance()->playCount(), 1);
    EXPECT_EQ(Systems(), 1);

    const int warned = log.Count(engine::LogLevel::Warning);
    ParticleInstance none;
    // An empty template is a quiet no-op, while the one below, which builds an object without a
    // particle system, is worth a warning.
    none.PlayAt(engine::Prefab(), {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), warned);
    none.Play(engine::Prefab("Effects/Empty", [](engine::Transform* parent) -> GameObject& {
        return GameObject::Create("Empty", parent);
    }));
    EXPECT_EQ(none.instance(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), warned + 1);
    Step();
    // The object built for nothing must not stay in the scene.
    EXPECT_EQ(engine::GameObject::Find("Empty"), nullptr);
}

}  // namespace
