#include "engine/nav/navigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/physics/uniform_grid.h"

namespace engine {

namespace {

constexpr float kEpsilon = 1e-5f;
constexpr float kContactSlack = 0.1f;     // neighbours this much further than touching count
constexpr float kSeparationWeight = 0.5f;  // of the agent's speed

Vec2 XZ(Vec3 v) { return {v.x, v.z}; }

// A fixed direction per index, for bodies that sit exactly on one another.
Vec2 Spread(std::size_t salt) {
  const float a = static_cast<float>(salt) * 2.39996323f;
  return {std::cos(a), std::sin(a)};
}

Vec2 Normalized(Vec2 v, std::size_t salt) {
  const float len = glm::length(v);
  return len > kEpsilon ? v / len : Spread(salt);
}

Vec2 MoveTowards2(Vec2 current, Vec2 target, float maxDelta) {
  const Vec2 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len == 0.f) return target;
  return current + d / len * maxDelta;
}

}  // namespace

Navigation::Navigation(Scene& scene) {
  scene.AddStep(FramePhase::Navigation, [this](float dt) { Step(dt); });
}

Navigation::~Navigation() {
  for (NavMeshAgent* a : _agents)
    if (a) a->_navigation = nullptr;
  for (NavObstacle* o : _obstacles)
    if (o) o->_navigation = nullptr;
}

void Navigation::RegisterAgent(NavMeshAgent& a) {
  a._slot = static_cast<int>(_agents.size());
  _agents.push_back(&a);
  ++_agentCount;
}

void Navigation::UnregisterAgent(NavMeshAgent& a) {
  if (a._slot < 0) return;
  _agents[static_cast<std::size_t>(a._slot)] = nullptr;
  a._slot = -1;
  --_agentCount;
  _hasGaps = true;
}

void Navigation::RegisterObstacle(NavObstacle& o) {
  o._slot = static_cast<int>(_obstacles.size());
  _obstacles.push_back(&o);
}

void Navigation::UnregisterObstacle(NavObstacle& o) {
  if (o._slot < 0) return;
  _obstacles[static_cast<std::size_t>(o._slot)] = nullptr;
  o._slot = -1;
  _hasGaps = true;
}

void Navigation::Compact() {
  if (!_hasGaps) return;
  std::erase(_agents, nullptr);
  std::erase(_obstacles, nullptr);
  for (std::size_t i = 0; i < _agents.size(); ++i) _agents[i]->_slot = static_cast<int>(i);
  for (std::size_t i = 0; i < _obstacles.size(); ++i) _obstacles[i]->_slot = static_cast<int>(i);
  _hasGaps = false;
}

Vec3 Navigation::ResolveGoal(Vec3 from, Vec3 destination, float radius) const {
  std::vector<Disc> discs;
  for (const NavObstacle* o : _obstacles)
    if (o) discs.push_back({XZ(o->GetTransform().Position()), o->Radius()});
  for (const Disc& d : discs) {
    const float rim = d.radius + radius;
    if (glm::length(XZ(destination) - d.center) >= rim) continue;
    const Vec2 g = d.center + Normalized(XZ(from) - d.center, 0) * rim;
    return {g.x, destination.y, g.y};
  }
  return destination;
}

Vec2 Navigation::GoalOf(Vec2 from, Vec2 destination, float radius, std::size_t index) const {
  for (const Disc& d : _discs) {
    const float rim = d.radius + radius;
    if (glm::length(destination - d.center) >= rim) continue;
    return d.center + Normalized(from - d.center, index) * rim;
  }
  return destination;
}

void Navigation::Step(float dt) {
  Compact();
  if (!(dt > 0.f) || _agents.empty()) return;
  Gather();
  FindNeighbours(dt);
  for (std::size_t i = 0; i < _bodies.size(); ++i) Steer(i, dt);
  for (Body& b : _bodies) b.position += b.velocity * dt;
  ResolveContacts();
  Apply(dt);
}

void Navigation::Gather() {
  _discs.clear();
  for (const NavObstacle* o : _obstacles) _discs.push_back({XZ(o->GetTransform().Position()), o->Radius()});
  _bodies.resize(_agents.size());
  for (std::size_t i = 0; i < _agents.size(); ++i) {
    NavMeshAgent& a = *_agents[i];
    Body& b = _bodies[i];
    b.agent = &a;
    b.position = XZ(a.GetTransform().Position());
    b.velocity = XZ(a._velocity);
    b.radius = a._radius;
    b.speed = a._speed;
    b.acceleration = a._acceleration;
    b.stoppingDistance = a._stoppingDistance;
    b.hasPath = a._hasPath;
    b.goal = a._hasPath ? GoalOf(b.position, XZ(a._destination), b.radius, i) : b.position;
    b.heading = Vec2(0.f);
    const float remaining = glm::length(b.goal - b.position);
    b.pinned = a._isStopped || !a._hasPath ||
               remaining <= a._stoppingDistance + NavMeshAgent::kArrivalSlack;
  }
}

