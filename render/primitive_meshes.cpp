/*
 * Generates the vertices and indices of all primitive shapes once and keeps them in a single pair
 * of buffers behind one vertex array. MeshData::Build brackets each shape with Begin and End,
 * which record the index range it occupies. The shapes stay within a unit box centred on the
 * origin, so an instance's matrix alone gives size and place. Per-instance data comes from a third
 * buffer, whose starting point BindInstances sets.
 */
#include "render/primitive_meshes.h"

#include <cmath>
#include <cstddef>

namespace render {

namespace {

using Shape = engine::Visual::Shape;
constexpr float kPi = 3.14159265f;
constexpr int kSegments = 24;
constexpr int kSphereSegments = 12;
constexpr int kSphereRings = 6;
// The coarse sphere has 8 x 4 quads, or 64 triangles, against 144 for the ordinary one.
constexpr int kCoarseSegments = 8;
constexpr int kCoarseRings = 4;

class Builder {
 public:
  explicit Builder(MeshData& d) : _d(d) {}
  unsigned Vertex(float x, float y, float z, float nx, float ny, float nz, float inner = 0.f) {
    _d.vertices.push_back({{x, y, z}, {nx, ny, nz}, inner});
    return static_cast<unsigned>(_d.vertices.size() - 1);
  }
  void Tri(unsigned a, unsigned b, unsigned c) { _d.indices.insert(_d.indices.end(), {a, b, c}); }
  // Corners must follow the outline in order, since the split runs along a to c.
  void Quad(unsigned a, unsigned b, unsigned c, unsigned d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  void Begin(int mesh) { _d.ranges[static_cast<std::size_t>(mesh)].firstIndex = static_cast<GLsizei>(_d.indices.size()); }
  // Counts everything added since Begin, so ranges must not be nested or interleaved. The box,
  // built first, gets firstIndex 0 and indexCount 36; the sphere then begins at 36.
  void End(int mesh) {
    auto& r = _d.ranges[static_cast<std::size_t>(mesh)];
    r.indexCount = static_cast<GLsizei>(_d.indices.size()) - r.firstIndex;
  }
  void Begin(Shape s) { Begin(MeshOf(s)); }
  void End(Shape s) { End(MeshOf(s)); }

  // Each face has four vertices of its own, 24 in all, because a corner shared between faces could
  // not hold three different normals.
  void Box() {
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (auto& f : n) {
      // Two axes spanning the face.
      const bool side = f[0] != 0.f;
      const bool top = f[1] != 0.f;
      // Side faces span y and z, top and bottom x and z, front and back x and y. For the +x face
      // the first corner is 0.5 * (1, -1, -1).
      const float u[3] = {side ? 0.f : 1.f, side ? 1.f : 0.f, 0.f};
      const float v[3] = {0.f, (side || top) ? 0.f : 1.f, (side || top) ? 1.f : 0.f};
      unsigned idx[4];
      const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
      for (int i = 0; i < 4; ++i)
        idx[i] = Vertex(0.5f * (f[0] + su[i] * u[0] + sv[i] * v[0]), 0.5f * (f[1] + su[i] * u[1] + sv[i] * v[1]),
                        0.5f * (f[2] + su[i] * u[2] + sv[i] * v[2]), f[0], f[1], f[2]);
      Quad(idx[0], idx[1], idx[2], idx[3]);
    }
  }

  // Spheres are the most numerous shape (heads, capsule ends, bombs) and small on screen;
  // software rendering shades every vertex of every instance twice (shadow and colour pass).
  void Sphere(int segments = kSphereSegments, int rings = kSphereRings) {
    // All shapes share one vertex list, so indices count from where this one starts.
    unsigned first = static_cast<unsigned>(_d.vertices.size());
    for (int r = 0; r <= rings; ++r) {
      float th = kPi * static_cast<float>(r) / static_cast<float>(rings);
      // The last column repeats the first one's position, which lets the index arithmetic below
      // run without wrapping. With 12 segments a row is 13 vertices.
      for (int s = 0; s <= segments; ++s) {
        float ph = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        float x = std::sin(th) * std::cos(ph), y = std::cos(th), z = std::sin(th) * std::sin(ph);
        Vertex(0.5f * x, 0.5f * y, 0.5f * z, x, y, z);
      }
    }
    const unsigned row = static_cast<unsigned>(segments) + 1;
    for (int r = 0; r < rings; ++r)
      for (int s = 0; s < segments; ++s) {
        unsigned a = first + static_cast<unsigned>(r) * row + static_cast<unsigned>(s);
        // Joins a vertex and its neighbour to the two below them on the next ring. At the poles a
        // whole ring sits on one point, so one triangle of each quad has no area.
        Quad(a, a + 1, a + row + 1, a + row);
      }
  }

  // The upper half of the sphere: a capsule's end, mirrored for the lower one.
  void Dome() {
    // Half the rings over half the angle keep the sphere's 30 degree step. The last ring lies at y
    // = 0 with radius 0.5 and level normals, ready to meet a cylinder's side.
    const int rings = kSphereRings / 2;
    unsigned first = static_cast<unsigned>(_d.vertices.size());
    for (int r = 0; r <= rings; ++r) {
      float th = 0.5f * kPi * static_cast<float>(r) / rings;
      for (int s = 0; s <= kSphereSegments; ++s) {
        float ph = 2.f * kPi * static_cast<float>(s) / kSphereSegments;
        float x = std::sin(th) * std::cos(ph), y = std::cos(th), z = std::sin(th) * std::sin(ph);
        Vertex(0.5f * x, 0.5f * y, 0.5f * z, x, y, z);
      }
    }
    const unsigned row = kSphereSegments + 1;
    for (int r = 0; r < rings; ++r)
      for (int s = 0; s < kSphereSegments; ++s) {
        unsigned a = first + static_cast<unsigned>(r) * row + static_cast<unsigned>(s);
        Quad(a, a + 1, a + row + 1, a + row);
      }
  }

  // Side of a cylinder or cone; topRadius 0 makes a cone.
  void Side(float topRadius, int segments = kSegments) {
    unsigned first = static_cast<unsigned>(_d.vertices.size());
    const float slope = 0.5f - topRadius;  // radius lost over the unit height
    for (int s = 0; s <= segments; ++s) {
      float ph = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float c = std::cos(ph), sn = std::sin(ph);
      // The normal tilts up by the slope and is scaled to unit length. A cylinder has slope 0 and
      // level normals; a cone has slope 0.5, so len is about 1.118 and ny about 0.447.
      float len = std::sqrt(1.f + slope * slope);
      float nx = c / len, ny = slope / len, nz = sn / len;
      Vertex(0.5f * c, -0.5f, 0.5f * sn, nx, ny, nz);
      // A cone's tip is repeated for every step, as each side direction needs its own normal
      // there.
      Vertex(topRadius * c, 0.5f, topRadius * sn, nx, ny, nz);
    }
    for (int s = 0; s < segments; ++s) {
      // Vertices come in pairs, even ones at the bottom and odd ones at the top, so the next step
      // is two further on.
      unsigned a = first + 2u * static_cast<unsigned>(s);
      Quad(a, a + 2, a + 3, a + 1);
    }
  }

  void Cap(float y, float ny, float radius, float inner, int segments = kSegments) {
    // Only the centre receives `inner`; the rim keeps 0. The rim has its own vertices even where a
    // side ends, because the cap's normals point along y and sharing would blur the edge.
    unsigned centre = Vertex(0.f, y, 0.f, 0.f, ny, 0.f, inner);
    unsigned first = static_cast<unsigned>(_d.vertices.size());
    // As many segments as the side it closes: more would only cost vertices.
    for (int s = 0; s <= segments; ++s) {
      float ph = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      Vertex(radius * std::cos(ph), y, radius * std::sin(ph), 0.f, ny, 0.f);
    }
    for (int s = 0; s < segments; ++s) Tri(centre, first + static_cast<unsigned>(s), first + static_cast<unsigned>(s) + 1);
  }

  void Ring() {
    // Steps of 5 degrees, against 15 for a cylinder.
    const int n = kSegments * 3;
    unsigned first = static_cast<unsigned>(_d.vertices.size());
    for (int s = 0; s <= n; ++s) {
      float ph = 2.f * kPi * static_cast<float>(s) / n;
      float c = std::cos(ph), sn = std::sin(ph);
      // Both vertices of a pair lie on the same spot, so the band has no width as built. They
      // differ only in `inner`, 1 and 0, and the width has to come from whatever reads that
      // attribute.
      Vertex(0.5f * c, 0.f, 0.5f * sn, 0.f, 1.f, 0.f, 1.f);
      Vertex(0.5f * c, 0.f, 0.5f * sn, 0.f, 1.f, 0.f, 0.f);
    }
    for (int s = 0; s < n; ++s) {
      unsigned a = first + 2u * static_cast<unsigned>(s);
      Quad(a, a + 1, a + 3, a + 2);
    }
  }

  void Plane() {
    // Argument evaluation order is unspecified, so the corners may be stored in any order; each
    // index still names its own corner and the quad comes out the same.
    Quad(Vertex(-0.5f, 0, -0.5f, 0, 1, 0), Vertex(0.5f, 0, -0.5f, 0, 1, 0), Vertex(0.5f, 0, 0.5f, 0, 1, 0),
         Vertex(-0.5f, 0, 0.5f, 0, 1, 0));
  }

 private:
  MeshData& _d;
};

}  // namespace

// The comma operator runs left to right, so each line opens a range, fills it and closes it. A new
// mesh needs the same bracket, or its range is not recorded.
MeshData MeshData::Build() {
  MeshData d;
  Builder b(d);
  b.Begin(Shape::Box), b.Box(), b.End(Shape::Box);
  b.Begin(Shape::Sphere), b.Sphere(), b.End(Shape::Sphere);
  b.Begin(Shape::Cylinder), b.Side(0.5f), b.Cap(0.5f, 1.f, 0.5f, 0.f), b.Cap(-0.5f, -1.f, 0.5f, 0.f), b.End(Shape::Cylinder);
  // A capsule is a cylinder and two of these domes (see ShapeBatch::AddCapsule).
  b.Begin(Shape::Capsule), b.Dome(), b.End(Shape::Capsule);
  // No upper cap, as the side already closes to a point.
  b.Begin(Shape::Cone), b.Side(0.f), b.Cap(-0.5f, -1.f, 0.5f, 0.f), b.End(Shape::Cone);
  b.Begin(Shape::Plane), b.Plane(), b.End(Shape::Plane);
  b.Begin(Shape::Disc), b.Cap(0.f, 1.f, 0.5f, 0.f), b.End(Shape::Disc);
  b.Begin(Shape::Ring), b.Ring(), b.End(Shape::Ring);
  // The coarse meshes are addressed by their Mesh value directly, not through a Shape.
  const int sphere = static_cast<int>(Mesh::CoarseSphere), cylinder = static_cast<int>(Mesh::CoarseCylinder);
  b.Begin(sphere), b.Sphere(kCoarseSegments, kCoarseRings), b.End(sphere);
  b.Begin(cylinder), b.Side(0.5f, kCoarseSegments), b.Cap(0.5f, 1.f, 0.5f, 0.f, kCoarseSegments),
      b.Cap(-0.5f, -1.f, 0.5f, 0.f, kCoarseSegments), b.End(cylinder);
  return d;
}

PrimitiveMeshes::PrimitiveMeshes() {
  MeshData d = MeshData::Build();
  // Only the ranges are kept in memory; glBufferData copies the vertices and indices, so `d` can
  // go at the end.
  _ranges = d.ranges;
  glGenVertexArrays(1, &_vao);
  glBindVertexArray(_vao);
  glGenBuffers(1, &_vertices);
  glBindBuffer(GL_ARRAY_BUFFER, _vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(MeshVertex)), d.vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &_indices);
  // The index buffer binding belongs to the vertex array, so it must be made while that is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(unsigned)), d.indices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  // Location 8, because 2 to 7 belong to the instance data.
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, inner)));

  glGenBuffers(1, &_instances);
  glBindBuffer(GL_ARRAY_BUFFER, _instances);
  // Enabling and divisors are set once here; BindInstances later changes only the pointers.
  for (GLuint loc = 2; loc <= 7; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  BindInstances(0);
  glBindVertexArray(0);
}

PrimitiveMeshes::~PrimitiveMeshes() {
  glDeleteBuffers(1, &_instances);
  glDeleteBuffers(1, &_indices);
  glDeleteBuffers(1, &_vertices);
  glDeleteVertexArrays(1, &_vao);
}

// GL 3.3 and WebGL2 have no draw call that takes a first instance, so the attribute pointers are
// moved instead: instance 10 starts at 10 strides. The pointers are stored in the bound vertex
// array, so this one must be bound before the call.
void PrimitiveMeshes::BindInstances(std::size_t firstInstance) const {
  glBindBuffer(GL_ARRAY_BUFFER, _instances);
  const auto stride = static_cast<GLsizei>(sizeof(ShapeInstance));
  const std::size_t base = firstInstance * sizeof(ShapeInstance);
  // An attribute holds at most four floats, so the matrix takes four locations, one per column, 16
  // bytes apart.
  for (GLuint col = 0; col < 4; ++col)
    glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(ShapeInstance, model) + col * 4 * sizeof(float)));
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(ShapeInstance, color)));
  glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(ShapeInstance, emissive)));
}

}  // namespace render
