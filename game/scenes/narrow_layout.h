#pragma once
// A second arrangement of a screen's parts for phones too narrow to read the first one: below
// kNarrowBelowPoints wide, the parts registered here move to their narrow places, sizes and
// letters, and back when the screen widens (a turned tablet, a resized window). The wide
// arrangement is the one the parts were built in; nothing moves on a wide screen.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class RectTransform;
class Text;
class UiPointer;
}  // namespace engine

namespace Scenes {

class NarrowLayout : public engine::Component {
 public:
  // Under this many points wide, the wide arrangement's longest shop names, drawn smaller to
  // fit their boxes, would be under 12 points.
  static constexpr float kNarrowBelowPoints = 640.f;
  static bool IsNarrow(const engine::UiPointer& pointer);

  // Where `o` goes on a narrow screen (anchored position and size, canvas units).
  void Place(engine::GameObject& o, engine::Vec2 position, engine::Vec2 size);
  void Letters(engine::Text& text, float size);
  void Grid(engine::GridLayoutGroup& grid, int columns, engine::Vec2 cell);
  void Row(engine::HorizontalLayoutGroup& row, float spacing);
  // `band`, a sibling anchored as `follow` is, spans its width and `margin` more on a narrow
  // screen, `height` high (nothing on a wide one, nor when `follow` has no width).
  void Band(engine::GameObject& band, const engine::RectTransform& follow, float margin, float height);

  bool Narrow() const { return _narrow; }
  void OnEnable() override { Follow(); }
  void Update() override;

 private:
  struct Spot {
    engine::RectTransform* rect;
    engine::Vec2 position[2], size[2];
  };
  struct Font {
    engine::Text* text;
    float size[2];
  };
  struct Cells {
    engine::GridLayoutGroup* grid;
    int columns[2];
    engine::Vec2 cell[2];
  };
  struct Gap {
    engine::HorizontalLayoutGroup* row;
    float spacing[2];
  };
  struct Strip {
    engine::RectTransform* band;
    const engine::RectTransform* follow;
    float margin, height;
  };

  void Follow();
  void Apply(bool narrow);

  std::vector<Spot> _spots;
  std::vector<Font> _fonts;
  std::vector<Cells> _grids;
  std::vector<Gap> _rows;
  std::vector<Strip> _bands;
  bool _narrow = false;
};

}  // namespace Scenes