// One grid per step: the pairs close enough to meet before the step ends, and each body's
// neighbours among them. Pairs come in the order a scan of each body's cells (row by row, each
// cell in body order) first meets them; separation and contact pushes depend on that order.
void Navigation::FindNeighbours(float dt) {
  float largest = 0.f, fastest = 0.f;
  for (const Body& b : _bodies) {
    largest = std::max(largest, b.radius);
    fastest = std::max({fastest, glm::length(b.velocity), b.speed});
  }
  _margin = kContactSlack + 2.f * fastest * dt;
  _probes.resize(_bodies.size());
  for (std::size_t i = 0; i < _bodies.size(); ++i) {
    const Body& b = _bodies[i];
    _probes[i] = {b.position, b.radius, b.pinned ? 0.f : 1.f};
  }
  PlaceGrid(2.f * (largest + _margin) + kEpsilon);
  BucketBodies();
  FindPairs(_margin);
  LinkNeighbours();
}

int Navigation::ColOf(float x) const { return AxisCell(x, _originX, _cell, _cols); }
int Navigation::RowOf(float z) const { return AxisCell(z, _originZ, _cell, _rows); }

// Cells of at least `cell`, grown until there are no more than a few per body. Each body's
// cell span goes to _spans. A rectangle off the finite plane is not bucketed: it is "large",
// and every body meets it first. Cells span at least twice the largest reach, so no finite
// rectangle is large.
void Navigation::PlaceGrid(float cell) {
  _cell = cell;
  const std::size_t n = _bodies.size();
  const std::size_t maxCells = 4 * n + 64;
  _spans.resize(n);
  _large.clear();
  float minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY;
  for (std::uint32_t i = 0; i < n; ++i) {
    const Body& b = _bodies[i];
    const float r = b.radius + _margin;
    const float x0 = b.position.x - r, z0 = b.position.y - r, x1 = b.position.x + r, z1 = b.position.y + r;
    if (!(std::isfinite(x0) && std::isfinite(z0) && std::isfinite(x1) && std::isfinite(z1))) {
      _large.push_back(i);
      continue;
    }
    minX = std::min(minX, x0);
    minZ = std::min(minZ, z0);
    maxX = std::max(maxX, x1);
    maxZ = std::max(maxZ, z1);
  }
  _cols = _rows = 0;
  if (_large.size() == n) return;
  _originX = minX;
  _originZ = minZ;
  while (!CellsFit(_cell, minX, minZ, maxX, maxZ, maxCells, _cols, _rows)) {
  }
  for (std::size_t i = 0; i < n; ++i) {
    const Body& b = _bodies[i];
    const float r = b.radius + _margin;
    _spans[i] = {ColOf(b.position.x - r), ColOf(b.position.x + r), RowOf(b.position.y - r), RowOf(b.position.y + r)};
  }
}

void Navigation::BucketBodies() {
  _cellStart.assign(_cols * _rows + 1, 0);
  _isLarge.assign(_bodies.size(), 0);
  for (std::uint32_t i : _large) _isLarge[i] = 1;
  for (std::uint32_t i = 0; i < _spans.size(); ++i) {
    if (_isLarge[i]) continue;
    const Span& s = _spans[i];
    for (int z = s.z0; z <= s.z1; ++z)
      for (int x = s.x0; x <= s.x1; ++x) ++_cellStart[static_cast<std::size_t>(z) * _cols + x + 1];
  }
  for (std::size_t c = 1; c < _cellStart.size(); ++c) _cellStart[c] += _cellStart[c - 1];
  _entries.resize(_cellStart.back());
  _fill.assign(_cellStart.begin(), _cellStart.end() - 1);
  for (std::uint32_t i = 0; i < _spans.size(); ++i) {
    if (_isLarge[i]) continue;
    const Span& s = _spans[i];
    for (int z = s.z0; z <= s.z1; ++z)
      for (int x = s.x0; x <= s.x1; ++x)
        _entries[_fill[static_cast<std::size_t>(z) * _cols + x]++] = {i, x, s.x0, s.z0, _probes[i].position, _probes[i].radius};
  }
}

bool Navigation::Meet(std::uint32_t i, Vec2 at, float radius, float margin) const {
  const float reach = _probes[i].radius + radius + 2.f * margin;
  const Vec2 d = _probes[i].position - at;
  return glm::dot(d, d) < reach * reach;
}

