#include "game/tower/damage_text.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_functions.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text3d.h"
#include "engine/ui/ui_tweens.h"
#include "game/progression/number_format.h"

namespace {
const engine::Vec4 kCriticalColor{1.f, 0.f, 0.f, 1.f};

template <class Widget>
engine::TweenHandle FadeOut(Widget& widget, float duration) {
  return engine::TweenAlpha(widget, 0.f, duration).SetEase(engine::Ease::InExpo);
}
}  // namespace

void DamageText::Configure(const Config& config) {
  _flyHeight = config.flyHeight;
  _lifeTime = config.lifeTime;
  _fadeTime = config.fadeTime;
  _startRotation = config.startRotation;
}

void DamageText::SetTexts(engine::Text3D& damageTextMesh, engine::Text3D& ingotsTextMesh,
                          engine::SpriteRenderer& ingotIcon) {
  _damageTextMesh = damageTextMesh;
  _ingotsTextMesh = ingotsTextMesh;
  _ingotIcon = ingotIcon;
}

void DamageText::SetDamage(float damage, bool isCritical, float ironIngots, bool showIngots) {
  _isCritical = isCritical;
  if (engine::Text3D* text = _damageTextMesh.Get()) {
    text->SetText(NumberFormat::Format("{0}", {std::floor(-damage)}));
    if (isCritical) text->SetColor(kCriticalColor);
  }
  GetTransform().SetEulerAngles(_startRotation);
  if (engine::Text3D* ingots = _ingotsTextMesh.Get()) {
    ingots->SetText(NumberFormat::Format("+{0:0.0}", {ironIngots}));
    ingots->GetGameObject().SetActive(false);
  }
  engine::Transform& t = GetTransform();
  engine::TweenMoveY(t, t.Position().y + _flyHeight, _lifeTime).OnComplete([this, showIngots] {
    FadeDamage(showIngots);
  });
}

void DamageText::FadeDamage(bool showIngots) {
  engine::Text3D* text = _damageTextMesh.Get();
  if (!text) {
    showIngots ? FadeIngots() : GetScene().Destroy(GetGameObject());
    return;
  }
  FadeOut(*text, _fadeTime).OnComplete([this, showIngots] {
    if (showIngots)
      FadeIngots();
    else
      GetScene().Destroy(GetGameObject());
  });
}

void DamageText::FadeIngots() {
  engine::Text3D* ingots = _ingotsTextMesh.Get();
  if (engine::SpriteRenderer* icon = _ingotIcon.Get()) FadeOut(*icon, _fadeTime);
  if (!ingots) {
    GetScene().Destroy(GetGameObject());
    return;
  }
  ingots->GetGameObject().SetActive(true);
  FadeOut(*ingots, _fadeTime).OnComplete([this] { GetScene().Destroy(GetGameObject()); });
}
