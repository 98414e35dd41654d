/*
 * Runs a component singleton and an object pool inside the engine fixture. Build brings components
 * to life and Step lets pending destruction take place, so the global instance and the pool are
 * read only after these. In the pool tests a piece goes from the prefab through Pop to the caller
 * and back through Push, with NumActive telling how many are out.
 */
#include "game/framework/ObjectPool.h"
#include "game/framework/Singleton.h"
#include "tests/support/EngineFixture.h"

namespace {

class Manager : public game::Singleton<Manager> {};

class Piece : public engine::Component {};

engine::Prefab PiecePrefab() {
    return engine::Prefab("UI/Piece", [](engine::Transform* parent) -> engine::GameObject& {
        auto& object = engine::GameObject::Create("Piece", parent);
        // A scale other than 1 lets the pool test see that Pop keeps the prefab's scale while it
        // sets the position.
        object.transform().SetLocalScale(glm::vec3(0.5f));
        object.AddComponent<Piece>();
        return object;
    });
}

class SingletonPoolTest : public testing_support::EngineFixture {};

TEST_F(SingletonPoolTest, ASecondSingletonDestroysItsOwnObject) {
    Manager* first = nullptr;
    Build([&] {
        first = &CreateObject("First").AddComponent<Manager>();
        CreateObject("Second").AddComponent<Manager>();
    });
    Step();
    EXPECT_EQ(Manager::Ins().Get(), first);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "İki tane Second var"));

    engine::Destroy(first->gameObject());  // as a scene change does
    Step();
    // The instance must read as empty once its object is gone, or the next manager would be taken
    // for a duplicate and destroyed.
    EXPECT_FALSE(Manager::Ins());
    Manager* next = nullptr;
    Build([&] { next = &CreateObject("Next").AddComponent<Manager>(); });
    EXPECT_EQ(Manager::Ins().Get(), next);
}

TEST_F(SingletonPoolTest, PoolCreatesOnDemandAndTakesCopiesBack) {
    auto& parent = CreateObject("Pool");
    game::ObjectPool<Piece> pool(0, &parent.transform(), PiecePrefab());
    EXPECT_EQ(pool.NumActive(), 0);
    EXPECT_EQ(parent.transform().childCount(), 1);  // size 0 still holds one copy

    Piece* a = pool.Pop({1, 2, 3});
    Piece* b = pool.Pop({0, 0, 0});
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.NumActive(), 2);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(a->transform().localScale(), glm::vec3(0.5f));

    pool.Push(a);
    pool.Push(a);  // twice: one stack entry
    pool.Push(b);
    EXPECT_EQ(pool.NumActive(), 0);
    EXPECT_FALSE(a->gameObject().activeSelf());
    // Last in, first out: the stack holds a, then b, so b comes back first. Had the second Push of
    // a been stored, the same piece could later be handed to two callers.
    EXPECT_EQ(pool.Pop({}), b);
    EXPECT_EQ(pool.Pop({}), a);
    EXPECT_EQ(pool.NumActive(), 2);
}

TEST_F(SingletonPoolTest, PoolReplacesCopiesDestroyedElsewhere) {
    auto& parent = CreateObject("Pool");
    game::ObjectPool<Piece> pool(1, &parent.transform(), PiecePrefab());
    Piece* first = pool.Pop({});
    pool.Push(first);
    // The piece dies while it lies in the pool, so the next Pop meets a dead entry and must return
    // a living piece instead.
    engine::Destroy(first->gameObject());
    Step();
    Piece* fresh = pool.Pop({});
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_EQ(pool.NumActive(), 1);
}

TEST_F(SingletonPoolTest, PoolAdoptsForeignCopiesAndRefusesUseBeforeInitialisation) {
    auto& parent = CreateObject("Pool");
    game::ObjectPool<Piece> pool(2, &parent.transform(), PiecePrefab());
    auto* foreign = &CreateObject("Foreign").AddComponent<Piece>();
    pool.Push(foreign);
    EXPECT_EQ(&foreign->transform().parent()->gameObject(), &parent);
    // This piece was never popped, so a count lowered on each Push would read -1 here.
    EXPECT_EQ(pool.NumActive(), 0);

    game::ObjectPool<Piece> uninitialised;
    try {
        uninitialised.Pop({});
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Initialize object pool!");
    }
}

}  // namespace
