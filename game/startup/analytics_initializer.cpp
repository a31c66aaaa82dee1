/*
 * Activates the app at once if the SDK is already initialized; otherwise initializes it and
 * activates on completion, logging an error if it is still not ready.
 */
#include "game/startup/analytics_initializer.h"

#include "engine/core/world.h"
#include "engine/services/log.h"
#include "engine/services/social_network.h"

void AnalyticsInitializer::Awake() {
  auto& sdk = GetWorld().Get<engine::SocialNetworkSdk>();
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
    return;
  }
  // The callback may run after this component is gone, so it holds a Ref and tests it first.
  engine::Ref<AnalyticsInitializer> self(this);
  sdk.Init(
      GetWorld(),
      [self] {
        if (self) self->OnInitComplete();
      },
      [](bool) {});
}

void AnalyticsInitializer::OnInitComplete() {
  auto& sdk = GetWorld().Get<engine::SocialNetworkSdk>();
  if (sdk.IsInitialized())
    sdk.ActivateApp();
  else
    engine::Log::Error("Social network SDK failed to initialize");
}
