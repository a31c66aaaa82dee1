/*
 * Keeps two arrangements for registered UI parts, wide at index 0 and narrow at index 1, and
 * writes the one that fits the screen. Registering a part records its current values as the wide
 * ones, so build it fully first and register it once: a second call on a narrow screen would
 * record narrow values as wide. Follow checks the width on enable and on each update, and Apply
 * runs only when the answer changes. The lists hold plain pointers, so the parts must live as long
 * as this component updates.
 */
#include "game/scenes/narrow_layout.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_pointer.h"

namespace Scenes {

bool NarrowLayout::IsNarrow(const engine::UiPointer& pointer) {
  // A screen 1290 pixels wide at 3 pixels per point is 430 points, so narrow; exactly 640 points
  // is still wide.
  return pointer.ScreenSize().x / pointer.PixelsPerPoint() < kNarrowBelowPoints;
}

void NarrowLayout::Place(engine::GameObject& o, engine::Vec2 position, engine::Vec2 size) {
  auto* rect = o.GetComponent<engine::RectTransform>();
  _spots.push_back({rect, {rect->AnchoredPosition(), position}, {rect->SizeDelta(), size}});
  // A part added while the narrow arrangement is on must take its place now, since Follow acts
  // only on a change. Apply rewrites the earlier parts too, with the values they already have.
  if (_narrow) Apply(true);
}

void NarrowLayout::Letters(engine::Text& text, float size) {
  _fonts.push_back({&text, {text.FontSize(), size}});
  if (_narrow) Apply(true);
}

void NarrowLayout::Grid(engine::GridLayoutGroup& grid, int columns, engine::Vec2 cell) {
  _grids.push_back({&grid, {grid.Columns(), columns}, {grid.CellSize(), cell}});
  if (_narrow) Apply(true);
}

void NarrowLayout::Row(engine::HorizontalLayoutGroup& row, float spacing) {
  _rows.push_back({&row, {row.Spacing(), spacing}});
  if (_narrow) Apply(true);
}

void NarrowLayout::Band(engine::GameObject& band, const engine::RectTransform& follow, float margin, float height) {
  auto* rect = band.GetComponent<engine::RectTransform>();
  rect->SetSizeDelta({0.f, 0.f});
  _bands.push_back({rect, &follow, margin, height});
}

void NarrowLayout::Update() {
  Follow();
  // The followed row changes width as its buttons show or hide.
  for (const Strip& b : _bands) {
    const float width = b.follow->SizeDelta().x;
    // Bands are sized here and not in Apply because their width can change without the screen
    // changing.
    b.band->SetSizeDelta(_narrow && width > 0.f ? engine::Vec2(width + b.margin, b.height) : engine::Vec2(0.f));
  }
}

void NarrowLayout::Follow() {
  const bool narrow = IsNarrow(GetScene().Get<engine::UiPointer>());
  if (narrow != _narrow) Apply(narrow);
}

void NarrowLayout::Apply(bool narrow) {
  _narrow = narrow;
  const int i = narrow ? 1 : 0;
  for (const Spot& s : _spots) {
    s.rect->SetAnchoredPosition(s.position[i]);
    s.rect->SetSizeDelta(s.size[i]);
  }
  for (const Font& f : _fonts) f.text->SetFontSize(f.size[i]);
  for (const Cells& g : _grids) {
    g.grid->SetColumns(g.columns[i]);
    g.grid->SetCellSize(g.cell[i]);
    // Rebuilt once both values are in, so the cells are laid out from a matching pair.
    g.grid->Rebuild();
  }
  for (const Gap& r : _rows) {
    r.row->SetSpacing(r.spacing[i]);
    r.row->Rebuild();
  }
}

}  // namespace Scenes
