#include <gtest/gtest.h>

#include <vector>

#include "engine/core/callback.h"
#include "engine/core/engine.h"

namespace {

TEST(Callback, RaisesToHandlersPresentWhenTheRaiseBegan) {
  engine::Callback<int> cb;
  std::vector<int> seen;
  engine::CallbackId second = 0;
  bool once = true;
  cb.Add([&](int v) {
    seen.push_back(v);
    if (!once) return;
    once = false;
    cb.Remove(second);                                // removed mid-raise: still hears this one
    cb.Add([&](int w) { seen.push_back(100 + w); });  // added mid-raise: not this time
  });
  second = cb.Add([&](int v) { seen.push_back(-v); });
  cb.Raise(1);
  EXPECT_EQ(seen, (std::vector<int>{1, -1}));
  seen.clear();
  cb.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{2, 102}));
}

TEST(Callback, NestedRaiseSeesRemovalsOfTheOuterOne) {
  engine::Callback<> cb;
  std::vector<int> seen;
  engine::CallbackId b = 0;
  int depth = 0;
  cb.Add([&] {
    seen.push_back(1);
    if (depth++ == 0) {
      cb.Remove(b);
      cb.Raise();  // began after the removal: b is not present for it
    }
  });
  b = cb.Add([&] { seen.push_back(2); });
  cb.Raise();
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 2}));
}

TEST(Callback, HandlerMayRemoveItselfAndOwnersRemoveTheirs) {
  engine::Callback<> cb;
  int self = 0, owned = 0, other = 0;
  engine::CallbackId id = 0;
  id = cb.Add([&] {
    ++self;
    cb.Remove(id);
  });
  int owner = 0;
  cb.Add([&] { ++owned; }, &owner);
  cb.Add([&] { ++owned; }, &owner);
  cb.Add([&] { ++other; });
  cb.Raise();
  cb.RemoveOwner(&owner);
  cb.Raise();
  EXPECT_EQ(self, 1);
  EXPECT_EQ(owned, 2);
  EXPECT_EQ(other, 2);
  cb.RemoveAll();
  cb.Raise();
  EXPECT_EQ(other, 2);
  EXPECT_EQ(cb.Count(), 0u);
}

TEST(Callback, AssignedHandlersAreACopyThatLaterChangesDoNotShare) {
  engine::Callback<> source, copy;
  int a = 0, b = 0, late = 0;
  source.Add([&] { ++a; });
  copy.Add([&] { ++b; });  // replaced by the assignment
  copy.AssignHandlersFrom(source);
  source.Add([&] { ++late; });
  copy.Raise();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(late, 0);
  source.RemoveAll();
  copy.Raise();
  EXPECT_EQ(a, 2);
}

// A listener that forgets to unsubscribe, then dies: raising must not reach freed memory.
struct Forgetful : engine::Component {
  engine::Callback<int>* source = nullptr;
  int* heard = nullptr;
  void OnEnable() override {
    source->Add([this](int v) { *heard += v; }, this);
  }
};

TEST(Callback, AHandlerDiesWithTheComponentThatOwnsIt) {
  engine::Callback<int> source;
  int heard = 0;
  engine::World world;
  world.Scenes().Register(0, "S", [&](engine::Scene& s) {
    engine::GameObject& o = s.CreateObject("listener");
    auto& f = o.AddComponent<Forgetful>();
    f.source = &source;
    f.heard = &heard;
  });
  engine::Scene& scene = world.Scenes().LoadSceneNow(0);
  source.Raise(1);
  EXPECT_EQ(heard, 1);
  scene.Destroy(*scene.Find("listener"));
  world.Step(1.f / 60.f);
  source.Raise(10);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(source.Count(), 0u) << "the dead owner's handler is dropped";
}

}  // namespace

namespace {

// A plain object (no component) that owns its handlers through a Lifetime.
struct Watcher {
  const engine::Life& LifeOf() const { return life.Token(); }
  engine::Lifetime life;
};

// A source nobody raises (a button never pressed) must not keep what dead owners' handlers
// hold; the count and a copy of the handlers leave them out at once.
TEST(Callback, DeadOwnersHandlersAreDroppedWithoutARaise) {
  engine::Callback<> source;
  auto held = std::make_shared<int>(0);
  int heard = 0;
  source.Add([&] { ++heard; });
  for (int i = 0; i < 100; ++i) {
    Watcher w;
    source.Add([held, &heard] { heard += 100; }, &w);
  }
  EXPECT_EQ(source.Count(), 1u);
  EXPECT_LT(held.use_count(), 10) << "the handlers of gone owners are released, not only skipped";
  engine::Callback<> copy;
  copy.AssignHandlersFrom(source);
  EXPECT_EQ(copy.Count(), 1u);
  source.Raise();
  copy.Raise();
  EXPECT_EQ(heard, 2);
}

TEST(Callback, APlainObjectsLifetimeOwnsItsHandlers) {
  engine::Callback<int> source;
  int heard = 0;
  auto w = std::make_unique<Watcher>();
  source.Add([&](int v) { heard += v; }, w.get());
  source.Raise(1);
  w.reset();
  source.Raise(10);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(source.Count(), 0u);
}

}  // namespace
