/*
 * Checks which visuals a scene lists as active and how a visual's shape is placed. The list is
 * read from the scene after objects are switched, destroyed or created from a template, and the
 * placement test multiplies a single point by the shape matrix, with no scene needed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/services/visual.h"

namespace {

using engine::ActiveSet;
using engine::Scene;
using engine::Vec3;
using engine::Vec4;
using engine::Visual;

bool Listed(Scene& s, const Visual* v) {
  const auto& items = s.Get<ActiveSet<Visual>>().Items();
  return std::find(items.begin(), items.end(), v) != items.end();
}

TEST(VisualSet, HoldsExactlyTheVisualsOfActiveObjects) {
  engine::World world;
  Visual* a = nullptr;
  Visual* b = nullptr;
  Visual* child = nullptr;
  world.Scenes().Register(0, "V", [&](Scene& s) {
    auto& oa = s.CreateObject("a");
    a = &oa.AddComponent<Visual>(Visual::Shape::Box, Vec4(1, 0, 0, 1));
    b = &s.CreateObject("b").AddComponent<Visual>();
    child = &s.CreateObject("c", &oa.GetTransform()).AddComponent<Visual>();
    // A template is not an active object, so its visual is left out and the count is 3, not 4.
    s.CreateTemplate("t", [](engine::GameObject& o) { o.AddComponent<Visual>(); });
  });
  Scene& s = world.Scenes().LoadSceneNow(0);
  EXPECT_EQ(s.Get<ActiveSet<Visual>>().Items().size(), 3u);

  // The child stays switched on itself but leaves the list with its parent, and both return when
  // the parent is switched on again.
  a->GetGameObject().SetActive(false);
  EXPECT_FALSE(Listed(s, a));
  EXPECT_FALSE(Listed(s, child));
  EXPECT_TRUE(Listed(s, b));

  a->GetGameObject().SetActive(true);
  s.Destroy(b->GetGameObject());
  // The step lets the destruction of b take effect before the count is read.
  world.Step(1.f / 60.f);
  EXPECT_TRUE(Listed(s, a));
  EXPECT_TRUE(Listed(s, child));
  EXPECT_EQ(s.Get<ActiveSet<Visual>>().Items().size(), 2u);
}

// On a point the order runs from size to offset: 0.5 up becomes 1 by the height of 2, the tilt
// turns that from y into z, and the offset then adds 1 to y. If the offset were tilted too, y
// would come out as 0.
TEST(VisualShape, ShapeMatrixAppliesOffsetThenTiltThenSize) {
  Visual v(Visual::Shape::Cylinder, Vec4(1), {0.2f, 2.f, 0.2f}, {0.f, 1.f, 0.f});
  v.SetTilt(engine::EulerDegrees({90.f, 0.f, 0.f}));
  // The shaft's top (local +y, half its height) ends up along +z after the tilt.
  Vec3 top = Vec3(v.ShapeMatrix() * engine::Vec4(0.f, 0.5f, 0.f, 1.f));
  EXPECT_NEAR(top.x, 0.f, 1e-5f);
  EXPECT_NEAR(top.y, 1.f, 1e-5f);
  // The absolute value accepts either direction along z.
  EXPECT_NEAR(std::abs(top.z), 1.f, 1e-5f);
}

}  // namespace
