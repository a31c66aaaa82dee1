#pragma once
// A player that plays through the interface only: each few frames it reads the screen and taps
// one widget, as a finger would, after a plan. It never touches the game's components or the
// record, so every purchase, skill and popup it uses goes the real way.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/plan.h"
#include "autoplay/screen.h"
#include "autoplay/shopper.h"

namespace engine {
class Scene;
}

namespace autoplay {

class AutoplayPlayer {
 public:
  explicit AutoplayPlayer(Plan plan);

  // Call after every frame with the active scene.
  void AfterFrame(engine::Scene& scene);

  // Plays ended by the tower's fall or by leaving, since the start.
  int PlaysFinished() const { return _playsFinished; }
  // The play in progress (counted from 1), or the last one when none is.
  int PlayNumber() const { return _playsStarted; }
  bool InPlay() const { return _inPlay; }
  // How the last finished play ended: "lose" or "leave".
  const std::string& LastResult() const { return _lastResult; }
  // Purchases since the last call, named "upgrade:Damage", "ingame:Range", "row:Defence",
  // "skill:Shield", "skillLevel:Shield", "equip:Shield", "slot".
  std::vector<std::string> TakePurchases();

  // The widget it last looked for and did not find: what a player stuck on one screen awaits.
  const std::string& LookingFor() const { return _lookingFor; }

  // Told every tap that a widget took, with what it was for, and every refused purchase.
  std::function<void(const std::string&)> OnAction;

 private:
  void InMenu(engine::Scene& scene, const Screen& screen);
  void InPlay(engine::Scene& scene, const Screen& screen);
  bool ShopInPlay(engine::Scene& scene, const Screen& screen);
  Shopper MenuShopper();
  Shopper PlayShopper();
  Shopper::Hooks CommonHooks();
  bool GoTo(engine::Scene& scene, const Screen& screen, const Place& place);
  const SeenWidget* ScrollbarAt(const Screen& screen, const Place& place) const;
  // The store or shop tab whose list shows, or -1.
  int OpenTab(const Screen& screen, const std::vector<std::string>& lists) const;
  bool FireSkills(engine::Scene& scene, const Screen& screen);
  bool Leave(engine::Scene& scene, const Screen& screen);
  bool TapNamed(engine::Scene& scene, const Screen& screen, const std::string& name, const std::string& what = "");
  bool TapWidget(engine::Scene& scene, const SeenWidget& widget, const std::string& what);
  void Bought(const std::string& item);
  void ReadWave(const Screen& screen);
  float Coins(const Screen& screen) const;
  float Ingots(const Screen& screen) const;
  void EndPlay(const std::string& result);

  Plan _plan;
  std::int64_t _frame = 0;
  std::int64_t _playFrame = 0;
  std::string _sceneName;
  std::uint64_t _sceneSerial = 0;
  bool _shoppingInMenu = false;  // the last still screen was the menu's
  std::optional<Screen> _lastLook;   // to act only on a screen that stands still
  std::optional<Shopper> _shopper;   // the shopping round under way, in the menu or in a play
  bool _menuShopped = false;
  std::int64_t _nextShopLook = 0;
  int _wave = 0;
  bool _inPlay = false;
  bool _leaving = false;
  int _playsStarted = 0;
  int _playsFinished = 0;
  int _gameOvers = 0;
  std::string _lastResult;
  std::vector<std::string> _purchases;
  std::map<std::string, std::int64_t> _nextSkillTry;  // by button name
  std::string _lookingFor;
  std::int64_t _lastTapFrame = 0;
};

// The upgrade or skill kind a widget belongs to: the first of `kinds` that is a whole word of its
// path or text; empty when none is.
std::string KindOf(const SeenWidget& widget, const std::vector<std::string>& kinds);

}  // namespace autoplay
