#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Scene;
using engine::World;

std::vector<std::string> g_log;

struct Recorder : Component {
  explicit Recorder(std::string n) : name(std::move(n)) {}
  std::string name;
  void Awake() override { g_log.push_back(name + ".Awake"); }
  void OnEnable() override { g_log.push_back(name + ".OnEnable"); }
  void Start() override { g_log.push_back(name + ".Start"); }
  void Update() override { g_log.push_back(name + ".Update"); }
  void OnDisable() override { g_log.push_back(name + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(name + ".OnDestroy"); }
};

// Has no per-frame step of its own, like most parts of a scene.
struct Inert : Component {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

struct Record {
  int loads = 0;
};

struct Reader : Component {
  int seenLoads = -1;
  void Construct(Record& r) {
    seenLoads = r.loads;
    g_log.push_back("Reader.Construct");
  }
  void OnEnable() override { g_log.push_back("Reader.OnEnable"); }
};

struct Root : Component {
  Record record;
  void InstallBindings(engine::Container& c) { c.Bind(record); }
};

// Owns the record and loads it where it binds it: every Construct then sees it loaded.
struct LoadingRoot : Component {
  Record record;
  void InstallBindings(engine::Container& c) {
    ++record.loads;
    g_log.push_back("LoadingRoot.InstallBindings");
    c.Bind(record);
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  World world;
  void Step(int frames = 1) { world.StepFrames(frames, 1.f / 60.f); }
};

TEST_F(LifecycleTest, SceneStartsInOrderConstructEnableStartStep) {
  world.Scenes().Register(0, "Test", [](Scene& s) {
    // The reader is created before the record's owner, yet sees the record loaded.
    s.CreateObject("reader").AddComponent<Reader>();
    s.CreateObject("root").AddComponent<LoadingRoot>();
    s.CreateObject("a").AddComponent<Recorder>("A");
  });
  Scene& scene = world.Scenes().LoadSceneNow(0);
  EXPECT_EQ(scene.Find("reader")->GetComponent<Reader>()->seenLoads, 1);
  std::vector<std::string> expected = {"LoadingRoot.InstallBindings", "Reader.Construct", "Reader.OnEnable",
                                       "A.Awake", "A.OnEnable"};
  EXPECT_EQ(g_log, expected);
  g_log.clear();
  Step(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Start", "A.Update", "A.Update"}));
}

// A template is a recipe: nothing in it, its children included, is injected; each copy is,
// root and children, when it is made.
TEST_F(LifecycleTest, CopiesOfATemplateAreInjectedAndTheTemplateIsNot) {
  world.Scenes().Register(0, "T", [](Scene& s) {
    s.CreateObject("root").AddComponent<Root>();
    s.CreateTemplate("mob", [](GameObject& o) {
      o.AddComponent<Reader>();
      o.GetScene().CreateObject("bow", &o.GetTransform()).AddComponent<Reader>();
    });
  });
  Scene& scene = world.Scenes().LoadSceneNow(0);
  EXPECT_TRUE(g_log.empty()) << g_log.front();
  GameObject& templ = *scene.Find("mob");
  for (Reader* r : templ.GetComponentsInChildren<Reader>(true)) EXPECT_EQ(r->seenLoads, -1);

  GameObject& copy = scene.Instantiate(templ, {}, engine::QuatIdentity());
  const std::vector<Reader*> readers = copy.GetComponentsInChildren<Reader>();
  ASSERT_EQ(readers.size(), 2u);
  for (Reader* r : readers) EXPECT_EQ(r->seenLoads, 0);
  // Injected before the copy is enabled, as a scene's objects are.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Reader.Construct", "Reader.Construct", "Reader.OnEnable",
                                             "Reader.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringFrameStartsBeforeItsFirstStep) {
  struct Spawner : Component {
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      spawned = true;
      GetScene().CreateObject("late").AddComponent<Recorder>("L");
      g_log.push_back("spawned");
    }
  };
  world.Scenes().Register(0, "T", [](Scene& s) { s.CreateObject("s").AddComponent<Spawner>(); });
  world.Scenes().LoadSceneNow(0);
  Step(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"L.Awake", "L.OnEnable", "spawned", "L.Start", "L.Update"}));
}

TEST_F(LifecycleTest, DeactivatingDisablesSubtreeAndReactivatingDoesNotStartAgain) {
  world.Scenes().Register(0, "T", [](Scene& s) {
    GameObject& parent = s.CreateObject("p");
    parent.AddComponent<Recorder>("P");
    s.CreateObject("c", &parent.GetTransform()).AddComponent<Recorder>("C");
  });
  Scene& scene = world.Scenes().LoadSceneNow(0);
  Step();
  g_log.clear();
  scene.Find("p")->SetActive(false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
  EXPECT_FALSE(scene.Find("c")->ActiveInHierarchy());
  g_log.clear();
  Step();
  EXPECT_TRUE(g_log.empty());
  scene.Find("p")->SetActive(true);
  Step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"P.OnEnable", "C.OnEnable", "P.Update", "C.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefTurnsNull) {
  world.Scenes().Register(0, "T", [](Scene& s) {
    GameObject& parent = s.CreateObject("p");
    parent.AddComponent<Recorder>("P");
    parent.AddComponent<Root>();
    s.CreateObject("c", &parent.GetTransform()).AddComponent<Recorder>("C");
  });
  Scene& scene = world.Scenes().LoadSceneNow(0);
  Step();
  GameObject* p = scene.Find("p");
  engine::Ref<GameObject> objRef(p);
  engine::Ref<Recorder> childRef(scene.Find("c")->GetComponent<Recorder>());
  Root& root = *p->GetComponent<Root>();
  const engine::Ref<const Record> partRef(root.LifeOf(), &root.record);
  g_log.clear();
  scene.Destroy(*p);
  EXPECT_TRUE(objRef);  // still there until the frame ends
  EXPECT_EQ(partRef.Get(), &root.record);
  EXPECT_TRUE(g_log.empty());
  Step();
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(partRef);
  EXPECT_EQ(scene.Find("c"), nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"P.Update", "C.Update", "P.OnDisable", "C.OnDisable",
                                             "P.OnDestroy", "C.OnDestroy"}));
}

