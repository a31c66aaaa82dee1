/*
 * Splits marked-up text into runs of one colour and size. ParseRichText scans for angle brackets
 * and passes plain text and possible tags to a RunBuilder, which gathers text in _pending and
 * keeps a stack of open colours and one of open sizes. An accepted tag first flushes the pending
 * text under the old look, then changes a stack. A refused tag goes back into the text.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/math/float_chars.h"

namespace engine {

namespace {

struct NamedColor {
  std::string_view name;
  unsigned rgb;
};

// The usual HTML names, as rich-text markup understands them.
constexpr std::array<NamedColor, 23> kNames{{
    {"aqua", 0x00ffff},      {"black", 0x000000},  {"blue", 0x0000ff},   {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},      {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},      {"gray", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff},   {"maroon", 0x800000}, {"navy", 0x000080},   {"olive", 0x808000},
    {"orange", 0xffa500},    {"purple", 0x800080}, {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},      {"white", 0xffffff},  {"yellow", 0xffff00},
}};

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters because tolower is undefined for negative char values, which UTF-8 bytes can
  // be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Strips one matching pair only: "red" in double quotes loses them, while mixed or single quotes
// stay and make the value unreadable later.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

float Channel(unsigned v, int shift) { return static_cast<float>((v >> shift) & 0xffu) / 255.f; }

std::optional<float> ParseSize(std::string_view v) {
  float size = 0.f;
  const char* end = v.data() + v.size();
  auto [ptr, ec] = FromChars(v.data(), end, size);
  // The whole value must be a number: "12px" fails because reading stops before the end.
  if (ec != std::errc() || ptr != end || !std::isfinite(size) || size <= 0.f) return std::nullopt;
  return size;
}

// The runs being built, with the open colour and size tags.
class RunBuilder {
 public:
  RunBuilder(Vec4 baseColor, float baseSize) : _baseColor(baseColor), _baseSize(baseSize) {}

  void Append(std::string_view s) { _pending.append(s); }
  // Reads one tag (without its angle brackets); false when it is not markup this knows.
  bool Tag(std::string_view tag);
  std::vector<TextRun> Finish() {
    Flush();
    return std::move(_runs);
  }

 private:
  void Flush();
  Vec4 CurrentColor() const { return _colors.empty() ? _baseColor : _colors.back(); }
  float CurrentSize() const { return _sizes.empty() ? _baseSize : _sizes.back(); }

  Vec4 _baseColor;
  float _baseSize;
  std::vector<Vec4> _colors;
  std::vector<float> _sizes;
  std::string _pending;
  std::vector<TextRun> _runs;
};

// Colour and size have separate stacks, so tags may cross: in <color=red><size=20></color> the
// colour closes and the size stays open.
bool RunBuilder::Tag(std::string_view tag) {
  const std::string lower = Lower(tag);
  if (lower == "/color" || lower == "/size") {
    if (lower == "/color" ? _colors.empty() : _sizes.empty()) return false;
    // Must come before the pop, since Flush reads the look from the top of the stacks.
    Flush();
    if (lower == "/color")
      _colors.pop_back();
    else
      _sizes.pop_back();
    return true;
  }
  if (lower.starts_with("color=")) {
    // Lower keeps the length, so offset 6, just past "color=", fits the original tag too.
    auto c = ParseColor(Unquote(tag.substr(6)));
    // Refusing before Flush leaves the builder untouched, so the caller can keep the tag as text.
    if (!c) return false;
    Flush();
    c->a *= _baseColor.a;
    _colors.push_back(*c);
    return true;
  }
  if (lower.starts_with("size=")) {
    auto s = ParseSize(Unquote(tag.substr(5)));
    if (!s) return false;
    Flush();
    _sizes.push_back(*s);
    return true;
  }
  return false;
}

void RunBuilder::Flush() {
  if (_pending.empty()) return;
  const Vec4 color = CurrentColor();
  const float size = CurrentSize();
  // Equal looks can meet again: in a<color=red></color>b nothing is pending at the closing tag, so
  // "b" joins the run of "a".
  if (!_runs.empty() && _runs.back().color == color && _runs.back().size == size)
    _runs.back().text += _pending;
  else
    _runs.push_back({_pending, color, size});
  _pending.clear();
}

}  // namespace

std::optional<Vec4> ParseColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    unsigned v = 0;
    auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
    // Catches a bad digit after good ones, as in #12345g, where from_chars succeeds but stops
    // early.
    if (ec != std::errc() || ptr != hex.data() + hex.size()) return std::nullopt;
    // Six digits become opaque in the eight-digit layout: ff8000 turns into ff8000ff.
    if (hex.size() == 6) v = (v << 8) | 0xffu;
    return Vec4(Channel(v, 24), Channel(v, 16), Channel(v, 8), Channel(v, 0));
  }
  const std::string name = Lower(value);
  for (const NamedColor& n : kNames)
    if (n.name == name) return Vec4(Channel(n.rgb, 16), Channel(n.rgb, 8), Channel(n.rgb, 0), 1.f);
  return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, Vec4 baseColor, float baseSize) {
  RunBuilder runs(baseColor, baseSize);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      runs.Append(text.substr(i));
      break;
    }
    runs.Append(text.substr(i, open - i));
    // Stopping at either bracket keeps a stray one from swallowing a real tag: in "a < b
    // <color=red>" the first is kept as text and the second is still read as a tag.
    const std::size_t close = text.find_first_of("<>", open + 1);
    if (close != std::string_view::npos && text[close] == '>' &&
        runs.Tag(text.substr(open + 1, close - open - 1))) {
      i = close + 1;
      continue;
    }
    runs.Append("<");  // not markup: keep it and read on after the bracket
    // Moves past the bracket, so every pass advances and the loop ends.
    i = open + 1;
  }
  return runs.Finish();
}

}  // namespace engine
