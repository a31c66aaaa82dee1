#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/rich_text.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// A label in a UI rectangle. With rich text on, colour and size markup becomes runs.
class Text : public Component {
 public:
  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  Vec4 Color() const { return _color; }
  void SetColor(Vec4 color);
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha);
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size);
  TextAlignment Alignment() const { return _alignment; }
  void SetAlignment(TextAlignment a) { _alignment = a; }
  bool RichText() const { return _richText; }
  void SetRichText(bool rich);
  // A dark rim under the glyphs, for a label with no plate of its own behind it.
  bool Outlined() const { return _outlined; }
  void SetOutlined(bool outlined) { _outlined = outlined; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool catches) { _raycastTarget = catches; }

  // What to draw: the text in runs of one colour and size.
  const std::vector<TextRun>& Runs() const;

 private:
  std::string _text;
  Vec4 _color{0.f, 0.f, 0.f, 1.f};
  float _fontSize = 36.f;
  TextAlignment _alignment = TextAlignment::Center;
  bool _richText = true;
  bool _raycastTarget = true;
  bool _outlined = false;
  mutable std::vector<TextRun> _runs;
  mutable bool _runsDirty = true;
};

}  // namespace engine
