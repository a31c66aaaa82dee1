#include "game/shops/skills_shop.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace SkillsShop {

void SkillsShop::Configure(const Setup& setup) {
  _anchor = setup.anchor;
  _openPosition = setup.openPosition;
  _closedPosition = setup.closedPosition;
}

void SkillsShop::Start() {
  if (engine::RectTransform* anchor = _anchor.Get()) anchor->SetAnchoredPosition({0.f, _closedPosition});
}

void SkillsShop::OpenShop() { SlideTo(_openPosition); }

void SkillsShop::CloseShop() { SlideTo(_closedPosition); }

void SkillsShop::SlideTo(float y) {
  // A new slide replaces one still running, so a quick open-then-close never ends half open.
  _slide.Kill();
  if (engine::RectTransform* anchor = _anchor.Get()) _slide = engine::TweenAnchorY(*anchor, y, kSlideSeconds);
}

}  // namespace SkillsShop
