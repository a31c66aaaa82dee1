#include <gtest/gtest.h>

#include "render/glyph_atlas.h"
#include "render/text_layout.h"
#include "render_fixture.h"

namespace {

using TextLayout = render_test::RenderFixture;

// The statistics of a play put an empty line between their two parts.
TEST_F(TextLayout, ABlankLineTakesTheRoomOfALine) {
  render::GlyphAtlas atlas;
  const render::TextBox box{{0.f, 0.f}, {400.f, 400.f}};
  auto lastTop = [&](const char* text) {
    const auto glyphs = render::LayoutText({{text, engine::Vec4(1.f), 40.f}}, box, atlas);
    return glyphs.back().min.y;
  };
  const float oneBreak = lastTop("A\nB") - lastTop("A");
  const float twoBreaks = lastTop("A\n\nB") - lastTop("A");
  const float lineHeight = static_cast<float>(atlas.LineHeight(40));
  EXPECT_NEAR(twoBreaks - oneBreak, lineHeight * 0.5f, 1.f) << "the block is centred: half moves up, half down";
  EXPECT_GT(twoBreaks, oneBreak);
}

}  // namespace
