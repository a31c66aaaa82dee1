#include "game/startup/analytics_initializer.h"

#include "engine/services/log.h"
#include "engine/services/social_network.h"

void AnalyticsInitializer::Awake() {
  auto& sdk = engine::SharedSocialNetwork();
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
    return;
  }
  engine::Ref<AnalyticsInitializer> self(this);
  sdk.Init(
      [self] {
        if (self) self->OnInitComplete();
      },
      [](bool) {});
}

void AnalyticsInitializer::OnInitComplete() {
  auto& sdk = engine::SharedSocialNetwork();
  if (sdk.IsInitialized())
    sdk.ActivateApp();
  else
    engine::Log::Error("Social network SDK failed to initialize");
}
