// The registries of enabled texts and canvases follow enabling, activation and destruction, and
// list their members in the order the scene holds the objects, however they were enabled.
#include <vector>

#include "engine/ui/drawn_set.h"
#include "engine/ui/text3d.h"
#include "ui_world.h"

namespace {

using engine::GameObject;
using engine::Text3D;

// Reads both registries back as lists of objects, so that a test can compare membership and order
// by address in one expectation.
struct DrawnSets : UiWorld {
  GameObject& Label(const char* name, GameObject* parent = nullptr) {
    GameObject& o = scene->CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    o.AddComponent<Text3D>();
    return o;
  }
  std::vector<const GameObject*> Listed() {
    std::vector<const GameObject*> out;
    for (const Text3D* t : scene->Get<engine::DrawnSet<Text3D>>().Items()) out.push_back(&t->GetGameObject());
    return out;
  }
  std::vector<const GameObject*> Screens() {
    std::vector<const GameObject*> out;
    for (const engine::Canvas* c : engine::ScreenCanvases(*scene)) out.push_back(&c->GetGameObject());
    return out;
  }
};

TEST_F(DrawnSets, MembersKeepTheScenesOrderThroughDisablingDeactivationAndDestruction) {
  GameObject& a = Label("a");
  GameObject& holder = scene->CreateObject("holder");
  GameObject& b = Label("b", &holder);
  GameObject& c = Label("c");
  using List = std::vector<const GameObject*>;
  EXPECT_EQ(Listed(), (List{&a, &b, &c}));

  a.GetComponent<Text3D>()->SetEnabled(false);
  EXPECT_EQ(Listed(), (List{&b, &c}));
  a.GetComponent<Text3D>()->SetEnabled(true);
  EXPECT_EQ(Listed(), (List{&a, &b, &c})) << "enabled last, still listed first";

  // Only the parent is switched off; b itself is untouched, yet its text has to leave the registry
  // and later return between a and c.
  holder.SetActive(false);
  EXPECT_EQ(Listed(), (List{&a, &c}));
  holder.SetActive(true);
  EXPECT_EQ(Listed(), (List{&a, &b, &c}));

  scene->Destroy(a);
  // The destruction is carried out during this frame, before d is created.
  Frames(1);
  GameObject& d = Label("d");
  EXPECT_EQ(Listed(), (List{&b, &c, &d})) << "the scene's slots close up, the order holds";
  // With a gone, b has moved up in the scene, so enabling it again must place it by its present
  // position and not by the one it had when first enabled.
  b.GetComponent<Text3D>()->SetEnabled(false);
  b.GetComponent<Text3D>()->SetEnabled(true);
  EXPECT_EQ(Listed(), (List{&b, &c, &d}));
}

TEST_F(DrawnSets, ScreenCanvasesComeInSortThenCreationOrderAndNotOnceAskedToGo) {
  GameObject& second = scene->CreateObject("Second");
  second.AddComponent<engine::RectTransform>();
  second.AddComponent<engine::Canvas>();
  using List = std::vector<const GameObject*>;
  // Both canvases have the same sort order here, so creation order decides, and the fixture's
  // canvas was made first.
  EXPECT_EQ(Screens(), (List{canvas, &second}));
  // Off and on again makes this canvas the last one enabled; a list kept in order of enabling
  // would now put it second.
  canvas->SetActive(false);
  canvas->SetActive(true);
  EXPECT_EQ(Screens(), (List{canvas, &second})) << "the pointer meets them in the same order as before";
  canvas->GetComponent<engine::Canvas>()->SetSortOrder(1);
  EXPECT_EQ(Screens(), (List{&second, canvas}));
  // No frame is stepped before the check, so the object still exists and the list itself has to
  // leave it out.
  scene->Destroy(second);
  EXPECT_EQ(Screens(), (List{canvas})) << "gone in the frame its destruction is asked";
}

}  // namespace
