#include "render/run_windowed.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/services/display_settings.h"
#include "engine/ui/ui_pointer.h"
#include "render/frame_pacer.h"
#include "render/frontend.h"
#include "render/screenshot.h"

namespace render {

namespace {

constexpr float kLongestStep = 0.1f;
constexpr float kWheelUnits = 60.f;

class Loop {
 public:
  Loop(engine::World& world, Frontend& frontend, const WindowOptions& options)
      : _world(world), _frontend(frontend), _options(options) {}

  RunOutcome Run() {
    RunOutcome out;
    float delta = 1.f / static_cast<float>(Display().TargetFrameRate());
    while (_options.frames == 0 || out.frames < _options.frames) {
      if (!PumpEvents()) break;
      ApplySleep();
      _world.Step(_options.frames > 0 ? 1.f / static_cast<float>(Display().TargetFrameRate()) : delta);
      ++out.frames;
      const bool last = out.frames == _options.frames;
      if (Unseen() && !last) continue;
      engine::Scene* scene = _world.ActiveScene();
      if (scene) _frontend.DrawFrame(*scene, FrameSettingsFrom(Display()));
      if (last && !_options.screenshot.empty() && !Screenshot(out)) return out;
      _frontend.Present();
      delta = std::min(_pacer.Wait(Display().TargetFrameRate()), kLongestStep);
    }
    out.averageFps = _pacer.AverageFps();
    return out;
  }

 private:
  engine::DisplaySettings& Display() { return _world.Get<engine::DisplaySettings>(); }

  // A counted run in an offscreen window has no viewer: only its last frame is drawn, and
  // nothing waits for real time. Drawing reads the scene and changes nothing in it.
  bool Unseen() const { return _options.frames > 0 && _frontend.GetWindow().Driver() == "offscreen"; }

  void ApplySleep() {
    const bool never = Display().SleepTimeout() == engine::SleepTimeout::NeverSleep;
    if (never == _screenKeptOn) return;
    _screenKeptOn = never;
    if (never) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
  }

  bool Screenshot(RunOutcome& out) {
    std::string error;
    if (WritePng(_options.screenshot, _frontend.Width(), _frontend.Height(), _frontend.ReadPixels(), error)) return true;
    out.status = RunOutcome::Status::Failed;
    out.message = error;
    return false;
  }

  bool PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) return false;
      engine::Scene* scene = _world.ActiveScene();
      if (!scene) continue;
      if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        _frontend.Press(*scene, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      if (e.type == SDL_FINGERDOWN) {
        int w = 0, h = 0;
        _frontend.GetWindow().LogicalSize(w, h);
        _frontend.Press(*scene, {e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)});
      }
      if (e.type == SDL_MOUSEWHEEL) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        scene->Get<engine::UiPointer>().Scroll({static_cast<float>(x), static_cast<float>(y)},
                                               -static_cast<float>(e.wheel.y) * kWheelUnits);
      }
    }
    return true;
  }

  engine::World& _world;
  Frontend& _frontend;
  const WindowOptions& _options;
  FramePacer _pacer;
  bool _screenKeptOn = false;
};

}  // namespace

FrameSettings FrameSettingsFrom(const engine::DisplaySettings& display) { return {display.QualityLevel() >= 1}; }

RunOutcome RunWindowed(engine::World& world, const WindowOptions& options) {
  // Touches come as finger events only, not again as mouse clicks.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  std::string error;
  WindowSpec want{options.width, options.height, "Spirehold", options.allowOffscreen};
  std::unique_ptr<Frontend> frontend;
  try {
    frontend = Frontend::Open(want, error);
  } catch (const std::exception& e) {
    return {RunOutcome::Status::Failed, e.what()};
  }
  if (!frontend) return {RunOutcome::Status::NoDisplay, error};
  try {
    return Loop(world, *frontend, options).Run();
  } catch (const std::runtime_error& e) {
    return {RunOutcome::Status::Failed, e.what()};
  }
}

}  // namespace render
