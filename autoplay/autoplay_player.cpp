#include "autoplay/autoplay_player.h"

#include <algorithm>
#include <cctype>

#include "engine/core/scene.h"
#include "engine/services/log.h"

namespace autoplay {

namespace {

constexpr std::int64_t kFramesPerSecond = 60;
constexpr std::int64_t kQuietFrames = 5 * 60 * kFramesPerSecond;

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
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

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

std::string KindOf(const SeenWidget& widget, const std::vector<std::string>& kinds) {
  const std::vector<std::string> words = Words(widget.path + " " + widget.text);
  for (const std::string& kind : kinds)
    if (std::find(words.begin(), words.end(), kind) != words.end()) return kind;
  return "";
}

float NumberIn(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == text.size()) return -1.f;
  float value = 0.f, scale = 0.f;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      if (scale == 0.f) {
        value = value * 10.f + static_cast<float>(c - '0');
      } else {
        value += static_cast<float>(c - '0') * scale;
        scale /= 10.f;
      }
    } else if ((c == '.' || c == ',') && scale == 0.f) {
      scale = 0.1f;
    } else {
      break;
    }
  }
  return value;
}

AutoplayPlayer::AutoplayPlayer(Plan plan) : _plan(std::move(plan)) {}

std::vector<std::string> AutoplayPlayer::TakePurchases() {
  std::vector<std::string> taken;
  taken.swap(_purchases);
  return taken;
}

void AutoplayPlayer::AfterFrame(engine::Scene& scene) {
  ++_frame;
  if (scene.Name() != _sceneName) {
    _sceneName = scene.Name();
    _menuStep = MenuStep::Skills;
    _reserve = 0.f;
    _storeTab = 0;
    _storeTabShown = false;
  }
  // In a play the shop's tabs are pressed every few seconds: minutes without a tap mean it is stuck.
  if (_frame - _lastTapFrame == kQuietFrames && !_lookingFor.empty())
    engine::Log::Warning("autoplay: nothing pressed for " + std::to_string(kQuietFrames) + " frames; looking for \"" +
                         _lookingFor + "\" in " + scene.Name());
  if (_frame % _plan.thinkFrames != 0) return;
  const Screen screen = Screen::Read(scene);
  // The menu's panels slide over Start; its tab bar still shows then (the guide hides the bar
  // only while Start is free).
  if (screen.Shows(_plan.names.startButton) || screen.Shows(_plan.names.playTab)) InMenu(scene, screen);
  else InPlay(scene, screen);
}

bool AutoplayPlayer::TapWidget(engine::Scene& scene, const SeenWidget& widget, const std::string& what) {
  if (!widget.interactable || !Tap(scene, widget)) return false;
  _lastTapFrame = _frame;
  if (OnAction) OnAction(what.empty() ? "tap " + widget.name : what);
  return true;
}

bool AutoplayPlayer::TapNamed(engine::Scene& scene, const Screen& screen, const std::string& name,
                              const std::string& what) {
  const SeenWidget* widget = screen.Find(name);
  if (!widget) _lookingFor = name;
  return widget && TapWidget(scene, *widget, what);
}

void AutoplayPlayer::Bought(const std::string& item) { _purchases.push_back(item); }

// Spends the coins on skills and slots, then in the store (keeping back what the next wanted
// skill costs, once the plan says to save for it), then starts a play.
void AutoplayPlayer::InMenu(engine::Scene& scene, const Screen& screen) {
  const Plan::Names& n = _plan.names;
  // A first-time guide hides the tab bar and leaves only Start.
  if (!screen.Shows(n.storeTab)) {
    TapNamed(scene, screen, n.startButton, "start a play");
    return;
  }
  if (_menuStep == MenuStep::Skills) {
    if (Skills(scene, screen)) return;
    _menuStep = MenuStep::Store;
  }
  if (_menuStep == MenuStep::Store) {
    if (Shop(scene, screen)) return;
    _menuStep = MenuStep::Start;
  }
  if (!TapNamed(scene, screen, n.startButton, "start a play")) TapNamed(scene, screen, n.playTab);
}

// One step of shopping in the store; false when every tab has been looked through twice: first
// for rows to unlock (their upgrades start cheap), then for upgrades.
bool AutoplayPlayer::Shop(engine::Scene& scene, const Screen& screen) {
  const Plan::Names& n = _plan.names;
  const std::size_t tabs = n.storeTabs.size();
  if (_storeTab >= 2 * tabs) return false;
  const std::size_t tab = _storeTab % tabs;
  const bool rowsPass = _storeTab < tabs;
  if (screen.Within(n.storePanel).empty() || !screen.Shows(n.storeTabs[tab])) {
    TapNamed(scene, screen, n.storeTab);
    return true;
  }
  if (!_storeTabShown) {
    _storeTabShown = TapNamed(scene, screen, n.storeTabs[tab]);
    return true;
  }
  const float spendable = Coins(screen) - _reserve;
  if (rowsPass && _plan.menu.unlockRows) {
    for (const SeenWidget* w : screen.Within(n.storePanel))
      if (StartsWith(w->name, n.unlockRowButton) && NumberIn(w->text) <= spendable &&
          TapWidget(scene, *w, "unlock a row of " + n.tabNames[tab])) {
        Bought("row:" + n.tabNames[tab]);
        return true;
      }
  } else if (!rowsPass) {
    std::vector<const SeenWidget*> entries;
    for (const SeenWidget* w : screen.Within(n.storePanel))
      if (StartsWith(w->name, n.buyButton) && w->interactable && NumberIn(w->text) <= spendable) entries.push_back(w);
    for (const std::string& kind : _plan.menu.upgrades)
      for (const SeenWidget* w : entries)
        if (KindOf(*w, _plan.menu.upgrades) == kind && TapWidget(scene, *w, "buy " + kind)) {
          Bought("upgrade:" + kind);
          return true;
        }
  }
  ++_storeTab;
  _storeTabShown = false;
  return true;
}

