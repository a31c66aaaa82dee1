#include "engine/services/social_network.h"

#include <stdexcept>

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

SocialNetworkSdk::~SocialNetworkSdk() = default;

void SocialNetworkSdk::Init(World& world, std::function<void()> onComplete,
                            std::function<void(bool)> onVisibilityChanged) {
  Scene* scene = world.ActiveScene();
  if (!scene) throw std::logic_error("the social network SDK needs a running scene to initialise");
  ++_initRequests;
  // A delay of zero still waits for the next frame, and runs while the game is paused.
  scene->Tasks().Delay(_life.Token(), 0.f, [this, onComplete = std::move(onComplete),
                                    onVisibilityChanged = std::move(onVisibilityChanged)] {
    if (!_failInit) _initialized = true;
    if (onVisibilityChanged && _initialized) onVisibilityChanged(true);
    if (onComplete) onComplete();
  });
}

}  // namespace engine
