// Prices on the shops' buttons sit beside the mark of their currency: a price of four digits,
// which long careers reach, must be drawn clear of the mark and inside its button.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/main_menu_world.h"
#include "render/glyph_atlas.h"
#include "render/text_layout.h"

namespace {

using main_menu_test::MainMenuWorld;

// A horizontal extent in the units of the parent's layout, measured from the rectangle's anchor.
struct Span {
  float left;
  float right;
};

// Takes the anchored position as the middle of the rectangle: position 10 with width 40 gives -10
// to 30. The height plays no part.
Span SpanOf(const engine::RectTransform& rect) {
  const float half = rect.SizeDelta().x * 0.5f;
  return {rect.AnchoredPosition().x - half, rect.AnchoredPosition().x + half};
}

// Throws with both names when the child is missing, so a renamed part of a button is reported by
// name instead of ending in a null dereference.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
  engine::Transform* t = parent.GetTransform().Find(name);
  if (!t) throw std::logic_error(parent.Name() + " has no " + name);
  return t->GetGameObject();
}

TEST(PriceOnAButton, FourDigitsStayClearOfTheCurrencyMarkAndInsideTheButton) {
  MainMenuWorld w;
  w.Load();
  render::GlyphAtlas atlas;
  struct Case {
    const char* button;
    const char* label;
    const char* price;
  };
  for (const Case& c : {Case{"BuyButton Damage", "Price", "1610"}, Case{"UnlockRowButton Damage", "Cost", "1000"},
                        Case{"BuyButton CoinsForWave", "Price", "9999"}}) {
    SCOPED_TRACE(c.button);
    engine::GameObject& button = *w.Find(c.button);
    const Span whole = SpanOf(*button.GetComponent<engine::RectTransform>());
    const Span mark = SpanOf(*Child(button, "Currency").GetComponent<engine::RectTransform>());
    engine::GameObject& label = Child(button, c.label);
    const Span box = SpanOf(*label.GetComponent<engine::RectTransform>());
    const engine::Text& text = *label.GetComponent<engine::Text>();
    // The case's price is laid out in place of the label's own text, but with the label's font
    // size, alignment and horizontal bounds. The glyphs therefore come out in the same coordinates
    // as the mark's span.
    const auto glyphs = render::LayoutText({{c.price, engine::Vec4(1.f), text.FontSize()}},
                                           {{box.left, 0.f}, {box.right, 100.f}, text.Alignment()}, atlas);
    // This has to stop the test, because front and back below need a glyph to read.
    ASSERT_EQ(glyphs.size(), 4u) << "on one line";
    // Only the width of the button's span is used: its ends include the button's own place in its
    // parent, while the glyphs are measured from the button's middle.
    const float width = whole.right - whole.left;
    EXPECT_GT(glyphs.front().min.x, mark.right) << "clear of the currency mark";
    EXPECT_LT(glyphs.back().max.x, width * 0.5f) << "inside the button";
  }
}

}  // namespace
