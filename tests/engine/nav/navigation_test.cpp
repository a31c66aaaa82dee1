/*
 * Runs agents for whole simulated seconds in a real world and scene and checks where they end up,
 * so that steering, turning, keeping apart and stopping at obstacles are tested together. The
 * fixture gives each test a fresh world; a test places agents and towers, sets destinations, then
 * steps frames, and positions are read only between those steps. Expected resting places follow
 * from radii: an agent sent to a tower's centre should stop at the sum of both radii.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/navigation.h"

namespace {

using engine::GameObject;
using engine::NavMeshAgent;
using engine::NavObstacle;
using engine::Scene;
using engine::Vec3;
using engine::World;

constexpr float kDt = 1.f / 60.f;

class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Scenes().Register(0, "Nav", [](Scene&) {});
    scene = &world.Scenes().LoadSceneNow(0);
  }

  // Leaves the radius at its default. Tests with a tower of radius 2 expect a stop at 2.5, so they
  // rely on that default being 0.5.
  NavMeshAgent& Agent(Vec3 at, float speed = 4.f) {
    GameObject& o = scene->CreateObject("agent");
    o.GetTransform().SetPosition(at);
    NavMeshAgent& a = o.AddComponent<NavMeshAgent>();
    a.SetSpeed(speed);
    return a;
  }
  // Sets no position; the tests measure rims from the origin.
  NavObstacle& Tower(float radius) {
    GameObject& o = scene->CreateObject("tower");
    return o.AddComponent<NavObstacle>(radius);
  }
  // Rounds to the nearest whole frame, because s / kDt is seldom exact and truncation could drop
  // one: 0.25 s gives 15 frames.
  void Seconds(float s) { world.StepFrames(static_cast<int>(std::lround(s / kDt)), kDt); }
  static Vec3 At(const NavMeshAgent& a) { return a.GetTransform().Position(); }

  World world;
  Scene* scene = nullptr;
};

TEST_F(NavigationTest, WalksToDestinationKeepingItsHeightAndFacingTheWay) {
  NavMeshAgent& a = Agent({0, 2.5f, 0});
  // The destination lies at height 0 and the agent at 2.5, so the unchanged y below shows that
  // only x and z are steered.
  a.SetDestination({10, 0, 0});
  Seconds(1.f);
  const float after1 = At(a).x;
  EXPECT_GT(after1, 1.f);
  EXPECT_LT(after1, 4.f) << "no faster than its speed";
  Seconds(4.f);
  EXPECT_NEAR(At(a).x, 10.f, 0.06f);
  EXPECT_NEAR(At(a).z, 0.f, 1e-4f);
  EXPECT_FLOAT_EQ(At(a).y, 2.5f);
  EXPECT_TRUE(a.HasArrived());
  // Heading 90 is +x; 0 is +z, the way a new agent faces.
  EXPECT_NEAR(engine::HeadingDegrees(a.GetTransform().Forward()), 90.f, 1.f);
}

TEST_F(NavigationTest, TurnsNoFasterThanItsAngularSpeed) {
  NavMeshAgent& a = Agent({0, 0, 0});
  a.SetAngularSpeed(90.f);
  a.SetDestination({0, 0, -20});  // straight behind it
  Seconds(1.f);
  EXPECT_NEAR(std::abs(engine::HeadingDegrees(a.GetTransform().Forward())), 90.f, 2.f);
  // 2.5 s at 90 degrees a second could turn 225, so the agent must stop turning at 180. The
  // absolute value accepts a turn either way, and 180 and -180 are the same heading.
  Seconds(1.5f);
  EXPECT_NEAR(std::abs(engine::HeadingDegrees(a.GetTransform().Forward())), 180.f, 1.f);
}

TEST_F(NavigationTest, DestinationInsideObstacleMeansItsRimOnTheAgentsSide) {
  Tower(3.f);
  NavMeshAgent& a = Agent({0, 0, 12});
  a.SetRadius(0.5f);
  a.SetDestination({0, 0, 0});
  Seconds(6.f);
  // 3 + 0.5 = 3.5, on the +z side where the agent started.
  EXPECT_NEAR(At(a).z, 3.5f, 0.06f);
  EXPECT_NEAR(At(a).x, 0.f, 1e-3f);
  EXPECT_TRUE(a.HasArrived());
  // The remainder is measured to the rim; measured to the centre it would be 3.5.
  EXPECT_NEAR(a.RemainingDistance(), 0.f, 0.06f);
}

TEST_F(NavigationTest, KnockedBackAgentIsPushedAwayThenSteersBack) {
  Tower(2.f);
  NavMeshAgent& a = Agent({8, 0, 0});
  a.SetDestination({0, 0, 0});
  Seconds(4.f);
  ASSERT_NEAR(At(a).x, 2.5f, 0.06f);
  // Subtracting the direction to the tower times 12 adds 12 along +x to whatever velocity is left.
  a.SetVelocity(a.Velocity() - Vec3(-1, 0, 0) * 12.f);  // away from the tower
  Seconds(0.25f);
  const float pushed = At(a).x;
  EXPECT_GT(pushed, 3.5f);
  EXPECT_NEAR(engine::HeadingDegrees(a.GetTransform().Forward()), -90.f, 1.f) << "still faces the tower";
  Seconds(4.f);
  EXPECT_NEAR(At(a).x, 2.5f, 0.06f);
}

TEST_F(NavigationTest, DisabledAgentNeitherSteersNorMovesNorIsPushed) {
  NavMeshAgent& a = Agent({0, 0, 0});
  a.SetDestination({10, 0, 0});
  // Velocity and destination are both set before disabling, so either one could move the agent if
  // it were still updated.
  a.SetVelocity({3, 0, 0});
  a.SetEnabled(false);
  NavMeshAgent& walker = Agent({-5, 0, 0});
  walker.SetDestination({5, 0, 0});
  Seconds(3.f);
  EXPECT_EQ(At(a), Vec3(0, 0, 0));
  EXPECT_GT(At(walker).x, 4.9f) << "walks through a disabled body";
  // No new destination is given: the one set before disabling must still hold.
  a.SetEnabled(true);
  Seconds(0.5f);
  EXPECT_GT(At(a).x, 0.2f) << "moves again once enabled";
}

TEST_F(NavigationTest, StoppedAgentKeepsItsPlaceWhileOthersQueueBehind) {
  Tower(2.f);
  NavMeshAgent& front = Agent({6, 0, 0});
  front.SetDestination({0, 0, 0});
  Seconds(0.5f);
  front.SetIsStopped(true);
  Seconds(0.5f);  // slows to a stand
  const Vec3 held = At(front);
  ASSERT_GT(held.x, 3.f) << "stopped short of the rim";
  std::vector<NavMeshAgent*> queue;
  // Spawned 2 apart, wider than the touching distance of 1, so the queue starts without overlap
  // and any crowding comes from walking.
  for (int i = 0; i < 3; ++i) {
    queue.push_back(&Agent({12.f + 2.f * static_cast<float>(i), 0, 0}));
    queue.back()->SetDestination({0, 0, 0});
  }
  Seconds(5.f);
  EXPECT_LT(engine::DistanceXZ(At(front), held), 1e-3f) << "others do not push it";
  EXPECT_TRUE(front.IsStopped());
  // Bodies of radius 0.5 touch at 1; the limit of 0.9 allows a slight squeeze.
  for (NavMeshAgent* q : queue) EXPECT_GT(At(*q).x, held.x + 0.9f) << "queues behind, not through";
  front.SetIsStopped(false);
  Seconds(4.f);
  // Measured as a distance, so a stop anywhere on the rim counts, even if the queue shoved it
  // sideways.
  EXPECT_NEAR(engine::DistanceXZ(At(front), {0, 0, 0}), 2.5f, 0.06f) << "then goes on";
}

TEST_F(NavigationTest, CrowdSpreadsRoundTheTowerWithoutStacking) {
  const float towerRadius = 4.f, radius = 0.5f;
  Tower(towerRadius);
  std::vector<NavMeshAgent*> agents;
  constexpr int kCount = 60;
  // Agent 25, for example, gets angle 0.52 + 0.10 = 0.62, distance 18 + 3 = 21 and speed 3.
  // Differing speeds make agents catch up with one another on the way.
  for (int i = 0; i < kCount; ++i) {
    // A ring of spawn points with clumps, as waves bring them.
    const float angle = static_cast<float>(i % 12) * 0.52f + static_cast<float>(i / 12) * 0.05f;
    const float distance = 18.f + static_cast<float>(i / 12) * 1.5f;
    NavMeshAgent& a = Agent({std::cos(angle) * distance, 0, std::sin(angle) * distance}, 3.f + 0.1f * static_cast<float>(i % 5));
    a.SetRadius(radius);
    a.SetDestination({0, 0, 0});
    agents.push_back(&a);
  }
  Seconds(25.f);
  float closest = std::numeric_limits<float>::max(), farthest = 0.f, nearest = 1e9f;
  for (std::size_t i = 0; i < agents.size(); ++i) {
    const float d = engine::DistanceXZ(At(*agents[i]), {0, 0, 0});
    farthest = std::max(farthest, d);
    nearest = std::min(nearest, d);
    for (std::size_t j = i + 1; j < agents.size(); ++j)
      closest = std::min(closest, engine::DistanceXZ(At(*agents[i]), At(*agents[j])));
  }
  // With radius 0.5 the closest pair may be 0.9 apart, a tenth less than touching.
  EXPECT_GE(closest, 0.9f * 2.f * radius) << "agents stack";
  EXPECT_GE(nearest, towerRadius + radius - 1e-3f) << "inside the tower";
  // 60 bodies fill the first ring of 28 places and most of the next; a third row may start.
  EXPECT_LE(farthest, towerRadius + radius + 3.f * 2.f * radius) << "stragglers far from the rim";
}

// Two crowds of very different sizes walk through each other on a neighbour grid whose cells
// fit the largest; a body off the finite plane must take part in nothing and spoil no one else.
TEST_F(NavigationTest, MixedSizesWalkingThroughEachOtherKeepApartAndABodyOffThePlaneSpoilsNothing) {
  std::vector<NavMeshAgent*> agents;
  const float radii[] = {0.3f, 0.5f, 0.3f, 1.2f, 0.4f, 0.3f, 0.6f};
  // Ten agents to a row, five on each side. Agent 23 stands at x = 7.3, z = -6.4 with radius 0.3.
  // Seven radii against two sides put each size on both sides. At 3.1 at most, nobody covers the
  // way to x = 60 or -60 in six seconds, so no one stops.
  for (int i = 0; i < 140; ++i) {
    const float side = i % 2 == 0 ? -1.f : 1.f;
    const float x = side * (6.f + 1.3f * static_cast<float>(i / 2 % 5));
    const float z = 1.3f * static_cast<float>(i / 10) - 9.f;
    NavMeshAgent& a = Agent({x, 0, z}, 2.5f + 0.3f * static_cast<float>(i % 3));
    a.SetRadius(radii[i % 7]);
    a.SetDestination({-side * 60.f, 0, z});
    agents.push_back(&a);
  }
  // Its destination is finite; only the position is NaN, which would spread to others through any
  // distance computed against it.
  NavMeshAgent& lost = Agent({std::nanf(""), 0, 0});
  lost.SetDestination({0, 0, 0});
  for (int second = 1; second <= 6; ++second) {
    Seconds(1.f);
    for (std::size_t i = 0; i < agents.size(); ++i) {
      const Vec3 p = At(*agents[i]);
      // An assertion ends the test at the first bad position; otherwise each pair with that agent
      // would fail as well.
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << "agent " << i << " at " << second << " s";
      for (std::size_t j = i + 1; j < agents.size(); ++j) {
        const float touching = agents[i]->Radius() + agents[j]->Radius();
        // A few resolving passes may leave a crossing a little overlap; a pair the search
        // misses walks right through.
        EXPECT_GE(engine::DistanceXZ(p, At(*agents[j])), 0.75f * touching)
            << "agents " << i << " and " << j << " overlap at " << second << " s";
      }
    }
  }
}

TEST_F(NavigationTest, ZeroTimeStepMovesNothing) {
  NavMeshAgent& a = Agent({0, 0, 0});
  a.SetDestination({5, 0, 0});
  a.SetVelocity({2, 0, 0});
  // Frames still run, but with a scaled step of zero. A division by that step could give NaN,
  // which the exact comparison would also catch.
  world.GetTime().SetTimeScale(0.f);
  world.StepFrames(30, kDt);
  EXPECT_EQ(At(a), Vec3(0, 0, 0));
}

TEST_F(NavigationTest, RejectsNonFiniteDestinationsAndNegativeSettings) {
  NavMeshAgent& a = Agent({1, 0, 1});
  ASSERT_TRUE(a.SetDestination({4, 0, 4}));
  // A refused destination must leave the earlier one in place, so the agent still has somewhere to
  // go when speed 0 holds it still below.
  EXPECT_FALSE(a.SetDestination({std::nanf(""), 0, 0}));
  EXPECT_EQ(a.Destination(), Vec3(4, 0, 4));
  a.SetSpeed(-3.f);
  a.SetRadius(-1.f);
  EXPECT_EQ(a.Speed(), 0.f);
  EXPECT_EQ(a.Radius(), 0.f);
  Seconds(1.f);
  EXPECT_EQ(At(a), Vec3(1, 0, 1)) << "speed 0 stands";
}

}  // namespace
