/*
 * Starts tweens that read and write one widget property through lambdas. Single numbers go through
 * TweenFloat, while TweenAnchor moves two at once and so starts its own on the scene's Tweens. The
 * lambdas hold plain pointers to the widget, so the tween must not outlive it; that is why the
 * widget or its LifeOf() is passed along.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/scene.h"
#include "engine/tween/tween_functions.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/text3d.h"

namespace engine {

namespace {
// Works for any widget type that has Alpha() and SetAlpha(float).
template <class W>
TweenHandle AlphaTween(W& widget, float to, float duration) {
  W* w = &widget;
  return TweenFloat(
      widget, [w] { return w->Alpha(); }, [w](float a) { w->SetAlpha(a); }, to, duration);
}
}  // namespace

TweenHandle TweenAnchorX(RectTransform& rect, float to, float duration) {
  RectTransform* r = &rect;
  // The other axis is read afresh at each step, so TweenAnchorX and TweenAnchorY can run together
  // on one rectangle.
  return TweenFloat(
      rect, [r] { return r->AnchoredPosition().x; },
      [r](float x) { r->SetAnchoredPosition({x, r->AnchoredPosition().y}); }, to, duration);
}

TweenHandle TweenAnchorY(RectTransform& rect, float to, float duration) {
  RectTransform* r = &rect;
  return TweenFloat(
      rect, [r] { return r->AnchoredPosition().y; },
      [r](float y) { r->SetAnchoredPosition({r->AnchoredPosition().x, y}); }, to, duration);
}

TweenHandle TweenAnchor(RectTransform& rect, Vec2 to, float duration) {
  RectTransform* r = &rect;
  return rect.GetScene().Get<Tweens>().Start(rect.LifeOf(), duration, [r, to]() {
    // Read when this outer function runs, then fixed for the tween's remaining steps.
    const Vec2 from = r->AnchoredPosition();
    return std::function<void(float)>([r, from, to](float t) {
      // Writes both axes, so a single-axis tween running on the same rectangle would be
      // overwritten.
      r->SetAnchoredPosition({TweenMix(from.x, to.x, t), TweenMix(from.y, to.y, t)});
    });
  });
}

TweenHandle TweenSlider(Slider& slider, float to, float duration) {
  Slider* s = &slider;
  return TweenFloat(
      slider, [s] { return s->Value(); }, [s](float v) { s->SetValue(v); }, to, duration);
}

TweenHandle TweenAlpha(Text& text, float to, float duration) { return AlphaTween(text, to, duration); }
TweenHandle TweenAlpha(Text3D& text, float to, float duration) { return AlphaTween(text, to, duration); }
TweenHandle TweenAlpha(Image& image, float to, float duration) { return AlphaTween(image, to, duration); }
TweenHandle TweenAlpha(SpriteRenderer& sprite, float to, float duration) {
  return AlphaTween(sprite, to, duration);
}

}  // namespace engine
