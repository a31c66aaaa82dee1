#pragma once
// An SDL window with an OpenGL 3.3 core context. Without a display it can fall back to SDL's
// offscreen driver (EGL through Mesa), which is how the frontend runs in tests and screenshots.
#include <memory>
#include <string>

struct SDL_Window;

namespace render {

struct WindowSpec {
  int width = 540;
  int height = 960;
  std::string title = "Spirehold";
  bool allowOffscreen = true;
};

class Window {
 public:
  // Null, with `error` saying why, when no driver gives a window with a GL context.
  static std::unique_ptr<Window> Open(const WindowSpec& want, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void DrawableSize(int& width, int& height) const;
  void LogicalSize(int& width, int& height) const;
  void Swap() const;
  const std::string& Driver() const { return _driver; }

 private:
  Window(SDL_Window* window, void* context, std::string driver);
  static std::unique_ptr<Window> TryDriver(const char* driver, const WindowSpec& want, std::string& error);

  SDL_Window* _window;
  void* _context;
  std::string _driver;
};

}  // namespace render
