/*
 * Checks how text with colour and size tags is split into runs, each with its own text, colour and
 * font size. The table feeds markup straight to ParseRichText with a white base colour and size
 * 36, then compares the whole list of runs. The last two tests look at fading and at a Text label,
 * whose runs have to follow later changes to its settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

namespace {

using engine::TextRun;
using engine::Vec4;

const Vec4 kBase{1.f, 1.f, 1.f, 1.f};
const Vec4 kRed{1.f, 0.f, 0.f, 1.f};
// The colour named green is half-bright, 128 of 255, unlike the full green written as 00FF00 in
// hex.
const Vec4 kGreen{0.f, 128.f / 255.f, 0.f, 1.f};
constexpr float kSize = 36.f;

struct RichCase {
  const char* what;
  std::string markup;
  std::vector<TextRun> runs;
};

class RichText : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichText, SplitsIntoRuns) {
  const RichCase& c = GetParam();
  EXPECT_EQ(engine::ParseRichText(c.markup, kBase, kSize), c.runs) << c.what;
}

// Colour and size close independently: in the interleaved case the colour ends after a, while size
// 20 goes on over b. Markup that does not parse is kept letter for letter, closing tags included.
// In the last case size 36 equals the base size, so a and b have the same style and join into one
// run.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichText,
    ::testing::Values(
        RichCase{"plain", "WAVE 1", {{"WAVE 1", kBase, kSize}}},
        RichCase{"empty", "", {}},
        RichCase{"hex colour", "<color=#FF0000>-5</color> hp",
                 {{"-5", kRed, kSize}, {" hp", kBase, kSize}}},
        RichCase{"named colour, any case", "a<color=Green>2.0</COLOR>b",
                 {{"a", kBase, kSize}, {"2.0", kGreen, kSize}, {"b", kBase, kSize}}},
        RichCase{"quoted value", "<color=\"red\">x</color>", {{"x", kRed, kSize}}},
        RichCase{"size", "Mobs killed:\n<size=64>12</size>\n\nWaves",
                 {{"Mobs killed:\n", kBase, kSize}, {"12", kBase, 64.f}, {"\n\nWaves", kBase, kSize}}},
        RichCase{"nested", "<size=50>a<color=red>b</color>c</size>",
                 {{"a", kBase, 50.f}, {"b", kRed, 50.f}, {"c", kBase, 50.f}}},
        RichCase{"interleaved closings", "<color=red><size=20>a</color>b</size>",
                 {{"a", kRed, 20.f}, {"b", kBase, 20.f}}},
        RichCase{"unclosed tag runs to the end", "<color=red>all", {{"all", kRed, kSize}}},
        RichCase{"unknown tags stay as text", "<b>bold</b>", {{"<b>bold</b>", kBase, kSize}}},
        RichCase{"bad colour stays as text", "<color=zzz>x</color>",
                 {{"<color=zzz>x</color>", kBase, kSize}}},
        RichCase{"bad size stays as text", "<size=-3>x</size><size=1e>y",
                 {{"<size=-3>x</size><size=1e>y", kBase, kSize}}},
        RichCase{"closing with nothing open", "a</color>b", {{"a</color>b", kBase, kSize}}},
        RichCase{"comparison signs", "1 < 2 > 0", {{"1 < 2 > 0", kBase, kSize}}},
        RichCase{"bracket before a tag", "<<color=red>x</color>",
                 {{"<", kBase, kSize}, {"x", kRed, kSize}}},
        RichCase{"empty runs dropped and equals merged", "<color=red></color>a<size=36>b</size>",
                 {{"ab", kBase, kSize}}}));

TEST(RichText, TagColourKeepsTheLabelsFade) {
  const Vec4 halfFaded{1.f, 1.f, 1.f, 0.5f};
  // The last hex pair is the tag's own alpha, 80 in hex = 128, and it is multiplied by the
  // label's: 0.5 × 128 / 255 is about 0.25. Without the product, tagged words would stay visible
  // while their label fades out.
  const auto runs = engine::ParseRichText("<color=#00FF0080>x</color>", halfFaded, kSize);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NEAR(runs[0].color.g, 1.f, 1e-6f);
  EXPECT_NEAR(runs[0].color.a, 0.5f * 128.f / 255.f, 1e-6f);
}

TEST(RichText, LabelRunsFollowItsTextAndColour) {
  engine::Text label;
  label.SetColor(kBase);
  label.SetFontSize(kSize);
  label.SetText("Cost: <color=red>10</color>");
  ASSERT_EQ(label.Runs().size(), 2u);
  EXPECT_EQ(label.Runs()[1].color, kRed);
  // The text is not set again, so the runs must pick up the new alpha by themselves, the red one
  // included.
  label.SetAlpha(0.f);
  EXPECT_EQ(label.Runs()[0].color.a, 0.f);
  EXPECT_EQ(label.Runs()[1].color.a, 0.f);
  // With markup switched off the tags are ordinary characters, so the whole string comes back as
  // one run.
  label.SetRichText(false);
  ASSERT_EQ(label.Runs().size(), 1u);
  EXPECT_EQ(label.Runs()[0].text, "Cost: <color=red>10</color>");
}

}  // namespace
