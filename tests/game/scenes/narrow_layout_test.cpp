// The store takes its narrow arrangement on a screen narrow to the eye, whatever its pixels,
// and gives the wide one back when the screen widens again (a turned tablet, a resized window).
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/main_menu_world.h"

namespace {

using main_menu_test::MainMenuWorld;

struct Arrangement {
  int columns;
  float titleLetters;
  engine::Vec2 buySize;
  bool operator==(const Arrangement&) const = default;
};

Arrangement StoreOn(MainMenuWorld& w, engine::Vec2 pixels, float pixelsPerPoint) {
  w.Pointer().SetScreenSize(pixels);
  w.Pointer().SetPixelsPerPoint(pixelsPerPoint);
  w.Step();
  engine::GameObject* entry = w.Find("ShopItem Damage");
  const auto* grid = entry->GetComponentInParent<engine::GridLayoutGroup>();
  const auto* title = entry->GetTransform().Find("Title")->GetGameObject().GetComponent<engine::Text>();
  const auto* buy = w.Find("BuyButton Damage")->GetComponent<engine::RectTransform>();
  return {grid->Columns(), title->FontSize(), buy->SizeDelta()};
}

TEST(NarrowLayout, TheStoreFollowsTheScreensWidthInPointsBothWays) {
  MainMenuWorld w;
  w.Store(1000.f);
  w.Load();
  ASSERT_TRUE(w.Press("StoreTab"));
  const Arrangement wide = StoreOn(w, {1080.f, 1920.f}, 1.f);
  EXPECT_EQ(wide.columns, 2);
  // A phone 390 points wide at three pixels a point is as narrow as one at one pixel a point.
  const Arrangement narrow = StoreOn(w, {1170.f, 2532.f}, 3.f);
  EXPECT_EQ(narrow.columns, 1);
  EXPECT_GT(narrow.titleLetters, wide.titleLetters);
  EXPECT_GT(narrow.buySize.x, wide.buySize.x);
  EXPECT_EQ(StoreOn(w, {390.f, 844.f}, 1.f), narrow);
  EXPECT_EQ(StoreOn(w, {820.f, 1180.f}, 1.f), wide);
  EXPECT_EQ(StoreOn(w, {320.f, 568.f}, 1.f), narrow);
  EXPECT_EQ(StoreOn(w, {2560.f, 1440.f}, 2.f), wide);
}

}  // namespace
