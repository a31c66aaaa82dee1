/*
 * Caches the label's runs: setters that affect them mark them dirty, and Runs() rebuilds on the
 * next call, so several changes cost one parse.
 */
#include "engine/ui/text.h"

namespace engine {

void Text::SetText(std::string text) {
  _text = std::move(text);
  _runsDirty = true;
}

void Text::SetColor(Vec4 color) {
  _color = color;
  _runsDirty = true;
}

void Text::SetAlpha(float alpha) {
  _color.a = alpha;
  _runsDirty = true;
}

void Text::SetFontSize(float size) {
  _fontSize = size;
  _runsDirty = true;
}

void Text::SetRichText(bool rich) {
  _richText = rich;
  _runsDirty = true;
}

const std::vector<TextRun>& Text::Runs() const {
  if (_runsDirty) {
    _runs = _richText ? ParseRichText(_text, _color, _fontSize)
                      : std::vector<TextRun>{{_text, _color, _fontSize}};
    // Matches ParseRichText, which gives no runs for empty text.
    if (!_richText && _text.empty()) _runs.clear();
    _runsDirty = false;
  }
  return _runs;
}

}  // namespace engine
