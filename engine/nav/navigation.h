#pragma once
// Steering of one scene's agents: seek towards the destination, separation and pairwise push
// between neighbours found on a uniform grid, queueing behind agents that stand, and clamping
// out of round obstacles.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/uniform_grid.h"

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
    bool pinned;  // holds its place: stopped, or arrived
  };
  struct Disc {
    Vec2 center;
    float radius;
  };

  void RegisterAgent(NavMeshAgent& a);
  void UnregisterAgent(NavMeshAgent& a);
  void RegisterObstacle(NavObstacle& o);
  void UnregisterObstacle(NavObstacle& o);
  void Compact();
  void Gather();
  void FindNeighbours(float dt);
  Vec2 GoalOf(Vec2 from, Vec2 destination, float radius, std::size_t index) const;
  Vec2 Seek(const Body& b) const;
  Vec2 Queue(std::size_t i, Vec2 desired) const;
  Vec2 Separation(std::size_t i) const;
  void Steer(std::size_t i, float dt);
  void ResolveContacts();
  void Separate(Body& a, Body& b, std::size_t salt) const;
  void ClampToObstacles(Body& b, std::size_t salt) const;
  void Apply(float dt) const;

  std::vector<NavMeshAgent*> _agents;  // in order of enabling; null until compacted
  std::vector<NavObstacle*> _obstacles;
  std::size_t _agentCount = 0;
  bool _hasGaps = false;

  std::vector<Body> _bodies;
  std::vector<Disc> _discs;
  std::vector<GridRect> _rects;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> _pairs;
  std::vector<std::uint32_t> _neighbourStart;  // per body, offsets into _neighbours
  std::vector<std::uint32_t> _neighbours;
  std::vector<std::uint32_t> _stamp;
  UniformGrid _grid;
};

}  // namespace engine
