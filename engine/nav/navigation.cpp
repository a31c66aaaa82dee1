#include "engine/nav/navigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_obstacle.h"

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
    b.goal = a._hasPath ? GoalOf(b.position, XZ(a._destination), b.radius, i) : b.position;
    b.heading = Vec2(0.f);
    const float remaining = glm::length(b.goal - b.position);
    b.pinned = a._isStopped || !a._hasPath ||
               remaining <= a._stoppingDistance + NavMeshAgent::kArrivalSlack;
  }
}

// One grid per step: the pairs close enough to meet before the step ends, and each body's
// neighbours among them.
void Navigation::FindNeighbours(float dt) {
  float largest = 0.f, fastest = 0.f;
  for (const Body& b : _bodies) {
    largest = std::max(largest, b.radius);
    fastest = std::max({fastest, glm::length(b.velocity), b.agent->_speed});
  }
  const float margin = kContactSlack + 2.f * fastest * dt;
  _rects.resize(_bodies.size());
  for (std::size_t i = 0; i < _bodies.size(); ++i) {
    const Body& b = _bodies[i];
    const float r = b.radius + margin;
    _rects[i] = {b.position.x - r, b.position.y - r, b.position.x + r, b.position.y + r};
  }
  _grid.Build(_rects, 2.f * (largest + margin) + kEpsilon);
  const auto n = static_cast<std::uint32_t>(_bodies.size());
  _pairs.clear();
  _stamp.assign(n, 0);
  for (std::uint32_t i = 0; i < n; ++i)
    _grid.Query(_rects[i], [&](std::uint32_t j) {
      if (j <= i || _stamp[j] == i + 1) return;
      _stamp[j] = i + 1;
      const float reach = _bodies[i].radius + _bodies[j].radius + 2.f * margin;
      const Vec2 d = _bodies[i].position - _bodies[j].position;
      if (glm::dot(d, d) < reach * reach) _pairs.push_back({i, j});
    });
  _neighbourStart.assign(n + 1, 0);
  for (const auto& [i, j] : _pairs) {
    ++_neighbourStart[i + 1];
    ++_neighbourStart[j + 1];
  }
  for (std::uint32_t i = 0; i < n; ++i) _neighbourStart[i + 1] += _neighbourStart[i];
  _neighbours.resize(_neighbourStart[n]);
  _stamp.assign(_neighbourStart.begin(), _neighbourStart.end() - 1);
  for (const auto& [i, j] : _pairs) {
    _neighbours[_stamp[i]++] = j;
    _neighbours[_stamp[j]++] = i;
  }
}

Vec2 Navigation::Seek(const Body& b) const {
  const NavMeshAgent& a = *b.agent;
  const Vec2 toGoal = b.goal - b.position;
  const float distance = glm::length(toGoal) - a._stoppingDistance;
  if (distance <= kEpsilon) return Vec2(0.f);
  // Slow down in time to stop at the goal with the agent's own acceleration.
  const float speed = std::min(a._speed, std::sqrt(2.f * a._acceleration * distance));
  return toGoal / glm::length(toGoal) * speed;
}

// Walking into a neighbour that holds its place is pointless: keep only the part of the wish
// that slides past it, so the agent queues behind or goes round.
Vec2 Navigation::Queue(std::size_t i, Vec2 desired) const {
  const Body& self = _bodies[i];
  for (std::uint32_t k = _neighbourStart[i]; k < _neighbourStart[i + 1]; ++k) {
    const Body& other = _bodies[_neighbours[k]];
    if (!other.pinned) continue;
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
    const Body& other = _bodies[j];
    const float reach = self.radius + other.radius + kContactSlack;
    const Vec2 d = self.position - other.position;
    const float len = glm::length(d);
    if (len >= reach) continue;
    push += Normalized(d, i + j) * (1.f - len / reach);
  }
  return push * (self.agent->_speed * kSeparationWeight);
}

void Navigation::Steer(std::size_t i, float dt) {
  Body& b = _bodies[i];
  const NavMeshAgent& a = *b.agent;
  Vec2 desired(0.f);
  if (!b.pinned) {
    const Vec2 seek = Seek(b);
    b.heading = seek;
    desired = Queue(i, seek) + Separation(i);
  }
  b.velocity = MoveTowards2(b.velocity, desired, a._acceleration * dt);
  // Land on the goal rather than step over it.
  const Vec2 toGoal = b.goal - b.position;
  const float remaining = glm::length(toGoal) - a._stoppingDistance;
  const float step = glm::length(b.velocity) * dt;
  if (!b.pinned && a._hasPath && remaining > 0.f && step >= remaining &&
      glm::dot(b.velocity, toGoal) > 0.f) {
    b.velocity = toGoal / glm::length(toGoal) * (remaining / dt);
  }
}

void Navigation::Separate(Body& a, Body& b, std::size_t salt) const {
  const float minDistance = a.radius + b.radius;
  const Vec2 d = a.position - b.position;
  const float len = glm::length(d);
  if (len >= minDistance) return;
  const float wa = a.pinned ? 0.f : 1.f, wb = b.pinned ? 0.f : 1.f;
  if (wa + wb == 0.f) return;
  const Vec2 n = Normalized(d, salt);
  const float overlap = minDistance - len;
  a.position += n * (overlap * wa / (wa + wb));
  b.position -= n * (overlap * wb / (wa + wb));
}

void Navigation::ClampToObstacles(Body& b, std::size_t salt) const {
  for (const Disc& d : _discs) {
    const float rim = d.radius + b.radius;
    const Vec2 off = b.position - d.center;
    if (glm::dot(off, off) >= rim * rim) continue;
    const Vec2 n = Normalized(off, salt);
    b.position = d.center + n * rim;
    const float into = glm::dot(b.velocity, n);
    if (into < 0.f) b.velocity -= n * into;
  }
}

void Navigation::ResolveContacts() {
  constexpr int kPasses = 3;
  for (int pass = 0; pass < kPasses; ++pass) {
    for (const auto& [i, j] : _pairs) Separate(_bodies[i], _bodies[j], i + j);
    for (std::size_t i = 0; i < _bodies.size(); ++i) ClampToObstacles(_bodies[i], i);
  }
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
