#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine
class Session;
class Wave;

// The wave label ("WAVE n", or "BOSS" in a boss wave) and a bar (the slider on this object)
// that fills as the mobs of the current wave die and runs back to empty at the next wave.
class WaveIndicator : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    engine::Text* text = nullptr;
  };

  void Configure(const Setup& setup) { _text = setup.text; }
  void Construct(Session& session);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnWaveChanged();
  void OnMobDeath();
  void StopListeningToLastWave();

  engine::Ref<engine::Text> _text;
  engine::Ref<Session> _session;
  engine::Ref<engine::Slider> _slider;
  // A finished pass of the wave list deletes its waves.
  engine::Ref<Wave> _lastWave;
};
