#pragma once

namespace engine {

// Easing curves: progress 0..1 in, eased progress out. Every curve maps 0 to 0 and 1 to exactly
// 1; OutBack overshoots on the way.
enum class Ease { Linear, InQuad, OutQuad, OutBack, InExpo };

// What a tween uses when the caller chooses no curve.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace engine
