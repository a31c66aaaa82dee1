/*
 * Keeps the label in its scene's DrawnSet while enabled, and caches its parsed runs until a setter
 * marks them dirty.
 */
#include "engine/ui/text3d.h"

#include "engine/core/scene.h"
#include "engine/ui/drawn_set.h"

namespace engine {

void Text3D::OnEnable() { GetScene().Get<DrawnSet<Text3D>>().Add(this); }
void Text3D::OnDisable() { GetScene().Get<DrawnSet<Text3D>>().Remove(this); }

void Text3D::SetText(std::string text) {
  _text = std::move(text);
  _runsDirty = true;
}

void Text3D::SetColor(Vec4 color) {
  _color = color;
  _runsDirty = true;
}

void Text3D::SetAlpha(float alpha) {
  _color.a = alpha;
  _runsDirty = true;
}

void Text3D::SetFontSize(float size) {
  _fontSize = size;
  _runsDirty = true;
}

// Markup is parsed in every case. The returned reference is to the cache, whose contents change on
// a call after a setter.
const std::vector<TextRun>& Text3D::Runs() const {
  if (_runsDirty) {
    _runs = ParseRichText(_text, _color, _fontSize);
    _runsDirty = false;
  }
  return _runs;
}

}  // namespace engine
