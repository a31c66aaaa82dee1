#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_library.h"
#include "game/scenes/icons.h"
#include "render/frontend.h"
#include "render/screenshot.h"
#include "tests/shipped_kinds.h"

namespace {

using engine::GameObject;
using engine::Vec2;

struct Px {
  int r, g, b;
};

// The shipped icons drawn at phone size (60 px, what a 120-unit icon is on a 540 × 960 screen).
class IconSheet : public ::testing::Test {
 protected:
  static constexpr int kCell = 60;
  static constexpr int kColumns = 6;
  static constexpr int kWidth = kCell * kColumns;
  static constexpr int kHeight = kCell * 6;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    frontend = render::Frontend::Open({kWidth, kHeight, "icons", true}, error);
    ASSERT_TRUE(frontend) << error;
    Scenes::LoadIcons(world, SPIREHOLD_DATA_DIR "/icons.json", *ShippedKinds());
    world.Scenes().Register(0, "Icons", [](engine::Scene&) {});
    scene = &world.Scenes().LoadSceneNow(0);
    canvas = &scene->CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>().SetReferenceResolution({kWidth, kHeight});
  }

  // Cell i of the sheet, counted row by row from the top left, in canvas units from the centre.
  static Vec2 CellCentre(int i) {
    return {(static_cast<float>(i % kColumns) + 0.5f) * kCell - kWidth * 0.5f,
            kHeight * 0.5f - (static_cast<float>(i / kColumns) + 0.5f) * kCell};
  }
  void Draw() {
    world.Step(1.f / 60.f);
    frontend->DrawFrame(*scene, {false});
    pixels = frontend->ReadPixels();
    if (const char* path = std::getenv("SPIREHOLD_ICON_SHEET")) {
      std::string error;
      render::WritePng(path, kWidth, kHeight, pixels, error);
    }
  }
  Px At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  Px AtCell(int cell, int dx, int dy) const { return At((cell % kColumns) * kCell + dx, (cell / kColumns) * kCell + dy); }
  // Pixels of two cells that differ clearly in colour.
  int Differing(int a, int b) const {
    int n = 0;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const Px p = AtCell(a, x, y), q = AtCell(b, x, y);
        n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 90 ? 1 : 0;
      }
    return n;
  }

  engine::World world;
  std::unique_ptr<render::Frontend> frontend;
  engine::Scene* scene = nullptr;
  GameObject* canvas = nullptr;
  std::vector<std::uint8_t> pixels;
};

TEST_F(IconSheet, EveryIconDiffersClearlyFromEveryOtherAtPhoneSize) {
  const std::vector<std::string> names = Scenes::IconNames(*ShippedKinds());
  ASSERT_GE(names.size(), 30u);
  ASSERT_LE(names.size(), static_cast<std::size_t>(kColumns * (kHeight / kCell))) << "the sheet holds them all";
  for (int i = 0; i < static_cast<int>(names.size()); ++i)
    Scenes::AddIcon(*canvas, names[static_cast<std::size_t>(i)], CellCentre(i), kCell - 6.f);
  Draw();
  // At least 6 % of an icon's pixels tell it from its closest neighbour.
  for (int a = 0; a < static_cast<int>(names.size()); ++a)
    for (int b = a + 1; b < static_cast<int>(names.size()); ++b)
      EXPECT_GT(Differing(a, b), kCell * kCell * 6 / 100) << names[static_cast<std::size_t>(a)] << " vs " << names[static_cast<std::size_t>(b)];
}

TEST_F(IconSheet, AnIconIsDrawnFromItsLayersAndGreysWithItsButton) {
  Scenes::AddIcon(*canvas, "Damage", CellCentre(0), kCell - 6.f);
  engine::Image& other = Scenes::AddIcon(*canvas, "Damage", CellCentre(1), kCell - 6.f);
  other.GetGameObject().AddComponent<engine::Button>().SetInteractable(false);
  Draw();
  // The damage badge is red at its rim and white where the swords cross.
  const Px rim = AtCell(0, kCell / 2, 8);
  EXPECT_GT(rim.r, 150);
  EXPECT_LT(rim.g, 90);
  int white = 0;
  for (int y = 15; y < 45; ++y)
    for (int x = 15; x < 45; ++x) {
      const Px p = AtCell(0, x, y);
      white += p.r > 220 && p.g > 220 && p.b > 220 ? 1 : 0;
    }
  EXPECT_GT(white, 20);
  // The same icon under a button that cannot be pressed loses its red.
  const Px greyRim = AtCell(1, kCell / 2, 8);
  EXPECT_LT(greyRim.r - greyRim.g, 60);
}

}  // namespace
