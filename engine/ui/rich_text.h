#pragma once
// Colour and size markup of text labels: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red> (the
// common colour names) and <size=N>, closed by </color> and </size>, nested freely. Anything else
// that looks like a tag, a tag with a value it cannot read, and a closing tag with nothing open
// stays in the text as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace engine {

struct TextRun {
  std::string text;
  Vec4 color{1.f};
  float size = 0.f;
  bool operator==(const TextRun&) const = default;
};

// Runs in reading order; neighbours of the same look are merged and empty runs dropped. A tag's
// colour keeps the base alpha multiplied in, so fading a label fades its coloured runs too.
std::vector<TextRun> ParseRichText(std::string_view text, Vec4 baseColor, float baseSize);

// "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "green", ...), case-insensitive.
std::optional<Vec4> ParseColor(std::string_view value);

}  // namespace engine
