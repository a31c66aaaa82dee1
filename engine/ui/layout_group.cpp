/*
 * Lays out a group's active children as a column, a row or a grid. Each Rebuild gathers the
 * children in hierarchy order, walks them with a running offset or a cell index, and pins each to
 * the group's upper-left corner. With fitting on, the group is then resized along one axis to hold
 * the content and its padding.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pointer.h"

namespace engine {

namespace {

std::vector<RectTransform*> ActiveChildren(const Component& group) {
  std::vector<RectTransform*> out;
  for (Transform* child : group.GetTransform().Children()) {
    GameObject& o = child->GetGameObject();
    // A skipped child takes no slot and no spacing, so the rest close up.
    if (!o.ActiveSelf() || o.IsDestroyed()) continue;
    if (auto* rect = o.GetComponent<RectTransform>()) out.push_back(rect);
  }
  return out;
}

// The group's own size in canvas units.
Vec2 OwnSize(const Component& group) {
  const RectTransform* rect = group.GetComponent<RectTransform>();
  if (!rect) return Vec2(0.f);
  const Rect r = rect->CanvasRect(group.GetScene().Get<UiPointer>().ScreenSize());
  return {r.width, r.height};
}

// Puts the child's upper-left corner `left` right of and `top` below the group's upper-left.
void PlaceChild(RectTransform& child, float left, float top) {
  const Vec2 size = child.SizeDelta();
  const Vec2 pivot = child.Pivot();
  child.SetAnchors({0.f, 1.f}, {0.f, 1.f});
  // The anchored position is that of the pivot, and y grows upwards: a 100 x 40 child with a
  // centred pivot at left 10, top 20 goes to (60, -40).
  child.SetAnchoredPosition({left + pivot.x * size.x, -(top + (1.f - pivot.y) * size.y)});
}

// Offset of a child of extent `child` within `space` between two paddings.
float AlignedOffset(LayoutAlign align, float space, float before, float after, float child) {
  switch (align) {
    case LayoutAlign::Start:
      return before;
    case LayoutAlign::Center:
      // Halves the room left over: space 200, paddings 10 and 30 and a child of 60 leave 100, so
      // the offset is 60. A child too large for the room sticks out equally past both paddings.
      return before + (space - before - after - child) * 0.5f;
    case LayoutAlign::End:
      return space - after - child;
  }
  return before;
}

void FitHeight(const Component& group, float height) {
  if (auto* rect = group.GetComponent<RectTransform>())
    rect->SetSizeDelta({rect->SizeDelta().x, height});
}

void FitWidth(const Component& group, float width) {
  if (auto* rect = group.GetComponent<RectTransform>())
    rect->SetSizeDelta({width, rect->SizeDelta().y});
}

}  // namespace

void VerticalLayoutGroup::Rebuild() {
  const auto children = ActiveChildren(*this);
  // Start alignment does not use the extent, so the group's rectangle is not worked out for it.
  const float width = _align == LayoutAlign::Start ? 0.f : OwnSize(*this).x;
  float top = _padding.top;
  for (RectTransform* child : children) {
    const Vec2 size = child->SizeDelta();
    PlaceChild(*child, AlignedOffset(_align, width, _padding.left, _padding.right, size.x), top);
    top += size.y + _spacing;
  }
  // Takes back the spacing added after the last child: from padding 5, heights 40 and 60 with
  // spacing 10 reach 125, then 115. An empty group has none to take back and fits to its paddings
  // alone.
  if (!children.empty()) top -= _spacing;
  if (_fit) FitHeight(*this, top + _padding.bottom);
}

void HorizontalLayoutGroup::Rebuild() {
  const auto children = ActiveChildren(*this);
  const float height = _align == LayoutAlign::Start ? 0.f : OwnSize(*this).y;
  float left = _padding.left;
  for (RectTransform* child : children) {
    const Vec2 size = child->SizeDelta();
    PlaceChild(*child, left, AlignedOffset(_align, height, _padding.top, _padding.bottom, size.y));
    left += size.x + _spacing;
  }
  if (!children.empty()) left -= _spacing;
  // Only the width is fitted; the height, which the alignment above may read, is left alone.
  if (_fit) FitWidth(*this, left + _padding.right);
}

void GridLayoutGroup::Rebuild() {
  const auto children = ActiveChildren(*this);
  for (std::size_t i = 0; i < children.size(); ++i) {
    // Fills row by row: with 3 columns, index 4 lands in column 1 of row 1. Both divisions need
    // _columns to be at least 1.
    const auto column = static_cast<float>(i % static_cast<std::size_t>(_columns));
    const auto row = static_cast<float>(i / static_cast<std::size_t>(_columns));
    // Comes before PlaceChild, which reads the child's size to find its pivot.
    children[i]->SetSizeDelta(_cellSize);
    PlaceChild(*children[i], _padding.left + column * (_cellSize.x + _spacing.x),
               _padding.top + row * (_cellSize.y + _spacing.y));
  }
  if (!_fit) return;
  const std::size_t cols = static_cast<std::size_t>(_columns);
  // Rounds up so that a part-filled row counts: 7 children in 3 columns make 3 rows.
  const auto rows = static_cast<float>((children.size() + cols - 1) / cols);
  // Spacing lies between rows only: 3 rows of 50 with spacing 10 take 170. Without the test, an
  // empty grid would count one negative gap.
  const float content = rows > 0.f ? rows * _cellSize.y + (rows - 1.f) * _spacing.y : 0.f;
  FitHeight(*this, _padding.top + content + _padding.bottom);
}

}  // namespace engine
