#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"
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

// The game-over statistics: 56-unit labels with 64-unit numbers, at a phone's window scale and
// at one pixel per unit.
TEST_F(TextLayout, SizeMarkupDrawsGlyphsAtThatSize) {
  render::GlyphAtlas atlas;
  const engine::Vec4 white(1.f);
  for (float ppu : {0.5f, 1.f}) {
    SCOPED_TRACE(ppu);
    const render::TextBox box{{0.f, 0.f}, {900.f, 1000.f}, engine::TextAlignment::Center, ppu, true};
    const auto glyphs =
        render::LayoutText(engine::ParseRichText("Waves:\n<size=64>88</size>\n<size=112>88</size>", white, 56.f), box, atlas);
    ASSERT_EQ(glyphs.size(), 10u);
    const auto label = render::LayoutText({{"88", white, 56.f}}, box, atlas);
    ASSERT_EQ(label.size(), 2u);
    auto height = [](const render::PlacedGlyph& g) { return g.max.y - g.min.y; };
    EXPECT_NEAR(height(glyphs[6]) / height(label[0]), 64.f / 56.f, 0.05f);
    EXPECT_NEAR(height(glyphs[8]) / height(label[0]), 2.f, 0.06f);
  }
}

}  // namespace
