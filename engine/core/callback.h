#pragma once
// Multicast callbacks. A raise reaches every handler present when it began, even one removed
// while it runs (a listener that disables another must not stop it hearing this raise); handlers
// added during a raise first hear the next one.
#include <cstdint>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

using CallbackId = std::uint64_t;

template <class... Args>
class Callback {
 public:
  using Handler = std::function<void(Args...)>;

  Callback() = default;
  Callback(const Callback&) = delete;
  Callback& operator=(const Callback&) = delete;

  // The owner key lets a component drop all its handlers at once when it is disabled.
  CallbackId Add(Handler handler, const void* owner = nullptr) { return Add(std::move(handler), owner, nullptr); }

  // An owner with a life (a component, an object, anything holding a Lifetime) is also never
  // called once it is gone, and its handlers go with it: it need not remove them itself.
  template <class Owner>
    requires requires(const Owner& o) { { o.LifeOf() } -> std::convertible_to<const Life&>; }
  CallbackId Add(Handler handler, const Owner* owner) {
    return Add(std::move(handler), static_cast<const void*>(owner), owner ? owner->LifeOf() : nullptr);
  }

  void Remove(CallbackId id) {
    for (auto& e : _entries)
      if (e->alive && e->id == id) {
        Kill(*e);
        break;
      }
    Compact();
  }

  void RemoveOwner(const void* owner) {
    for (auto& e : _entries)
      if (e->alive && e->owner == owner) Kill(*e);
    Compact();
  }

  // Replaces the handlers with those `other` holds now; later changes to either stay apart
  // (a record copied with its subscribers).
  void AssignHandlersFrom(const Callback& other) {
    if (&other == this) return;
    RemoveAll();
    for (auto& e : other._entries)
      if (Live(*e)) Add(e->handler, e->owner, e->life);
  }

  void RemoveAll() {
    for (auto& e : _entries)
      if (e->alive) Kill(*e);
    Compact();
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (auto& e : _entries) n += Live(*e) ? 1 : 0;
    return n;
  }

  void Raise(Args... args) {
    const std::size_t present = _entries.size();
    const std::uint64_t begun = _removals;
    ++_raising;
    for (std::size_t i = 0; i < present && i < _entries.size(); ++i) {
      Entry* e = _entries[i].get();
      if (e->life && !e->life->alive) {
        if (e->alive) Kill(*e);
        continue;
      }
      if (e->alive || e->removedAt > begun) e->handler(args...);
    }
    --_raising;
    Compact();
  }

 private:
  struct Entry {
    CallbackId id;
    const void* owner;
    Handler handler;
    bool alive;
    Life life;
    std::uint64_t removedAt = 0;
  };

  CallbackId Add(Handler handler, const void* owner, Life life) {
    PruneDead();
    CallbackId id = ++_nextId;
    _entries.push_back(std::make_unique<Entry>(Entry{id, owner, std::move(handler), true, std::move(life)}));
    return id;
  }

  void Kill(Entry& e) {
    e.alive = false;
    e.removedAt = ++_removals;
  }

  static bool Live(const Entry& e) { return e.alive && (!e.life || e.life->alive); }

  void Compact() {
    if (_raising > 0) return;
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
  }

  // A source that is seldom raised (a button nobody presses) would otherwise keep every dead
  // owner's handler. Amortised: a sweep only once the list has doubled since the last one.
  void PruneDead() {
    if (_raising > 0 || _entries.size() < 2 * _sizeAfterPrune) return;
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return !Live(*e); });
    _sizeAfterPrune = _entries.size() < 4 ? 4 : _entries.size();
  }

  std::vector<std::unique_ptr<Entry>> _entries;
  CallbackId _nextId = 0;
  std::uint64_t _removals = 0;
  std::size_t _sizeAfterPrune = 4;
  int _raising = 0;
};

}  // namespace engine