TEST_F(LifecycleTest, InstantiateMakesIndependentCopiesWithInternalReferences) {
  struct Link : Component {
    GameObject* partner = nullptr;
    int hits = 0;
  };
  world.Scenes().Register(0, "T", [](Scene& s) {
    s.CreateTemplate("mob", [](GameObject& root) {
      GameObject& head = root.GetScene().CreateObject("head", &root.GetTransform());
      root.AddComponent<Link>().partner = &head;
      root.AddComponent<Recorder>("M");
    });
  });
  Scene& scene = world.Scenes().LoadSceneNow(0);
  GameObject* templ = scene.Find("mob");
  ASSERT_NE(templ, nullptr);
  EXPECT_FALSE(templ->ActiveSelf());
  EXPECT_TRUE(g_log.empty());  // templates receive no notifications

  Link& a = scene.Instantiate(*templ->GetComponent<Link>(), {1, 0, 0}, engine::QuatIdentity());
  EXPECT_EQ(g_log, (std::vector<std::string>{"M.Awake", "M.OnEnable"}));
  Link& b = scene.Instantiate(*templ->GetComponent<Link>(), {2, 0, 0}, engine::QuatIdentity());
  a.hits = 3;
  EXPECT_EQ(b.hits, 0);
  EXPECT_EQ(a.partner->GetTransform().Parent(), &a.GetTransform());
  EXPECT_EQ(b.partner->GetTransform().Parent(), &b.GetTransform());
  EXPECT_FLOAT_EQ(b.partner->GetTransform().Position().x, 2.f);
  EXPECT_TRUE(a.GetGameObject().ActiveSelf());
}

