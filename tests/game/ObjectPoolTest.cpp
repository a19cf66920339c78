/*
 * Takes copies from an object pool and puts them back, checking order, state and the idle count. A
 * pool gets its source from CreateObject, either a registered template's name or an existing
 * object, along with how many copies to make in advance. Get hands out an active copy and Put
 * returns it to the end of the idle list.
 */
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "services/ObjectPool.h"

namespace {

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Templates::ResetState();
    Engine::Templates::Register("Spark", [](Engine::GameObject& root) { root.SetSize({10, 10}); });
  }
  void TearDown() override { Engine::Templates::ResetState(); }
  // As a member it outlives TearDown and each test's local pool, so pooled objects still have
  // their world when the pool goes.
  Engine::World _world;
};

TEST_F(ObjectPoolTest, IdleCopiesComeBackFirstInFirstOutAndAnEmptyPoolMakesFreshOnes) {
  Other::ObjectPool pool;
  EXPECT_FALSE(pool.HaveObjectBase());
  pool.CreateObject("Spark", 2);
  ASSERT_TRUE(pool.HaveObjectBase());
  EXPECT_EQ(pool.IdleCount(), 2);
  Engine::GameObject* a = pool.Get();
  Engine::GameObject* b = pool.Get();
  Engine::GameObject* c = pool.Get();  // none idle: a fresh copy
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->Name(), "Spark(Clone)");
  EXPECT_TRUE(a->ActiveSelf() && c->ActiveSelf());
  EXPECT_EQ(pool.IdleCount(), 0);

  Engine::GameObject* parent = Engine::GameObject::Create("parent");
  b->SetParent(parent, false);
  // Returned as b, c, a, unlike the order they were taken in, so the gets below prove the queue
  // order.
  pool.Put(b);
  pool.Put(c);
  pool.Put(a);
  pool.Put(a);  // already idle: listed once
  EXPECT_EQ(pool.IdleCount(), 3);  // more than were made in advance
  EXPECT_EQ(b->Parent(), nullptr);
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.Get(), c);
  EXPECT_EQ(pool.Get(), a);
}

TEST_F(ObjectPoolTest, DestroyedIdleCopyIsSkippedAndObjectTemplatesWork) {
  Engine::GameObject* original = Engine::GameObject::Create("Star");
  Other::ObjectPool pool;
  pool.CreateObject(original, 1);
  Engine::GameObject* a = pool.Get();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Name(), "Star(Clone)");
  pool.Put(a);
  _world.Destroy(a);
  // The step completes the destroy, leaving the pool with an idle entry whose object is gone.
  _world.Step();
  // The dead entry is dropped and a fresh copy made. It is not compared with the old pointer,
  // since a new object may reuse a freed address.
  Engine::GameObject* b = pool.Get();
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b->GetRef(), Engine::Ref<Engine::GameObject>());
  EXPECT_EQ(pool.IdleCount(), 0);
}

}  // namespace
