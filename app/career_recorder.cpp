/*
 * Follows each play through the game's events and appends one JSON line when the player's finished
 * count changes. A mob's attack notes its kind, and damage to the tower copies that kind as the
 * killer. Wave, time and coins are copied frame by frame while a session is attached and fill the
 * record at the end. Detaching then drops the subscriptions and the session, so the next play
 * attaches afresh.
 */
#include "app/career_recorder.h"

#include <algorithm>

#include "autoplay/autoplay_player.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "game/enemies/mob.h"
#include "game/progression/player_data.h"
#include "game/session/session.h"
#include "game/tower/tower.h"

namespace {

// Mobs walk in from the ring for seconds before they can strike: a look every half second
// of frames finds each before its first attack.
constexpr long kMobScanFrames = 30;

std::string KindOfMob(const Mob::Mob& mob) {
  // Everything from the clone mark on is cut: "Wolf(Clone) 2" becomes "Wolf", so copies of one mob
  // share a name.
  std::string name = mob.GetGameObject().Name();
  if (const std::size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
  return name;
}

}  // namespace

CareerRecorder::CareerRecorder(const std::string& logPath) : _log(logPath, std::ios::app) {}

CareerRecorder::~CareerRecorder() { Detach(); }

void CareerRecorder::Detach() {
  // The handlers capture this recorder, so they must be taken off whatever still lives before it
  // is destroyed or moves on to another play.
  for (const engine::Ref<Mob::Mob>& mob : _watched)
    if (mob) mob->OnAttack.RemoveOwner(this);
  _watched.clear();
  if (_tower) _tower->OnTakeDamage.RemoveOwner(this);
  _session = nullptr;
  _tower = nullptr;
}

void CareerRecorder::Attach(engine::World& world) {
  engine::Scene& scene = *world.ActiveScene();
  _session = scene.FindComponent<Session>();
  _tower = scene.FindComponent<Tower::Tower>();
  if (!_session || !_tower) return;
  _coinsAtStart = scene.GetContainer().Resolve<SaveSystem::PlayerData>().Money();
  _coins = _coinsAtStart;
  _startTime = world.GetTime().GameTime();
  _lastAttacker.clear();
  _killer.clear();
  // The kind is copied only when damage arrives, so an attack that does not hurt the tower leaves
  // the killer as it was.
  _tower->OnTakeDamage.Add([this] { _killer = _lastAttacker; }, this);
}

void CareerRecorder::WatchNewMobs(engine::World& world) {
  // Mobs that are gone leave the list first; the search below then keeps a known mob from being
  // subscribed to twice.
  std::erase_if(_watched, [](const engine::Ref<Mob::Mob>& m) { return !m; });
  for (Mob::Mob* mob : world.ActiveScene()->FindComponents<Mob::Mob>()) {
    if (std::any_of(_watched.begin(), _watched.end(), [&](const auto& m) { return m.Get() == mob; })) continue;
    mob->OnAttack.Add([this, kind = KindOfMob(*mob)] { _lastAttacker = kind; }, this);
    _watched.emplace_back(mob);
  }
}

void CareerRecorder::AfterFrame(engine::World& world, autoplay::AutoplayPlayer& player) {
  ++_frames;
  // Taken on every frame, in play or not, so what is bought between two plays goes into the record
  // of the play that finishes next.
  std::vector<std::string> bought = player.TakePurchases();
  // Each purchase saves the record at once: one whose save failed never reached the store.
  if (!engine::Prefs(world).WriteFailure().empty())
    for (std::string& item : bought)
      if (item.rfind("refused:", 0) != 0) item = "refused:" + item;
  _bought.insert(_bought.end(), bought.begin(), bought.end());
  if (player.InPlay() && !_session) Attach(world);
  if (_session) {
    // Kept as copies, so the record can still be filled if the session is gone when the player
    // reports the end.
    _wave = _session->AbsoluteWaveNumber();
    _lastTime = world.GetTime().GameTime();
    _coins = world.ActiveScene()->GetContainer().Resolve<SaveSystem::PlayerData>().Money();
    if (_frames % kMobScanFrames == 0) WatchNewMobs(world);
  }
  if (player.PlaysFinished() == _plays) return;
  _plays = player.PlaysFinished();
  _bestWave = std::max(_bestWave, _wave);
  // Game time is a difference: a play attached at 120 seconds and last seen at 420 lasted 300. The
  // killer is given only for a lost play.
  _last = {0, _plays, _wave, _bestWave, _coinsAtStart, _coins, _lastTime - _startTime, player.LastResult(),
           player.LastResult() == "lose" ? _killer : "", _bought, ""};
  // Flushed for each play, so a failed write shows in `IsOpen` at once and earlier lines survive
  // if the run is killed.
  _log << autoplay::ToJsonLine(_last) << '\n' << std::flush;
  _bought.clear();
  Detach();
}
