#pragma once
// Stand-in for the social network's SDK: initialisation with a completion callback delivered
// on the main thread in a later frame, and the app-activation report. It can be told to fail.
#include <functional>

#include "engine/core/ref.h"

namespace engine {

class World;

class SocialNetworkSdk {
 public:
  SocialNetworkSdk() = default;
  ~SocialNetworkSdk();
  SocialNetworkSdk(const SocialNetworkSdk&) = delete;
  SocialNetworkSdk& operator=(const SocialNetworkSdk&) = delete;

  bool IsInitialized() const { return _initialized; }
  // Both callbacks run in a later frame of the world's active scene (dropped if the scene
  // unloads first). The visibility callback is told `true` once the game is shown. Throws
  // std::logic_error without an active scene.
  void Init(World& world, std::function<void()> onComplete, std::function<void(bool)> onVisibilityChanged);
  void ActivateApp() { ++_activations; }

  // For tests: make the next initialisations fail (IsInitialized stays false).
  void SetFailInit(bool fail) { _failInit = fail; }
  int InitRequests() const { return _initRequests; }
  int Activations() const { return _activations; }

 private:
  bool _initialized = false;
  bool _failInit = false;
  int _initRequests = 0;
  int _activations = 0;
  Lifetime _life;
};

}  // namespace engine
