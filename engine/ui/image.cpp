/*
 * Clamps the fill amount; a NaN, which std::clamp would pass through, leaves the old value.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
  if (!std::isnan(amount)) _fillAmount = std::clamp(amount, 0.f, 1.f);
}

}  // namespace engine
