/*
 * Runs a damage number through its stages: SetDamage resets the look and starts the rise, whose
 * end fades the damage, then the reward if there is one, and then Finish. Each stage starts the
 * next from its tween's completion, so Recycle must stop the tweens before a number is reused.
 * AddDamage changes only the sums and the text, leaving the running stage alone.
 */
#include "game/tower/damage_text.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_functions.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text3d.h"
#include "engine/ui/ui_tweens.h"
#include "game/progression/number_format.h"
#include "game/tower/damage_text_board.h"

namespace {
const engine::Vec4 kCriticalColor{1.f, 0.f, 0.f, 1.f};

template <class Widget>
engine::TweenHandle FadeOut(Widget& widget, float duration) {
  // InExpo keeps the widget nearly opaque for much of the duration and drops the alpha sharply at
  // the end.
  return engine::TweenAlpha(widget, 0.f, duration).SetEase(engine::Ease::InExpo);
}
}  // namespace

void DamageText::Configure(const Setup& setup) {
  _flyHeight = setup.flyHeight;
  _lifeTime = setup.lifeTime;
  _fadeTime = setup.fadeTime;
  _startRotation = setup.startRotation;
  _damageTextMesh = setup.damageTextMesh;
  _ingotsTextMesh = setup.ingotsTextMesh;
  _ingotIcon = setup.ingotIcon;
}

void DamageText::SetBoard(DamageTextBoard& board) { _board = board; }

void DamageText::SetDamage(float damage, bool isCritical, float ironIngots, bool showIngots) {
  engine::Text3D* text = _damageTextMesh.Get();
  engine::Text3D* ingots = _ingotsTextMesh.Get();
  engine::SpriteRenderer* icon = _ingotIcon.Get();
  // Taken on the first call only: later the widgets may already be red, enlarged or faded, and
  // those values would become the base look.
  if (!_lookKept) {
    if (text) _baseColor = text->Color(), _baseFontSize = text->FontSize();
    if (ingots) _ingotsColor = ingots->Color();
    if (icon) _iconColor = icon->Color();
    _lookKept = true;
  }
  _damage = damage;
  _isCritical = isCritical;
  _ingots = ironIngots;
  _showIngots = showIngots;
  if (text) {
    text->SetColor(isCritical ? kCriticalColor : _baseColor);
    text->SetFontSize(isCritical ? _baseFontSize * kCriticalScale : _baseFontSize);
  }
  GetTransform().SetEulerAngles(_startRotation);
  if (ingots) {
    ingots->SetColor(_ingotsColor);
    // The reward text stays hidden until FadeIngots, after the damage has faded.
    ingots->GetGameObject().SetActive(false);
  }
  if (icon) icon->SetColor(_iconColor);
  ShowDamage();
  engine::Transform& t = GetTransform();
  // The rise aims at an absolute height, so the number must be in place before SetDamage: from y 2
  // with a fly height of 5 it ends at 7.
  _rise = engine::TweenMoveY(t, t.Position().y + _flyHeight, _lifeTime).OnComplete([this] { FadeDamage(); });
  // Raised last, so handlers read the new damage and critical flag.
  OnShown.Raise();
}

void DamageText::AddDamage(float damage, float ironIngots, bool showIngots) {
  _damage += damage;
  if (showIngots) {
    // A reward that was stored but not shown is dropped: 4 hidden plus 3 gives 3, while 4 shown
    // plus 3 gives 7.
    _ingots = (_showIngots ? _ingots : 0.f) + ironIngots;
    _showIngots = true;
  }
  ShowDamage();
}

// Whole numbers rounded towards minus infinity; too long ones abbreviated.
void DamageText::ShowDamage() {
  // The sign is flipped before rounding, so damage 12.3 becomes -13.
  if (engine::Text3D* text = _damageTextMesh.Get())
    text->SetText(NumberFormat::Abbreviated(std::floor(-static_cast<double>(_damage))));
  if (engine::Text3D* ingots = _ingotsTextMesh.Get()) {
    std::string reward = "+";
    reward += NumberFormat::Abbreviated(_ingots, "0.0");
    ingots->SetText(std::move(reward));
  }
}

void DamageText::Recycle() {
  for (engine::TweenHandle* tween : {&_rise, &_fadeDamage, &_fadeIngots, &_fadeIcon}) tween->Kill();
}

void DamageText::FadeDamage() {
  engine::Text3D* text = _damageTextMesh.Get();
  // Without a damage text there is nothing to fade, so the next stage starts at once and the
  // number still finishes.
  if (!text) {
    _showIngots ? FadeIngots() : Finish();
    return;
  }
  _fadeDamage = FadeOut(*text, _fadeTime).OnComplete([this] {
    if (_showIngots)
      FadeIngots();
    else
      Finish();
  });
}

void DamageText::FadeIngots() {
  engine::Text3D* ingots = _ingotsTextMesh.Get();
  // The icon's fade has no completion step; the reward text's fade, started alongside with the
  // same duration, ends the number.
  if (engine::SpriteRenderer* icon = _ingotIcon.Get()) _fadeIcon = FadeOut(*icon, _fadeTime);
  if (!ingots) {
    Finish();
    return;
  }
  ingots->GetGameObject().SetActive(true);
  _fadeIngots = FadeOut(*ingots, _fadeTime).OnComplete([this] { Finish(); });
}

void DamageText::Finish() {
  // The owner reads as null for a copy made without a board, or once the board is gone; such a
  // number destroys its object.
  if (DamageTextBoard* board = _owner.Get())
    board->Release(*this);
  else
    GetScene().Destroy(GetGameObject());
}

DamageText& ShowDamageText(DamageText& templ, const engine::GameObject* target, engine::Vec3 at,
                           float damage, bool isCritical, float ironIngots, bool showIngots) {
  if (DamageTextBoard* board = templ.Board())
    return board->Show(target, at, damage, isCritical, ironIngots, showIngots);
  DamageText& text = templ.GetScene().Instantiate(templ, at, engine::QuatIdentity());
  text.SetDamage(damage, isCritical, ironIngots, showIngots);
  return text;
}
