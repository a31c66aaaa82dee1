#pragma once
// The platform seam of the frontend: a window with its GL context, its input, and the frame
// callback. Two backends: SDL2 with an OpenGL 3.3 core context on the desktop (which can fall
// back to SDL's offscreen driver, EGL through Mesa, for tests and screenshots), and a WebGL2
// canvas through <emscripten/html5.h> in the browser. Time is std::chrono's steady clock on both.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/key_shortcut.h"

namespace render {

struct WindowSpec {
  int width = 540;
  int height = 960;
  std::string title = "Spirehold";
  bool allowOffscreen = true;
};

// Input since the last poll. Points are in logical window coordinates (CSS pixels in the
// browser), top left at (0, 0). Down, Move and Up follow one finger or the left mouse button;
// Cancel ends it without a lift (the browser took the touch over).
struct InputEvent {
  // Background and Foreground: the window minimised or the page hidden, and back. Exposed: the
  // window's contents were lost and must be drawn again.
  enum class Kind { Down, Move, Up, Cancel, Scroll, Close, Background, Foreground, Key, Exposed };
  Kind kind = Kind::Down;
  engine::Vec2 point{0.f};
  float scroll = 0.f;  // wheel units, positive scrolls down
  engine::Key key = engine::Key::Escape;  // of a Key event
};

// The desktop keys the game answers to (Esc, Space, P, 1-4, + and -, keypad too); none for
// any other key.
std::optional<engine::Key> GameKey(int sdlKeycode);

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
  // A frame that shows what the last one did: nothing new reaches the screen, which keeps
  // showing it (the page still counts it among the frames shown).
  void Hold() const;
  std::vector<InputEvent> PollEvents();
  void KeepScreenOn(bool on);
  // True while the page hides the game behind a notice (a phone held sideways); the desktop's
  // window never is.
  bool Covered() const;
  // The browser shows frames at the display's rate; a lower target skips animation frames.
  // On the desktop the frame pacer sleeps out each frame instead.
  void SetFrameRate(int fps);
  const std::string& Driver() const;

  // Calls `frame` once a frame until it returns false. The desktop loops here; the browser
  // owns its loop, so there this returns at once and the page's animation frames call `frame`,
  // which must therefore own (or outlive with) everything it uses.
  static void Repeat(std::function<bool()> frame);

  struct Backend;

 private:
  explicit Window(std::unique_ptr<Backend> backend);
  std::unique_ptr<Backend> _backend;
};

}  // namespace render
