#include "render/render_scale.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "render_fixture.h"

namespace {

using render::RenderScale;

constexpr int kFps = 60;
constexpr float kBudget = 1.f / kFps;

// Feeds whole windows of frames that each took `seconds`.
float AfterWindows(RenderScale& scale, int windows, float seconds) {
  for (int i = 0; i < windows * RenderScale::kWindowFrames; ++i) scale.AddFrame(seconds, kFps);
  return scale.Current();
}

TEST(RenderScale, StepsDownWhenFramesRunOverAndUpWhenTheyHaveRoomWithinItsRange) {
  struct Case {
    const char* what;
    float start;  // scale reached first by slow windows, 1 = left at the ceiling
    float frame;  // seconds per frame
    int windows;
    float expected;
  } cases[] = {
      {"a little under budget it holds", 1.f, kBudget * 0.9f, 3, 1.f},
      {"at budget it steps down, to keep a margin", 1.f, kBudget, 1, 0.95f},
      {"a little over steps once a window", 1.f, kBudget * 1.2f, 2, 0.9f},
      {"far over steps twice as fast", 1.f, kBudget * 2.f, 2, 0.8f},
      {"never below the floor", 1.f, kBudget * 3.f, 40, 0.5f},
      {"room to spare climbs back a step a window", 0.5f, kBudget * 0.5f, 3, 0.65f},
      {"never above the ceiling", 0.5f, kBudget * 0.1f, 40, 1.f},
      {"well under budget but not by a third does not climb", 0.5f, kBudget * 0.7f, 5, 0.5f},
  };
  for (const Case& c : cases) {
    RenderScale scale;
    scale.SetRange(RenderScale::ForQuality(0));
    EXPECT_FLOAT_EQ(scale.Current(), 1.f) << c.what;
    if (c.start < 1.f) AfterWindows(scale, 40, kBudget * 3.f);
    EXPECT_NEAR(AfterWindows(scale, c.windows, c.frame), c.expected, 1e-4f) << c.what;
  }
}

TEST(RenderScale, MovesOnlyAtTheEndOfAWindowAndSaysSo) {
  RenderScale scale;
  scale.SetRange({0.5f, 1.f});
  for (int i = 0; i < RenderScale::kWindowFrames - 1; ++i) EXPECT_FALSE(scale.AddFrame(kBudget * 2.f, kFps));
  EXPECT_FLOAT_EQ(scale.Current(), 1.f);
  EXPECT_TRUE(scale.AddFrame(kBudget * 2.f, kFps));
  EXPECT_FLOAT_EQ(scale.Current(), 0.9f);
}

TEST(RenderScale, ASingleHitchDoesNotCountForAWholeWindow) {
  RenderScale scale;
  scale.SetRange({0.5f, 1.f});
  for (int i = 0; i < RenderScale::kWindowFrames - 1; ++i) scale.AddFrame(kBudget * 0.8f, kFps);
  scale.AddFrame(2.f, kFps);  // a load
  EXPECT_FLOAT_EQ(scale.Current(), 1.f);
}

TEST(RenderScale, QualityLevelsSetTheRangeAndANewRangeHoldsTheScaleInsideIt) {
  const RenderScale::Range low = RenderScale::ForQuality(0), high = RenderScale::ForQuality(1);
  EXPECT_LT(low.floor, high.floor);
  EXPECT_FLOAT_EQ(low.ceiling, 1.f);
  EXPECT_FLOAT_EQ(high.ceiling, 1.f);
  EXPECT_GE(low.floor, 0.5f);  // no softer than half the window's width
  RenderScale scale;
  scale.SetRange(low);
  AfterWindows(scale, 40, kBudget * 3.f);
  EXPECT_FLOAT_EQ(scale.Current(), low.floor);
  scale.SetRange(high);
  EXPECT_FLOAT_EQ(scale.Current(), high.floor);
}

TEST(RenderScale, BadInputChangesNothing) {
  RenderScale scale;
  scale.SetRange({0.5f, 1.f});
  for (int i = 0; i < 3 * RenderScale::kWindowFrames; ++i) {
    EXPECT_FALSE(scale.AddFrame(-1.f, kFps));
    EXPECT_FALSE(scale.AddFrame(NAN, kFps));
    EXPECT_FALSE(scale.AddFrame(1.f, 0));
  }
  EXPECT_FLOAT_EQ(scale.Current(), 1.f);
}

using engine::Scene;
using engine::Vec3;
using engine::Vec4;
using engine::Visual;
using render_test::RenderFixture;
using render_test::Rgb;

bool White(Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; }

// A lowered scale draws the same field, softer, under an interface as sharp as at full scale.
TEST_F(RenderFixture, BelowFullScaleTheSceneIsStretchedAndTheInterfaceStaysPixelForPixel) {
  Scene& s = Load([](Scene& s) {
    AddCamera(s);
    AddShape(s, Visual::Shape::Plane, Vec4(0.3f, 0.6f, 0.3f, 1.f), Vec3(0.f), Vec3(40.f, 1.f, 40.f));
    AddShape(s, Visual::Shape::Box, Vec4(1.f, 0.f, 0.f, 1.f), {-2.f, 0.5f, 0.f});
  });
  auto& canvas = s.CreateObject("Canvas");
  canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::Canvas>().SetReferenceResolution({kWidth, kHeight});
  auto& panel = s.CreateObject("Panel", &canvas.GetTransform());
  auto& rect = panel.AddComponent<engine::RectTransform>();
  rect.SetAnchors({0.f, 0.f}, {0.f, 0.f});
  rect.SetAnchoredPosition({90.f, 300.f});
  rect.SetSizeDelta({101.f, 13.f});  // odd sizes: edges off the scaled pixel grid
  panel.AddComponent<engine::Image>().SetColor({1.f, 1.f, 1.f, 1.f});
  world.Step(1.f / 60.f);

  render::FrameSettings settings{false, 0, 60, true};
  frontend->DrawFrame(s, settings);
  const std::vector<std::uint8_t> full = frontend->ReadPixels();
  EXPECT_FLOAT_EQ(frontend->Stats().renderScale, 1.f);
  for (int i = 0; i < 40 * RenderScale::kWindowFrames; ++i) frontend->SceneScale().AddFrame(1.f, 60);
  frontend->DrawFrame(s, settings);
  pixels = frontend->ReadPixels();
  EXPECT_FLOAT_EQ(frontend->Stats().renderScale, 0.5f);
  ASSERT_EQ(pixels.size(), full.size());  // the frame keeps the window's size

  Rgb red = AtWorld({-2.f, 1.f, 0.f});
  EXPECT_TRUE(red.r > 150 && red.g < 80 && red.b < 80) << red.r << "," << red.g << "," << red.b;
  int uiDiffer = 0, sceneDiffer = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
      const bool inPanel = x >= 40 && x < 140 && y >= 14 && y < 26;  // 90 ± 50, 320 - (300 ± 6)
      const bool same = pixels[i] == full[i] && pixels[i + 1] == full[i + 1] && pixels[i + 2] == full[i + 2];
      (inPanel ? uiDiffer : sceneDiffer) += same ? 0 : 1;
    }
  EXPECT_TRUE(White(At(90, 20))) << "the panel is drawn";
  EXPECT_EQ(uiDiffer, 0);
  EXPECT_GT(sceneDiffer, 0);  // the field was drawn at the lower resolution
}

