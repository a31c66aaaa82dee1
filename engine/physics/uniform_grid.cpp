/*
 * Sorts rectangles into square cells stored as flat arrays. Build chooses a cell size, sets aside
 * rectangles that are too wide or not finite, and enlarges the cells until their number is
 * acceptable. Bucket then records each remaining index in every cell its rectangle covers, as
 * ranges of _items delimited by _start. Only indices are kept, so changed rectangles need a new
 * Build.
 */
#include "engine/physics/uniform_grid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Finite(const GridRect& r) {
  return std::isfinite(r.minX) && std::isfinite(r.minZ) && std::isfinite(r.maxX) &&
         std::isfinite(r.maxZ);
}

float Extent(const GridRect& r) { return std::max(r.maxX - r.minX, r.maxZ - r.minZ); }

}  // namespace

bool CellsFit(float& cell, float minX, float minZ, float maxX, float maxZ, std::size_t maxCells,
              std::size_t& cols, std::size_t& rows) {
  // The extra cell holds the far edge: a width of 10 with cells of 5 needs 3 columns, since 10 / 5
  // is column 2. Doubles let a huge count be compared before it is converted to an integer.
  const double c = std::floor((maxX - minX) / cell) + 1.0;
  const double r = std::floor((maxZ - minZ) / cell) + 1.0;
  if (c * r <= static_cast<double>(maxCells)) {
    cols = static_cast<std::size_t>(c);
    rows = static_cast<std::size_t>(r);
    return true;
  }
  // Growth is the square root of the excess because both axes shrink: 400 cells against 100
  // allowed scales the size by 2.02. The extra 1% keeps the retries moving.
  cell *= static_cast<float>(std::sqrt(c * r / static_cast<double>(maxCells))) * 1.01f;
  return false;
}

void UniformGrid::ChooseCell(const std::vector<GridRect>& rects, float cellSize) {
  if (cellSize > 0.f) {
    _cell = cellSize;
    return;
  }
  _scratch.clear();
  for (const GridRect& r : rects)
    if (Finite(r)) _scratch.push_back(Extent(r));
  if (_scratch.empty()) {
    _cell = 1.f;
    return;
  }
  auto mid = _scratch.begin() + static_cast<std::ptrdiff_t>(_scratch.size() / 2);
  // Puts the median in place without a full sort; an even count takes the upper of the middle two.
  std::nth_element(_scratch.begin(), mid, _scratch.end());
  // The lower bound keeps the size above zero when the rectangles are points, as coordinates are
  // divided by it.
  _cell = std::max(2.f * *mid, 1e-3f);
}

void UniformGrid::Build(const std::vector<GridRect>& rects, float cellSize) {
  ChooseCell(rects, cellSize);
  // Few cells per rectangle: grow the cells until the grid is no larger than the item count
  // warrants.
  const std::size_t maxCells = 4 * rects.size() + 64;
  for (;;) {
    _large.clear();
    _isLarge.assign(rects.size(), 0);
    float minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY;
    const float largeSpan = _cell * static_cast<float>(kLargeSpan);
    for (std::uint32_t i = 0; i < rects.size(); ++i) {
      const GridRect& r = rects[i];
      // Non-finite rectangles must stay out of the bounds, or the cell count would not be finite
      // either.
      if (!Finite(r) || Extent(r) > largeSpan) {
        _isLarge[i] = 1;
        _large.push_back(i);
        continue;
      }
      minX = std::min(minX, r.minX);
      minZ = std::min(minZ, r.minZ);
      maxX = std::max(maxX, r.maxX);
      maxZ = std::max(maxZ, r.maxZ);
    }
    // Also true for an empty input. Zero columns make Query stop after the large ones.
    if (_large.size() == rects.size()) {
      _cols = _rows = 0;
      _start.assign(1, 0);
      _items.clear();
      return;
    }
    _originX = minX;
    _originZ = minZ;
    // A larger cell also makes fewer rectangles large: their set is taken again.
    if (CellsFit(_cell, minX, minZ, maxX, maxZ, maxCells, _cols, _rows)) break;
  }
  Bucket(rects);
}

void UniformGrid::Bucket(const std::vector<GridRect>& rects) {
  // Counts go one slot ahead so that the running sum turns them into offsets: counts 2, 0, 3 are
  // stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
  _start.assign(_cols * _rows + 1, 0);
  _spans.resize(rects.size());
  for (std::uint32_t i = 0; i < rects.size(); ++i) {
    if (_isLarge[i]) continue;
    const GridRect& r = rects[i];
    Span& s = _spans[i];
    s = {ColOf(r.minX), ColOf(r.maxX), RowOf(r.minZ), RowOf(r.maxZ)};
    for (int z = s.z0; z <= s.z1; ++z)
      for (int x = s.x0; x <= s.x1; ++x) ++_start[Cell(x, z) + 1];
  }
  for (std::size_t c = 1; c < _start.size(); ++c) _start[c] += _start[c - 1];
  _items.resize(_start.back());
  // A separate write cursor per cell leaves _start intact for Query.
  _fill.assign(_start.begin(), _start.end() - 1);
  for (std::uint32_t i = 0; i < rects.size(); ++i) {
    if (_isLarge[i]) continue;
    const Span& s = _spans[i];
    for (int z = s.z0; z <= s.z1; ++z)
      for (int x = s.x0; x <= s.x1; ++x) _items[_fill[Cell(x, z)]++] = i;
  }
}

}  // namespace engine
