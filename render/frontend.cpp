#include "render/frontend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/services/log.h"
#include "engine/ui/ui_pointer.h"

namespace render {

namespace {
// About the width of a fingertip's wobble: further than this between landing and lifting is a
// drag, not a tap.
constexpr float kTapSlopPoints = 10.f;
// The smallest target a fingertip hits reliably.
constexpr float kMinimumTargetPoints = 44.f;
constexpr float kSceneDensity = 2.f;
}  // namespace

Frontend::Frontend(std::unique_ptr<Window> window) : _window(std::move(window)) {
  int w = 0, h = 0;
  _window->DrawableSize(w, h);
  _target = std::make_unique<RenderTarget>(w, h);
  _scene = std::make_unique<SceneRenderer>();
  _ui = std::make_unique<UiRenderer>();
}

std::unique_ptr<Frontend> Frontend::Open(const WindowSpec& want, std::string& error) {
  std::unique_ptr<Window> window = Window::Open(want, error);
  if (!window) return nullptr;
  return std::unique_ptr<Frontend>(new Frontend(std::move(window)));
}

bool Frontend::DrawFrame(engine::Scene& scene, const FrameSettings& settings) {
  _frameStart = std::chrono::steady_clock::now();
  _adaptive = settings.adaptiveScale;
  _targetFps = settings.targetFps;
  _sceneScale.SetRange(RenderScale::ForQuality(settings.qualityLevel));
  int w = 0, h = 0;
  _window->DrawableSize(w, h);
  _target->Resize(w, h);
  // On a dense phone screen the 3D scene is drawn at no more than kSceneDensity pixels a point:
  // finer costs the GPU more than the eye sees. The interface keeps the full density.
  const float density = ToPixels({1.f, 0.f}).x;
  const float densityCap = density > kSceneDensity ? kSceneDensity / density : 1.f;
  const float scale = std::min(_adaptive ? _sceneScale.Current() : 1.f, densityCap);
  const engine::Vec2 sceneSize = SceneSize(scale);
  _scene->Prepare(scene, static_cast<int>(sceneSize.x), static_cast<int>(sceneSize.y));
  const engine::Vec2 screen(static_cast<float>(_target->Width()), static_cast<float>(_target->Height()));
  PointerOf(scene);
  _ui->Build(scene, _scene->LastView(), screen);
  // An idle screen (a menu with nothing moving) costs no drawing: the last frame stands.
  const Drawn now{scene.Serial(), _target->Width(), _target->Height(), scale, settings.shadows};
  const bool same = now == _drawn && _scene->SameAsLast() && _ui->SameAsLast();
  _drawn = now;
  if (same) {
    _ui->Discard();
    return false;
  }
  SubmitScene(settings, scale);
  _stats = _scene->Stats();
  _stats.renderScale = scale;
  _stats.drawCalls += _ui->Submit(_scene->LastView(), screen);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  return true;
}

engine::Vec2 Frontend::SceneSize(float scale) const {
  const int w = _target->Width(), h = _target->Height();
  if (scale >= 1.f) return {static_cast<float>(w), static_cast<float>(h)};
  return {static_cast<float>(std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)))),
          static_cast<float>(std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale))))};
}

// Below full scale the scene goes to a smaller target and is stretched over the frame; the
// interface is then drawn over it at the frame's own resolution, so it stays crisp.
void Frontend::SubmitScene(const FrameSettings& settings, float scale) {
  const int w = _target->Width(), h = _target->Height();
  if (scale >= 1.f) {
    _scene->Submit(_target->Framebuffer(), w, h, settings);
    return;
  }
  const engine::Vec2 size = SceneSize(scale);
  const int sw = static_cast<int>(size.x), sh = static_cast<int>(size.y);
  if (!_sceneTarget) _sceneTarget = std::make_unique<RenderTarget>(sw, sh);
  _sceneTarget->Resize(sw, sh);
  FrameSettings scaled = settings;
  scaled.sceneScale = scale;
  _scene->Submit(_sceneTarget->Framebuffer(), sw, sh, scaled);
  _sceneTarget->BlitTo(_target->Framebuffer(), w, h);
}

engine::Vec2 Frontend::ToPixels(engine::Vec2 windowPoint) const {
  int lw = 0, lh = 0;
  _window->LogicalSize(lw, lh);
  const engine::Vec2 scale(static_cast<float>(_target->Width()) / static_cast<float>(std::max(lw, 1)),
                           static_cast<float>(_target->Height()) / static_cast<float>(std::max(lh, 1)));
  return windowPoint * scale;
}

engine::UiPointer& Frontend::PointerOf(engine::Scene& scene) const {
  auto& pointer = scene.Get<engine::UiPointer>();
  pointer.SetScreenSize({static_cast<float>(_target->Width()), static_cast<float>(_target->Height())});
  // The tap's slop is a distance on the glass: so many logical points at the display's density.
  pointer.SetSlop(ToPixels({kTapSlopPoints, 0.f}).x);
  pointer.SetMinimumTarget(ToPixels({kMinimumTargetPoints, 0.f}).x);
  pointer.SetPixelsPerPoint(ToPixels({1.f, 0.f}).x);
  return pointer;
}

bool Frontend::Press(engine::Scene& scene, engine::Vec2 windowPoint) {
  return PointerOf(scene).Press(ToPixels(windowPoint));
}

void Frontend::Point(engine::Scene& scene, const InputEvent& event) {
  engine::UiPointer& pointer = PointerOf(scene);
  const engine::Vec2 at = ToPixels(event.point);
  switch (event.kind) {
    case InputEvent::Kind::Down: pointer.Down(at); break;
    case InputEvent::Kind::Move: pointer.Move(at); break;
    case InputEvent::Kind::Up: pointer.Up(at); break;
    case InputEvent::Kind::Cancel: pointer.Cancel(); break;
    default: break;
  }
}

bool Frontend::PressKey(engine::Scene& scene, engine::Key key) {
  auto& pointer = scene.Get<engine::UiPointer>();
  pointer.SetScreenSize({static_cast<float>(_target->Width()), static_cast<float>(_target->Height())});
  return pointer.PressKey(key);
}

void Frontend::Scroll(engine::Scene& scene, engine::Vec2 windowPoint, float amount) {
  scene.Get<engine::UiPointer>().Scroll(ToPixels(windowPoint), amount);
}

void Frontend::Present() {
  _target->BlitToWindow(_target->Width(), _target->Height());
  _window->Swap();
  MeasureFrame();
}

// The frame's work from the start of drawing to the end of presenting, waits for the next
// frame left out.
void Frontend::MeasureFrame() {
  if (!_adaptive) return;
  const float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - _frameStart).count();
  if (_sceneScale.AddFrame(seconds, _targetFps))
    engine::Log::Debug("render scale " + std::to_string(static_cast<int>(std::lround(_sceneScale.Current() * 100.f))) + "%");
}

}  // namespace render
