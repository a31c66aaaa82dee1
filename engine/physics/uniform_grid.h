#pragma once
// Buckets rectangles of the ground plane (x, z) into square cells so that neighbours are found
// without testing every pair. Rectangles spanning many cells are kept aside as "large" and
// reported by every query.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/math.h"

namespace engine {

struct GridRect {
  float minX, minZ, maxX, maxZ;
};

// The cell that coordinate `v` falls in on an axis of `count` cells of size `cell` from
// `origin`, clamped to the axis; NaN falls in the first.
inline int AxisCell(float v, float origin, float cell, std::size_t count) {
  const float f = (v - origin) / cell;
  if (!(f >= 0.f)) return 0;  // also NaN
  if (f >= static_cast<float>(count - 1)) return static_cast<int>(count - 1);
  return static_cast<int>(f);
}

// Whether `cols` × `rows` cells of size `cell` cover the box (min to max) in no more than
// `maxCells`; if not, `cell` grows towards a size that does, and the caller tries again.
bool CellsFit(float& cell, float minX, float minZ, float maxX, float maxZ, std::size_t maxCells,
              std::size_t& cols, std::size_t& rows);

class UniformGrid {
 public:
  static constexpr int kLargeSpan = 8;  // cells along one axis

  // cellSize <= 0 picks twice the median rectangle extent.
  void Build(const std::vector<GridRect>& rects, float cellSize = 0.f);
  float CellSize() const { return _cell; }

  // Calls visit(index) for each rectangle bucketed in a cell that `r` touches, and for every
  // large one. An index can come more than once when its rectangle spans several cells.
  template <class F>
  void Query(const GridRect& r, F&& visit) const {
    for (std::uint32_t i : _large) visit(i);
    if (_cols == 0) return;
    const int x0 = ColOf(r.minX), x1 = ColOf(r.maxX), z0 = RowOf(r.minZ), z1 = RowOf(r.maxZ);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        const std::size_t cell = Cell(x, z);
        for (std::uint32_t k = _start[cell]; k < _start[cell + 1]; ++k) visit(_items[k]);
      }
  }
  bool IsLarge(std::uint32_t index) const { return index < _isLarge.size() && _isLarge[index]; }

 private:
  struct Span {
    int x0, x1, z0, z1;
  };
  std::size_t Cell(int x, int z) const {
    return static_cast<std::size_t>(z) * _cols + static_cast<std::size_t>(x);
  }
  int ColOf(float x) const { return AxisCell(x, _originX, _cell, _cols); }
  int RowOf(float z) const { return AxisCell(z, _originZ, _cell, _rows); }
  void ChooseCell(const std::vector<GridRect>& rects, float cellSize);
  void Bucket(const std::vector<GridRect>& rects);

  float _cell = 1.f;
  float _originX = 0.f, _originZ = 0.f;
  std::size_t _cols = 0, _rows = 0;
  std::vector<std::uint32_t> _start;  // per cell, offsets into _items; one past the end last
  std::vector<std::uint32_t> _items;
  std::vector<std::uint32_t> _large;
  std::vector<char> _isLarge;
  std::vector<float> _scratch;
  std::vector<std::uint32_t> _fill;
  std::vector<Span> _spans;
};

}  // namespace engine
