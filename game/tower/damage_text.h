#pragma once
#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/tween/tweens.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Text3D;
}  // namespace engine

class DamageTextBoard;

// The floating damage number, with an optional ingot reward, that rises and fades where a hit
// lands. A number of a board goes back to it when done; any other destroys its object.
class DamageText : public engine::Component {
 public:
  // Scene data of the template.
  struct Setup {
    float flyHeight = 5.f;
    float lifeTime = 1.f;
    float fadeTime = 1.f;
    engine::Vec3 startRotation{0.f};  // Euler angles, degrees
    engine::Text3D* damageTextMesh = nullptr;
    engine::Text3D* ingotsTextMesh = nullptr;
    engine::SpriteRenderer* ingotIcon = nullptr;
  };
  // Critical hits stand out by size as well as by colour.
  static constexpr float kCriticalScale = 1.3f;

  void Configure(const Setup& setup);

  void SetDamage(float damage, bool isCritical, float ironIngots, bool showIngots);
  // Raised each time the number is shown for a new hit, a reused number too.
  engine::Callback<> OnShown;
  // A later hit folded into this number while it rises: the shown sum grows, the rise goes on.
  void AddDamage(float damage, float ironIngots, bool showIngots);
  float Damage() const { return _damage; }
  bool IsCritical() const { return _isCritical; }

  // The numbers of the template's copies go through `board` (merged, capped, reused).
  void SetBoard(DamageTextBoard& board);
  DamageTextBoard* Board() const { return _board.Get(); }
  // Stops the number where it stands, for its board to show it again.
  void Recycle();

 private:
  friend class DamageTextBoard;
  void ShowDamage();
  void FadeDamage();
  void FadeIngots();
  void Finish();

  float _flyHeight = 5.f;
  float _lifeTime = 1.f;
  float _fadeTime = 1.f;
  engine::Vec3 _startRotation{0.f};
  engine::Ref<engine::Text3D> _damageTextMesh;
  engine::Ref<engine::Text3D> _ingotsTextMesh;
  engine::Ref<engine::SpriteRenderer> _ingotIcon;
  // Nothing sets or reads it.
  engine::Vec4 _textColor{1.f};

  float _damage = 0.f;
  float _ingots = 0.f;
  bool _isCritical = false;
  bool _showIngots = false;
  // The look of the template's texts, restored when the number is shown again.
  engine::Vec4 _baseColor{1.f};
  engine::Vec4 _ingotsColor{1.f};
  engine::Vec4 _iconColor{1.f};
  float _baseFontSize = 1.f;
  bool _lookKept = false;
  engine::TweenHandle _rise, _fadeDamage, _fadeIngots, _fadeIcon;
  engine::Ref<DamageTextBoard> _board;  // on the template: where its copies go
  engine::Ref<DamageTextBoard> _owner;  // on a copy: where it goes back
};

// Shows a number for a hit on `target` at `at`: through the template's board when it has one,
// else as a new copy of the template.
DamageText& ShowDamageText(DamageText& templ, const engine::GameObject* target, engine::Vec3 at,
                           float damage, bool isCritical, float ironIngots, bool showIngots);
