#pragma once
// Layout groups place the ACTIVE children of their object, in sibling order, inside its
// rectangle: a column from the top, a row from the left, or a grid filled row by row. They set
// each child's anchors to the upper-left corner and leave its pivot alone. They lay out every
// frame and on Rebuild().
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class RectTransform;

struct Padding {
  float left = 0.f;
  float right = 0.f;
  float top = 0.f;
  float bottom = 0.f;
};

// Where children sit across the direction of the layout.
enum class LayoutAlign { Start, Center, End };

class VerticalLayoutGroup : public Component {
 public:
  Padding GetPadding() const { return _padding; }
  void SetPadding(Padding p) { _padding = p; }
  float Spacing() const { return _spacing; }
  void SetSpacing(float s) { _spacing = s; }
  LayoutAlign Align() const { return _align; }
  void SetAlign(LayoutAlign a) { _align = a; }
  // Grows or shrinks the group's height to its content (its vertical anchors must meet).
  bool FitContent() const { return _fit; }
  void SetFitContent(bool fit) { _fit = fit; }

  void Rebuild();
  void OnEnable() override { Rebuild(); }
  void Update() override { Rebuild(); }

 private:
  Padding _padding;
  float _spacing = 0.f;
  LayoutAlign _align = LayoutAlign::Start;
  bool _fit = false;
};

class HorizontalLayoutGroup : public Component {
 public:
  Padding GetPadding() const { return _padding; }
  void SetPadding(Padding p) { _padding = p; }
  float Spacing() const { return _spacing; }
  void SetSpacing(float s) { _spacing = s; }
  LayoutAlign Align() const { return _align; }
  void SetAlign(LayoutAlign a) { _align = a; }
  // Grows or shrinks the group's width to its content (its horizontal anchors must meet).
  bool FitContent() const { return _fit; }
  void SetFitContent(bool fit) { _fit = fit; }

  void Rebuild();
  void OnEnable() override { Rebuild(); }
  void Update() override { Rebuild(); }

 private:
  Padding _padding;
  float _spacing = 0.f;
  LayoutAlign _align = LayoutAlign::Start;
  bool _fit = false;
};

// Children take the cell size; `Columns` cells a row (at least 1).
class GridLayoutGroup : public Component {
 public:
  Padding GetPadding() const { return _padding; }
  void SetPadding(Padding p) { _padding = p; }
  Vec2 CellSize() const { return _cellSize; }
  void SetCellSize(Vec2 s) { _cellSize = s; }
  Vec2 Spacing() const { return _spacing; }
  void SetSpacing(Vec2 s) { _spacing = s; }
  int Columns() const { return _columns; }
  void SetColumns(int columns) { _columns = columns < 1 ? 1 : columns; }
  // Grows or shrinks the group's height to its rows (its vertical anchors must meet).
  bool FitContent() const { return _fit; }
  void SetFitContent(bool fit) { _fit = fit; }

  void Rebuild();
  void OnEnable() override { Rebuild(); }
  void Update() override { Rebuild(); }

 private:
  Padding _padding;
  Vec2 _cellSize{100.f, 100.f};
  Vec2 _spacing{0.f, 0.f};
  int _columns = 1;
  bool _fit = false;
};

}  // namespace engine
