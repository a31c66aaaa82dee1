#include "render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace render {

Window::Window(SDL_Window* window, void* context, std::string driver)
    : _window(window), _context(context), _driver(std::move(driver)) {}

Window::~Window() {
  SDL_GL_DeleteContext(_context);
  SDL_DestroyWindow(_window);
  // The video subsystem and the GL library stay up for the life of the process (see TryDriver).
}

std::unique_ptr<Window> Window::TryDriver(const char* driver, const WindowSpec& want, std::string& error) {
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
  return std::unique_ptr<Window>(new Window(w, ctx, SDL_GetCurrentVideoDriver()));
}

std::unique_ptr<Window> Window::Open(const WindowSpec& want, std::string& error) {
  if (SDL_WasInit(0) == 0) SDL_SetMainReady();
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL does not start: ") + SDL_GetError();
    return nullptr;
  }
  if (auto w = TryDriver(nullptr, want, error)) {
    // Without a display SDL may fall back to its offscreen driver by itself; a plain run must
    // then say there is no display instead of playing in a window nobody sees.
    if (want.allowOffscreen || w->Driver() != "offscreen") return w;
    error = "SDL found only its offscreen driver";
    return nullptr;
  }
  if (!want.allowOffscreen || SDL_GetCurrentVideoDriver()) return nullptr;
  std::string first = error;
  if (auto w = TryDriver("offscreen", want, error)) return w;
  error = first + "; " + error;
  return nullptr;
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_window, &width, &height); }
void Window::LogicalSize(int& width, int& height) const { SDL_GetWindowSize(_window, &width, &height); }
void Window::Swap() const { SDL_GL_SwapWindow(_window); }

}  // namespace render