// Large bodies come first, then the cells row by row; a pair is taken in the first cell both
// bodies share. Bodies are searched in the order of their first cell, so that the cells in use
// stay in cache, and their pairs are then put back in body order. The inner test takes no
// branch: a settled crowd is the same every step, and with a large one the branches' pattern
// is too long to be predicted.
void Navigation::FindPairs(float margin) {
  const auto n = static_cast<std::uint32_t>(_bodies.size());
  OrderByCell();
  std::uint32_t found = 0;
  for (std::uint32_t i : _order) {
    _foundStart[i] = found;
    // Every entry seen is written, taken or not: room for all of them.
    std::size_t room = found + _large.size() + 1;
    const Span s = _spans[i];
    if (_cols != 0)
      for (int z = s.z0; z <= s.z1; ++z) {
        const std::size_t row = static_cast<std::size_t>(z) * _cols;
        room += _cellStart[row + s.x1 + 1] - _cellStart[row + s.x0];
      }
    if (_found.size() < room) _found.resize(2 * room);
    std::uint32_t* out = _found.data();
    for (std::uint32_t j : _large)
      if (j > i && Meet(i, _probes[j].position, _probes[j].radius, margin)) out[found++] = j;
    if (_cols != 0) {
      const Vec2 at = _probes[i].position;
      const float radius = _probes[i].radius;
      // The cells of one row lie side by side in _entries.
      for (int z = s.z0; z <= s.z1; ++z) {
        const std::size_t row = static_cast<std::size_t>(z) * _cols;
        const Entry* end = _entries.data() + _cellStart[row + s.x1 + 1];
        for (const Entry* p = _entries.data() + _cellStart[row + s.x0]; p != end; ++p) {
          // Same sums as Meet, in the same order.
          const float reach = radius + p->radius + 2.f * margin;
          const Vec2 d = at - p->position;
          // Bitwise on purpose: no branch per candidate.
          const bool take = (static_cast<unsigned>(p->index > i) &
                             static_cast<unsigned>(glm::dot(d, d) < reach * reach) &
                             static_cast<unsigned>(p->x == std::max(s.x0, p->x0)) &
                             static_cast<unsigned>(z == std::max(s.z0, p->z0))) != 0u;
          out[found] = p->index;
          found += take ? 1u : 0u;
        }
      }
    }
    _foundCount[i] = found - _foundStart[i];
  }
  _pairs.clear();
  for (std::uint32_t i = 0; i < n; ++i)
    for (std::uint32_t k = _foundStart[i]; k < _foundStart[i] + _foundCount[i]; ++k) _pairs.push_back({i, _found[k]});
}

// Bodies by the cell their rectangle starts in, row by row; in body order within a cell.
void Navigation::OrderByCell() {
  const auto n = static_cast<std::uint32_t>(_bodies.size());
  _foundCount.assign(n, 0);
  _foundStart.resize(n + 1);
  _order.resize(n);
  if (_cols == 0) {
    for (std::uint32_t i = 0; i < n; ++i) _order[i] = i;
    return;
  }
  _fill.assign(_cols * _rows + 1, 0);
  auto home = [&](std::uint32_t i) { return static_cast<std::size_t>(_spans[i].z0) * _cols + _spans[i].x0; };
  for (std::uint32_t i = 0; i < n; ++i) ++_fill[home(i) + 1];
  for (std::size_t c = 1; c < _fill.size(); ++c) _fill[c] += _fill[c - 1];
  for (std::uint32_t i = 0; i < n; ++i) _order[_fill[home(i)]++] = i;
}

void Navigation::LinkNeighbours() {
  const auto n = static_cast<std::uint32_t>(_bodies.size());
  _neighbourStart.assign(n + 1, 0);
  for (const auto& [i, j] : _pairs) {
    ++_neighbourStart[i + 1];
    ++_neighbourStart[j + 1];
  }
  for (std::uint32_t i = 0; i < n; ++i) _neighbourStart[i + 1] += _neighbourStart[i];
  _neighbours.resize(_neighbourStart[n]);
  _fill.assign(_neighbourStart.begin(), _neighbourStart.end() - 1);
  for (const auto& [i, j] : _pairs) {
    _neighbours[_fill[i]++] = j;
    _neighbours[_fill[j]++] = i;
  }
  _contacts.clear();
  for (const auto& p : _pairs)
    if (_probes[p.first].weight + _probes[p.second].weight > 0.f) _contacts.push_back(p);
}

Vec2 Navigation::Seek(const Body& b) const {
  const Vec2 toGoal = b.goal - b.position;
  const float distance = glm::length(toGoal) - b.stoppingDistance;
  if (distance <= kEpsilon) return Vec2(0.f);
  // Slow down in time to stop at the goal with the agent's own acceleration.
  const float speed = std::min(b.speed, std::sqrt(2.f * b.acceleration * distance));
  return toGoal / glm::length(toGoal) * speed;
}

