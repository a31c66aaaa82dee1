/*
 * Restarts an alpha tween from zero at each enable.
 */
#include "game/ui/fade_in.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

void FadeIn::OnEnable() {
  engine::Image* image = GetComponent<engine::Image>();
  if (!image) return;
  // Read once: on a re-enable mid-fade the image's alpha would be a partial one.
  if (_alpha < 0.f) _alpha = image->Color().a;
  engine::Vec4 c = image->Color();
  c.a = 0.f;
  image->SetColor(c);
  engine::TweenAlpha(*image, _alpha, _duration);
}
