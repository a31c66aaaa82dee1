#pragma once
// Steering of one scene's agents: seek towards the destination, separation and pairwise push
// between neighbours found on a uniform grid, queueing behind agents that stand, and clamping
// out of round obstacles.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/math.h"

namespace engine {

class NavMeshAgent;
class NavObstacle;
class Scene;

class Navigation {
 public:
  explicit Navigation(Scene& scene);
  ~Navigation();
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  // One step of dt seconds of game time; the scene calls it in its navigation phase.
  void Step(float dt);

  // Where an agent of `radius` standing at `from` heads when sent to `destination`: the
  // destination itself, or, when that lies inside an obstacle, the obstacle's rim on the
  // agent's side.
  Vec3 ResolveGoal(Vec3 from, Vec3 destination, float radius) const;

  std::size_t AgentCount() const { return _agentCount; }
  // Neighbour pairs of the last step that pushed each other (not both holding still).
  std::size_t ContactCount() const { return _contacts.size(); }

 private:
  friend class NavMeshAgent;
  friend class NavObstacle;

  struct Body {
    NavMeshAgent* agent;
    Vec2 position;
    Vec2 velocity;
    Vec2 goal;
    Vec2 heading;  // where it steers, for facing; zero when it holds still
    float radius;
    // The agent's settings, copied so that steering reads the bodies alone.
    float speed;
    float acceleration;
    float stoppingDistance;
    bool hasPath;
    bool pinned;  // holds its place: stopped, or arrived
  };
  struct Disc {
    Vec2 center;
    float radius;
  };
  // What the pair work reads of a body, packed so that a crowd's stays in cache.
  struct Probe {
    Vec2 position;
    float radius;
    float weight;  // 0 when pinned, else 1
  };
  // A body's copy in a grid cell, with what the pair test reads.
  struct Entry {
    std::uint32_t index;
    int x;       // the cell's column
    int x0, z0;  // the body's first cell
    Vec2 position;
    float radius;
  };
  struct Span {
    int x0, x1, z0, z1;
  };

  void RegisterAgent(NavMeshAgent& a);
  void UnregisterAgent(NavMeshAgent& a);
  void RegisterObstacle(NavObstacle& o);
  void UnregisterObstacle(NavObstacle& o);
  void Compact();
  void Gather();
  void FindNeighbours(float dt);
  void PlaceGrid(float cell);
  void BucketBodies();
  bool Meet(std::uint32_t i, Vec2 at, float radius, float margin) const;
  void FindPairs(float margin);
  void OrderByCell();
  void LinkNeighbours();
  int ColOf(float x) const;
  int RowOf(float z) const;
  Vec2 GoalOf(Vec2 from, Vec2 destination, float radius, std::size_t index) const;
  Vec2 Seek(const Body& b) const;
  Vec2 Queue(std::size_t i, Vec2 desired) const;
  Vec2 Separation(std::size_t i) const;
  void Steer(std::size_t i, float dt);
  void ResolveContacts();
  static void Separate(Probe& a, Probe& b, std::size_t salt);
  void ClampToObstacles(Probe& p, Vec2& velocity, std::size_t salt) const;
  void Apply(float dt) const;

  std::vector<NavMeshAgent*> _agents;  // in order of enabling; null until compacted
  std::vector<NavObstacle*> _obstacles;
  std::size_t _agentCount = 0;
  bool _hasGaps = false;

  std::vector<Body> _bodies;
  std::vector<Disc> _discs;
  std::vector<Probe> _probes;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> _pairs;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> _contacts;  // pairs not both pinned
  std::vector<std::uint32_t> _neighbourStart;  // per body, offsets into _neighbours
  std::vector<std::uint32_t> _neighbours;
  std::vector<std::uint32_t> _fill;

  // The neighbour grid: square cells over the bodies' reach rectangles, each body bucketed in
  // every cell its rectangle touches. Bodies off the finite plane take no part.
  float _margin = 0.f;
  float _cell = 1.f;
  float _originX = 0.f, _originZ = 0.f;
  std::size_t _cols = 0, _rows = 0;
  std::vector<Span> _spans;  // per body: the cells its rectangle touches
  std::vector<std::uint32_t> _large;  // bodies off the finite plane, in body order
  std::vector<char> _isLarge;
  std::vector<std::uint32_t> _order;  // bodies by first cell
  std::vector<std::uint32_t> _found;  // later partners, grouped per body in search order
  std::vector<std::uint32_t> _foundStart, _foundCount;
  std::vector<std::uint32_t> _cellStart;
  std::vector<Entry> _entries;
};

}  // namespace engine
