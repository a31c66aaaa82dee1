// The browser backend of the window: a WebGL2 context on the page's canvas, its mouse, touch
// and wheel events, and the page's animation frames as the loop.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "render/gl.h"
#include "render/window.h"

namespace render {

namespace {
constexpr const char* kCanvas = "#canvas";

// The Screen Wake Lock, where the browser has one; it lapses while the page is hidden, so it is
// asked for again when the page shows. Refusals are quiet: the phone's own setting then holds.
EM_JS(void, HoldScreenOn, (int on), {
  Module.screenWanted = !!on;
  if (!navigator.wakeLock) return;
  if (!Module.screenWatcher) {
    Module.screenWatcher = function() {
      if (Module.screenWanted && document.visibilityState === 'visible' && !Module.screenLock)
        navigator.wakeLock.request('screen').then(function(lock) {
          Module.screenLock = lock;
          lock.addEventListener('release', function() { Module.screenLock = null; });
        }).catch(function() {});
    };
    document.addEventListener('visibilitychange', Module.screenWatcher);
  }
  if (on) Module.screenWatcher();
  else if (Module.screenLock) Module.screenLock.release().catch(function() {});
});
constexpr float kLinePixels = 20.f;
constexpr float kPagePixels = 400.f;
}  // namespace

struct Window::Backend {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  std::string driver = "webgl2";
  std::vector<InputEvent> pending;
  int width = 1, height = 1;  // canvas pixels
  mutable long presented = 0;
  int frameInterval = 1;  // animation frames per game frame
  bool mouseDown = false;
  long finger = -1;  // the touch followed, -1 when none

  // The canvas is laid out by the page in CSS pixels; its drawing buffer follows at the
  // device's pixel ratio, so that a phone's screen is drawn at its own density.
  void FitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    if (w == width && h == height) return;
    width = w;
    height = h;
    emscripten_set_canvas_element_size(kCanvas, w, h);
  }

  // The left button from down to up; leaving the canvas with it held lets go without a press.
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    Backend& b = *static_cast<Backend*>(self);
    const engine::Vec2 at{static_cast<float>(e->targetX), static_cast<float>(e->targetY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
      b.mouseDown = true;
      b.pending.push_back({InputEvent::Kind::Down, at});
    } else if (!b.mouseDown) {
      return EM_FALSE;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
      b.pending.push_back({InputEvent::Kind::Move, at});
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) {
      b.mouseDown = false;
      b.pending.push_back({InputEvent::Kind::Up, at});
    } else if (type == EMSCRIPTEN_EVENT_MOUSELEAVE) {
      b.mouseDown = false;
      b.pending.push_back({InputEvent::Kind::Cancel, at});
    }
    return EM_TRUE;
  }

  // The first finger down is followed until it lifts; other fingers are ignored. Handled
  // touches are not turned into mouse events again by the browser.
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    Backend& b = *static_cast<Backend*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      const engine::Vec2 at{static_cast<float>(t.targetX), static_cast<float>(t.targetY)};
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (b.finger >= 0) continue;
        b.finger = t.identifier;
        b.pending.push_back({InputEvent::Kind::Down, at});
        continue;
      }
      if (t.identifier != b.finger) continue;
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        b.pending.push_back({InputEvent::Kind::Move, at});
        continue;
      }
      b.finger = -1;
      b.pending.push_back({type == EMSCRIPTEN_EVENT_TOUCHEND ? InputEvent::Kind::Up : InputEvent::Kind::Cancel, at});
    }
    return EM_TRUE;
  }

  static EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* self) {
    const double unit = e->deltaMode == DOM_DELTA_LINE ? kLinePixels : e->deltaMode == DOM_DELTA_PAGE ? kPagePixels : 1.0;
    static_cast<Backend*>(self)->pending.push_back({InputEvent::Kind::Scroll,
                                                    {static_cast<float>(e->mouse.targetX), static_cast<float>(e->mouse.targetY)},
                                                    static_cast<float>(e->deltaY * unit)});
    return EM_TRUE;
  }
};