// One step of buying, upgrading and equipping skills and slots; false when nothing is left to do.
bool AutoplayPlayer::Skills(engine::Scene& scene, const Screen& screen) {
  const Plan::Names& n = _plan.names;
  if (!screen.Shows(n.buySlotButton) && screen.Within(n.equipSkillPrefix).empty() &&
      screen.Within(n.buySkillPrefix).empty()) {
    return TapNamed(scene, screen, n.skillsTab);
  }
  _reserve = 0.f;
  for (const std::string& skill : _plan.menu.skills) {
    if (TapNamed(scene, screen, n.buySkillPrefix + skill, "buy the skill " + skill)) {
      Bought("skill:" + skill);
      return true;
    }
    // The first wanted skill not yet affordable is saved for.
    if (const SeenWidget* buy = screen.Find(n.buySkillPrefix + skill);
        buy && _reserve == 0.f && _playsStarted >= _plan.menu.saveForSkillsFromPlay)
      _reserve = NumberIn(screen.LabelAt(n.skillCellPrefix + skill + "/" + n.skillCostLabel));
    const SeenWidget* equip = screen.Find(n.equipSkillPrefix + skill);
    // The same button unequips an equipped skill; its label says which it would do.
    if (equip && equip->text.find("Unequip") == std::string::npos && TapWidget(scene, *equip, "equip " + skill)) {
      Bought("equip:" + skill);
      return true;
    }
    if (TapNamed(scene, screen, n.upgradeSkillPrefix + skill, "upgrade the skill " + skill)) {
      Bought("skillLevel:" + skill);
      return true;
    }
  }
  if (_plan.menu.buySlots && TapNamed(scene, screen, n.buySlotButton, "buy a skill slot")) {
    Bought("slot");
    return true;
  }
  return false;
}

float AutoplayPlayer::Coins(const Screen& screen) const { return NumberIn(screen.LabelAt(_plan.names.coinsLabel)); }

void AutoplayPlayer::ReadWave(const Screen& screen) {
  const std::string text = screen.LabelText(_plan.names.waveLabel);
  const float number = NumberIn(text);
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
    _leaving = p.leaveEvery > 0 && _playsStarted % p.leaveEvery == 0;
  }
  if (gameOver) {
    if (_inPlay) {
      EndPlay("lose");
      ++_gameOvers;
      return;  // the runner may stop here; the record was saved when the tower fell
    }
    const bool restart = p.restartEvery > 0 && _gameOvers % p.restartEvery == 0;
    if (!TapNamed(scene, screen, restart ? n.restartButton : n.gameOverMenuButton,
                  restart ? "restart" : "back to the main menu"))
      TapNamed(scene, screen, restart ? n.gameOverMenuButton : n.restartButton);
    return;
  }
  ReadWave(screen);
  if (Leave(scene, screen)) return;
  if (screen.Shows(n.resumeButton)) {
    TapNamed(scene, screen, n.resumeButton, "resume");
    return;
  }
  const SeenWidget* speedUp = screen.Find(n.speedUpButton);
  const float speed = NumberIn(screen.LabelText(n.speedLabel));
  if (speedUp && speed > 0.f && speed < p.speed && TapWidget(scene, *speedUp, "speed up")) return;
  if (p.fireSkills && FireSkills(scene, screen)) return;
  if (_frame >= _nextShopLook && ShopInPlay(scene, screen)) return;
}

bool AutoplayPlayer::Leave(engine::Scene& scene, const Screen& screen) {
  const Plan::Names& n = _plan.names;
  if (!_leaving || _wave < _plan.play.leaveAtWave) return false;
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
    std::int64_t& next = _nextSkillTry[w.name];
    if (_frame < next || !TapWidget(scene, w, "fire " + w.name)) continue;
    next = _frame + kFramesPerSecond * 2;
    return true;
  }
  return false;
}

// Looks through one tab of the in-game shop a step at a time: open it, buy what is wanted and
// affordable, then go on to the next tab after a while.
bool AutoplayPlayer::ShopInPlay(engine::Scene& scene, const Screen& screen) {
  const Plan::Names& n = _plan.names;
  if (n.shopTabs.empty()) return false;
  std::vector<const SeenWidget*> entries;
  for (const SeenWidget* w : screen.Within(n.shopPanel))
    if (StartsWith(w->name, n.buyButton)) entries.push_back(w);
  if (entries.empty()) return TapNamed(scene, screen, n.shopTabs[_shopTab % n.shopTabs.size()]);
  for (const std::string& kind : _plan.play.upgrades)
    for (const SeenWidget* w : entries)
      if (w->interactable && KindOf(*w, _plan.play.upgrades) == kind && TapWidget(scene, *w, "buy in play " + kind)) {
        Bought("ingame:" + kind);
        return true;
      }
  // Nothing here: the next tab, and a rest before looking again.
  ++_shopTab;
  _nextShopLook = _frame + static_cast<std::int64_t>(_plan.play.shopEverySeconds * kFramesPerSecond);
  return TapNamed(scene, screen, n.shopTabs[_shopTab % n.shopTabs.size()]);
}

}  // namespace autoplay
