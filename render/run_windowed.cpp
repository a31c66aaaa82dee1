#include "render/run_windowed.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/audio.h"
#include "engine/services/display_settings.h"
#include "engine/services/log.h"
#include "engine/ui/ui_pointer.h"
#include "render/audio_device.h"
#include "render/frame_pacer.h"
#include "render/frontend.h"
#include "render/screenshot.h"

namespace render {

namespace {

constexpr float kLongestStep = 0.1f;

class Loop {
 public:
  Loop(engine::World& world, std::unique_ptr<Frontend> frontend, const WindowOptions& options)
      : _world(world), _frontend(std::move(frontend)), _options(options),
        _delta(1.f / static_cast<float>(Display().TargetFrameRate())) {}

  // One frame; false once the run is over.
  bool Frame() {
    if (_options.frames > 0 && _out.frames >= _options.frames) {
      // A counted run ends as a closed window does: a play keeps its coins, as headless ones do.
      _world.NotifyApplicationQuit();
      return false;
    }
    if (!PumpEvents()) return false;
    // Behind the page's cover the play stands still: no game time passes, nothing is drawn.
    if (_frontend->GetWindow().Covered()) return true;
    ApplySleep();
    ShareScreenSize();
    _world.Step(_options.frames > 0 ? 1.f / static_cast<float>(Display().TargetFrameRate()) : _delta);
    ++_out.frames;
    if (_options.afterStep && !_options.afterStep()) return false;
    const bool last = _out.frames == _options.frames;
    if (Unseen() && !last) return true;
    engine::Scene* scene = _world.ActiveScene();
    const bool drawn = !scene || _frontend->DrawFrame(*scene, Settings());
    if (last && !_options.screenshot.empty() && !Screenshot(_out)) return false;
    // An unchanged frame is not presented again: the window and the page keep showing it.
    if (drawn) _frontend->Present();
    else _frontend->GetWindow().Hold();
    _frontend->GetWindow().SetFrameRate(Display().TargetFrameRate());
    _delta = std::min(_pacer.Wait(Display().TargetFrameRate()), kLongestStep);
    _out.averageFps = _pacer.AverageFps();
    return true;
  }

  const RunOutcome& Outcome() const { return _out; }

 private:
  engine::DisplaySettings& Display() { return _world.Get<engine::DisplaySettings>(); }

  // The scene knows the window's size before its step, not only once a frame is drawn: a counted
  // run draws only its last frame, and what frames itself to the screen must not wait for it.
  void ShareScreenSize() {
    engine::Scene* scene = _world.ActiveScene();
    if (!scene) return;
    int w = 0, h = 0;
    _frontend->GetWindow().DrawableSize(w, h);
    if (w > 0 && h > 0) scene->Get<engine::UiPointer>().SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
  }

  // A counted run draws at full scale: its frames, and so its screenshot, are the same each run.
  FrameSettings Settings() {
    FrameSettings settings = FrameSettingsFrom(Display());
    settings.adaptiveScale = _options.frames == 0;
    return settings;
  }

  // A counted run in an offscreen window has no viewer: only its last frame is drawn, and
  // nothing waits for real time. Drawing reads the scene and changes nothing in it.
  bool Unseen() const { return _options.frames > 0 && _frontend->GetWindow().Driver() == "offscreen"; }

  void ApplySleep() {
    const bool never = Display().SleepTimeout() == engine::SleepTimeout::NeverSleep;
    if (never == _screenKeptOn) return;
    _screenKeptOn = never;
    _frontend->GetWindow().KeepScreenOn(never);
  }

  bool Screenshot(RunOutcome& out) {
    std::string error;
    if (WritePng(_options.screenshot, _frontend->Width(), _frontend->Height(), _frontend->ReadPixels(), error)) return true;
    out.status = RunOutcome::Status::Failed;
    out.message = error;
    return false;
  }

  bool PumpEvents() {
    for (const InputEvent& e : _frontend->PollEvents()) {
      if (e.kind == InputEvent::Kind::Exposed || e.kind == InputEvent::Kind::Foreground) _frontend->Invalidate();
      if (e.kind == InputEvent::Kind::Exposed) continue;
      if (e.kind == InputEvent::Kind::Close) {
        // The scene settles up (a play keeps its coins) before the loop ends.
        _world.NotifyApplicationQuit();
        return false;
      }
      if (e.kind == InputEvent::Kind::Background || e.kind == InputEvent::Kind::Foreground) {
        _world.NotifyApplicationPause(e.kind == InputEvent::Kind::Background);
        continue;
      }
      engine::Scene* scene = _world.ActiveScene();
      if (!scene) continue;
      if (e.kind == InputEvent::Kind::Scroll) _frontend->Scroll(*scene, e.point, e.scroll);
      if (e.kind == InputEvent::Kind::Key) _frontend->PressKey(*scene, e.key);
      else if (e.kind != InputEvent::Kind::Scroll) _frontend->Point(*scene, e);
    }
    return true;
  }

  engine::World& _world;
  std::unique_ptr<Frontend> _frontend;
  // A copy: in the browser the loop outlives the call that started it.
  const WindowOptions _options;
  FramePacer _pacer;
  bool _screenKeptOn = false;
  float _delta;
  RunOutcome _out;
};

// A game without a sound device still plays, silently.
void OpenSound(engine::World& world) {
  if (!world.Has<engine::Audio>()) return;
  engine::Audio& audio = world.Get<engine::Audio>();
  std::string error;
  if (auto device = OpenAudioDevice(audio.GetMixer().SampleRate(), error))
    audio.AddOutput(std::move(device));
  else
    engine::Log::Info("no sound: " + error);
}

}  // namespace

FrameSettings FrameSettingsFrom(const engine::DisplaySettings& display) {
  return {display.QualityLevel() >= 1, display.QualityLevel(), display.TargetFrameRate(), true};
}

RunOutcome RunWindowed(engine::World& world, const WindowOptions& options) {
  std::string error;
  WindowSpec want{options.width, options.height, "Spirehold", options.allowOffscreen};
  std::unique_ptr<Frontend> frontend;
  try {
    frontend = Frontend::Open(want, error);
  } catch (const std::exception& e) {
    return {RunOutcome::Status::Failed, e.what()};
  }
  if (!frontend) return {RunOutcome::Status::NoDisplay, error};
  if (options.sound) OpenSound(world);
  auto loop = std::make_shared<Loop>(world, std::move(frontend), options);
  struct Run {
    std::string failure;
    bool returned = false;  // the browser goes on calling frames after RunWindowed returned
  };
  auto run = std::make_shared<Run>();
  Window::Repeat([loop, run] {
    try {
      return loop->Frame();
    } catch (const std::runtime_error& e) {
      // Nobody is left to take the outcome: the log (the console, in the browser) says it.
      if (run->returned) engine::Log::Error(e.what());
      run->failure = e.what();
      return false;
    }
  });
  run->returned = true;
  if (!run->failure.empty()) return {RunOutcome::Status::Failed, run->failure};
  return loop->Outcome();
}

}  // namespace render
