#include <glm/glm.hpp>

#include "render/primitive_meshes.h"
#include "render_fixture.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using engine::Visual;
using render_test::RenderFixture;
using render_test::Rgb;

// The capsule's own mesh is one end: the upper half of the unit sphere.
TEST(PrimitiveMeshes, ACapsuleEndIsTheUpperHalfOfTheUnitSphere) {
  const render::MeshData d = render::MeshData::Build();
  const render::MeshRange& end = d.ranges[static_cast<int>(Visual::Shape::Capsule)];
  ASSERT_GT(end.indexCount, 0);
  float lowest = 1.f, highest = -1.f;
  for (GLsizei i = end.firstIndex; i < end.firstIndex + end.indexCount; ++i) {
    const Vec3 p(d.vertices[d.indices[static_cast<std::size_t>(i)]].position[0],
                 d.vertices[d.indices[static_cast<std::size_t>(i)]].position[1],
                 d.vertices[d.indices[static_cast<std::size_t>(i)]].position[2]);
    EXPECT_NEAR(glm::length(p), 0.5f, 1e-5f);
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
  }
  EXPECT_NEAR(lowest, 0.f, 1e-5f);
  EXPECT_NEAR(highest, 0.5f, 1e-5f);
}

// Both ends are drawn, the lower one mirrored, and nothing beyond them. Seen from the south and
// above, the outline covers the axis from 1 - 0.5 * sqrt(2) to 3 + 0.5 * sqrt(2).
TEST_F(RenderFixture, ACapsuleIsDrawnFromEndToEnd) {
  Load([](engine::Scene& s) {
    AddCamera(s);
    AddShape(s, Visual::Shape::Capsule, Vec4(1.f, 0.f, 0.f, 1.f), {0.f, 2.f, 0.f}, {1.f, 3.f, 1.f}).SetEmissive(true);
  });
  Draw(false);
  auto red = [](Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; };
  for (float y : {0.6f, 1.f, 2.f, 3.f, 3.4f}) EXPECT_TRUE(red(AtWorld({0.f, y, 0.f}))) << y;
  for (float y : {0.f, 4.f}) EXPECT_FALSE(red(AtWorld({0.f, y, 0.f}))) << y;
}

}  // namespace
