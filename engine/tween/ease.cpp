/*
 * Turns linear progress into eased progress by one formula per curve, after pinning anything at or
 * beyond either end to exactly 0 or 1.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {

float Evaluate(Ease ease, float t) {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.f - (1.f - t) * (1.f - t);
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1.f;
      const float u = t - 1.f;
      return 1.f + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InExpo:
      // Approaches 2^-10 rather than 0 as t falls, so the exact 0 comes from the guard above.
      return std::exp2(10.f * t - 10.f);
  }
  return t;
}

}  // namespace engine
