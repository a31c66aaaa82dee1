/*
 * Checks the primitive shapes at three stages: the vertices that MeshData builds, the picture a
 * capsule makes on screen, and the mesh that ShapeBatch files a shape under. The mesh tests walk
 * index ranges in plain memory and need no window, while the drawn capsule goes through
 * RenderFixture and is probed by world position.
 */
#include <glm/glm.hpp>

#include <glm/gtc/matrix_transform.hpp>

#include "render/primitive_meshes.h"
#include "render/shape_batch.h"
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
  // All meshes share one vertex array and one index array, and a range marks the slice of indices
  // that belongs to one of them.
  const render::MeshRange& end = d.ranges[static_cast<int>(Visual::Shape::Capsule)];
  ASSERT_GT(end.indexCount, 0);
  // Each starts at the far end of the other's direction, so the first vertex replaces both.
  float lowest = 1.f, highest = -1.f;
  for (GLsizei i = end.firstIndex; i < end.firstIndex + end.indexCount; ++i) {
    const Vec3 p(d.vertices[d.indices[static_cast<std::size_t>(i)]].position[0],
                 d.vertices[d.indices[static_cast<std::size_t>(i)]].position[1],
                 d.vertices[d.indices[static_cast<std::size_t>(i)]].position[2]);
    // The unit shapes measure one across, so the radius is a half.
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
    // The ends are centred on heights 1 and 3. Being emissive keeps the red strong enough for the
    // test below, whichever way the surface faces the light.
    AddShape(s, Visual::Shape::Capsule, Vec4(1.f, 0.f, 0.f, 1.f), {0.f, 2.f, 0.f}, {1.f, 3.f, 1.f}).SetEmissive(true);
  });
  Draw(false);
  auto red = [](Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; };
  // The outline runs from about 0.29 to 3.71, so 0.6 and 3.4 fall just within it, and 0 and 4 just
  // beyond.
  for (float y : {0.6f, 1.f, 2.f, 3.f, 3.4f}) EXPECT_TRUE(red(AtWorld({0.f, y, 0.f}))) << y;
  for (float y : {0.f, 4.f}) EXPECT_FALSE(red(AtWorld({0.f, y, 0.f}))) << y;
}

// Spheres and cylinders narrower than the batch's limit take the coarse meshes, which are
// the same unit shapes with fewer triangles; everything else keeps its own mesh.
TEST(PrimitiveMeshes, SmallSpheresAndCylindersTakeTheCoarseMeshes) {
  const render::MeshData d = render::MeshData::Build();
  const auto count = [&](int mesh) { return d.ranges[static_cast<std::size_t>(mesh)].indexCount; };
  const int coarseSphere = static_cast<int>(render::Mesh::CoarseSphere);
  const int coarseCylinder = static_cast<int>(render::Mesh::CoarseCylinder);
  EXPECT_GT(count(coarseSphere), 0);
  // Doubling the coarse count asks for fewer than half the indices of the full mesh, not merely
  // fewer.
  EXPECT_LT(count(coarseSphere) * 2, count(render::MeshOf(Visual::Shape::Sphere)));
  EXPECT_GT(count(coarseCylinder), 0);
  EXPECT_LT(count(coarseCylinder) * 2, count(render::MeshOf(Visual::Shape::Cylinder)));
  for (int mesh : {coarseSphere, coarseCylinder}) {
    const render::MeshRange& r = d.ranges[static_cast<std::size_t>(mesh)];
    for (GLsizei i = r.firstIndex; i < r.firstIndex + r.indexCount; ++i) {
      const auto& v = d.vertices[d.indices[static_cast<std::size_t>(i)]];
      // Distance from the vertical axis, with the height left out, is a bound that fits the sphere
      // and the cylinder alike. Together with the height check it keeps a coarse mesh within the
      // full shape's extent.
      EXPECT_LE(glm::length(Vec3(v.position[0], 0.f, v.position[2])), 0.5f + 1e-5f);
      EXPECT_LE(std::abs(v.position[1]), 0.5f + 1e-5f);
    }
  }

  // The flat sphere is the telling case: two of its sides are far below the limit of 1, but the
  // third is 2, so it must keep the full mesh.
  struct Case {
    const char* what;
    Visual::Shape shape;
    Vec3 size;
    int mesh;
  } cases[] = {
      {"small sphere", Visual::Shape::Sphere, Vec3(0.3f), coarseSphere},
      {"large sphere", Visual::Shape::Sphere, Vec3(2.f), render::MeshOf(Visual::Shape::Sphere)},
      {"flat but wide sphere", Visual::Shape::Sphere, {2.f, 0.1f, 0.1f}, render::MeshOf(Visual::Shape::Sphere)},
      {"small cylinder", Visual::Shape::Cylinder, Vec3(0.5f), coarseCylinder},
      {"small box", Visual::Shape::Box, Vec3(0.1f), render::MeshOf(Visual::Shape::Box)},
  };
  for (const Case& c : cases) {
    // A new batch for each case, so the lists start empty and one entry is the whole result.
    render::ShapeBatch batch;
    batch.coarseBelow = 1.f;
    // The size reaches the batch only as the scale of this matrix.
    batch.Add(c.shape, glm::scale(engine::Mat4(1.f), c.size), Vec4(1.f), false, true);
    // Looking through every list also catches a shape filed under two meshes.
    for (int mesh = 0; mesh < render::kMeshes; ++mesh)
      EXPECT_EQ(batch.opaque[static_cast<std::size_t>(mesh)].size(), mesh == c.mesh ? 1u : 0u) << c.what << " " << mesh;
  }
}

}  // namespace
