/*
 * Gathers quads as loose triangles, six vertices each, and draws them all with one program and one
 * texture. Add appends to the pending list; Flush uploads and draws it, then calls Discard, which
 * keeps it as the last batch. Before flushing, SameAsLast tells whether that batch would merely
 * repeat, in which case Discard can stand in for Flush. Style travels in every vertex, so quads of
 * different modes share a draw call.
 */
#include "render/quad_batch.h"

#include <cstring>
#include <utility>

#include <cstddef>

namespace render {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aSize;
layout(location = 5) in vec4 aStyle;
uniform mat4 uProj;
out vec2 vUv; out vec4 vColor; out vec2 vLocal; out vec2 vSize; out vec4 vStyle;
void main() {
  vUv = aUv; vColor = aColor; vLocal = aLocal; vSize = aSize; vStyle = aStyle;
  gl_Position = uProj * vec4(aPos, 1.0);
}
)";

// Rounded turns the signed distance to the edge, in pixels, into a fade one pixel wide; its radius
// is capped at half the shorter side, so 30 on a 100 by 40 shape becomes 20. Radial keeps angles
// up to the filled fraction: with a quarter filled clockwise from the top, 45 degrees stays, while
// -45 wraps to 315 and is discarded.
const char* kFragment = R"(
in vec2 vUv; in vec4 vColor; in vec2 vLocal; in vec2 vSize; in vec4 vStyle;
uniform sampler2D uAtlas;
out vec4 fragColor;
const float PI = 3.14159265;
void main() {
  int mode = int(vStyle.x + 0.5);
  float alpha = 1.0;
  if (mode == 0) {
    alpha = texture(uAtlas, vUv).a;
  } else if (mode == 1) {
    vec2 p = abs(vLocal - 0.5) * vSize;
    float r = min(vStyle.y, 0.5 * min(vSize.x, vSize.y));
    vec2 q = p - (0.5 * vSize - vec2(r));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    alpha = clamp(0.5 - d, 0.0, 1.0);
  } else if (mode == 2) {
    vec2 d = vLocal - 0.5;
    // Angle clockwise from the top (or counter-clockwise), less the start angle.
    float a = atan(d.x, d.y);
    if (vStyle.w < 0.5) a = -a;
    a = mod(a - vStyle.z * 2.0 * PI + 4.0 * PI, 2.0 * PI);
    if (a > vStyle.y * 2.0 * PI) discard;
  } else {
    vec2 d = (vLocal - 0.5) * 2.0;
    float e = length(d);
    alpha = clamp((1.0 - e) * 0.5 * min(vSize.x, vSize.y), 0.0, 1.0);
  }
  if (alpha <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

}  // namespace

QuadBatch::QuadBatch() : _program(kVertex, kFragment) {
  glGenVertexArrays(1, &_vao);
  glBindVertexArray(_vao);
  glGenBuffers(1, &_vbo);
  // Bound before the attribute pointers are set, because each pointer records the buffer bound at
  // that moment.
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  auto attrib = [&](GLuint loc, GLint n, std::size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attrib(0, 3, offsetof(Vertex, pos));
  attrib(1, 2, offsetof(Vertex, uv));
  attrib(2, 4, offsetof(Vertex, color));
  attrib(3, 2, offsetof(Vertex, local));
  attrib(4, 2, offsetof(Vertex, size));
  attrib(5, 4, offsetof(Vertex, style));
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  glDeleteBuffers(1, &_vbo);
  glDeleteVertexArrays(1, &_vao);
}

void QuadBatch::Add(const engine::Vec3 corners[4], engine::Vec4 uv, engine::Vec4 color, engine::Vec2 size,
                    const QuadStyle& style, engine::Vec4 local) {
  const float locals[4][2] = {{local.x, local.y}, {local.z, local.y}, {local.z, local.w}, {local.x, local.w}};
  // Bottom corners take uv.w and top ones uv.y, since v0 belongs to the top edge.
  const float uvs[4][2] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
  auto vertex = [&](int i) {
    return Vertex{{corners[i].x, corners[i].y, corners[i].z},
                  {uvs[i][0], uvs[i][1]},
                  {color.r, color.g, color.b, color.a},
                  {locals[i][0], locals[i][1]},
                  {size.x, size.y},
                  {static_cast<float>(style.mode), style.a, style.b, style.c}};
  };
  for (int i : {0, 1, 2, 0, 2, 3}) _vertices.push_back(vertex(i));
}

// Compares bytes, so the order of quads counts too; the size test first keeps memcmp within both
// lists.
bool QuadBatch::SameAsLast() const {
  return _vertices.size() == _last.size() &&
         (_vertices.empty() || std::memcmp(_vertices.data(), _last.data(), _vertices.size() * sizeof(Vertex)) == 0);
}

// Swapping instead of copying lets both lists keep their storage from frame to frame.
void QuadBatch::Discard() {
  std::swap(_vertices, _last);
  _vertices.clear();
}

int QuadBatch::Flush(const engine::Mat4& projection, GLuint atlas) {
  if (_vertices.empty()) {
    // An empty batch is remembered as well, so the next empty one counts as unchanged.
    _last.clear();
    return 0;
  }
  _program.Use();
  _program.Set("uProj", projection);
  _program.Set("uAtlas", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
  glBindVertexArray(0);
  Discard();
  return 1;
}

}  // namespace render
