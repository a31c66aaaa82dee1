#pragma once
// A handle to a scene object or component that reads as null once its target is destroyed.
#include <memory>
#include <type_traits>

namespace engine {

struct LifeToken {
  bool alive = true;
};
using Life = std::shared_ptr<LifeToken>;

// The token's owning end: a member that ends the life when its holder goes. Anything that
// exposes it as LifeOf() can be held by a Ref and owns the handlers it adds to a Callback.
class Lifetime {
 public:
  Lifetime() : _life(std::make_shared<LifeToken>()) {}
  ~Lifetime() { _life->alive = false; }
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  const Life& Token() const { return _life; }
  // Ends the life before the holder goes (a scene object is dead from its destruction on).
  void End() { _life->alive = false; }

 private:
  Life _life;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // T must expose LifeOf(): Component and GameObject do.
  Ref(T* target) : _target(target), _life(target ? target->LifeOf() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  // A part of a holder (a record it owns as a member): null once the holder's life ends.
  Ref(const Life& holder, T* part) : _target(part), _life(part ? holder : nullptr) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : _target(other.Get()), _life(other._life) {}

  T* Get() const { return (_life && _life->alive) ? _target : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  template <class U>
  friend class Ref;
  T* _target = nullptr;
  Life _life;
};

}  // namespace engine
