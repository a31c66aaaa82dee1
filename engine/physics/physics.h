#pragma once
// The physics of one scene: colliders follow their transforms each step, new overlaps that
// involve a trigger raise OnTriggerEnter on both objects, and queries find colliders by volume
// or by ray.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/shapes.h"
#include "engine/physics/uniform_grid.h"

namespace engine {

class Scene;

enum class QueryTriggers { Include, Ignore };

struct RaycastHit {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;
  Collider* collider = nullptr;
};

class Physics {
 public:
  explicit Physics(Scene& scene);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // Whether colliders of the two layers raise trigger entry with one another (all do at first).
  void SetLayersMeet(int a, int b, bool meet);
  bool LayersMeet(int a, int b) const;

  // Colliders overlapping the sphere, in the order they were enabled. Uses current transforms,
  // through a grid of the colliders' places that is rebuilt only once something moved.
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Include) const;
  // The nearest collider the ray meets within maxDistance. `direction` need not be unit length.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
               RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Include) const;

  // One physics step; the scene calls it in its physics phase.
  void Step();

  std::size_t ColliderCount() const { return _count; }
  // Grows whenever a collider is enabled, disabled or reshaped.
  std::uint64_t Generation() const { return _generation; }

 private:
  friend class Collider;

  struct Entry {
    Collider* collider = nullptr;  // null once disabled, until the next step compacts
    std::uint32_t id = 0;          // grows with every enabling, never reused
  };
  // A collider as it stands during one step.
  struct Proxy {
    WorldShape shape;
    Aabb bounds;
    const GameObject* owner;
    int layer;
    bool trigger;
  };
  using Contact = std::pair<Ref<Collider>, Ref<Collider>>;

  // The colliders of one layer, bucketed for the step's pair search.
  struct LayerGrid {
    std::vector<std::uint32_t> members;  // indices into _entries, ascending
    std::vector<GridRect> rects;
    UniformGrid grid;
    bool anyTrigger = false;
  };

  void Register(Collider& c);
  void Unregister(Collider& c);
  // A collider's shape changed: what the query grid holds of it is out of date.
  void ShapeChanged() { ++_generation; }
  void Compact();
  void SyncProxies();
  void FindOverlaps();
  void BuildLayerGrids();
  void MarkLarge();
  void FindPairsOf(std::uint32_t i);
  void TestPair(std::uint32_t i, std::uint32_t j);
  // Entries whose current bounds meet `rect`, ascending (enabling order).
  const std::vector<std::uint32_t>& QueryCandidates(const GridRect& rect) const;
  void RefreshQueryGrid() const;
  std::vector<Contact> NewContacts() const;
  const Entry* FindEntry(std::uint32_t id) const;
  static void Deliver(const Ref<Collider>& self, const Ref<Collider>& other);
  static bool TakesPart(const Ref<Collider>& c);
  bool Accepts(const Collider& c, LayerMask mask, QueryTriggers triggers) const;

  std::vector<Entry> _entries;  // in order of enabling
  std::size_t _count = 0;
  bool _hasGaps = false;
  std::uint32_t _nextId = 1;
  std::array<std::uint32_t, Layers::kCount> _meet;  // bit b of _meet[a]: layers a and b meet

  // Scratch of the step, kept to avoid reallocation.
  std::vector<Proxy> _proxies;
  std::vector<GridRect> _rects;
  std::vector<std::uint64_t> _pairs;          // overlapping pairs of ids, low id in the high bits
  std::vector<std::uint64_t> _previousPairs;  // those of the last step
  std::vector<std::uint32_t> _stamp;
  std::vector<LayerGrid> _layerGrids;
  std::vector<std::size_t> _groups;  // the layer groups present this step, by their grid's index
  std::array<int, Layers::kCount + 1> _gridOfGroup{};  // by layer (the last: out of range)
  std::vector<char> _large;  // spans many cells of the whole population: met by a plain pass
  std::vector<float> _extents;

  // The queries' grid, of current places; valid while no collider changed and no transform
  // moved since it was built.
  std::uint64_t _generation = 0;  // grows with every collider enabled, disabled or reshaped
  mutable bool _queryBuilt = false;
  mutable std::uint64_t _queryGeneration = 0;
  mutable std::uint64_t _queryEdits = 0;
  mutable std::vector<GridRect> _queryRects;
  mutable std::vector<WorldShape> _queryShapes;
  mutable UniformGrid _queryGrid;
  mutable std::vector<std::uint32_t> _candidates;
  mutable std::vector<std::uint32_t> _queryStamp;
  mutable std::uint32_t _queryCount = 0;
};

}  // namespace engine
