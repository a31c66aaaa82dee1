/*
 * Gives rendering tests a world, an offscreen frontend and a copy of the last frame to probe. A
 * test builds its scene through Load, calls Draw, then reads colours by pixel with At or by world
 * position with AtWorld. The order matters, because the probes use the pixels and the view left by
 * the latest frame.
 */
#pragma once
// A small world drawn through the offscreen driver, with pixel probes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/services/virtual_camera.h"
#include "engine/services/visual.h"
#include "render/frontend.h"

namespace render_test {

// Plain ints, so tests can add and subtract channels without the wrap of bytes.
struct Rgb {
  int r, g, b;
};

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 180;
  static constexpr int kHeight = 320;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    frontend = render::Frontend::Open({kWidth, kHeight, "test", true}, error);
    ASSERT_TRUE(frontend) << error;
  }

  // Registers the builder as scene 0, loads it at once and steps the world one frame before
  // handing it back. The scene belongs to the world.
  engine::Scene& Load(engine::SceneBuilder builder) {
    world.Scenes().Register(0, "Fixture", std::move(builder));
    engine::Scene& s = world.Scenes().LoadSceneNow(0);
    world.Step(1.f / 60.f);
    return s;
  }

  void Draw(bool shadows = true) {
    frontend->DrawFrame(*world.ActiveScene(), {shadows});
    pixels = frontend->ReadPixels();
  }

  // There is no bounds check, so the point must lie inside a frame that has been read back.
  Rgb At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(frontend->Width()) +
                           static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  // Projects through the view of the last drawn frame, then drops the fraction to reach a pixel.
  // The point has to be in the camera's sight.
  Rgb AtWorld(engine::Vec3 p) const {
    engine::Vec2 px = frontend->LastView().ToPixel(p, frontend->Width(), frontend->Height());
    return At(static_cast<int>(px.x), static_cast<int>(px.y));
  }

  // A camera looking down at the origin from the south and above, like the game's.
  static void AddCamera(engine::Scene& s, float size = 6.f) {
    auto& cam = s.CreateObject("vcam");
    cam.GetTransform().SetPosition({0.f, 20.f, -20.f});
    // From (0, 20, -20) the direction (0, -1, 1) passes through the origin at 45 degrees.
    cam.GetTransform().SetRotation(engine::LookRotation({0.f, -1.f, 1.f}));
    cam.AddComponent<engine::VirtualCamera>().SetOrthographicSize(size);
  }
  static engine::Visual& AddShape(engine::Scene& s, engine::Visual::Shape shape, engine::Vec4 color,
                                  engine::Vec3 at, engine::Vec3 size = engine::Vec3(1.f)) {
    auto& o = s.CreateObject("shape");
    o.GetTransform().SetPosition(at);
    return o.AddComponent<engine::Visual>(shape, color, size);
  }

  // Declared before the frontend, so it is destroyed after it.
  engine::World world;
  std::unique_ptr<render::Frontend> frontend;
  std::vector<std::uint8_t> pixels;
};

}  // namespace render_test