TEST_F(LifecycleTest, SceneLoadIsDeferredAndRebuildsAfresh) {
  int builds = 0;
  world.Scenes().Register(0, "Menu", [](Scene& s) { s.CreateObject("m").AddComponent<Recorder>("Menu"); });
  world.Scenes().Register(1, "Game", [&builds](Scene& s) {
    ++builds;
    s.CreateObject("g").AddComponent<Recorder>("Game");
  });
  world.Scenes().LoadSceneNow(0);
  Step();
  g_log.clear();
  world.Scenes().LoadScene(1);
  EXPECT_EQ(world.Scenes().ActiveBuildIndex(), 0);
  Step();
  EXPECT_EQ(world.Scenes().ActiveBuildIndex(), 1);
  // Asked for between frames: not one more frame of the old scene plays.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Menu.OnDisable", "Menu.OnDestroy", "Game.Awake", "Game.OnEnable",
                                             "Game.Start", "Game.Update"}));
  world.Scenes().LoadScene(world.Scenes().ActiveBuildIndex());
  Step();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(world.Scenes().Active()->Name(), "Game");
  EXPECT_THROW(world.Scenes().LoadScene("Nowhere"), std::out_of_range);
}

// Asks for a scene from within the frame, as a button handler or a sequence would.
struct Leaver : Component {
  void Update() override {
    g_log.push_back("Leaver.Update");
    GetWorld().Scenes().LoadScene(1);
  }
};

TEST_F(LifecycleTest, ALoadAskedForDuringAFrameWaitsForTheFramesEnd) {
  world.Scenes().Register(0, "Menu", [](Scene& s) {
    s.CreateObject("l").AddComponent<Leaver>();
    s.CreateObject("m").AddComponent<Recorder>("Menu");
  });
  world.Scenes().Register(1, "Game", [](Scene& s) { s.CreateObject("g").AddComponent<Recorder>("Game"); });
  world.Scenes().LoadSceneNow(0);
  g_log.clear();
  Step();
  EXPECT_EQ(world.Scenes().ActiveBuildIndex(), 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Menu.Start", "Leaver.Update", "Menu.Update", "Menu.OnDisable",
                                             "Menu.OnDestroy", "Game.Awake", "Game.OnEnable"}));
}

// Platform events reach the enabled components of the active scene, and only those.
struct PlatformListener : Component {
  explicit PlatformListener(std::string n) : name(std::move(n)) {}
  std::string name;
  void OnApplicationPause(bool paused) override { g_log.push_back(name + (paused ? ".Paused" : ".Resumed")); }
  void OnApplicationQuit() override {
    g_log.push_back(name + ".Quit");
    // A listener may end others on its way out.
    if (victim) victim->SetEnabled(false);
  }
  Component* victim = nullptr;
};

TEST_F(LifecycleTest, PauseAndQuitReachTheEnabledComponentsOfTheActiveScene) {
  PlatformListener* first = nullptr;
  PlatformListener* second = nullptr;
  world.Scenes().Register(0, "Menu", [&](Scene& s) {
    first = &s.CreateObject("a").AddComponent<PlatformListener>("A");
    second = &s.CreateObject("b").AddComponent<PlatformListener>("B");
    s.CreateObject("c").AddComponent<PlatformListener>("Off").SetEnabled(false);
    GameObject& hidden = s.CreateObject("d");
    hidden.AddComponent<PlatformListener>("Hidden");
    hidden.SetActive(false);
  });
  world.Scenes().LoadSceneNow(0);
  first->victim = second;
  world.NotifyApplicationPause(true);
  world.NotifyApplicationPause(false);
  world.NotifyApplicationQuit();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Paused", "B.Paused", "A.Resumed", "B.Resumed", "A.Quit"}));
}

}  // namespace

