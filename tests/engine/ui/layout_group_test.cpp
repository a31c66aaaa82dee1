/*
 * Checks where column, row and grid groups put a panel's children and how the panel's height
 * follows its content. The fixture builds one panel with four equal children; a test adds a group
 * to the panel, sets it up and lets it lay out, through a frame or by calling Rebuild. Results are
 * read as offsets from the panel's upper-left corner with y downwards, which makes them plain sums
 * of padding, sizes and spacing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/layout_group.h"
#include "ui_world.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// A 600 × 1000 panel whose upper-left corner is at (100, 1500) in canvas units.
struct Layouts : UiWorld {
  GameObject* panel = nullptr;
  std::vector<GameObject*> items;

  void SetUp() override {
    UiWorld::SetUp();
    panel = &Element("panel", {100.f, 1500.f}, {600.f, 1000.f});
    // With the pivot in the upper-left corner that corner stays put when fitting changes the
    // height, so the constants in Offset stay valid.
    panel->GetComponent<RectTransform>()->SetPivot({0.f, 1.f});
    for (const char* name : {"a", "b", "c", "d"}) {
      GameObject& item = Element(name, {0.f, 0.f}, {200.f, 100.f}, panel);
      // A centre pivot differs from the corner that offsets are measured from, so a group that
      // ignored pivots would be off by half a child.
      item.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
      items.push_back(&item);
    }
  }
  Rect RectOf(const GameObject& o) const {
    return o.GetComponent<RectTransform>()->CanvasRect({1080.f, 1920.f});
  }
  // Upper-left corner relative to the panel's upper-left corner, y downwards.
  Vec2 Offset(const GameObject& o) const {
    // Rects have y upwards from their lower edge, so the upper edge is y + height: a child at x
    // 110 whose upper edge is at 1480 has offset (10, 20).
    const Rect r = RectOf(o);
    return {r.x - 100.f, 1500.f - (r.y + r.height)};
  }
};

TEST_F(Layouts, ColumnPlacesActiveChildrenInSiblingOrder) {
  auto& column = panel->AddComponent<engine::VerticalLayoutGroup>();
  column.SetPadding({.left = 10.f, .right = 0.f, .top = 20.f, .bottom = 30.f});
  column.SetSpacing(5.f);
  column.SetFitContent(true);
  items[1]->SetActive(false);
  items[3]->GetTransform().SetAsFirstSibling();  // order now d, a, (b), c
  Frames(1);

  // Each child starts 100 + 5 below the one before: 20, 125, 230. The hidden one takes neither
  // room nor spacing.
  EXPECT_EQ(Offset(*items[3]), Vec2(10.f, 20.f));
  EXPECT_EQ(Offset(*items[0]), Vec2(10.f, 125.f));
  EXPECT_EQ(Offset(*items[2]), Vec2(10.f, 230.f));
  EXPECT_EQ(panel->GetComponent<RectTransform>()->SizeDelta().y, 20.f + 3 * 100.f + 2 * 5.f + 30.f);

  items[1]->SetActive(true);
  // Rebuild lays out at once, so no frame is needed before reading the offsets.
  column.Rebuild();
  EXPECT_EQ(Offset(*items[1]), Vec2(10.f, 230.f)) << "shown again, it takes its place back";
  EXPECT_EQ(Offset(*items[2]), Vec2(10.f, 335.f));
}

TEST_F(Layouts, ColumnCentresChildrenAcross) {
  auto& column = panel->AddComponent<engine::VerticalLayoutGroup>();
  column.SetAlign(engine::LayoutAlign::Center);
  column.Rebuild();
  // The spare width is split evenly: (600 - 200) / 2 = 200.
  EXPECT_EQ(Offset(*items[0]).x, 200.f);
}

TEST_F(Layouts, RowPlacesChildrenFromTheLeft) {
  auto& row = panel->AddComponent<engine::HorizontalLayoutGroup>();
  row.SetSpacing(10.f);
  row.SetAlign(engine::LayoutAlign::End);
  items[0]->SetActive(false);
  row.Rebuild();
  // In a row, End pushes children to the lower edge, 1000 - 100 = 900, while x still runs from the
  // left in steps of 200 + 10.
  EXPECT_EQ(Offset(*items[1]), Vec2(0.f, 900.f));
  EXPECT_EQ(Offset(*items[2]), Vec2(210.f, 900.f));
  EXPECT_EQ(Offset(*items[3]), Vec2(420.f, 900.f));
}

TEST_F(Layouts, GridFillsRowsWithCellSizedChildren) {
  auto& grid = panel->AddComponent<engine::GridLayoutGroup>();
  grid.SetColumns(2);
  grid.SetCellSize({250.f, 120.f});
  grid.SetSpacing({20.f, 10.f});
  grid.SetPadding({.left = 5.f, .right = 0.f, .top = 5.f, .bottom = 5.f});
  grid.SetFitContent(true);
  items[2]->SetActive(false);
  grid.Rebuild();
  // Cells repeat every 250 + 20 across and 120 + 10 down, so the second column is at 5 + 270 = 275
  // and the second row at 5 + 130 = 135.
  EXPECT_EQ(Offset(*items[0]), Vec2(5.f, 5.f));
  EXPECT_EQ(Offset(*items[1]), Vec2(275.f, 5.f));
  EXPECT_EQ(Offset(*items[3]), Vec2(5.f, 135.f)) << "the hidden one leaves no gap";
  EXPECT_EQ(RectOf(*items[3]).width, 250.f);
  // Three visible children in two columns fill two rows, hence two cell heights and one gap.
  EXPECT_EQ(panel->GetComponent<RectTransform>()->SizeDelta().y, 5.f + 2 * 120.f + 10.f + 5.f);
}

}  // namespace
