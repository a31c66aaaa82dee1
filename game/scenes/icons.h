#pragma once
// Icons of the upgrade kinds and the skills, drawn from shapes and font glyphs defined in
// data/icons.json. The file is read once into the world's sprite library; an icon is then just
// an image whose sprite is IconSprite(name), so greying, tints and overlays work as for any
// image. An icon is named by its row's id in upgrades.json ("Damage") or skills.json
// ("RapidFire").
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/progression/player_data.h"

namespace engine {
class GameObject;
class Image;
class SpriteLibrary;
class World;
}  // namespace engine

namespace Scenes {

std::string IconName(const SaveSystem::SkillCatalogue& skills, SaveSystem::PlayerData::SkillType type);
// The upgrade kinds in the catalogue's order, then the skills.
std::vector<std::string> IconNames(const SaveSystem::Kinds& kinds);
// The sprite name an image shows for the icon `name`.
std::string IconSprite(const std::string& name);

// Defines every icon of the file in the world's sprite library. engine::JsonError names the
// file, the field and what was expected when the file cannot be used or lacks an icon.
void LoadIcons(engine::World& world, const std::string& path, const SaveSystem::Kinds& kinds);
void ParseIcons(engine::SpriteLibrary& library, const std::string& text, const std::string& fileName,
                const SaveSystem::Kinds& kinds);

// A square icon centred at `position` in `parent` (canvas units), `size` across; it lets presses
// through to the widget it sits on.
engine::Image& AddIcon(engine::GameObject& parent, const std::string& name, engine::Vec2 position, float size);

}  // namespace Scenes
