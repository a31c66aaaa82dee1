#pragma once
// Tweens of widgets: anchored positions, slider values and alpha fades. They die with the
// widget.
#include "engine/math/math.h"
#include "engine/tween/tweens.h"

namespace engine {

class Image;
class RectTransform;
class Slider;
class SpriteRenderer;
class Text;
class Text3D;

TweenHandle TweenAnchorX(RectTransform& rect, float to, float duration);
TweenHandle TweenAnchorY(RectTransform& rect, float to, float duration);
TweenHandle TweenAnchor(RectTransform& rect, Vec2 to, float duration);
TweenHandle TweenSlider(Slider& slider, float to, float duration);
TweenHandle TweenAlpha(Text& text, float to, float duration);
TweenHandle TweenAlpha(Text3D& text, float to, float duration);
TweenHandle TweenAlpha(Image& image, float to, float duration);
TweenHandle TweenAlpha(SpriteRenderer& sprite, float to, float duration);

}  // namespace engine
