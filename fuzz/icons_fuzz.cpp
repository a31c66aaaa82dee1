// libFuzzer target: any text as the icons' data file. Reading it defines icons or gives a
// JsonError that names the file, never another exception or a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/storage/json.h"
#include "engine/ui/sprite_library.h"
#include "game/scenes/icons.h"
#include "tests/shipped_kinds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::SpriteLibrary library;
  try {
    Scenes::ParseIcons(library, text, "icons.json", *ShippedKinds());
    // A file that loads has an icon for every upgrade kind and skill.
    for (const std::string& name : Scenes::IconNames(*ShippedKinds()))
      if (!library.Find(Scenes::IconSprite(name))) __builtin_trap();
  } catch (const engine::JsonError& e) {
    if (std::string(e.what()).find("icons.json") == std::string::npos) __builtin_trap();
  }
  return 0;
}
