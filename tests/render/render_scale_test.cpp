#include "render/render_scale.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "render_fixture.h"

namespace {

using render::RenderScale;

constexpr int kFps = 60;
constexpr float kBudget = 1.f / kFps;

// A frame's cost as a share of the budget: a part that no scale changes and a part that grows
// with the pixels drawn (the square of the scale).
struct Cost {
  float fixed;
  float fill;  // at full scale
  float At(float scale) const { return (fixed + fill * scale * scale) * kBudget; }
};

// Windows of frames costed at the scale each frame is drawn at; the lowest scale seen.
float Costed(RenderScale& scale, int windows, Cost cost, float* lowest = nullptr) {
  for (int i = 0; i < windows * RenderScale::kWindowFrames; ++i) {
    scale.AddFrame(cost.At(scale.Current()), kFps);
    if (lowest) *lowest = std::min(*lowest, scale.Current());
  }
  return scale.Current();
}

TEST(RenderScale, StepsDownOnlyWhileAStepShortensFramesAndUpWhenTheyHaveRoom) {
  struct Case {
    const char* what;
    Cost cost;
    int windows;
    float expected;
    float lowest;  // the lowest scale it may pass through
  } cases[] = {
      {"a little under budget it holds", {0.f, 0.9f}, 3, 1.f, 1.f},
      {"fill-bound a little over: a step a window until it fits", {0.f, 1.2f}, 6, 0.85f, 0.85f},
      {"fill-bound far over: down to the floor, no further", {0.f, 3.f}, 40, 0.75f, 0.75f},
      {"pixels a fifth of the cost: a step gains too little, taken back", {0.95f, 0.25f}, 40, 1.f, 0.95f},
      {"cost outside the pixels: the scale stays sharp", {1.6f, 0.05f}, 40, 1.f, 0.9f},
      {"room to spare at full scale stays there", {0.1f, 0.4f}, 10, 1.f, 1.f},
  };
  for (const Case& c : cases) {
    RenderScale scale;
    scale.SetRange(RenderScale::ForQuality(0));
    EXPECT_FLOAT_EQ(scale.Current(), 1.f) << c.what;
    float lowest = 1.f;
    EXPECT_NEAR(Costed(scale, c.windows, c.cost, &lowest), c.expected, 1e-4f) << c.what;
    EXPECT_GE(lowest, c.lowest - 1e-4f) << c.what;
  }
}

TEST(RenderScale, ClimbsBackAStepAWindowWhenFramesHaveRoom) {
  RenderScale scale;
  scale.SetRange(RenderScale::ForQuality(0));
  Costed(scale, 20, {0.f, 3.f});
  ASSERT_FLOAT_EQ(scale.Current(), 0.75f);
  // The crowd has gone: frames cost a third of what they did.
  EXPECT_NEAR(Costed(scale, 2, {0.f, 0.5f}), 0.85f, 1e-4f);
  EXPECT_NEAR(Costed(scale, 10, {0.f, 0.5f}), 1.f, 1e-4f) << "never above the ceiling";
  EXPECT_NEAR(Costed(scale, 5, {0.f, 1.f}), 0.95f, 1e-4f) << "at budget it keeps a margin";
}

// A step that did not pay is tried again only after a while, and pays then if the cost moved
// into the pixels.
TEST(RenderScale, AStepTakenBackIsTriedAgainAfterAWhile) {
  RenderScale scale;
  scale.SetRange(RenderScale::ForQuality(0));
  Costed(scale, 2, {1.2f, 0.05f});
  ASSERT_FLOAT_EQ(scale.Current(), 1.f);
  EXPECT_FLOAT_EQ(Costed(scale, RenderScale::kHoldWindows - 3, {0.f, 1.2f}), 1.f) << "held";
  EXPECT_LT(Costed(scale, 6, {0.f, 1.2f}), 1.f) << "tried again, and it pays";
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
  for (int level : {0, 1}) {
    const RenderScale::Range range = RenderScale::ForQuality(level);
    EXPECT_GE(range.floor, 0.75f) << "no softer than three quarters of the window";
    EXPECT_FLOAT_EQ(range.ceiling, 1.f);
  }
  RenderScale scale;
  scale.SetRange({0.5f, 1.f});
  Costed(scale, 40, {0.f, 4.f});
  EXPECT_FLOAT_EQ(scale.Current(), 0.5f);
  scale.SetRange(RenderScale::ForQuality(1));
  EXPECT_FLOAT_EQ(scale.Current(), RenderScale::ForQuality(1).floor);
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

// Frames far over budget that each step down shortens: the scale falls to its floor.
void FillBoundFrames(RenderScale& scale) {
  for (int i = 0; i < 40 * RenderScale::kWindowFrames; ++i) scale.AddFrame(4.f * kBudget * scale.Current() * scale.Current(), kFps);
}

bool White(Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; }

// A lowered scale draws the same field, softer, under an interface as sharp as at full scale.
TEST_F(RenderFixture, BelowFullScaleTheSceneIsStretchedAndTheInterfaceStaysPixelForPixel) {
  Scene& s = Load([](Scene& built) {
    AddCamera(built);
    AddShape(built, Visual::Shape::Plane, Vec4(0.3f, 0.6f, 0.3f, 1.f), Vec3(0.f), Vec3(40.f, 1.f, 40.f));
    AddShape(built, Visual::Shape::Box, Vec4(1.f, 0.f, 0.f, 1.f), {-2.f, 0.5f, 0.f});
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
  FillBoundFrames(frontend->SceneScale());
  frontend->DrawFrame(s, settings);
  pixels = frontend->ReadPixels();
  EXPECT_FLOAT_EQ(frontend->Stats().renderScale, 0.75f);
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
  Scene& s = Load([](Scene& built) {
    AddCamera(built);
    AddShape(built, Visual::Shape::Plane, Vec4(0.9f, 0.9f, 0.9f, 1.f), Vec3(0.f), Vec3(40.f, 1.f, 40.f)).SetCastsShadows(false);
    AddShape(built, Visual::Shape::Box, Vec4(0.2f, 0.2f, 0.8f, 1.f), {0.f, 2.f, 0.f}, {1.f, 4.f, 1.f});
  });
  const auto level = [&](bool shadows) {
    frontend->DrawFrame(s, {shadows, 1, 60, true});
    pixels = frontend->ReadPixels();
    const Rgb g = AtWorld({1.4f, 0.f, 1.1f});
    return g.r + g.g + g.b;
  };
  level(true);  // the first frame sets the range from the quality level
  FillBoundFrames(frontend->SceneScale());
  const int lit = level(false), shadowed = level(true);
  EXPECT_LT(frontend->Stats().renderScale, 1.f);
  EXPECT_LT(shadowed, lit - 60) << "shadowed " << shadowed << " lit " << lit;
}

}  // namespace
