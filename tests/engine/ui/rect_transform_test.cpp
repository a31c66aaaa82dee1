/*
 * Checks how anchors, pivot, position and size become rectangles, in a plain parent rectangle, on
 * a scaled screen canvas and on a canvas standing in the world. The first cases use a
 * RectTransform alone, while the later ones build elements under the fixture's canvas and pass in
 * a window size. Canvas rectangles have y upwards from the lower edge, screen rectangles y
 * downwards from the top. The last tests cover the listing order of canvases and the canvas size
 * when expanding.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui_world.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

struct PlaceCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;
};

class Placement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, FollowsAnchorsPivotAndOffsets) {
  const PlaceCase c = GetParam();
  // No object or canvas is needed, as PlaceIn works from the parent rectangle passed to it.
  RectTransform rt;
  rt.SetAnchors(c.anchorMin, c.anchorMax);
  rt.SetPivot(c.pivot);
  rt.SetAnchoredPosition(c.anchoredPosition);
  rt.SetSizeDelta(c.sizeDelta);
  const Rect parent{100.f, 200.f, 400.f, 600.f};
  EXPECT_EQ(rt.PlaceIn(parent), c.expected) << c.what;
}

// Size is the anchors' span plus sizeDelta, and the position moves the pivot from its anchor
// point. For the upper-right case in the parent at (100, 200) of 400 × 600, the anchor is (500,
// 800), the pivot lands on (490, 780), and taking off the size 50 × 30 gives (440, 750). For the
// inset, 400 - 20 = 380 centred on 300 starts at 110.
INSTANTIATE_TEST_SUITE_P(
    Anchors, Placement,
    ::testing::Values(
        PlaceCase{"centred point anchor", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {40, 20},
                  {280, 490, 40, 20}},
        PlaceCase{"full stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 200, 400, 600}},
        PlaceCase{"stretch with a 10-unit inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20},
                  {110, 210, 380, 580}},
        PlaceCase{"upper-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 30},
                  {440, 750, 50, 30}},
        PlaceCase{"top strip, stretched across", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100},
                  {100, 700, 400, 100}},
        PlaceCase{"lower-left pivot moved by its position", {0, 0}, {0, 0}, {0, 0}, {5, 7}, {10, 10},
                  {105, 207, 10, 10}}));

TEST_F(UiWorld, ScreenRectScalesTheReferenceResolutionToTheWindow) {
  auto& panel = Element("panel", {0.f, 0.f}, {200.f, 100.f});
  auto& rt = *panel.GetComponent<RectTransform>();
  rt.SetAnchors({0.f, 1.f}, {0.f, 1.f});  // upper-left corner
  rt.SetPivot({0.f, 1.f});
  rt.SetAnchoredPosition({20.f, -30.f});

  // The position is 30 units below the top edge, which screen space counts as +30. Half the window
  // size halves the offsets and the size alike.
  EXPECT_EQ(rt.ScreenRect({1080.f, 1920.f}), (Rect{20.f, 30.f, 200.f, 100.f}));
  EXPECT_EQ(rt.ScreenRect({540.f, 960.f}), (Rect{10.f, 15.f, 100.f, 50.f}));
}

TEST_F(UiWorld, NestedStretchFollowsTheWindowShape) {
  // A square window: the canvas keeps a geometric blend of both ratios (0.75 here).
  const Vec2 square{1080.f, 1080.f};
  const auto& c = *canvas->GetComponent<engine::Canvas>();
  // The width ratio is 1080 / 1080 = 1 and the height ratio 1080 / 1920 = 0.5625; the square root
  // of their product is 0.75.
  EXPECT_NEAR(c.ScaleFactor(square), 0.75f, 1e-5f);
  auto& bar = Element("bar", {0.f, 0.f}, {0.f, 0.f});
  auto& rt = *bar.GetComponent<RectTransform>();
  rt.SetAnchors({0.f, 0.f}, {1.f, 0.f});  // bottom strip, full width
  rt.SetPivot({0.5f, 0.f});
  rt.SetSizeDelta({-40.f, 80.f});
  auto& label = Element("label", {0.f, 0.f}, {0.f, 0.f}, &bar);
  auto& lt = *label.GetComponent<RectTransform>();
  lt.SetAnchors({0.5f, 0.f}, {1.f, 1.f});  // right half of the bar
  lt.SetSizeDelta({0.f, 0.f});

  const Rect barRect = rt.CanvasRect(square);
  // At 0.75 the 1080 pixel window is 1440 canvas units wide; the bar loses 40 of them, 20 on each
  // side.
  EXPECT_NEAR(barRect.width, 1440.f - 40.f, 1e-3f);
  const Rect labelScreen = lt.ScreenRect(square);
  // The label starts at the bar's middle, 20 + 700 units, and each length is scaled by 0.75 into
  // pixels. Its upper edge is 80 units, or 60 pixels, above the window's lower edge, so y is 1020.
  EXPECT_NEAR(labelScreen.x, (20.f + 700.f) * 0.75f, 1e-3f);
  EXPECT_NEAR(labelScreen.width, 700.f * 0.75f, 1e-3f);
  EXPECT_NEAR(labelScreen.y, 1080.f - 80.f * 0.75f, 1e-3f);
  EXPECT_NEAR(labelScreen.height, 60.f, 1e-3f);
}

TEST_F(UiWorld, WorldCanvasIsPlacedByItsTransform) {
  auto& bossBar = scene->CreateObject("BossCanvas");
  bossBar.GetTransform().SetPosition({3.f, 5.f, 0.f});
  // One canvas unit becomes 0.01 world units, so 200 × 20 covers 2 × 0.2 around (3, 5): x from 2
  // to 4 and y from 4.9 to 5.1. The left half therefore ends at x = 3.
  bossBar.GetTransform().SetLocalScale(engine::Vec3(0.01f));
  auto& canvasRect = bossBar.AddComponent<RectTransform>();
  canvasRect.SetSizeDelta({200.f, 20.f});
  bossBar.AddComponent<engine::Canvas>().SetMode(engine::Canvas::RenderMode::WorldSpace);
  auto& fill = Element("fill", {0.f, 0.f}, {0.f, 0.f}, &bossBar);
  auto& ft = *fill.GetComponent<RectTransform>();
  ft.SetAnchors({0.f, 0.f}, {0.5f, 1.f});  // left half
  ft.SetSizeDelta({0.f, 0.f});

  const auto corners = ft.WorldCorners();
  EXPECT_NEAR(corners[0].x, 2.f, 1e-5f);  // lower-left
  EXPECT_NEAR(corners[0].y, 4.9f, 1e-5f);
  EXPECT_NEAR(corners[2].x, 3.f, 1e-5f);  // upper-right
  EXPECT_NEAR(corners[2].y, 5.1f, 1e-5f);
}

TEST_F(UiWorld, CanvasesAreListedInSortOrder) {
  auto& top = scene->CreateObject("Popup");
  top.AddComponent<RectTransform>();
  top.AddComponent<engine::Canvas>().SetSortOrder(5);
  auto& hidden = scene->CreateObject("Hidden");
  hidden.AddComponent<RectTransform>();
  hidden.AddComponent<engine::Canvas>();
  hidden.SetActive(false);
  // The list has two entries, not three, because the inactive canvas is left out; the fixture's
  // canvas comes ahead of sort order 5.
  const auto list = engine::ScreenCanvases(*scene);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(&list[0]->GetGameObject(), canvas);
  EXPECT_EQ(&list[1]->GetGameObject(), &top);
}

}  // namespace

namespace {

// An expanding canvas always holds its whole reference rectangle: the screen's spare length goes
// to the canvas, never past the edge.
TEST(CanvasExpand, TheReferenceRectangleFitsEveryScreenShape) {
  engine::Canvas canvas;
  canvas.SetExpand(true);
  // The expected sizes follow from using the smaller of the two ratios. For 450 × 1050 these are
  // 450 / 1080 = 0.417 and 1050 / 1920 = 0.547; dividing by 0.417 keeps the width at 1080 and
  // gives a height of 2520.
  const struct {
    engine::Vec2 screen;
    engine::Vec2 canvasSize;
  } cases[] = {
      {{540.f, 960.f}, {1080.f, 1920.f}},    // the reference shape, half size
      {{450.f, 1050.f}, {1080.f, 2520.f}},   // 9 : 21 phone: taller
      {{768.f, 1024.f}, {1440.f, 1920.f}},   // 3 : 4 tablet: wider
      {{1280.f, 720.f}, {3413.33f, 1920.f}}, // landscape desktop window
  };
  for (const auto& c : cases) {
    const engine::Vec2 size = canvas.CanvasSize(c.screen);
    // Half a unit of tolerance allows for the rounded 3413.33 in the table.
    EXPECT_NEAR(size.x, c.canvasSize.x, 0.5f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(size.y, c.canvasSize.y, 0.5f) << c.screen.x << "x" << c.screen.y;
  }
}

}  // namespace