namespace {

// Handlers that re-parent during destruction must leave no object pointing at a freed one.
struct Reparenter : engine::Component {
  GameObject* moveChildTo = nullptr;     // the dying object's child escapes to a survivor
  GameObject* adoptUnderSelf = nullptr;  // a survivor is put under the dying object
  void OnDestroy() override {
    if (moveChildTo)
      GetTransform().Children().front()->SetParent(&moveChildTo->GetTransform());
    if (adoptUnderSelf) adoptUnderSelf->GetTransform().SetParent(&GetTransform());
  }
};

TEST_F(LifecycleTest, ReparentingDuringDestructionLeavesNoDanglingLinks) {
  world.Scenes().Register(0, "T", [](Scene& s) {
    GameObject& dying = s.CreateObject("dying");
    s.CreateObject("child", &dying.GetTransform()).AddComponent<Recorder>("Child");
    s.CreateObject("survivor");
    s.CreateObject("adopted").AddComponent<Recorder>("Adopted");
    auto& r = dying.AddComponent<Reparenter>();
    r.moveChildTo = s.Find("survivor");
    r.adoptUnderSelf = s.Find("adopted");
  });
  Scene& scene = world.Scenes().LoadSceneNow(0);
  Step();
  scene.Destroy(*scene.Find("dying"));
  Step();
  GameObject* survivor = scene.Find("survivor");
  ASSERT_NE(survivor, nullptr);
  EXPECT_TRUE(survivor->GetTransform().Children().empty());
  // Whatever hung below the dying object when the frame ended went with it.
  EXPECT_EQ(scene.Find("child"), nullptr);
  EXPECT_EQ(scene.Find("adopted"), nullptr);
  EXPECT_EQ(scene.ObjectCount(), 1u);
  Step();  // the unload in the world's destructor walks the survivor's children
}

// Frame after frame, objects come and go anywhere in the list (with children, disabled ones
// among them, and components without a step of their own beside every stepping one): the
// survivors stay in creation order, each enabled one steps once a frame in that order, and
// nothing destroyed is found or stepped again.
TEST_F(LifecycleTest, ChurnKeepsTheSurvivorsInOrderAndStepsEachOnce) {
  world.Scenes().Register(0, "T", [](Scene&) {});
  Scene& scene = world.Scenes().LoadSceneNow(0);
  std::vector<std::string> alive;  // the model: top-level survivors in creation order
  int made = 0;
  unsigned seed = 3;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) % 1000u; };
  for (int frame = 0; frame < 40; ++frame) {
    for (int k = 0; k < 6; ++k) {
      std::string name = "o";
      name += std::to_string(made++);
      GameObject& o = scene.CreateObject(name);
      o.AddComponent<Inert>();
      o.AddComponent<Recorder>(name);
      GameObject& child = scene.CreateObject(name + "/child", &o.GetTransform());
      child.AddComponent<Recorder>(name + "/child");
      child.AddComponent<Inert>();
      alive.push_back(name);
    }
    for (int k = 0; k < 5 && !alive.empty(); ++k) {
      const std::size_t pick = next() % alive.size();
      GameObject* o = scene.Find(alive[pick]);
      ASSERT_NE(o, nullptr) << alive[pick];
      if (next() % 4 == 0) {
        o->GetComponent<Recorder>()->SetEnabled(false);  // a hole in the stepping list
        o->GetComponent<Recorder>()->name += "(off)";
        // Back on, a component without a step still hears of it and still takes no step.
        Inert& inert = *o->GetComponent<Inert>();
        const int enables = inert.enables;
        inert.SetEnabled(false);
        inert.SetEnabled(true);
        EXPECT_EQ(inert.enables, enables + 1);
        continue;
      }
      scene.Destroy(*o);
      alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    Step();
  }
  g_log.clear();
  Step();
  std::vector<std::string> expectedUpdates, listed;
  for (const std::string& name : alive) {
    if (scene.Find(name)->GetComponent<Recorder>()->Enabled()) expectedUpdates.push_back(name + ".Update");
    expectedUpdates.push_back(name + "/child.Update");
  }
  for (const auto& o : scene.Objects())
    if (o->GetTransform().Parent() == nullptr) listed.push_back(o->Name());
  EXPECT_EQ(listed, alive);
  EXPECT_EQ(scene.ObjectCount(), 2 * alive.size());
  // Updates follow the order of enabling, which here is the order of creation.
  EXPECT_EQ(g_log, expectedUpdates);
}

TEST_F(LifecycleTest, ObjectsCreatedWhileTheSceneUnloadsAreDestroyedToo) {
  struct Spawner : Component {
    void OnDestroy() override {
      for (int i = 0; i < 64; ++i) GetScene().CreateObject("late").AddComponent<Recorder>("Late");
    }
  };
  world.Scenes().Register(0, "T", [](Scene& s) { s.CreateObject("s").AddComponent<Spawner>(); });
  world.Scenes().LoadSceneNow(0);
  Step();
  g_log.clear();
  world.Scenes().UnloadActive();
  // Each late object was created active, so it woke, and then went down with the scene.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Late.OnDestroy"), 64);
}

}  // namespace