// Walking into a neighbour that holds its place is pointless: keep only the part of the wish
// that slides past it, so the agent queues behind or goes round.
Vec2 Navigation::Queue(std::size_t i, Vec2 desired) const {
  const Body& self = _bodies[i];
  for (std::uint32_t k = _neighbourStart[i]; k < _neighbourStart[i + 1]; ++k) {
    const Probe& other = _probes[_neighbours[k]];
    if (other.weight != 0.f) continue;
    const Vec2 d = other.position - self.position;
    const float len = glm::length(d);
    if (len > self.radius + other.radius + kContactSlack || len < kEpsilon) continue;
    const Vec2 n = d / len;
    const float into = glm::dot(desired, n);
    if (into > 0.f) desired -= n * into;
  }
  return desired;
}

Vec2 Navigation::Separation(std::size_t i) const {
  const Body& self = _bodies[i];
  Vec2 push(0.f);
  for (std::uint32_t k = _neighbourStart[i]; k < _neighbourStart[i + 1]; ++k) {
    const std::uint32_t j = _neighbours[k];
    const Probe& other = _probes[j];
    const float reach = self.radius + other.radius + kContactSlack;
    const Vec2 d = self.position - other.position;
    const float len = glm::length(d);
    if (len >= reach) continue;
    push += Normalized(d, i + j) * (1.f - len / reach);
  }
  return push * (self.speed * kSeparationWeight);
}

void Navigation::Steer(std::size_t i, float dt) {
  Body& b = _bodies[i];
  Vec2 desired(0.f);
  if (!b.pinned) {
    const Vec2 seek = Seek(b);
    b.heading = seek;
    desired = Queue(i, seek) + Separation(i);
  }
  b.velocity = MoveTowards2(b.velocity, desired, b.acceleration * dt);
  // Land on the goal rather than step over it.
  const Vec2 toGoal = b.goal - b.position;
  const float remaining = glm::length(toGoal) - b.stoppingDistance;
  const float step = glm::length(b.velocity) * dt;
  if (!b.pinned && b.hasPath && remaining > 0.f && step >= remaining &&
      glm::dot(b.velocity, toGoal) > 0.f) {
    b.velocity = toGoal / glm::length(toGoal) * (remaining / dt);
  }
}

void Navigation::Separate(Probe& a, Probe& b, std::size_t salt) {
  const float minDistance = a.radius + b.radius;
  const Vec2 d = a.position - b.position;
  const float len = glm::length(d);
  if (len >= minDistance) return;
  const float wa = a.weight, wb = b.weight;
  if (wa + wb == 0.f) return;
  const Vec2 n = Normalized(d, salt);
  const float overlap = minDistance - len;
  a.position += n * (overlap * wa / (wa + wb));
  b.position -= n * (overlap * wb / (wa + wb));
}

void Navigation::ClampToObstacles(Probe& p, Vec2& velocity, std::size_t salt) const {
  for (const Disc& d : _discs) {
    const float rim = d.radius + p.radius;
    const Vec2 off = p.position - d.center;
    if (glm::dot(off, off) >= rim * rim) continue;
    const Vec2 n = Normalized(off, salt);
    p.position = d.center + n * rim;
    const float into = glm::dot(velocity, n);
    if (into < 0.f) velocity -= n * into;
  }
}

void Navigation::ResolveContacts() {
  constexpr int kPasses = 3;
  for (std::size_t i = 0; i < _bodies.size(); ++i) _probes[i].position = _bodies[i].position;
  for (int pass = 0; pass < kPasses; ++pass) {
    for (const auto& [i, j] : _contacts) Separate(_probes[i], _probes[j], i + j);
    if (_discs.empty()) continue;
    for (std::size_t i = 0; i < _bodies.size(); ++i) ClampToObstacles(_probes[i], _bodies[i].velocity, i);
  }
  for (std::size_t i = 0; i < _bodies.size(); ++i) _bodies[i].position = _probes[i].position;
}

void Navigation::Apply(float dt) const {
  for (const Body& b : _bodies) {
    NavMeshAgent& a = *b.agent;
    Transform& t = a.GetTransform();
    t.SetPosition({b.position.x, t.Position().y, b.position.y});
    a._velocity = Vec3(b.velocity.x, 0.f, b.velocity.y);
    a._remainingDistance = a._hasPath ? glm::length(b.goal - b.position) : 0.f;
    if (glm::length(b.heading) <= kEpsilon) continue;
    const float current = HeadingDegrees(t.Forward());
    float turn = HeadingDegrees(Vec3(b.heading.x, 0.f, b.heading.y)) - current;
    turn = std::remainder(turn, 360.f);
    const float limit = a._angularSpeed * dt;
    t.SetRotation(HeadingRotation(current + std::clamp(turn, -limit, limit)));
  }
}

}  // namespace engine
