#pragma once
// Steering of one scene's agents: seek towards the destination, separation and pairwise push
// between neighbours found on a uniform grid, queueing behind agents that stand, and clamping
// out of round obstacles.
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
    Vec2 desired;
    float radius;
    bool pinned;  // stands still: stopped, or arrived with nowhere to go
  };
  struct Disc {
    Vec2 center;
    float radius;
  };

  void RegisterAgent(NavMeshAgent& a);
  void UnregisterAgent(NavMeshAgent& a);
  void RegisterObstacle(NavObstacle& o);
  void UnregisterObstacle(NavObstacle& o);
  void Gather();
  void BuildGrid();
  Vec2 Goal(const Body& b) const;
  void Steer(std::size_t i, float dt);
  void Queue(std::size_t i);
  Vec2 Separation(std::size_t i) const;
  void ResolveContacts();
  void ClampToObstacles(Body& b) const;
  void Apply(float dt);

  std::vector<NavMeshAgent*> _agents;
  std::vector<NavObstacle*> _obstacles;
  std::size_t _agentCount = 0;

  std::vector<Body> _bodies;
  std::vector<Disc> _discs;
  std::vector<GridRect> _rects;
  UniformGrid _grid;
};

}  // namespace engine
