/*
 * Turns icon descriptions in JSON into layered sprites. LoadIcons and ParseIcons both end in
 * DefineIcons, which walks the ids of the upgrade and skill rows and stacks each icon's layers, a
 * shared background first. Images and definitions meet only through the name IconSprite makes, so
 * both sides must use it. Icons are defined one at a time: when a bad field throws, those before
 * it are already in the library.
 */
#include "game/scenes/icons.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/storage/json.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/sprite_library.h"
#include "game/scenes/ui_parts.h"

namespace Scenes {

namespace {

using engine::JsonReader;
using engine::SpriteLayer;
using engine::SpriteShape;
using engine::Vec2;
using SkillType = SaveSystem::PlayerData::SkillType;


// A glyph wins: a layer with both "glyph" and "shape" is drawn as text and its shape is not read.
SpriteLayer::Shape ReadShape(const JsonReader& layer) {
  if (layer.Has("glyph")) return SpriteLayer::Shape::Glyph;
  const JsonReader shape = layer.At("shape");
  const std::string s = shape.AsString();
  if (s == "rect") return SpriteLayer::Shape::Rect;
  if (s == "rounded") return SpriteLayer::Shape::Rounded;
  if (s == "ellipse") return SpriteLayer::Shape::Ellipse;
  shape.Fail("one of \"rect\", \"rounded\", \"ellipse\" (or a \"glyph\" text)");
}

// A single number serves for both axes, so 0.5 gives (0.5, 0.5); an array must hold exactly two.
Vec2 ReadPair(const JsonReader& value) {
  if (value.Value().is_number()) return Vec2(value.AsFloat());
  const std::vector<JsonReader> items = value.AsArray();
  if (items.size() != 2) value.Fail("a number or an array of two numbers");
  return {items[0].AsFloat(), items[1].AsFloat()};
}

SpriteLayer ReadLayer(const JsonReader& r) {
  r.ExpectObject();
  SpriteLayer layer;
  layer.shape = ReadShape(r);
  if (layer.shape == SpriteLayer::Shape::Glyph) {
    layer.glyph = r.String("glyph");
    // ReadShape only saw that the key exists, so an empty text is caught here.
    if (layer.glyph.empty()) r.At("glyph").Fail("a text of at least one character");
  }
  if (r.Has("at")) layer.center = ReadPair(r.At("at"));
  if (r.Has("size")) layer.size = ReadPair(r.At("size"));
  // Written as a negation so that NaN, which is not above 0 either, fails too.
  if (!(layer.size.x > 0.f && layer.size.y > 0.f)) r.At("size").Fail("sizes above 0");
  if (r.Has("color")) {
    const JsonReader color = r.At("color");
    auto parsed = engine::ParseColor(color.AsString());
    if (!parsed) color.Fail("a colour like \"#RRGGBB\", \"#RRGGBBAA\" or a colour name");
    layer.color = *parsed;
  }
  return layer;
}

// Appends and never clears, which lets an icon's own layers follow those of its background in one
// shape.
void AppendLayers(const JsonReader& array, SpriteShape& shape) {
  for (const JsonReader& layer : array.AsArray()) shape.layers.push_back(ReadLayer(layer));
}

}  // namespace

std::string IconName(const SaveSystem::SkillCatalogue& skills, SkillType type) {
  const auto& rows = skills.Rows();
  const auto i = static_cast<std::size_t>(type);
  // A type outside the rows gives an empty name. The unsigned cast turns a negative value into a
  // huge index, so one comparison covers both ends.
  return i < rows.size() ? rows[i].id : "";
}

std::vector<std::string> IconNames(const SaveSystem::Kinds& kinds) {
  std::vector<std::string> names;
  for (const SaveSystem::UpgradeDefinition& row : kinds.upgrades.Rows()) names.push_back(row.id);
  for (const SaveSystem::SkillDefinition& row : kinds.skills.Rows()) names.push_back(row.id);
  return names;
}

// The prefix keeps icons apart from the file's "sprites", which are defined under their bare
// names: "icon:Damage" and "Damage" can both exist.
std::string IconSprite(const std::string& name) { return "icon:" + name; }

namespace {

void DefineIcons(engine::SpriteLibrary& library, const engine::Json& root, const std::string& fileName,
                 const SaveSystem::Kinds& kinds) {
  const JsonReader file(root, fileName);
  file.ExpectObject();
  const JsonReader backgrounds = file.At("backgrounds").ExpectObject();
  const JsonReader icons = file.At("icons").ExpectObject();
  for (const std::string& name : IconNames(kinds)) {
    // The rows lead, not the file: a row without an icon is an error, while an icon that no row
    // names is passed over.
    if (!icons.Has(name)) throw engine::JsonError(fileName + ".icons." + name + ": missing (every upgrade kind and skill needs an icon)");
    const JsonReader icon = icons.At(name).ExpectObject();
    SpriteShape shape;
    if (icon.Has("background")) {
      const std::string base = icon.String("background");
      // The error points at the icon's own field, where the wrong name stands.
      if (!backgrounds.Has(base)) icon.At("background").Fail("the name of one of the \"backgrounds\"");
      AppendLayers(backgrounds.At(base), shape);
    }
    AppendLayers(icon.At("layers"), shape);
    library.Define(IconSprite(name), std::move(shape));
  }
  // Pictures shown under their own sprite name (the ingot of the counters and rewards).
  if (file.Has("sprites")) {
    const JsonReader sprites = file.At("sprites").ExpectObject();
    for (const auto& [name, layers] : sprites.Value().items()) {
      SpriteShape shape;
      // Read through At rather than from the raw value, so an error can name the sprite it is in.
      AppendLayers(sprites.At(name), shape);
      library.Define(name, std::move(shape));
    }
  }
}

}  // namespace

// Takes the library itself, so neither a world nor a file on disk is needed.
void ParseIcons(engine::SpriteLibrary& library, const std::string& text, const std::string& fileName,
                const SaveSystem::Kinds& kinds) {
  DefineIcons(library, engine::ParseJson(text, fileName), fileName, kinds);
}

// The world must already hold its SpriteLibrary.
void LoadIcons(engine::World& world, const std::string& path, const SaveSystem::Kinds& kinds) {
  DefineIcons(world.Get<engine::SpriteLibrary>(), engine::LoadJsonFile(path), path, kinds);
}

engine::Image& AddIcon(engine::GameObject& parent, const std::string& name, Vec2 position, float size) {
  auto& image = AddRect(parent, "Icon " + name, position, {size, size}).AddComponent<engine::Image>();
  image.SetSprite(IconSprite(name));
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace Scenes
