// libFuzzer target: any text as the main menu's data file. Reading it gives data or a JsonError
// that names the file, never another exception or a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/storage/json.h"
#include "game/scenes/main_menu_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const Scenes::MainMenuData menu = Scenes::ParseMainMenuData(text, "main_menu.json");
    // What loads is what the menu reads without a check of its own: one price per slot count.
    if (menu.skillsShop.slotCosts.size() < 5) __builtin_trap();
  } catch (const engine::JsonError& e) {
    if (std::string(e.what()).rfind("main_menu.json", 0) != 0) __builtin_trap();
  }
  return 0;
}
