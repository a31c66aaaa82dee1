/*
 * Checks how icon definitions in JSON become sprites in a SpriteLibrary, and how an icon is placed
 * on a UI object. The shipped file is loaded into a World and compared with the names that the
 * shipped kinds produce. The parser is then fed small texts built by File, which fills in a plain
 * entry for each name and leaves the Damage entry to the test. Good text is checked layer by
 * layer, and broken text must raise a JsonError naming the file and the field.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/storage/json.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_library.h"
#include "game/scenes/icons.h"
#include "tests/shipped_kinds.h"

namespace {

using Layer = engine::SpriteLayer;
using SaveSystem::PlayerData;

TEST(Icons, TheShippedFileDrawsEveryUpgradeKindAndSkill) {
  engine::World world;
  Scenes::LoadIcons(world, SPIREHOLD_DATA_DIR "/icons.json", *ShippedKinds());
  const auto& library = world.Get<engine::SpriteLibrary>();
  // An icon for each kind, and the ingot picture of the counters and rewards.
  EXPECT_EQ(library.Count(), Scenes::IconNames(*ShippedKinds()).size() + 1);
  // Asserted, since the next line dereferences the result.
  ASSERT_NE(library.Find("ingot"), nullptr);
  EXPECT_GE(library.Find("ingot")->layers.size(), 3u);
  // Names follow the enumerations, so an entry finds its icon from its kind.
  EXPECT_EQ(Scenes::IconName(ShippedKinds()->skills, PlayerData::SkillType::Luckiness), "Luckiness");
  for (const std::string& name : Scenes::IconNames(*ShippedKinds())) {
    const engine::SpriteShape* shape = library.Find(Scenes::IconSprite(name));
    ASSERT_NE(shape, nullptr) << name;
    // A background and something on it.
    EXPECT_GE(shape->layers.size(), 3u) << name;
  }
}

// The registered scene builder is empty, so the parent made here is all the icon needs. With
// RaycastTarget off, a press on the picture goes to the widget beneath it.
TEST(Icons, AnIconIsAnImageOfItsSpriteThatLetsPressesThrough) {
  engine::World world;
  world.Scenes().Register(0, "S", [](engine::Scene&) {});
  engine::Scene& scene = world.Scenes().LoadSceneNow(0);
  engine::GameObject& parent = scene.CreateObject("Parent");
  engine::Image& icon = Scenes::AddIcon(parent, "RapidFire", {10.f, 20.f}, 120.f);
  EXPECT_EQ(icon.Sprite(), Scenes::IconSprite("RapidFire"));
  EXPECT_FALSE(icon.RaycastTarget());
  EXPECT_EQ(icon.GetTransform().Parent(), &parent.GetTransform());
}

// The smallest file that defines all 30 icons, with `icon` standing in for "Damage".
std::string File(const std::string& damage, const std::string& backgrounds = R"({"b": [{"shape": "ellipse"}]})") {
  std::string icons;
  for (const std::string& name : Scenes::IconNames(*ShippedKinds())) {
    if (!icons.empty()) icons += ",";
    // Entries other than Damage are one glyph without a background, which keeps them valid
    // whatever backgrounds the test passes. A refusal can then be put down to the Damage text.
    icons += "\"" + name + "\": " + (name == "Damage" ? damage : R"({"layers": [{"glyph": "x"}]})");
  }
  return R"({"backgrounds": )" + backgrounds + R"(, "icons": {)" + icons + "}}";
}

TEST(Icons, LayersReadTheirShapePlaceSizeAndColour) {
  engine::SpriteLibrary library;
  Scenes::ParseIcons(library, File(R"({"background": "b", "layers": [
      {"glyph": "⚔", "at": [0.25, 0.75], "size": 0.5, "color": "#FF0000"},
      {"shape": "rounded", "size": [0.4, 0.2]}]})"), "icons.json", *ShippedKinds());
  const auto& layers = library.Find(Scenes::IconSprite("Damage"))->layers;
  // The background's layers come first and the icon's own follow: one ellipse from "b" plus the
  // two listed here makes three.
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0].shape, Layer::Shape::Ellipse);
  EXPECT_EQ(layers[1].shape, Layer::Shape::Glyph);
  EXPECT_EQ(layers[1].glyph, "⚔");
  EXPECT_EQ(layers[1].center, engine::Vec2(0.25f, 0.75f));
  // A single number sets both sides, so 0.5 becomes (0.5, 0.5), while the pair [0.4, 0.2] below is
  // taken as it stands.
  EXPECT_EQ(layers[1].size, engine::Vec2(0.5f, 0.5f));
  // Each pair of hex digits is scaled to 0..1, so FF gives 1 and 00 gives 0. With six digits the
  // alpha comes out as 1.
  EXPECT_EQ(layers[1].color, engine::Vec4(1.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(layers[2].shape, Layer::Shape::Rounded);
  EXPECT_EQ(layers[2].size, engine::Vec2(0.4f, 0.2f));
}

TEST(Icons, AFileThatCannotBeUsedIsRefusedNamingTheField) {
  struct Case {
    std::string text;
    // Path expected in the message after the file name. The value "icons.json" marks text that
    // fails as a whole and has no field to name.
    std::string field;
  };
  const Case cases[] = {
      {File(R"({"layers": [{"shape": "star"}]})"), "icons.Damage.layers[0].shape"},
      {File(R"({"layers": [{"glyph": "x", "color": "#GG0000"}]})"), "icons.Damage.layers[0].color"},
      {File(R"({"layers": [{"glyph": "x", "size": 0}]})"), "icons.Damage.layers[0].size"},
      {File(R"({"layers": [{"glyph": ""}]})"), "icons.Damage.layers[0].glyph"},
      {File(R"({"layers": [{"glyph": "x", "at": [1, 2, 3]}]})"), "icons.Damage.layers[0].at"},
      {File(R"({"background": "nope", "layers": []})"), "icons.Damage.background"},
      {File(R"({"background": "b"})"), "icons.Damage.layers"},
      {R"({"backgrounds": {}, "icons": {}})", "icons.Damage"},
      {"{", "icons.json"},
  };
  for (const Case& c : cases) {
    // A fresh library for each case, so nothing carries over from an earlier parse.
    engine::SpriteLibrary library;
    try {
      Scenes::ParseIcons(library, c.text, "icons.json", *ShippedKinds());
      // Reached only when parsing did not throw. ADD_FAILURE records it and lets the remaining
      // cases run.
      ADD_FAILURE() << "accepted: " << c.field;
    } catch (const engine::JsonError& e) {
      // Builds the expected text from file and path, for example
      // "icons.json.icons.Damage.layers[0].size"; for "{" it is just "icons.json".
      EXPECT_NE(std::string(e.what()).find("icons.json" + (c.field == "icons.json" ? "" : "." + c.field)), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
