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

// Builds the vertex lists; kept apart from GL so the shapes can be checked without a context.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<unsigned> indices;
  std::array<MeshRange, 8> ranges{};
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
  const MeshRange& Range(engine::Visual::Shape s) const { return _ranges[static_cast<int>(s)]; }
  // Points the per-instance attributes at the instance buffer starting at `firstInstance`.
  void BindInstances(std::size_t firstInstance) const;

 private:
  GLuint _vao = 0;
  GLuint _vertices = 0;
  GLuint _indices = 0;
  GLuint _instances = 0;
  std::array<MeshRange, 8> _ranges{};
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
