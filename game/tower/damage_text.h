#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {
class SpriteRenderer;
class Text3D;
}  // namespace engine

// The floating damage number, with an optional ingot reward, that rises and fades where a hit
// lands, then destroys its object.
class DamageText : public engine::Component {
 public:
  // Scene data of the template.
  struct Config {
    float flyHeight = 5.f;
    float lifeTime = 1.f;
    float fadeTime = 1.f;
    engine::Vec3 startRotation{0.f};  // Euler angles, degrees
  };
  void Configure(const Config& config);
  void SetTexts(engine::Text3D& damageTextMesh, engine::Text3D& ingotsTextMesh,
                engine::SpriteRenderer& ingotIcon);

  void SetDamage(float damage, bool isCritical, float ironIngots, bool showIngots);
  bool IsCritical() const { return _isCritical; }

 private:
  void FadeDamage(bool showIngots);
  void FadeIngots();

  float _flyHeight = 5.f;
  float _lifeTime = 1.f;
  float _fadeTime = 1.f;
  engine::Vec3 _startRotation{0.f};
  engine::Ref<engine::Text3D> _damageTextMesh;
  engine::Ref<engine::Text3D> _ingotsTextMesh;
  engine::Ref<engine::SpriteRenderer> _ingotIcon;
  // Nothing sets or reads it.
  engine::Vec4 _textColor{1.f};
  bool _isCritical = false;
};
