#pragma once
// Geometry of the unit primitives, all in one vertex and index buffer, with the attribute
// layout shared by the lit and shadow programs (instance data is bound per draw).
#include "render/gl.h"

#include <array>
#include <vector>

#include "engine/services/visual.h"

namespace render {

struct MeshVertex {
  float position[3];
  float normal[3];
  // 1 for the inner rim of a ring, pulled in to the instance's inner radius.
  float inner;
};

struct MeshRange {
  GLsizei indexCount = 0;
  GLsizei firstIndex = 0;
};

// One mesh per shape, then coarser spheres and cylinders for instances small on screen (eyes,
// feet): the same outline at a few pixels for a fraction of the vertices.
enum class Mesh { CoarseSphere = 8, CoarseCylinder = 9 };
inline constexpr int kMeshes = 10;
inline int MeshOf(engine::Visual::Shape s) { return static_cast<int>(s); }

// Builds the vertex lists; kept apart from GL so the shapes can be checked without a context.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<unsigned> indices;
  std::array<MeshRange, kMeshes> ranges{};
  static MeshData Build();
};

class PrimitiveMeshes {
 public:
  PrimitiveMeshes();
  ~PrimitiveMeshes();
  PrimitiveMeshes(const PrimitiveMeshes&) = delete;
  PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

  GLuint VertexArray() const { return _vao; }
  GLuint InstanceBuffer() const { return _instances; }
  const MeshRange& Range(int mesh) const { return _ranges[static_cast<std::size_t>(mesh)]; }
  // Points the per-instance attributes at the instance buffer starting at `firstInstance`.
  void BindInstances(std::size_t firstInstance) const;

 private:
  GLuint _vao = 0;
  GLuint _vertices = 0;
  GLuint _indices = 0;
  GLuint _instances = 0;
  std::array<MeshRange, kMeshes> _ranges{};
};

// Per-instance data as the programs read it.
struct ShapeInstance {
  float model[16];
  float color[4];
  float emissive;
  float ringInner;
  float castsShadow;
  float pad;
};

}  // namespace render