Window::Window(std::unique_ptr<Backend> backend) : _backend(std::move(backend)) {}

Window::~Window() {
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseleave_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_webgl_destroy_context(_backend->context);
}

std::unique_ptr<Window> Window::Open(const WindowSpec&, std::string& error) {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_FALSE;  // drawn into our own frame buffer, then copied
  attrs.antialias = EM_FALSE;
  auto b = std::make_unique<Backend>();
  b->context = emscripten_webgl_create_context(kCanvas, &attrs);
  if (b->context <= 0) {
    error = "this browser gives no WebGL2 context";
    return nullptr;
  }
  emscripten_webgl_make_context_current(b->context);
  b->FitCanvas();
  Backend* raw = b.get();
  emscripten_set_mousedown_callback(kCanvas, raw, EM_TRUE, &Backend::OnMouse);
  emscripten_set_mousemove_callback(kCanvas, raw, EM_TRUE, &Backend::OnMouse);
  emscripten_set_mouseup_callback(kCanvas, raw, EM_TRUE, &Backend::OnMouse);
  emscripten_set_mouseleave_callback(kCanvas, raw, EM_TRUE, &Backend::OnMouse);
  emscripten_set_touchstart_callback(kCanvas, raw, EM_TRUE, &Backend::OnTouch);
  emscripten_set_touchmove_callback(kCanvas, raw, EM_TRUE, &Backend::OnTouch);
  emscripten_set_touchend_callback(kCanvas, raw, EM_TRUE, &Backend::OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, raw, EM_TRUE, &Backend::OnTouch);
  emscripten_set_wheel_callback(kCanvas, raw, EM_TRUE, &Backend::OnWheel);
  return std::unique_ptr<Window>(new Window(std::move(b)));
}

void Window::DrawableSize(int& width, int& height) const {
  width = _backend->width;
  height = _backend->height;
}

void Window::LogicalSize(int& width, int& height) const {
  double w = 0, h = 0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  width = std::max(1, static_cast<int>(std::lround(w)));
  height = std::max(1, static_cast<int>(std::lround(h)));
}

// The browser shows the canvas when the animation frame returns. The first one tells the page
// (which hides its loading note) and records when it came, for measuring start-up; the
// count of frames shown is there for measuring the frame rate.
void Window::Swap() const {
  if (_backend->presented++ == 0)
    EM_ASM({
      Module.firstFrameMs = performance.now();
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  EM_ASM({ Module.framesShown = $0; }, static_cast<double>(_backend->presented));
}
void Window::Hold() const { EM_ASM({ Module.framesShown = $0; }, static_cast<double>(++_backend->presented)); }
const std::string& Window::Driver() const { return _backend->driver; }
void Window::KeepScreenOn(bool on) { HoldScreenOn(on ? 1 : 0); }
bool Window::Covered() const { return EM_ASM_INT({ return Module.pageCovered ? 1 : 0; }) != 0; }

// Animation frames come at the display's rate, taken to be 60 Hz (a page cannot ask it).
void Window::SetFrameRate(int fps) {
  const int interval = std::max(1, static_cast<int>(std::lround(60.0 / std::max(fps, 1))));
  if (interval == _backend->frameInterval) return;
  _backend->frameInterval = interval;
  emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
}

std::vector<InputEvent> Window::PollEvents() {
  _backend->FitCanvas();
  std::vector<InputEvent> out;
  out.swap(_backend->pending);
  return out;
}

namespace {
void CallFrame(void* arg) {
  auto* frame = static_cast<std::function<bool()>*>(arg);
  if ((*frame)()) return;
  emscripten_cancel_main_loop();
  delete frame;
}
}  // namespace

void Window::Repeat(std::function<bool()> frame) {
  // Frame rate 0: the browser's animation frames; no simulated infinite loop, so this returns.
  emscripten_set_main_loop_arg(&CallFrame, new std::function<bool()>(std::move(frame)), 0, EM_FALSE);
}

}  // namespace render
#endif
