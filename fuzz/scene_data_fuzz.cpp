// libFuzzer target: any text as the game scene's data file. Reading it is a message or data,
// never an exception or a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/scenes/game_scene_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Scenes::GameSceneDataResult result = Scenes::ParseGameSceneData(text, "game_scene.json");
  // Exactly one of the two, and a refusal names the file.
  if (result.data.has_value() == !result.error.empty()) __builtin_trap();
  if (!result.data && result.error.rfind("game_scene.json: ", 0) != 0) __builtin_trap();
  return 0;
}
