/*
 * Checks trigger entries, overlap queries, ray casts and layers by building bodies in a real scene
 * and stepping frames. Listeners on the bodies append to one shared log, which a test takes and
 * empties after a step, so each expectation covers only what happened since the last take. Entries
 * are found during a step, while queries must see changes at once, and several tests check that
 * difference. The larger tests build random layouts and compare the engine's result with a plain
 * loop over all pairs or colliders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"

namespace {

using engine::Collider;
using engine::Component;
using engine::GameObject;
using engine::Layers;
using engine::Physics;
using engine::Scene;
using engine::Vec3;
using engine::World;
using Shape = engine::Collider::Shape;

// Outlives the fixture, so SetUp clears it; otherwise entries a failed test left behind would
// reach the next one.
std::vector<std::string> g_log;

// Writes "<receiver>.<tag> < <other object>" for each entry it hears of.
struct Listener : Component {
  // A second listener on the same object needs its own tag, or the log could not tell the two
  // apart.
  explicit Listener(std::string t = "l") : tag(std::move(t)) {}
  std::string tag;
  void OnTriggerEnter(Collider& other) override {
    // Written without spaces: "a.l<b" means the listener tagged l on a heard of b.
    g_log.push_back(GetGameObject().Name() + "." + tag + "<" + other.GetGameObject().Name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    world.Scenes().Register(0, "Physics", [](Scene&) {});
    scene = &world.Scenes().LoadSceneNow(0);
  }

  // Creation order matters to callers: colliders are enabled in that order, and the expected logs
  // and query results follow it.
  GameObject& Body(const std::string& name, Vec3 at, Shape shape, bool trigger, int layer = 0) {
    GameObject& o = scene->CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.SetLayer(layer);
    o.AddComponent<Collider>(shape, trigger);
    o.AddComponent<Listener>();
    return o;
  }
  void Step(int frames = 1) { world.StepFrames(frames, 1.f / 60.f); }
  Physics& physics() { return scene->Get<Physics>(); }
  // The names a game would register in its world.
  Layers& layers() {
    // Safe to call repeatedly, since adding a known name returns its existing number.
    Layers& l = world.Get<Layers>();
    l.Add("Mobs");
    l.Add("Ground");
    return l;
  }
  // Leaves the log empty, so the next expectation sees new entries only.
  std::vector<std::string> TakeLog() { return std::exchange(g_log, {}); }

  World world;
  Scene* scene = nullptr;
};

using Log = std::vector<std::string>;

std::string Numbered(const char* prefix, int n) {
  std::string s(prefix);
  s += std::to_string(n);
  return s;
}

TEST_F(PhysicsTest, EntryReachesEveryComponentOfBothSidesOnceAndAgainAfterSeparating) {
  GameObject& a = Body("a", {0, 0, 0}, Shape::Sphere(1), true);
  a.AddComponent<Listener>("second");
  // The centres are 1.5 apart and the radii add up to 1.5, so mere touching counts as overlap.
  GameObject& b = Body("b", {1.5f, 0, 0}, Shape::Capsule(0.5f, 2), false);
  Step();
  // The side that is no trigger hears of the entry too, and listeners on one object are called in
  // the order they were added.
  EXPECT_EQ(TakeLog(), (Log{"a.l<b", "a.second<b", "b.l<a"}));
  Step(3);
  EXPECT_TRUE(TakeLog().empty()) << "a lasting overlap enters once";
  b.GetTransform().SetPosition({5, 0, 0});
  // This step is what notices the separation. Moving b away and back without it would look like
  // one lasting overlap and log nothing.
  Step();
  b.GetTransform().SetPosition({1, 0, 0});
  Step();
  EXPECT_EQ(TakeLog(), (Log{"a.l<b", "a.second<b", "b.l<a"}));
}

TEST_F(PhysicsTest, OnlyPairsWithATriggerEnter) {
  struct Case {
    bool aTrigger, bTrigger, enters;
  };
  const std::vector<Case> cases = {{true, true, true}, {true, false, true}, {false, true, true},
                                   {false, false, false}};
  float x = 0.f;
  for (const Case& c : cases) {
    Body(Numbered("a", static_cast<int>(x)), {x, 0, 0}, Shape::Sphere(1), c.aTrigger);
    Body(Numbered("b", static_cast<int>(x)), {x + 1, 0, 0}, Shape::Sphere(1), c.bTrigger);
    Step();
    // One entry for each side makes two.
    EXPECT_EQ(TakeLog().size(), c.enters ? 2u : 0u) << c.aTrigger << c.bTrigger;
    // Earlier pairs stay in the scene; 100 units keep them from meeting the new one, and their own
    // entries were already logged.
    x += 100.f;
  }
}

TEST_F(PhysicsTest, InactiveObjectsAndDisabledCollidersTakeNoPartUntilBack) {
  Body("tower", {0, 0, 0}, Shape::Capsule(3, 4), true);
  GameObject& hidden = Body("hidden", {1, 0, 0}, Shape::Sphere(0.5f), false);
  GameObject& off = Body("off", {0, 0, 1}, Shape::Sphere(0.5f), false);
  // Two ways of being out: the whole object inactive, or just its collider disabled.
  hidden.SetActive(false);
  off.GetComponent<Collider>()->SetEnabled(false);
  Step(2);
  EXPECT_TRUE(TakeLog().empty());
  // Only the tower itself is left to be found.
  EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 5).size() == 1u) << "queries skip them too";
  hidden.SetActive(true);
  off.GetComponent<Collider>()->SetEnabled(true);
  Step();
  EXPECT_EQ(TakeLog(), (Log{"tower.l<hidden", "hidden.l<tower", "tower.l<off", "off.l<tower"}));
}

// Creates one overlapping body from its per-frame step, once.
struct Spawner : Component {
  std::function<void()> spawn;
  void Update() override {
    // Empties the member before the call, so the function runs once however many frames follow.
    if (spawn) std::exchange(spawn, nullptr)();
  }
};

TEST_F(PhysicsTest, ObjectCreatedDuringAFrameTakesPartFromTheNextStep) {
  Body("zone", {0, 0, 0}, Shape::Sphere(2), true);
  Step();
  scene->CreateObject("spawner").AddComponent<Spawner>().spawn = [this] {
    Body("newcomer", {1, 0, 0}, Shape::Sphere(0.5f), false);
  };
  Step();  // the spawner creates the body after this frame's physics
  // Proves the body exists, so the empty log below means it took no part yet, not that it was
  // never created.
  ASSERT_NE(scene->Find("newcomer"), nullptr);
  EXPECT_TRUE(TakeLog().empty());
  Step();
  EXPECT_EQ(TakeLog(), (Log{"zone.l<newcomer", "newcomer.l<zone"}));
}

// Acts on the other side of an entry.
struct Reactor : Component {
  std::function<void(Collider&)> act;
  void OnTriggerEnter(Collider& other) override {
    if (act) act(other);
  }
};

TEST_F(PhysicsTest, HandlerThatDestroysTheOtherEndsThatObjectsEntries) {
  GameObject& sphere = scene->CreateObject("sphere");
  sphere.AddComponent<Collider>(Shape::Sphere(1), true);
  // Added before the Listener, so the mob is already destroyed when the sphere's listener would be
  // told. Body() could not be used here, as it adds the listener straight after the collider.
  sphere.AddComponent<Reactor>().act = [this](Collider& other) {
    if (other.GetGameObject().Name() == "mob") scene->Destroy(other.GetGameObject());
  };
  sphere.AddComponent<Listener>();
  Body("mob", {1, 0, 0}, Shape::Capsule(0.5f, 2), false);
  Body("witness", {0, 0, 1.2f}, Shape::Sphere(0.5f), true);   // meets the sphere only
  // 0.8 from the mob, where the radii add up to 1, but 1.8 from the sphere, where they add up to
  // 1.5. Its entry with the mob must vanish although the handler ran on another object.
  Body("witness2", {1.8f, 0, 0}, Shape::Sphere(0.5f), true);  // meets the mob only
  Step();
  EXPECT_EQ(TakeLog(), (Log{"sphere.l<witness", "witness.l<sphere"}));
  EXPECT_EQ(scene->Find("mob"), nullptr);
  Step(2);
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(PhysicsTest, HandlerMayEnableAndCreateCollidersDuringEntry) {
  GameObject& door = Body("door", {0, 0, 0}, Shape::Sphere(1), true);
  GameObject& late = Body("late", {0.5f, 0, 0}, Shape::Sphere(0.5f), false);
  late.SetActive(false);
  // Runs again for each later entry of the door. Without the flag, the second step would create
  // another "made" for each entry it reports.
  door.AddComponent<Reactor>().act = [&, done = false](Collider&) mutable {
    if (std::exchange(done, true)) return;
    late.SetActive(true);
    Body("made", {-0.5f, 0, 0}, Shape::Sphere(0.5f), false);
  };
  Body("key", {1, 0, 0}, Shape::Sphere(0.5f), false);
  Step();
  // Both new colliders already overlap the door, yet they must wait for the next step.
  EXPECT_EQ(TakeLog(), (Log{"door.l<key", "key.l<door"}));
  Step();
  EXPECT_EQ(TakeLog(), (Log{"door.l<late", "late.l<door", "door.l<made", "made.l<door"}));
}

TEST_F(PhysicsTest, CapsuleRadiusChangedAtRunTimeTakesEffectNextStep) {
  GameObject& tower = Body("tower", {0, 0, 0}, Shape::Capsule(1, 4), false);
  Body("mob", {3, 0, 0}, Shape::Capsule(0.5f, 2), true);
  Step();
  EXPECT_TRUE(TakeLog().empty());
  // From 1 + 0.5 = 1.5 the reach grows to 2.6 + 0.5 = 3.1, past the distance of 3 between the
  // centres.
  tower.GetComponent<Collider>()->SetRadius(2.6f);
  EXPECT_EQ(physics().OverlapSphere({3, 0, 0}, 0.5f).size(), 2u) << "queries see it at once";
  Step();
  EXPECT_EQ(TakeLog(), (Log{"tower.l<mob", "mob.l<tower"}));
}

TEST_F(PhysicsTest, TriggerFlagChangedAtRunTimeTakesEffectNextStep) {
  GameObject& a = Body("a", {0, 0, 0}, Shape::Sphere(1), false);
  Body("b", {1, 0, 0}, Shape::Sphere(1), false);
  Step();
  EXPECT_TRUE(TakeLog().empty());
  // The two already overlapped in the step before; becoming a trigger must count as an entry
  // without any movement.
  a.GetComponent<Collider>()->SetIsTrigger(true);
  Step();
  EXPECT_EQ(TakeLog(), (Log{"a.l<b", "b.l<a"}));
}

TEST_F(PhysicsTest, LayerMatrixKeepsSwitchedOffPairsApart) {
  const int mobs = layers().NameToLayer("Mobs");
  physics().SetLayersMeet(mobs, mobs, false);
  Body("m1", {0, 0, 0}, Shape::Sphere(1), true, mobs);
  Body("m2", {1, 0, 0}, Shape::Sphere(1), true, mobs);
  // Overlaps both mobs, at distances 1 and about 1.41 against a reach of 2, so the pair m1 and m2
  // is the only one kept apart by its layer.
  Body("sphere", {0, 0, 1}, Shape::Sphere(1), true, 0);
  Step();
  EXPECT_EQ(TakeLog(), (Log{"m1.l<sphere", "sphere.l<m1", "m2.l<sphere", "sphere.l<m2"}));
  EXPECT_FALSE(physics().LayersMeet(mobs, mobs));
  EXPECT_TRUE(physics().LayersMeet(mobs, 0));
}

TEST_F(PhysicsTest, OverlapSphereListsInEnablingOrderFilteredByLayerAndTriggers) {
  const int mobs = layers().NameToLayer("Mobs");
  // Enabled first and therefore listed first, although other colliders are closer to the query's
  // centre.
  Body("far", {1.9f, 0, 0}, Shape::Capsule(0.5f, 2), false, mobs);
  Body("trigger", {0.5f, 0, 0}, Shape::Sphere(0.5f), true, mobs);
  Body("ground", {0, -0.5f, 0}, Shape::Box({50, 1, 50}), false, layers().NameToLayer("Ground"));
  Body("near", {0.2f, 0, 0}, Shape::Sphere(0.5f), false, mobs);
  // About 4.1 from the query's centre, beyond 2 + 0.5.
  Body("outside", {4, 0, 0}, Shape::Sphere(0.5f), false, mobs);
  auto names = [](const std::vector<Collider*>& found) {
    Log out;
    for (Collider* c : found) out.push_back(c->GetGameObject().Name());
    return out;
  };
  const Vec3 at(0, 1, 0);
  EXPECT_EQ(names(physics().OverlapSphere(at, 2, layers().Mask("Mobs"))), (Log{"far", "trigger", "near"}));
  EXPECT_EQ(names(physics().OverlapSphere(at, 2)), (Log{"far", "trigger", "ground", "near"}));
  EXPECT_EQ(names(physics().OverlapSphere(at, 2, layers().Mask("Mobs"), engine::QueryTriggers::Ignore)),
            (Log{"far", "near"}));
}

TEST_F(PhysicsTest, RaycastOnGroundLayerPassesThroughMobs) {
  const int ground = layers().NameToLayer("Ground");
  Body("mob", {0, 1, 0}, Shape::Capsule(0.5f, 2), false, layers().NameToLayer("Mobs"));
  Body("ground", {0, -0.6f, 0}, Shape::Box({40, 1, 40}), false, ground);
  engine::RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0, 3, 0}, {0, -1, 0}, 10, layers().Mask("Ground"), hit));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "ground");
  // Shape::Box takes full sizes: a height of 1 centred at -0.6 puts the top at -0.1, which is 3.1
  // below the origin of the ray.
  EXPECT_NEAR(hit.point.y, -0.1f, 1e-5f);
  EXPECT_NEAR(hit.distance, 3.1f, 1e-5f);
  ASSERT_TRUE(physics().Raycast({0, 3, 0}, {0, -1, 0}, 10, engine::kAllLayers, hit));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "mob") << "without the mask the mob is nearer";
  // From 12 the ground is 12.1 away and the ray ends at 10.
  EXPECT_FALSE(physics().Raycast({0, 12, 0}, {0, -1, 0}, 10, layers().Mask("Ground"), hit))
      << "ground beyond the ray's reach";
  EXPECT_FALSE(physics().Raycast({0, 3, 0}, {0, 0, 0}, 10, engine::kAllLayers, hit)) << "no direction";
}

TEST_F(PhysicsTest, CollidersFollowParentsAndWorldScale) {
  GameObject& ring = scene->CreateObject("ring");
  GameObject& orb = scene->CreateObject("orb", &ring.GetTransform());
  orb.GetTransform().SetLocalPosition({3, 0, 0});
  orb.AddComponent<Collider>(Shape::Sphere(0.5f), true);
  orb.AddComponent<Listener>();
  Body("mob", {0, 0, 3}, Shape::Capsule(0.4f, 2), false);
  Step();
  EXPECT_TRUE(TakeLog().empty());
  // The orb's own local position stays (3, 0, 0); only its parent turns, which carries it to (0,
  // 0, 3), where the mob stands.
  ring.GetTransform().SetEulerAngles({0, -90, 0});  // +x turns to +z
  Step();
  EXPECT_EQ(TakeLog(), (Log{"orb.l<mob", "mob.l<orb"}));
  ring.GetTransform().SetLocalScale(Vec3(0.1f));
  // No step comes between the scaling and the query. The mob, still at z = 3, is far outside the
  // tiny sphere, so the single result is the orb.
  EXPECT_EQ(physics().OverlapSphere({0, 0, 0.3f}, 0.01f).size(), 1u) << "the orb shrank to 0.05 at 0.3";
}

// The grid must find exactly the pairs a test of every pair would.
TEST_F(PhysicsTest, BroadphaseAgreesWithTestingEveryPair) {
  // The seed makes runs repeatable. The expected pairs are computed from the bodies themselves, so
  // other random values would do as well, provided enough contacts arise.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-30.f, 30.f), size(0.2f, 2.5f), coin(0.f, 1.f);
  std::vector<GameObject*> bodies;
  for (int i = 0; i < 400; ++i) {
    // Heights stay within 1.5 of zero, giving a flat layout where bodies meet often.
    const Vec3 at(pos(rng), pos(rng) * 0.05f, pos(rng));
    const float pick = coin(rng);
    // About 40% spheres, 40% capsules and 20% boxes.
    const Shape shape = pick < 0.4f ? Shape::Sphere(size(rng))
                        : pick < 0.8f ? Shape::Capsule(size(rng) * 0.5f, size(rng) * 2)
                                      : Shape::Box({size(rng), size(rng), size(rng)});
    bodies.push_back(&Body(Numbered("b", i), at, shape, coin(rng) < 0.5f));
  }
  // Much larger than the other bodies, so the search must also pair one huge collider with many
  // small ones.
  Body("ground", {0, -1, 0}, Shape::Box({80, 1, 80}), true);
  bodies.push_back(scene->Find("ground"));
  Step();
  // A multiset keeps duplicates, so a pair reported twice fails as surely as a missed one, while
  // the order of entries is left open.
  std::multiset<std::string> expected;
  for (std::size_t i = 0; i < bodies.size(); ++i)
    for (std::size_t j = i + 1; j < bodies.size(); ++j) {
      Collider& a = *bodies[i]->GetComponent<Collider>();
      Collider& b = *bodies[j]->GetComponent<Collider>();
      // The same rule as the engine's: a pair without a trigger never enters.
      if (!a.IsTrigger() && !b.IsTrigger()) continue;
      if (!engine::Overlap(a.ComputeWorldShape(), b.ComputeWorldShape())) continue;
      expected.insert(bodies[i]->Name() + ".l<" + bodies[j]->Name());
      expected.insert(bodies[j]->Name() + ".l<" + bodies[i]->Name());
    }
  const Log log = TakeLog();
  // Guards against an empty comparison. Each pair adds two strings, so 400 stands for 200 pairs.
  EXPECT_GT(expected.size(), 400u) << "the layout should produce many contacts";
  EXPECT_EQ(std::multiset<std::string>(log.begin(), log.end()), expected);
}

// Layers split the pair search; the pairs must still be exactly those the matrix lets meet,
// layers outside the matrix meeting everything.
TEST_F(PhysicsTest, BroadphaseAgreesWithTestingEveryPairAcrossLayers) {
  // Layer 40 lies outside the matrix. The bodies take the five layers in turn, 60 each.
  const int layers[] = {0, 3, 4, 5, 40};
  physics().SetLayersMeet(3, 3, false);
  physics().SetLayersMeet(3, 4, false);
  // Given as 5 and 0, while the loop below also asks for 0 and 5, so the switch has to work both
  // ways round.
  physics().SetLayersMeet(5, 0, false);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-15.f, 15.f), size(0.3f, 2.f), coin(0.f, 1.f);
  std::vector<GameObject*> bodies;
  for (int i = 0; i < 300; ++i) {
    const Vec3 at(pos(rng), 0.f, pos(rng));
    const Shape shape = coin(rng) < 0.5f ? Shape::Sphere(size(rng)) : Shape::Capsule(size(rng) * 0.5f, 2.f);
    bodies.push_back(&Body(Numbered("b", i), at, shape, coin(rng) < 0.7f, layers[i % 5]));
  }
  Step();
  std::multiset<std::string> expected;
  for (std::size_t i = 0; i < bodies.size(); ++i)
    for (std::size_t j = i + 1; j < bodies.size(); ++j) {
      Collider& a = *bodies[i]->GetComponent<Collider>();
      Collider& b = *bodies[j]->GetComponent<Collider>();
      if (!a.IsTrigger() && !b.IsTrigger()) continue;
      // Asks the matrix that was set above, so this test covers the pair search; whether the
      // matrix itself answers rightly is checked in the smaller layer test.
      if (!physics().LayersMeet(bodies[i]->Layer(), bodies[j]->Layer())) continue;
      if (!engine::Overlap(a.ComputeWorldShape(), b.ComputeWorldShape())) continue;
      expected.insert(bodies[i]->Name() + ".l<" + bodies[j]->Name());
      expected.insert(bodies[j]->Name() + ".l<" + bodies[i]->Name());
    }
  const Log log = TakeLog();
  EXPECT_GT(expected.size(), 300u) << "the layout should produce many contacts";
  EXPECT_EQ(std::multiset<std::string>(log.begin(), log.end()), expected);
}

// Queries come from a grid of where colliders stand; whatever moves, turns, grows, is
// re-parented or disabled between two queries, with no physics step between, the next query
// must see it where it is now, as testing every collider would.
TEST_F(PhysicsTest, QueriesAgreeWithTestingEveryColliderAsThingsChangeBetweenThem) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> pos(-20.f, 20.f), size(0.2f, 2.f), coin(0.f, 1.f);
  const int mobs = layers().NameToLayer("Mobs");
  // Has no collider itself; it serves as a parent whose movement carries bodies along.
  GameObject& carrier = scene->CreateObject("carrier");
  std::vector<GameObject*> bodies;
  for (int i = 0; i < 250; ++i) {
    const Shape shape = coin(rng) < 0.5f ? Shape::Sphere(size(rng)) : Shape::Box({size(rng), size(rng), size(rng)});
    bodies.push_back(&Body(Numbered("b", i), {pos(rng), 0.f, pos(rng)}, shape, coin(rng) < 0.5f, i % 3 ? mobs : 0));
  }
  Body("ground", {0, -0.5f, 0}, Shape::Box({60, 1, 60}), false, layers().NameToLayer("Ground"));
  Step();
  // The reference answer: walks all objects in creation order and tests each active collider
  // directly, without a grid.
  auto everyCollider = [&](Vec3 c, float r, engine::LayerMask mask) {
    std::vector<Collider*> out;
    for (auto& o : scene->Objects())
      if (Collider* k = o->GetComponent<Collider>(); k && k->IsActiveAndEnabled() &&
                                                      Layers::InMask(o->Layer(), mask) &&
                                                      engine::OverlapsSphere(k->ComputeWorldShape(), c, r))
        out.push_back(k);
    return out;
  };
  // Five kinds of change alternate with two masks, so over 60 rounds each kind meets both. Changes
  // pile up: a body may already be scaled, re-parented or disabled when it is picked again.
  for (int round = 0; round < 60; ++round) {
    GameObject& b = *bodies[static_cast<std::size_t>(rng() % bodies.size())];
    switch (round % 5) {
      case 0: b.GetTransform().SetPosition({pos(rng), 0.f, pos(rng)}); break;
      case 1: b.GetTransform().SetLocalScale(Vec3(0.5f + coin(rng) * 3.f)); break;
      case 2: b.GetComponent<Collider>()->SetCenter({coin(rng) * 6.f, 0.f, 0.f}); break;
      // Moving the carrier also moves the bodies attached in earlier rounds, none of which is
      // touched directly.
      case 3: b.GetTransform().SetParent(&carrier.GetTransform()); carrier.GetTransform().SetPosition({pos(rng), 0, pos(rng)}); break;
      case 4: b.GetComponent<Collider>()->SetEnabled(false); break;
    }
    const Vec3 c(pos(rng), 0.f, pos(rng));
    const float r = 1.f + coin(rng) * 6.f;
    const engine::LayerMask mask = round % 2 ? layers().Mask("Mobs") : engine::kAllLayers;
    // Everything was enabled in creation order and none again, so that order is the expected one.
    ASSERT_EQ(physics().OverlapSphere(c, r, mask), everyCollider(c, r, mask)) << "round " << round;
    engine::RaycastHit hit;
    const bool any = physics().Raycast(c + Vec3(0, 5, 0), {0, -1, 0}, 20.f, layers().Mask("Mobs"), hit);
    // Starts beyond the ray's reach of 20, so a value of 20 or less means that the loop found a
    // hit.
    float nearest = 21.f;
    for (auto& o : scene->Objects()) {
      Collider* k = o->GetComponent<Collider>();
      // Must select the same colliders as the Mobs mask given to the ray above.
      if (!k || !k->IsActiveAndEnabled() || o->Layer() != mobs) continue;
      float d;
      Vec3 n;
      if (engine::RayCast(k->ComputeWorldShape(), {c + Vec3(0, 5, 0), {0, -1, 0}}, 20.f, d, n)) nearest = std::min(nearest, d);
    }
    ASSERT_EQ(any, nearest <= 20.f) << "round " << round;
    if (any) {
      // Compares distances, not colliders, since two may be equally near, for instance when the
      // ray starts inside both.
      EXPECT_FLOAT_EQ(hit.distance, nearest) << "round " << round;
    }
  }
}

TEST(LayersTest, NamesMapBothWaysAndUnknownNamesAreRefused) {
  Layers layers;
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  const int mobs = layers.Add("Mobs");
  const int ground = layers.Add("Ground");
  ASSERT_GT(mobs, 0);
  ASSERT_GT(ground, 0);
  EXPECT_EQ(layers.LayerToName(mobs), "Mobs");
  EXPECT_EQ(layers.Mask("Mobs", "Ground"), (1u << mobs) | (1u << ground));
  // Looking up an unknown name gives -1, while building a mask from one throws.
  EXPECT_EQ(layers.NameToLayer("Nowhere"), -1);
  // Has to come before the loop below, which gives the remaining layers names.
  EXPECT_EQ(layers.LayerToName(31), "");
  EXPECT_THROW(layers.Mask("Mobz"), std::invalid_argument);
  EXPECT_EQ(layers.Add("Mobs"), mobs);
  EXPECT_THROW(layers.Add(""), std::invalid_argument);
  // 40 is wider than a 32-bit mask, and shifting by that much is undefined in C++, so it must be
  // refused before any shift.
  EXPECT_FALSE(Layers::InMask(40, engine::kAllLayers));
  // Starts after the number just given to "Towers" and fills the rest up to kCount, so that the
  // next new name has no place left.
  for (int i = layers.Add("Towers") + 1; i < Layers::kCount; ++i) layers.Add(Numbered("L", i));
  EXPECT_THROW(layers.Add("OneTooMany"), std::length_error);
}

// The engine names no layer of a game: each world has "Default" and what was added to it.
TEST(LayersTest, EachWorldHasItsOwnNames) {
  // Both worlds exist at once, so names kept in shared static storage would show up in b.
  World a;
  World b;
  const int towers = a.Get<Layers>().Add("Towers");
  EXPECT_EQ(a.Get<Layers>().LayerToName(towers), "Towers");
  EXPECT_EQ(b.Get<Layers>().NameToLayer("Towers"), -1);
  EXPECT_EQ(b.Get<Layers>().NameToLayer("Mobs"), -1);
  EXPECT_THROW(b.Get<Layers>().Mask("Towers"), std::invalid_argument);
  EXPECT_EQ(b.Get<Layers>().Add("Ground"), towers) << "the first name a world adds takes layer 1 in each";
}

}  // namespace
