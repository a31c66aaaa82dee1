/*
 * Plays the game by tapping widgets, one small step per look. AfterFrame counts frames, notices a
 * changed scene and, on each frame that is a multiple of thinkFrames, reads a Screen; once two
 * looks in a row agree, it hands the screen to InMenu or InPlay. Both press buttons through
 * TapNamed and TapWidget, and both leave buying to a Shopper, which calls back through hooks for
 * where to go, what is on offer and what to pick. Progress is kept in flags, counters and the one
 * optional Shopper, so a look resumes where the last one stopped. Delays are measured in frames,
 * not clock time.
 */
#include "autoplay/autoplay_player.h"

#include <algorithm>
#include <cctype>

#include "autoplay/offers.h"
#include "engine/core/scene.h"
#include "engine/services/log.h"

namespace autoplay {

namespace {

constexpr std::int64_t kFramesPerSecond = 60;
// 18000 frames, five minutes at 60 frames a second. AfterFrame compares with equality, so a
// stretch without a tap logs its warning once and not on each later frame.
constexpr std::int64_t kQuietFrames = 5 * 60 * kFramesPerSecond;

// Splits on every character that is not a letter or digit, underscores and slashes included:
// "Shop/Row_Damage 2x" gives Shop, Row, Damage, 2x.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold in non-ASCII text.
    if (std::isalnum(static_cast<unsigned char>(c))) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// Searching backwards from position 0 can match only at the start, so a long string is not scanned
// to its end.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

// The order of `kinds` decides, not the order of words in the widget: when two kinds both occur,
// the one listed first wins. Whole words are compared, case included, so "Range" does not match
// "Ranged".
std::string KindOf(const SeenWidget& widget, const std::vector<std::string>& kinds) {
  const std::vector<std::string> words = Words(widget.path + " " + widget.text);
  for (const std::string& kind : kinds)
    if (std::find(words.begin(), words.end(), kind) != words.end()) return kind;
  return "";
}

AutoplayPlayer::AutoplayPlayer(Plan plan) : _plan(std::move(plan)) {}

// The swap leaves the member empty, so a purchase is handed out once.
std::vector<std::string> AutoplayPlayer::TakePurchases() {
  std::vector<std::string> taken;
  taken.swap(_purchases);
  return taken;
}

void AutoplayPlayer::AfterFrame(engine::Scene& scene) {
  ++_frame;
  if (scene.Name() != _sceneName || scene.Serial() != _sceneSerial) {
    // The menu built again under the player's hands: the store refused what was just bought, and
    // the screen says so. A person stops shopping there and plays.
    const bool rebuilt = scene.Name() == _sceneName && _shoppingInMenu;
    // This must be read before the resets below: the old shopper still knows which purchase it was
    // verifying, and _shoppingInMenu still describes the screen before the rebuild.
    const std::string refused = rebuilt && _shopper ? _shopper->Verifying() : "";
    if (!refused.empty()) {
      _purchases.push_back("refused:" + refused);
      if (OnAction) OnAction("refused " + refused + ": the menu was built again (not saved)");
    }
    _sceneName = scene.Name();
    _sceneSerial = scene.Serial();
    _shopper.reset();
    // A rebuilt menu counts as already shopped, so InMenu goes straight to starting a play; any
    // other new scene gets a fresh shopping round.
    _menuShopped = rebuilt;
    _shoppingInMenu = false;
    _lastLook.reset();
  }
  // In a play the shop's tabs are pressed every few seconds: minutes without a tap mean it is stuck.
  if (_frame - _lastTapFrame == kQuietFrames && !_lookingFor.empty())
    engine::Log::Warning("autoplay: nothing pressed for " + std::to_string(kQuietFrames) + " frames; looking for \"" +
                         _lookingFor + "\" in " + scene.Name());
  // thinkFrames must not be zero, since it is the divisor here.
  if (_frame % _plan.thinkFrames != 0) return;
  Screen screen = Screen::Read(scene);
  // A panel sliding in or a list scrolling: look again before pressing anything.
  const bool still = _lastLook && screen.StillSince(*_lastLook);
  // Stored before the stillness test returns, so the next look compares with this one. After a
  // scene change there is no last look, and at least two are needed before a tap.
  _lastLook = screen;
  if (!still) return;
  // The menu's panels slide over Start; its tab bar still shows then (the guide hides the bar
  // only while Start is free).
  _shoppingInMenu = screen.Shows(_plan.names.startButton) || screen.Shows(_plan.names.playTab);
  if (_shoppingInMenu) InMenu(scene, screen);
  else InPlay(scene, screen);
}

// True only when the widget took the tap; only then is the quiet-time count restarted and OnAction
// told.
bool AutoplayPlayer::TapWidget(engine::Scene& scene, const SeenWidget& widget, const std::string& what) {
  if (!widget.interactable || !Tap(scene, widget)) return false;
  _lastTapFrame = _frame;
  if (OnAction) OnAction(what.empty() ? "tap " + widget.name : what);
  return true;
}

// Records the name only when the widget is absent. One that is present but refuses the tap also
// gives false, yet leaves _lookingFor as it was.
bool AutoplayPlayer::TapNamed(engine::Scene& scene, const Screen& screen, const std::string& name,
                              const std::string& what) {
  const SeenWidget* widget = screen.Find(name);
  if (!widget) _lookingFor = name;
  return widget && TapWidget(scene, *widget, what);
}

void AutoplayPlayer::Bought(const std::string& item) { _purchases.push_back(item); }

// One round of shopping through the skills panel and the store's tabs each visit, then a play.
void AutoplayPlayer::InMenu(engine::Scene& scene, const Screen& screen) {
  const Plan::Names& n = _plan.names;
  // A first-time guide hides the tab bar and leaves only Start.
  if (!screen.Shows(n.storeTab)) {
    TapNamed(scene, screen, n.startButton, "start a play");
    return;
  }
  if (!_menuShopped) {
    if (!_shopper) _shopper = MenuShopper();
    // Step returns true while the round goes on. When it returns false the round is over, and the
    // same look carries on to the Start button.
    if (_shopper->Step(scene, screen)) return;
    _shopper.reset();
    _menuShopped = true;
  }
  // Start may be covered by a panel and refuse the tap; the play tab is then pressed, and a later
  // look tries Start again.
  if (!TapNamed(scene, screen, n.startButton, "start a play")) TapNamed(scene, screen, n.playTab);
}

// The hooks capture `this`, so the player must stay at the same address for as long as a Shopper
// built from them is in use.
Shopper::Hooks AutoplayPlayer::CommonHooks() {
  Shopper::Hooks h;
  h.goTo = [this](engine::Scene& scene, const Screen& screen, const Place& place) { return GoTo(scene, screen, place); };
  h.scrollbar = [this](const Screen& screen, const Place& place) { return ScrollbarAt(screen, place); };
  h.tap = [this](engine::Scene& scene, const SeenWidget& w, const std::string& what) { return TapWidget(scene, w, what); };
  h.bought = [this](const std::string& item) { Bought(item); };
  h.note = [this](const std::string& what) {
    if (OnAction) OnAction(what);
  };
  return h;
}

// The plan's order decides which panels are visited at all: a plan naming only "rows" skips the
// skills panel and walks the store tabs. The skills panel comes first when both are wanted.
Shopper AutoplayPlayer::MenuShopper() {
  Shopper::Hooks h = CommonHooks();
  h.read = [this](const Screen& screen, const Place& place) { return MenuOffers(_plan, screen, place); };
  h.money = [this](const Screen& screen) { return Coins(screen); };
  h.pick = [this](const std::vector<const Offer*>& offers, float coins) { return PickInMenu(_plan, offers, coins, _playsStarted); };
  std::vector<Place> lists;
  const auto& order = _plan.menu.order;
  auto wants = [&](const char* group) { return std::find(order.begin(), order.end(), group) != order.end(); };
  if (wants("equip") || wants("slots") || wants("skills") || wants("skillLevels")) lists.push_back({kSkillsPanel, 0, 1.f});
  if (wants("rows") || wants("upgrades"))
    for (int tab = 0; tab < static_cast<int>(_plan.names.storeTabs.size()); ++tab) lists.push_back({kStorePanel, tab, 1.f});
  return Shopper(std::move(h), std::move(lists));
}

Shopper AutoplayPlayer::PlayShopper() {
  Shopper::Hooks h = CommonHooks();
  h.read = [this](const Screen& screen, const Place& place) { return ShopOffers(_plan, screen, place); };
  h.money = [this](const Screen& screen) { return Ingots(screen); };
  h.pick = [this](const std::vector<const Offer*>& offers, float ingots) { return PickInPlay(_plan, offers, ingots); };
  std::vector<Place> lists;
  for (int tab = 0; tab < static_cast<int>(_plan.names.shopTabs.size()); ++tab) lists.push_back({kShopPanel, tab, 1.f});
  return Shopper(std::move(h), std::move(lists));
}

// The slashes on both sides make the list name match a whole path element, so "Tab1" is not found
// in ".../Tab10/...".
int AutoplayPlayer::OpenTab(const Screen& screen, const std::vector<std::string>& lists) const {
  for (const SeenWidget& w : screen.Widgets())
    for (std::size_t i = 0; i < lists.size(); ++i)
      if (w.path.find("/" + lists[i] + "/") != std::string::npos) return static_cast<int>(i);
  return -1;
}

// True only when the place already shows. Otherwise it presses one button and returns false, so
// the result is judged on a later look; a store list can need two rounds, one to open the store
// and one to pick the tab. The tab and list names are parallel vectors: place.tab indexes both, so
// they must match in length and order.
bool AutoplayPlayer::GoTo(engine::Scene& scene, const Screen& screen, const Place& place) {
  const Plan::Names& n = _plan.names;
  switch (place.panel) {
    case kSkillsPanel:
      if (screen.Shows(n.skillsScrollbar) || screen.Shows(n.buySlotButton)) return true;
      TapNamed(scene, screen, n.skillsTab);
      return false;
    case kStorePanel:
      if (screen.Within(n.storePanel).empty()) {
        TapNamed(scene, screen, n.storeTab);
        return false;
      }
      if (OpenTab(screen, n.storeLists) == place.tab) return true;
      TapNamed(scene, screen, n.storeTabs[place.tab]);
      return false;
    default:
      if (OpenTab(screen, n.shopLists) == place.tab) return true;
      TapNamed(scene, screen, n.shopTabs[place.tab]);
      return false;
  }
}

const SeenWidget* AutoplayPlayer::ScrollbarAt(const Screen& screen, const Place& place) const {
  const Plan::Names& n = _plan.names;
  if (place.panel == kSkillsPanel) return screen.Find(n.skillsScrollbar);
  const std::string& list = place.panel == kStorePanel ? n.storeLists[place.tab] : n.shopLists[place.tab];
  // The search stays inside the place's own list because the scrollbar is matched by a name shared
  // between lists.
  for (const SeenWidget* w : screen.Within("/" + list + "/"))
    if (w->isScrollbar && w->name == n.scrollbar) return w;
  return nullptr;
}

float AutoplayPlayer::Coins(const Screen& screen) const { return NumberIn(screen.LabelAt(_plan.names.coinsLabel)); }
float AutoplayPlayer::Ingots(const Screen& screen) const { return NumberIn(screen.LabelAt(_plan.names.ingotsLabel)); }

void AutoplayPlayer::ReadWave(const Screen& screen) {
  const std::string text = screen.LabelText(_plan.names.waveLabel);
  const float number = NumberIn(text);
  // A label without a positive number keeps the last wave read; a BOSS label alone sets the wave
  // to 1 only when none has been read in this play.
  if (number > 0.f) _wave = static_cast<int>(number);
  else if (!text.empty() && text.find("BOSS") != std::string::npos && _wave == 0) _wave = 1;
}

void AutoplayPlayer::EndPlay(const std::string& result) {
  _inPlay = false;
  _leaving = false;
  ++_playsFinished;
  _lastResult = result;
}

void AutoplayPlayer::InPlay(engine::Scene& scene, const Screen& screen) {
  const Plan::Names& n = _plan.names;
  const Plan::Play& p = _plan.play;
  const bool gameOver = screen.Shows(n.restartButton) || screen.Shows(n.gameOverMenuButton);
  if (!_inPlay && !gameOver) {
    _inPlay = true;
    ++_playsStarted;
    _playFrame = _frame;
    _wave = 0;
    _nextShopLook = _frame;
    _shopper.reset();  // a restart keeps the scene: what the last play's shop offered is gone
    // With leaveEvery at 4, plays 4, 8 and 12 are left on purpose; zero turns leaving off.
    _leaving = p.leaveEvery > 0 && _playsStarted % p.leaveEvery == 0;
  }
  if (gameOver) {
    // The first look at the game-over screen only records the loss. The button is pressed on a
    // later look, when _inPlay is already false.
    if (_inPlay) {
      EndPlay("lose");
      ++_gameOvers;
      return;  // the runner may stop here; the record was saved when the tower fell
    }
    // With restartEvery at 3, the third and sixth losses restart and the others go back to the
    // menu. If the chosen button cannot be tapped, the other one is tried.
    const bool restart = p.restartEvery > 0 && _gameOvers % p.restartEvery == 0;
    if (!TapNamed(scene, screen, restart ? n.restartButton : n.gameOverMenuButton,
                  restart ? "restart" : "back to the main menu"))
      TapNamed(scene, screen, restart ? n.gameOverMenuButton : n.restartButton);
    return;
  }
  ReadWave(screen);
  // Must come before the resume check: leaving goes through the pause screen, and resuming first
  // would undo it.
  if (Leave(scene, screen)) return;
  if (screen.Shows(n.resumeButton)) {
    TapNamed(scene, screen, n.resumeButton, "resume");
    return;
  }
  const SeenWidget* speedUp = screen.Find(n.speedUpButton);
  const float speed = NumberIn(screen.LabelText(n.speedLabel));
  // One tap per look until the label reaches the planned speed; a label without a positive number
  // is ignored.
  if (speedUp && speed > 0.f && speed < p.speed && TapWidget(scene, *speedUp, "speed up")) return;
  if (p.fireSkills && FireSkills(scene, screen)) return;
  if (_frame >= _nextShopLook && ShopInPlay(scene, screen)) return;
}

bool AutoplayPlayer::Leave(engine::Scene& scene, const Screen& screen) {
  const Plan::Names& n = _plan.names;
  if (!_leaving || _wave < _plan.play.leaveAtWave) return false;
  // The last step is tried first, so each look moves one stage on: pause, then the leave button,
  // then the confirmation, which ends the play.
  if (TapNamed(scene, screen, n.leaveYesButton, "leave the play")) {
    EndPlay("leave");
    return true;
  }
  return TapNamed(scene, screen, n.leaveButton, "ask to leave") || TapNamed(scene, screen, n.pauseButton, "pause");
}

// A skill whose press changed nothing (mana short) is left alone for a while, as a person would.
bool AutoplayPlayer::FireSkills(engine::Scene& scene, const Screen& screen) {
  for (const SeenWidget& w : screen.Widgets()) {
    if (!StartsWith(w.name, _plan.names.skillButtonPrefix)) continue;
    // A button not seen before starts at 0 and may be tried at once. After a tap it waits 120
    // frames, and meanwhile the loop goes on to the next skill.
    std::int64_t& next = _nextSkillTry[w.name];
    if (_frame < next || !TapWidget(scene, w, "fire " + w.name)) continue;
    next = _frame + kFramesPerSecond * 2;
    return true;
  }
  return false;
}

// Every few seconds a round through the in-game shop's tabs, buying what the ingots cover.
bool AutoplayPlayer::ShopInPlay(engine::Scene& scene, const Screen& screen) {
  if (_plan.names.shopTabs.empty() || _plan.play.upgrades.empty()) return false;
  if (!_shopper) _shopper = PlayShopper();
  if (_shopper->Step(scene, screen)) return true;
  _shopper.reset();
  // Counted from the end of the round, not its start: with 5 seconds, the next round begins 300
  // frames after this one finished.
  _nextShopLook = _frame + static_cast<std::int64_t>(_plan.play.shopEverySeconds * kFramesPerSecond);
  return false;
}

}  // namespace autoplay