// The shadow map shrinks with the scene's scale; shadows still fall where they did.
TEST_F(RenderFixture, ShadowsFallTheSameBelowFullScale) {
  Scene& s = Load([](Scene& s) {
    AddCamera(s);
    AddShape(s, Visual::Shape::Plane, Vec4(0.9f, 0.9f, 0.9f, 1.f), Vec3(0.f), Vec3(40.f, 1.f, 40.f)).SetCastsShadows(false);
    AddShape(s, Visual::Shape::Box, Vec4(0.2f, 0.2f, 0.8f, 1.f), {0.f, 2.f, 0.f}, {1.f, 4.f, 1.f});
  });
  const auto level = [&](bool shadows) {
    frontend->DrawFrame(s, {shadows, 1, 60, true});
    pixels = frontend->ReadPixels();
    const Rgb g = AtWorld({1.4f, 0.f, 1.1f});
    return g.r + g.g + g.b;
  };
  level(true);  // the first frame sets the range from the quality level
  for (int i = 0; i < 40 * RenderScale::kWindowFrames; ++i) frontend->SceneScale().AddFrame(1.f, 60);
  const int lit = level(false), shadowed = level(true);
  EXPECT_LT(frontend->Stats().renderScale, 1.f);
  EXPECT_LT(shadowed, lit - 60) << "shadowed " << shadowed << " lit " << lit;
}

}  // namespace
