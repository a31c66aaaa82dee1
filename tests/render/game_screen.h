/*
 * Sets up a world with a fresh in-memory store, a fixed random seed, the icons and the registered
 * scenes, then loads the game scene and takes one step. After that the test drives the world
 * itself. Draw copies the finished frame into `pixels`, which At and CountAround read, while
 * PixelOf projects through the view of the last frame, so Draw has to come before all three.
 */
#pragma once
// The shipped game scene drawn through the offscreen driver at a chosen window size.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/random.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_pointer.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/icons.h"
#include "game/scenes/scene_registry.h"
#include "render/frontend.h"
#include "render/screenshot.h"
#include "tests/shipped_kinds.h"

namespace render_test {

// The channels are signed, so a difference such as r - g can go below zero.
struct Pixel {
  int r, g, b;
};

// Straight-line distance in RGB: 0 for equal colours, about 441 between black and white.
inline float Distance(Pixel a, Pixel b) {
  const float dr = static_cast<float>(a.r - b.r), dg = static_cast<float>(a.g - b.g), db = static_cast<float>(a.b - b.b);
  return std::sqrt(dr * dr + dg * dg + db * db);
}

class GameScreen {
 public:
  // `prepare` may write the player's record to the fresh store before the scene loads.
  GameScreen(int width, int height, const std::function<void(engine::KeyValueStore&)>& prepare = {}) : _width(width), _height(height) {
    // Has to be set before the frontend opens, since SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    frontend = render::Frontend::Open({width, height, "game", true}, error);
    EXPECT_TRUE(frontend) << error;
    // Seeded, so a failing picture can be drawn again as it was.
    world.Get<engine::Random>().Seed(1);
    // The store must be in place before `prepare` and the scene ask for it.
    engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
    engine::RecordAnalytics(world);
    if (prepare) prepare(engine::Prefs(world));
    Scenes::LoadIcons(world, SPIREHOLD_DATA_DIR "/icons.json", *ShippedKinds());
    Scenes::RegisterGameScenes(world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"));
    scene = &world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
    scene->Get<engine::UiPointer>().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    world.Step(1.f / 60.f);
  }

  // A constructor cannot use gtest's ASSERT macros, so a failed Open is only recorded there. Tests
  // assert this before Draw, which dereferences the frontend.
  bool Ready() const { return frontend != nullptr; }
  int Width() const { return _width; }
  int Height() const { return _height; }

  // SPIREHOLD_TEST_SHOTS=DIR keeps every drawn frame as DIR/NAME.png for a look.
  void Draw(const std::string& shotName) {
    frontend->DrawFrame(*scene, {false});
    pixels = frontend->ReadPixels();
    if (const char* dir = std::getenv("SPIREHOLD_TEST_SHOTS")) {
      std::string error;
      render::WritePng(std::string(dir) + "/" + shotName + ".png", _width, _height, pixels, error);
    }
  }
  Pixel At(int x, int y) const {
    // Rows run from the top with 4 bytes a pixel: at width 540, pixel (2, 1) starts at byte (540 +
    // 2) * 4 = 2168. The range is not checked here; CountAround clips before it calls.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  engine::Vec2 PixelOf(engine::Vec3 at) const { return frontend->LastView().ToPixel(at, _width, _height); }
  // Pixels within `radius` of a screen point that satisfy `test`.
  template <class Pred>
  int CountAround(engine::Vec2 at, int radius, Pred test) const {
    int n = 0;
    // The area is a square of side 2 * radius + 1, not a disc, and is cut off at the window's
    // edges.
    for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y)
      for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x)
        if (x >= 0 && y >= 0 && x < _width && y < _height && test(At(x, y))) ++n;
    return n;
  }

  // Members are destroyed in reverse order, so the frontend goes before the world it draws.
  engine::World world;
  std::unique_ptr<render::Frontend> frontend;
  engine::Scene* scene = nullptr;
  std::vector<std::uint8_t> pixels;

 private:
  int _width;
  int _height;
};

}  // namespace render_test
