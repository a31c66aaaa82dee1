// Every label of the play screen reads on every biome's ground: the field behind it is recoloured
// to each biome's ground as the scene data gives it and the label's rectangle must hold enough
// pixels that stand out from that ground.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/services/visual.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene_data.h"
#include "game_screen.h"
#include "tests/shipped_kinds.h"

namespace {

using render_test::Distance;
using render_test::GameScreen;
using render_test::Pixel;

// Fills the store handed to it with a player who owns the skills, so that the skill bar has labels
// to check. The slots are added before the loop that equips, and nothing reaches the store until
// the final save.
void AllSkillsEquipped(engine::KeyValueStore& store) {
  SaveSystem::PlayerData saved(ShippedKinds(), store);
  for (int i = 0; i < 3; ++i) saved.AddSkillSlot();
  for (auto& [type, skill] : saved.AllSkills()) {
    skill->Level = 1;
    saved.EquipSkill(*skill);
  }
  saved.SaveGlobalData();
}

struct Biome {
  std::string name;
  engine::Vec4 ground;
};

// A failed load is reported here and gives an empty list, which the caller's check for three
// biomes then stops on. A fatal assertion cannot be used in a function that returns a value.
std::vector<Biome> ShippedBiomes() {
  auto loaded = Scenes::LoadGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json");
  EXPECT_TRUE(loaded.data) << loaded.error;
  std::vector<Biome> biomes;
  if (loaded.data)
    for (const auto& b : loaded.data->session.biomes) biomes.push_back({b.name, b.groundColor});
  return biomes;
}

TEST(Readability, EveryLabelOfThePlayScreenStandsOutFromEveryBiomesGround) {
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{360, 800}}) {
    // Each screen size gets a game of its own, since both the layout and the canvas scale depend
    // on it.
    GameScreen screen(width, height, AllSkillsEquipped);
    ASSERT_TRUE(screen.Ready());
    screen.world.StepFrames(5, 1.f / 60.f);
    engine::GameObject* ground = screen.scene->Find("Ground Meadow");
    ASSERT_NE(ground, nullptr);
    engine::Visual* surface = ground->GetComponentInChildren<engine::Visual>();
    ASSERT_NE(surface, nullptr);
    const engine::Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    const std::vector<Biome> biomes = ShippedBiomes();
    ASSERT_GE(biomes.size(), 3u);
    for (const Biome& biome : biomes) {
      // One surface is recoloured in place for each biome, so the labels and their positions stay
      // the same and only the ground behind them changes.
      surface->SetColor(biome.ground);
      screen.Draw("labels_" + biome.name + "_" + std::to_string(width));
      // The ground is read from the drawn frame, because lighting can shift it from the colour in
      // the data. At 540 by 960 the probe is (54, 480), which must be open ground, as every
      // distance below is measured from it.
      const Pixel floor = screen.At(width / 10, height / 2);
      int labels = 0;
      for (engine::Text* text : screen.scene->FindComponents<engine::Text>()) {
        const engine::GameObject& o = text->GetGameObject();
        const engine::Canvas* canvas = o.GetComponentInParent<engine::Canvas>();
        // An empty label would ask for zero pixels and pass, yet still add to the count of labels
        // checked.
        if (!canvas || text->GetText().empty()) continue;
        const std::string& root = canvas->GetGameObject().Name();
        if (root != "Hud" && root != "SkillBar") continue;
        const engine::Rect r = o.GetComponent<engine::RectTransform>()->ScreenRect(size);
        // Font sizes are in canvas units, and the scale factor turns them into pixels of this
        // screen.
        const float fontPixels = text->FontSize() * canvas->ScaleFactor(size);
        int standing = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
          for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
            if (x >= 0 && y >= 0 && x < width && y < height && Distance(screen.At(x, y), floor) > 110.f) ++standing;
        // The strokes of a glyph cover a tenth of its height squared, or more.
        const float glyphs = static_cast<float>(text->GetText().size());
        // A label of 3 characters at 20 pixels needs 0.1 * 20 * 20 * 3 = 120 standing pixels.
        // Pixels outside the screen are not counted, so a label pushed off the edge fails too.
        EXPECT_GE(standing, static_cast<int>(0.1f * fontPixels * fontPixels * glyphs))
            << o.Name() << " \"" << text->GetText() << "\" on " << biome.name << " at " << width << "x" << height;
        ++labels;
      }
      // Guards against a pass with nothing checked, should the labels be renamed, emptied or moved
      // to another canvas.
      EXPECT_GE(labels, 12) << biome.name;
      // The bars (health, mana, wave) stand out whole: at least half of each bar's rectangle.
      int bars = 0;
      for (engine::Slider* bar : screen.scene->FindComponents<engine::Slider>()) {
        const engine::GameObject& o = bar->GetGameObject();
        const engine::Canvas* canvas = o.GetComponentInParent<engine::Canvas>();
        if (!canvas || canvas->GetGameObject().Name() != "Hud") continue;
        const engine::Rect r = o.GetComponent<engine::RectTransform>()->ScreenRect(size);
        int standing = 0, all = 0;
        // One pixel is left off each side, so edges blended with the ground don't count against
        // the bar.
        for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.y + r.height) - 1; ++y)
          for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.x + r.width) - 1; ++x, ++all)
            if (Distance(screen.At(x, y), floor) > 60.f) ++standing;
        // Doubling the count avoids a rounded half: of 101 pixels, 51 must stand out. The distance
        // asked for is 60 and not the labels' 110, as a bar is a broad area and not thin strokes.
        EXPECT_GE(standing * 2, all) << o.Name() << " on " << biome.name << " at " << width << "x" << height;
        ++bars;
      }
      EXPECT_GE(bars, 3) << biome.name;
    }
  }
}

}  // namespace
