/*
 * Finds overlaps that involve a trigger and answers volume and ray queries, each through its own
 * uniform grids over the x-z plane. A step drops the gaps left by disabled colliders, snapshots
 * the rest into proxies, gathers overlapping pairs as sorted id keys, and delivers those absent
 * from the step before. Queries work from current transforms instead, with a grid rebuilt when the
 * generation or the transform edit count has changed. Both paths rely on _entries staying in
 * enabling order with ascending ids: pair sorting, id lookup and the order of query results all
 * follow from it.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// The same key comes out whichever way round the ids are given: 7 and 3 both ways give 3 in the
// high half and 7 in the low. Keys therefore sort by lower id, then by higher.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (std::uint64_t{a} << 32) | b;
}

// Height is dropped here, so volumes stacked above one another share cells and are told apart by
// the later bounds and shape tests.
GridRect RectOf(const Aabb& b) { return {b.min.x, b.min.z, b.max.x, b.max.z}; }

// Layers outside the matrix meet everything; they share the last group.
std::size_t GroupOf(int layer) {
  return layer >= 0 && layer < Layers::kCount ? static_cast<std::size_t>(layer) : Layers::kCount;
}

}  // namespace

Physics::Physics(Scene& scene) {
  // All bits set: every layer meets every other, and itself, until SetLayersMeet clears a bit.
  _meet.fill(0xFFFFFFFFu);
  scene.AddStep(FramePhase::Physics, [this](float) { Step(); });
}

Physics::~Physics() {
  // Colliders may outlive this object; with the pointer cleared, their OnDisable and Reshaped do
  // nothing.
  for (Entry& e : _entries)
    if (e.collider) e.collider->_physics = nullptr;
}

// Writes both rows to keep the matrix symmetric: for layers 0 and 3 it changes bit 3 of row 0 and
// bit 0 of row 3. Out-of-range layers are ignored.
void Physics::SetLayersMeet(int a, int b, bool meet) {
  if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return;
  auto set = [meet](std::uint32_t& row, int bit) {
    if (meet)
      row |= std::uint32_t{1} << bit;
    else
      row &= ~(std::uint32_t{1} << bit);
  };
  set(_meet[static_cast<std::size_t>(a)], b);
  set(_meet[static_cast<std::size_t>(b)], a);
}

bool Physics::LayersMeet(int a, int b) const {
  // Layers without a matrix row (out of range) meet everything.
  if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return true;
  return (_meet[static_cast<std::size_t>(a)] >> b) & 1u;
}

// Each enabling takes a fresh id at the end of the list, so a collider disabled and enabled again
// counts as new and can raise entry again for an overlap it was already in.
void Physics::Register(Collider& c) {
  c._slot = static_cast<int>(_entries.size());
  c._id = _nextId++;
  _entries.push_back({&c, c._id});
  ++_count;
  ++_generation;
}

void Physics::Unregister(Collider& c) {
  if (c._slot < 0) return;
  // Emptied rather than erased, so the slots held by other colliders stay right until Compact
  // renumbers them.
  _entries[static_cast<std::size_t>(c._slot)].collider = nullptr;
  c._slot = -1;
  --_count;
  _hasGaps = true;
  ++_generation;
}

void Physics::Compact() {
  if (!_hasGaps) return;
  // erase_if keeps the order of what remains, so ids still ascend for FindEntry.
  std::erase_if(_entries, [](const Entry& e) { return e.collider == nullptr; });
  for (std::size_t i = 0; i < _entries.size(); ++i) _entries[i].collider->_slot = static_cast<int>(i);
  _hasGaps = false;
  _queryBuilt = false;  // its indices were those of the old entries
}

void Physics::Step() {
  // Must come first: SyncProxies dereferences every entry's collider without a null check.
  Compact();
  SyncProxies();
  FindOverlaps();
  // Contacts are fixed before any handler runs: handlers may enable, disable or destroy.
  const std::vector<Contact> contacts = NewContacts();
  // Only after NewContacts has compared the two lists. The older list lands in _pairs, which
  // FindOverlaps clears next step.
  std::swap(_pairs, _previousPairs);
  for (const Contact& c : contacts) {
    Deliver(c.first, c.second);
    Deliver(c.second, c.first);
  }
}

// Proxies and rectangles run parallel to _entries, so one index serves all three for the rest of
// the search.
void Physics::SyncProxies() {
  _proxies.resize(_entries.size());
  _rects.resize(_entries.size());
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    const Collider& c = *_entries[i].collider;
    Proxy& p = _proxies[i];
    p.shape = c.ComputeWorldShape();
    p.bounds = p.shape.Bounds();
    p.owner = &c.GetGameObject();
    p.layer = p.owner->Layer();
    p.trigger = c.IsTrigger();
    _rects[i] = RectOf(p.bounds);
  }
}

void Physics::FindOverlaps() {
  _pairs.clear();
  const auto n = static_cast<std::uint32_t>(_entries.size());
  bool anyTrigger = false;
  for (const Proxy& p : _proxies) anyTrigger |= p.trigger;
  // Leaves _pairs empty, so overlaps found once a trigger appears again all count as new.
  if (!anyTrigger) return;
  BuildLayerGrids();
  // 0 means not yet met; FindPairsOf stamps with i + 1, which keeps index 0 distinct from it.
  _stamp.assign(n, 0);
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::size_t run = _pairs.size();
    FindPairsOf(i);
    // Ids grow with i, so sorting each run sorts the whole list.
    const auto from = _pairs.begin() + static_cast<std::ptrdiff_t>(run);
    if (_pairs.size() - run > 1 && !std::is_sorted(from, _pairs.end())) std::sort(from, _pairs.end());
  }
}

// One grid per layer present: a collider looks only among the layers its own meets, so a
// crowd on a layer that does not meet itself costs nothing against itself.
void Physics::BuildLayerGrids() {
  _gridOfGroup.fill(-1);
  _groups.clear();
  std::size_t used = 0;
  MarkLarge();
  for (std::uint32_t i = 0; i < _proxies.size(); ++i) {
    const std::size_t group = GroupOf(_proxies[i].layer);
    if (_gridOfGroup[group] < 0) {
      // Grids from earlier steps are reused with their storage; those past `used` keep old
      // contents but no group points to them.
      if (used == _layerGrids.size()) _layerGrids.emplace_back();
      LayerGrid& fresh = _layerGrids[used];
      fresh.members.clear();
      fresh.rects.clear();
      fresh.anyTrigger = false;
      _gridOfGroup[group] = static_cast<int>(used++);
      _groups.push_back(group);
    }
    LayerGrid& g = _layerGrids[static_cast<std::size_t>(_gridOfGroup[group])];
    g.members.push_back(i);
    g.rects.push_back(_rects[i]);
    g.anyTrigger |= _proxies[i].trigger;
  }
  // Built once all members are in, since Build takes the whole list of rectangles.
  for (std::size_t k = 0; k < used; ++k) _layerGrids[k].grid.Build(_layerGrids[k].rects);
}

// Large against the crowd as a whole, as one grid of everything would judge it (a layer of one
// ground box would not), so that a ground or a range volume keeps its plain, ordered pass.
void Physics::MarkLarge() {
  _extents.clear();
  for (const GridRect& r : _rects)
    if (std::isfinite(r.minX) && std::isfinite(r.minZ) && std::isfinite(r.maxX) && std::isfinite(r.maxZ))
      _extents.push_back(std::max(r.maxX - r.minX, r.maxZ - r.minZ));
  float limit = INFINITY;
  if (!_extents.empty()) {
    auto mid = _extents.begin() + static_cast<std::ptrdiff_t>(_extents.size() / 2);
    std::nth_element(_extents.begin(), mid, _extents.end());
    // The limit scales with the median extent, which a few huge volumes barely shift: extents 1,
    // 1, 2 and 60 pick 2, giving 4 times kLargeSpan. The floor of 1e-3 keeps the limit above zero
    // when most volumes are points.
    limit = std::max(2.f * *mid, 1e-3f) * static_cast<float>(UniformGrid::kLargeSpan);
  }
  _large.assign(_rects.size(), 0);
  for (std::size_t i = 0; i < _rects.size(); ++i) {
    const GridRect& r = _rects[i];
    const float extent = std::max(r.maxX - r.minX, r.maxZ - r.minZ);
    _large[i] = !(extent <= limit);  // NaN and infinite bounds too
  }
}

void Physics::FindPairsOf(std::uint32_t i) {
  const Proxy& p = _proxies[i];
  const std::size_t own = GroupOf(p.layer);
  if (_large[i]) {
    // A large volume may meet anything: a plain pass keeps its pairs in order.
    for (std::uint32_t j = i + 1; j < _proxies.size(); ++j) TestPair(i, j);
    return;
  }
  for (std::size_t k = 0; k < _groups.size(); ++k) {
    const std::size_t group = _groups[k];
    const LayerGrid& g = _layerGrids[k];
    // Two solids never form a pair, so a solid skips a layer that holds no trigger.
    if (!p.trigger && !g.anyTrigger) continue;
    const bool meet = own == Layers::kCount || group == Layers::kCount ||
                      LayersMeet(static_cast<int>(own), static_cast<int>(group));
    if (!meet) continue;
    g.grid.Query(_rects[i], [&](std::uint32_t local) {
      const std::uint32_t j = g.members[local];
      // The grid may hand out one index several times; the stamp lets it through once per i. Lower
      // indices are skipped because they tested this pair on their own turn.
      if (j <= i || _stamp[j] == i + 1) return;
      _stamp[j] = i + 1;
      TestPair(i, j);
    });
  }
}

// Runs the cheap rejections before the exact shape test. The layer check is needed here too, since
// the plain pass for large volumes does not filter by layer.
void Physics::TestPair(std::uint32_t i, std::uint32_t j) {
  const Proxy& a = _proxies[i];
  const Proxy& b = _proxies[j];
  if (!a.trigger && !b.trigger) return;
  if (a.owner == b.owner) return;  // an object's own volumes do not touch one another
  if (!LayersMeet(a.layer, b.layer)) return;
  if (!a.bounds.Overlaps(b.bounds) || !Overlap(a.shape, b.shape)) return;
  _pairs.push_back(PairKey(_entries[i].id, _entries[j].id));
}

// Binary search over ascending ids. The pointer leads into _entries, so it holds only until that
// list changes.
const Physics::Entry* Physics::FindEntry(std::uint32_t id) const {
  auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                             [](const Entry& e, std::uint32_t v) { return e.id < v; });
  return (it != _entries.end() && it->id == id) ? &*it : nullptr;
}

// Set difference of two sorted lists: with (1,2) before and (1,2), (1,3) now, only (1,3) is new. A
// pair that parts for a step and meets again is reported again.
std::vector<Physics::Contact> Physics::NewContacts() const {
  std::vector<std::uint64_t> fresh;
  std::set_difference(_pairs.begin(), _pairs.end(), _previousPairs.begin(), _previousPairs.end(),
                      std::back_inserter(fresh));
  std::vector<Contact> contacts;
  contacts.reserve(fresh.size());
  for (std::uint64_t key : fresh) {
    const Entry* a = FindEntry(static_cast<std::uint32_t>(key >> 32));
    const Entry* b = FindEntry(static_cast<std::uint32_t>(key & 0xFFFFFFFFu));
    if (a && b && a->collider && b->collider) contacts.emplace_back(a->collider, b->collider);
  }
  return contacts;
}

bool Physics::TakesPart(const Ref<Collider>& c) {
  return c && c->IsActiveAndEnabled() && !c->GetGameObject().IsDestroyed();
}

// Tells one side only; Step calls it twice with the roles swapped.
void Physics::Deliver(const Ref<Collider>& self, const Ref<Collider>& other) {
  if (!TakesPart(self) || !TakesPart(other)) return;
  GameObject& object = self->GetGameObject();
  // Components added by a handler hear of later contacts only.
  const std::size_t count = object.Components().size();
  for (std::size_t k = 0; k < count; ++k) {
    // Asked again before each component, since the previous handler may have disabled or destroyed
    // either side.
    if (!TakesPart(self) || !TakesPart(other)) return;
    object.Components()[k]->OnTriggerEnter(*other);
  }
}

// Layer and trigger flag are read live rather than from the grid, so changing them needs no
// rebuild. A layer outside 0..31 has no bit and is refused even by kAllLayers, although LayersMeet
// lets it meet everything.
bool Physics::Accepts(const Collider& c, LayerMask mask, QueryTriggers triggers) const {
  if (triggers == QueryTriggers::Ignore && c.IsTrigger()) return false;
  return Layers::InMask(c.GetGameObject().Layer(), mask);
}

void Physics::RefreshQueryGrid() const {
  // Unregister raises the generation, so a grid that passes this check has no emptied entries
  // behind it and queries can dereference each candidate's collider.
  if (_queryBuilt && _queryGeneration == _generation && _queryEdits == Transform::EditCount()) return;
  // Before the arrays are filled, because they and the grid are indexed by position in _entries.
  const_cast<Physics*>(this)->Compact();
  _queryShapes.resize(_entries.size());
  _queryRects.resize(_entries.size());
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    _queryShapes[i] = _entries[i].collider->ComputeWorldShape();
    _queryRects[i] = RectOf(_queryShapes[i].Bounds());
  }
  _queryGrid.Build(_queryRects);
  _queryStamp.assign(_entries.size(), 0);
  _queryCount = 0;
  _queryBuilt = true;
  _queryGeneration = _generation;
  _queryEdits = Transform::EditCount();
}

// Returns shared scratch that the next query overwrites, so callers must finish with it first.
const std::vector<std::uint32_t>& Physics::QueryCandidates(const GridRect& rect) const {
  RefreshQueryGrid();
  _candidates.clear();
  // Each query has its own number, which avoids clearing the stamps every time. After a wrap, old
  // stamps could equal new numbers, so they are reset and counting restarts at 1.
  if (++_queryCount == 0) {  // the stamps wrapped round
    std::fill(_queryStamp.begin(), _queryStamp.end(), 0);
    _queryCount = 1;
  }
  _queryGrid.Query(rect, [&](std::uint32_t i) {
    if (_queryStamp[i] == _queryCount) return;
    _queryStamp[i] = _queryCount;
    const GridRect& r = _queryRects[i];
    // Large and non-finite volumes come with every query; NaN bounds fail this and stay.
    if (r.maxX < rect.minX || r.minX > rect.maxX || r.maxZ < rect.minZ || r.minZ > rect.maxZ) return;
    _candidates.push_back(i);
  });
  // The grid yields cell order; sorting restores enabling order, on which result order and ray
  // ties depend.
  std::sort(_candidates.begin(), _candidates.end());
  return _candidates;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, LayerMask layerMask,
                                              QueryTriggers triggers) const {
  std::vector<Collider*> found;
  // Written this way to reject NaN along with negative radii; radius 0 tests a point.
  if (!(radius >= 0.f)) return found;
  // Current transforms rather than the last step's: queries come from later phases of the frame.
  const GridRect rect{center.x - radius, center.z - radius, center.x + radius, center.z + radius};
  for (std::uint32_t i : QueryCandidates(rect)) {
    Collider* c = _entries[i].collider;
    if (!Accepts(*c, layerMask, triggers)) continue;
    if (OverlapsSphere(_queryShapes[i], center, radius)) found.push_back(c);
  }
  return found;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
                      RaycastHit& hit, QueryTriggers triggers) const {
  const float len = glm::length(direction);
  // Rejects zero, NaN and infinite directions before the division, and a negative or NaN range.
  // `hit` is left untouched when nothing is met.
  if (!(len > 0.f) || !std::isfinite(len) || !(maxDistance >= 0.f)) return false;
  const Ray ray{origin, direction / len};
  const Vec3 end = ray.origin + ray.direction * maxDistance;
  const GridRect rect{std::min(origin.x, end.x), std::min(origin.z, end.z), std::max(origin.x, end.x),
                      std::max(origin.z, end.z)};
  bool any = false;
  float best = maxDistance;
  for (std::uint32_t i : QueryCandidates(rect)) {
    Collider* c = _entries[i].collider;
    if (!Accepts(*c, layerMask, triggers)) continue;
    float d;
    Vec3 normal;
    // Passing the best distance so far as the range narrows the search with each hit.
    if (!RayCast(_queryShapes[i], ray, best, d, normal)) continue;
    // `any` lets a first hit at exactly maxDistance count. With range 10, a hit at 6 is kept over
    // a later one at 6 but replaced by one at 4.
    if (any && d >= best) continue;  // ties keep the earlier collider
    any = true;
    best = d;
    hit = {ray.origin + ray.direction * d, normal, d, c};
  }
  return any;
}

}  // namespace engine
