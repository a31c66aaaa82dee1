/*
 * Holds the string, colour, size and alignment of world-space text, with cached runs that are
 * mutable so the const Runs() can write them.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

namespace engine {

// Text standing in the world at its object's transform; sizes are in world units per line.
class Text3D : public Component {
 public:
  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  Vec4 Color() const { return _color; }
  void SetColor(Vec4 color);
  // Alpha is stored only in _color's a component, so there is no second field to keep in step.
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha);
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size);
  TextAlignment Alignment() const { return _alignment; }
  // Leaves _runsDirty alone: a change of alignment does not mark the cached runs stale.
  void SetAlignment(TextAlignment a) { _alignment = a; }

  const std::vector<TextRun>& Runs() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string _text;
  Vec4 _color{1.f};
  float _fontSize = 1.f;
  TextAlignment _alignment = TextAlignment::Center;
  mutable std::vector<TextRun> _runs;
  mutable bool _runsDirty = true;
};

}  // namespace engine
