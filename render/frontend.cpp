#include "render/frontend.h"

#include <algorithm>

#include "engine/ui/ui_pointer.h"

namespace render {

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

void Frontend::DrawFrame(engine::Scene& scene, const FrameSettings& settings) {
  int w = 0, h = 0;
  _window->DrawableSize(w, h);
  _target->Resize(w, h);
  _scene->Draw(scene, _target->Framebuffer(), _target->Width(), _target->Height(), settings);
  _stats = _scene->Stats();
  const engine::Vec2 screen(static_cast<float>(_target->Width()), static_cast<float>(_target->Height()));
  scene.Get<engine::UiPointer>().SetScreenSize(screen);
  _stats.drawCalls += _ui->DrawWorld(scene, _scene->LastView(), screen);
  _stats.drawCalls += _ui->DrawScreen(scene, screen);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
}

engine::Vec2 Frontend::ToPixels(engine::Vec2 windowPoint) const {
  int lw = 0, lh = 0;
  _window->LogicalSize(lw, lh);
  const engine::Vec2 scale(static_cast<float>(_target->Width()) / static_cast<float>(std::max(lw, 1)),
                           static_cast<float>(_target->Height()) / static_cast<float>(std::max(lh, 1)));
  return windowPoint * scale;
}

bool Frontend::Press(engine::Scene& scene, engine::Vec2 windowPoint) {
  auto& pointer = scene.Get<engine::UiPointer>();
  pointer.SetScreenSize({static_cast<float>(_target->Width()), static_cast<float>(_target->Height())});
  return pointer.Press(ToPixels(windowPoint));
}

void Frontend::Scroll(engine::Scene& scene, engine::Vec2 windowPoint, float amount) {
  scene.Get<engine::UiPointer>().Scroll(ToPixels(windowPoint), amount);
}

void Frontend::Present() {
  _target->BlitToWindow(_target->Width(), _target->Height());
  _window->Swap();
}

}  // namespace render
