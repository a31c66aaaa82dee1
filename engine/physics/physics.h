#pragma once
// The physics of one scene: colliders follow their transforms each step, new overlaps that
// involve a trigger raise OnTriggerEnter on both objects, and queries find colliders by volume
// or by ray.
#include <array>
#include <cstdint>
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

  // Colliders overlapping the sphere, in the order they were enabled. Uses current transforms.
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Include) const;
  // The nearest collider the ray meets within maxDistance. `direction` need not be unit length.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
               RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Include) const;

  // One physics step; the scene calls it in its physics phase.
  void Step();

  std::size_t ColliderCount() const { return _count; }

 private:
  friend class Collider;

  struct Entry {
    Collider* collider = nullptr;
    std::uint32_t id = 0;
  };
  struct Candidate {
    std::uint32_t a, b;  // indices into _entries of this step
  };

  void Register(Collider& c);
  void Unregister(Collider& c);
  void Compact();
  void SyncShapes();
  void FindOverlaps();
  bool MayMeet(std::size_t i, std::size_t j) const;
  void TestPair(std::size_t i, std::size_t j);
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> NewContacts();
  static void Deliver(const Ref<Collider>& self, const Ref<Collider>& other);
  static bool TakesPart(const Ref<Collider>& c);

  std::vector<Entry> _entries;  // in order of enabling; null while a slot waits for compaction
  std::size_t _count = 0;
  std::uint32_t _nextId = 1;
  std::array<std::uint32_t, 32> _meet;  // bit b of _meet[a]: layers a and b meet

  // Scratch of the step, kept to avoid reallocation.
  std::vector<WorldShape> _shapes;
  std::vector<Aabb> _bounds;
  std::vector<std::uint64_t> _pairs;
  std::vector<std::uint64_t> _previousPairs;
  std::vector<std::uint32_t> _stamp;
  UniformGrid _grid;
};

}  // namespace engine
