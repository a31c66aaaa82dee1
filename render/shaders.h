/*
 * Holds two shader pairs, one for instanced shapes and one for particles. The shape pair serves
 * both the shadow and the lit passes, switched by uShadowPass, and its attribute locations must
 * match the vertex layout set up by the meshes.
 */
#pragma once
// GLSL sources of the renderer's programs; each target puts its own version line first.

namespace render::shaders {

inline constexpr const char* kShapeVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec3 iParams;
layout(location = 8) in float aInner;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform int uShadowPass;
out vec3 vNormal;
out vec4 vColor;
out float vEmissive;
out vec4 vLightPos;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec3 p = aPos * mix(1.0, iParams.y, aInner);
  vec4 world = model * vec4(p, 1.0);
  if (uShadowPass == 1) {
    gl_Position = iParams.z > 0.5 ? uLightViewProj * world : vec4(2.0, 2.0, 2.0, 1.0);
    return;
  }
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vColor = iColor;
  vEmissive = iParams.x;
  vLightPos = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// Points outside the shadow map count as lit, and full shadow still leaves 35% of the sun term.
// Wrapped light fades out past the edge: a surface side-on to the sun gets 0.25 / 1.25 = 0.2.
inline constexpr const char* kShapeFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in float vEmissive;
in vec4 vLightPos;
uniform int uShadowPass;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform vec3 uToLight;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uSun;
uniform float uShadowTexel;
out vec4 fragColor;
float Lit() {
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  // Four filtered taps (each a 2 x 2 comparison) soften the edge as much as nine plain ones
  // would, at less than half the lookups: fill rate is what software rendering runs short of.
  float sum = 0.0;
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y)
      sum += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 0.5) * 1.5 * uShadowTexel, p.z - 0.0015));
  return sum / 4.0;
}
void main() {
  if (uShadowPass == 1) { fragColor = vec4(1.0); return; }
  if (vEmissive > 0.5) { fragColor = vColor; return; }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing && dot(n, uToLight) < 0.0) n = -n;
  float wrap = max((dot(n, uToLight) + 0.25) / 1.25, 0.0);
  float shade = uShadows == 1 ? mix(0.35, 1.0, Lit()) : 1.0;
  vec3 ambient = mix(uGround, uSky, 0.5 + 0.5 * n.y);
  vec3 c = vColor.rgb * (ambient + uSun * wrap * shade);
  fragColor = vec4(min(c, vec3(1.0)), vColor.a);
}
)";

// Spreads each corner along the camera's right and up vectors, so the quad faces the viewer.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 world = iPosSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPosSize.w;
  vCorner = aCorner * 2.0;
  vColor = iColor;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// d is the squared distance from the centre, so alpha falls slowly, then fast: about 0.94 at half
// the radius, 0 at the rim.
inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = dot(vCorner, vCorner);
  if (d > 1.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * (1.0 - d * d));
}
)";

}  // namespace render::shaders
