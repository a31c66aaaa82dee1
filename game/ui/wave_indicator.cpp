#include "game/ui/wave_indicator.h"

#include <string>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/session/session.h"
#include "game/session/wave.h"

namespace {
constexpr float kTweenSeconds = 0.5f;
}

void WaveIndicator::Construct(Session& session) {
  _session = session;
  _slider = GetComponent<engine::Slider>();
}

void WaveIndicator::OnEnable() {
  if (_session) _session->OnWaveChanged.Add([this] { OnWaveChanged(); }, this);
}

void WaveIndicator::OnDisable() {
  if (_session) _session->OnWaveChanged.RemoveOwner(this);
}

// While disabled it still follows the deaths of the wave it last heard of; only its end (which
// takes its handlers with it) or the next wave stops that.
void WaveIndicator::StopListeningToLastWave() {
  if (Wave* wave = _lastWave.Get()) wave->OnMobDeath.RemoveOwner(this);
  _lastWave = nullptr;
}

void WaveIndicator::OnWaveChanged() {
  Session* session = _session.Get();
  if (!session) return;
  StopListeningToLastWave();
  Wave& wave = session->CurrentWave();
  if (engine::Text* text = _text.Get())
    text->SetText(wave.isBossWave ? std::string("BOSS") : "WAVE " + std::to_string(session->AbsoluteWaveNumber()));
  if (engine::Slider* slider = _slider.Get()) engine::TweenSlider(*slider, 0.f, kTweenSeconds);
  wave.OnMobDeath.Add([this] { OnMobDeath(); }, this);
  _lastWave = wave;
}

// Overlapping tweens run on; the latest one started decides where the bar ends.
void WaveIndicator::OnMobDeath() {
  Session* session = _session.Get();
  engine::Slider* slider = _slider.Get();
  if (session && slider) engine::TweenSlider(*slider, session->CurrentWave().WaveCompletionRatio(), kTweenSeconds);
}
