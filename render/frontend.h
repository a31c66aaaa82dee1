#pragma once
// The window, its frame buffer and the renderers, as one unit the run loop and the tests drive.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "render/render_scale.h"
#include "render/render_target.h"
#include "render/scene_renderer.h"
#include "render/ui_renderer.h"
#include "render/window.h"

namespace engine {
class UiPointer;
}

namespace render {

class Frontend {
 public:
  static std::unique_ptr<Frontend> Open(const WindowSpec& want, std::string& error);

  // False when the frame would show exactly what the last drawn one does: nothing is drawn
  // then, and there is nothing new to present.
  bool DrawFrame(engine::Scene& scene, const FrameSettings& settings);
  // The next frame is drawn whatever it shows (the window's contents were lost).
  void Invalidate() { _drawn = {}; }
  // The last drawn frame, rows from the top.
  std::vector<std::uint8_t> ReadPixels() const { return _target->ReadPixels(); }
  int Width() const { return _target->Width(); }
  int Height() const { return _target->Height(); }
  void Present();
  // A tap (down and up) at a point in window coordinates, through the scene's UI pointer.
  bool Press(engine::Scene& scene, engine::Vec2 windowPoint);
  // A finger's or the mouse's down, move, up or cancel, to the scene's UI pointer.
  void Point(engine::Scene& scene, const InputEvent& event);
  // A key, to the widgets that answer to it.
  bool PressKey(engine::Scene& scene, engine::Key key);
  // The wheel, at a point in window coordinates.
  void Scroll(engine::Scene& scene, engine::Vec2 windowPoint, float amount);
  std::vector<InputEvent> PollEvents() { return _window->PollEvents(); }
  const RenderStats& Stats() const { return _stats; }
  const View& LastView() const { return _scene->LastView(); }
  const Window& GetWindow() const { return *_window; }
  Window& GetWindow() { return *_window; }
  RenderScale& SceneScale() { return _sceneScale; }

 private:
  explicit Frontend(std::unique_ptr<Window> window);
  // Window coordinates may be logical points on high-density displays; the UI works in pixels.
  engine::Vec2 ToPixels(engine::Vec2 windowPoint) const;
  engine::UiPointer& PointerOf(engine::Scene& scene) const;
  void SubmitScene(const FrameSettings& settings, float scale);
  engine::Vec2 SceneSize(float scale) const;
  void MeasureFrame();

  // Declared first so that the GL context outlives every GL object below.
  std::unique_ptr<Window> _window;
  std::unique_ptr<RenderTarget> _target;
  std::unique_ptr<RenderTarget> _sceneTarget;  // the 3D scene below full resolution
  std::unique_ptr<SceneRenderer> _scene;
  std::unique_ptr<UiRenderer> _ui;
  RenderStats _stats;
  RenderScale _sceneScale;
  std::chrono::steady_clock::time_point _frameStart;
  int _targetFps = 60;
  bool _adaptive = false;
  // What the frame on screen was drawn from, beside the renderers' own staged data.
  struct Drawn {
    std::uint64_t scene = 0;
    int width = 0, height = 0;
    float scale = 0.f;
    bool shadows = false;
    bool operator==(const Drawn&) const = default;
  };
  Drawn _drawn;
};

}  // namespace render
