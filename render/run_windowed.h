#pragma once
// The windowed game loop: step the world, draw it, present, pace to the target frame rate.
#include <functional>
#include <string>

#include "engine/core/world.h"
#include "render/scene_renderer.h"

namespace engine {
class DisplaySettings;
}

namespace render {

struct WindowOptions {
  int width = 540;
  int height = 960;
  // 0 runs until the window is closed. With a count, every frame steps the same game time
  // (1 / target frame rate), so screenshots come out the same each run.
  int frames = 0;
  // Written after the last frame when set; then SDL's offscreen driver may stand in for a
  // missing display.
  std::string screenshot;
  bool allowOffscreen = false;
  // Called after each step of the world, before it is drawn; returning false ends the run
  // (the autoplay player looks and taps here).
  std::function<bool()> afterStep;
  // Plays the world's sound (when it makes any) on the platform's audio device.
  bool sound = true;
};

struct RunOutcome {
  enum class Status { Finished, NoDisplay, Failed };
  Status status = Status::Finished;
  std::string message;
  long frames = 0;
  double averageFps = 0.0;
};

// Quality level 0 draws no shadows; 1 and above do. The scene's resolution follows the frame
// rate within the range of the quality level.
FrameSettings FrameSettingsFrom(const engine::DisplaySettings& display);

RunOutcome RunWindowed(engine::World& world, const WindowOptions& options);

}  // namespace render
