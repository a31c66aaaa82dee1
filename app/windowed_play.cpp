#include "app/windowed_play.h"

#include <iostream>

#ifdef SPIREHOLD_HAS_RENDER
#include "render/run_windowed.h"
#endif

std::optional<int> TryRunWindowed(engine::World& world, const Options& options, std::function<bool()> afterStep) {
#ifdef SPIREHOLD_HAS_RENDER
  render::WindowOptions window;
  window.frames = options.frames.value_or(0);
  if (options.windowWidth > 0 && options.windowHeight > 0) {
    window.width = options.windowWidth;
    window.height = options.windowHeight;
  }
  window.screenshot = options.screenshot;
  window.afterStep = std::move(afterStep);
  // A screenshot needs no screen: SDL's offscreen driver may stand in for a display.
  window.allowOffscreen = !options.screenshot.empty();
  // A picture has no listener: its run plays on no device (an --audio-out file still gets it).
  window.sound = options.screenshot.empty();
  const render::RunOutcome out = render::RunWindowed(world, window);
  switch (out.status) {
    case render::RunOutcome::Status::Finished:
      return 0;
    case render::RunOutcome::Status::Failed:
      std::cerr << "spirehold: " << out.message << '\n';
      return 1;
    case render::RunOutcome::Status::NoDisplay:
      std::cerr << "spirehold: no display available (" << out.message << "); running headless\n";
      return std::nullopt;
  }
  return std::nullopt;
#else
  (void)world;
  (void)options;
  (void)afterStep;
  std::cerr << "spirehold: built without the window frontend; running headless\n";
  return std::nullopt;
#endif
}
