// The desktop backend of the window: SDL2 and libepoxy.
#ifndef __EMSCRIPTEN__
#include <SDL.h>

#include "render/gl.h"
#include "render/window.h"

namespace render {

namespace {
constexpr float kWheelUnits = 60.f;
}

struct Window::Backend {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::string driver;
  SDL_FingerID finger = -1;  // the finger followed, -1 when none is down
};

Window::Window(std::unique_ptr<Backend> backend) : _backend(std::move(backend)) {}

Window::~Window() {
  SDL_GL_DeleteContext(_backend->context);
  SDL_DestroyWindow(_backend->window);
  // The video subsystem and the GL library stay up for the life of the process (see TryDriver).
}

namespace {

std::unique_ptr<Window::Backend> TryDriver(const char* driver, const WindowSpec& want, std::string& error) {
  const bool running = SDL_GetCurrentVideoDriver() != nullptr;
  if (!running && SDL_VideoInit(driver) != 0) {
    error = std::string("no video driver") + (driver ? std::string(" '") + driver + "'" : "") + ": " + SDL_GetError();
    return nullptr;
  }
  // Holds the GL library for the life of the process. SDL unloads it with the last GL window,
  // and Mesa's driver, once unloaded, leaves allocations that leak checkers cannot attribute.
  if (!running && SDL_GL_LoadLibrary(nullptr) != 0) {
    error = std::string("no OpenGL library: ") + SDL_GetError();
    SDL_VideoQuit();
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* w = SDL_CreateWindow(want.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, want.width,
                                   want.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_GLContext ctx = w ? SDL_GL_CreateContext(w) : nullptr;
  if (!ctx) {
    error = std::string("no OpenGL 3.3 window: ") + SDL_GetError();
    if (w) SDL_DestroyWindow(w);
    if (!running) {
      SDL_GL_UnloadLibrary();
      SDL_VideoQuit();
    }
    return nullptr;
  }
  // Frames are paced by the caller; a driver's vsync would only add a second, unreliable wait.
  SDL_GL_SetSwapInterval(0);
  return std::make_unique<Window::Backend>(Window::Backend{w, ctx, SDL_GetCurrentVideoDriver()});
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSpec& want, std::string& error) {
  if (SDL_WasInit(0) == 0) SDL_SetMainReady();
  // Touches come as finger events only, not again as mouse clicks.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL does not start: ") + SDL_GetError();
    return nullptr;
  }
  if (auto b = TryDriver(nullptr, want, error)) {
    // Without a display SDL may fall back to its offscreen driver by itself; a plain run must
    // then say there is no display instead of playing in a window nobody sees.
    if (want.allowOffscreen || b->driver != "offscreen") return std::unique_ptr<Window>(new Window(std::move(b)));
    SDL_GL_DeleteContext(b->context);
    SDL_DestroyWindow(b->window);
    error = "SDL found only its offscreen driver";
    return nullptr;
  }
  if (!want.allowOffscreen || SDL_GetCurrentVideoDriver()) return nullptr;
  std::string first = error;
  if (auto b = TryDriver("offscreen", want, error)) return std::unique_ptr<Window>(new Window(std::move(b)));
  error = first + "; " + error;
  return nullptr;
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_backend->window, &width, &height); }
void Window::LogicalSize(int& width, int& height) const { SDL_GetWindowSize(_backend->window, &width, &height); }
void Window::Swap() const { SDL_GL_SwapWindow(_backend->window); }
void Window::Hold() const {}
const std::string& Window::Driver() const { return _backend->driver; }

void Window::KeepScreenOn(bool on) {
  if (on) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

void Window::SetFrameRate(int) {}
bool Window::Covered() const { return false; }

std::optional<engine::Key> GameKey(int sdlKeycode) {
  using engine::Key;
  switch (sdlKeycode) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_p: return Key::P;
    case SDLK_1: case SDLK_KP_1: return Key::Digit1;
    case SDLK_2: case SDLK_KP_2: return Key::Digit2;
    case SDLK_3: case SDLK_KP_3: return Key::Digit3;
    case SDLK_4: case SDLK_KP_4: return Key::Digit4;
    // "=" is "+" without shift on most layouts.
    case SDLK_PLUS: case SDLK_EQUALS: case SDLK_KP_PLUS: return Key::Plus;
    case SDLK_MINUS: case SDLK_KP_MINUS: return Key::Minus;
    default: return std::nullopt;
  }
}

std::vector<InputEvent> Window::PollEvents() {
  std::vector<InputEvent> out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) out.push_back({InputEvent::Kind::Close});
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED)
      out.push_back({InputEvent::Kind::Background});
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED)
      out.push_back({InputEvent::Kind::Foreground});
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
      out.push_back({InputEvent::Kind::Exposed});
    if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && e.button.button == SDL_BUTTON_LEFT &&
        e.button.which != SDL_TOUCH_MOUSEID)
      out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::Down : InputEvent::Kind::Up,
                     {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
    if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
      out.push_back({InputEvent::Kind::Move, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
    // The first finger down is the one followed until it lifts; others are ignored.
    if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP) {
      if (e.type == SDL_FINGERDOWN && _backend->finger < 0) _backend->finger = e.tfinger.fingerId;
      if (e.tfinger.fingerId != _backend->finger) continue;
      int w = 0, h = 0;
      LogicalSize(w, h);
      const engine::Vec2 at{e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)};
      const InputEvent::Kind kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::Down
                                    : e.type == SDL_FINGERUP ? InputEvent::Kind::Up
                                                             : InputEvent::Kind::Move;
      if (e.type == SDL_FINGERUP) _backend->finger = -1;
      out.push_back({kind, at});
    }
    if (e.type == SDL_KEYDOWN && !e.key.repeat)
      if (const std::optional<engine::Key> key = GameKey(e.key.keysym.sym)) out.push_back({InputEvent::Kind::Key, {}, 0.f, *key});
    if (e.type == SDL_MOUSEWHEEL) {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      out.push_back({InputEvent::Kind::Scroll, {static_cast<float>(x), static_cast<float>(y)},
                     -static_cast<float>(e.wheel.y) * kWheelUnits});
    }
  }
  return out;
}

void Window::Repeat(std::function<bool()> frame) {
  while (frame()) {
  }
}

}  // namespace render
#endif
