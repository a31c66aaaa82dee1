// libFuzzer target: any text as the autoplay plan. Reading it gives a plan or a JsonError that
// names the file; a plan that loads is checked against the widgets without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "autoplay/plan.h"
#include "autoplay/plan_check.h"
#include "engine/storage/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  static const autoplay::SceneWidgets widgets{
      {"StartButton", "PlayTab", "StoreTab", "BuyButton Damage", "CoinsPlate", "Value"},
      {"ShopPanel", "BuyButton Damage", "SkillButton Shield", "WaveLabel"}};
  try {
    const autoplay::Plan plan = autoplay::ParsePlan(text, "autoplay_plan.json");
    if (plan.thinkFrames < 1 || plan.names.tabNames.size() != plan.names.storeTabs.size()) __builtin_trap();
    const std::string problem = autoplay::CheckPlanNames(plan, widgets);
    // Whatever is refused is named by its field.
    if (!problem.empty() && problem.find(": ") == std::string::npos) __builtin_trap();
  } catch (const engine::JsonError& e) {
    if (std::string(e.what()).find("autoplay_plan.json") == std::string::npos) __builtin_trap();
  }
  return 0;
}
