#include "game/session/headless_play.h"

#include <charconv>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/math/float_chars.h"
#include "engine/services/frame_driver.h"
#include "engine/storage/key_value_store.h"
#include "game/abilities/tower_skills.h"
#include "game/enemies/mob.h"
#include "game/progression/player_data.h"
#include "game/session/session.h"
#include "game/tower/tower.h"

namespace {

std::int32_t LivingMobs(const engine::Scene& scene) {
  std::int32_t living = 0;
  for (const Mob::Mob* mob : scene.FindComponents<Mob::Mob>()) living += mob->IsAlive() ? 1 : 0;
  return living;
}

// Whole numbers and texts only: printf's %f would follow the player's numeric locale, and
// these lines are read by scripts.
std::string Format(const char* format, auto... values) {
  char line[512];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

std::string Fixed(double value, int decimals) {
  char buf[64];
  const auto r = engine::ToChars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("?");
}

float StoredMoney(const SaveSystem::PlayerData& play, engine::World& world) {
  SaveSystem::PlayerData stored(play.SharedCatalogues(), engine::Prefs(world));
  stored.LoadGlobalData();
  return stored.Money();
}

// What one play shows while it runs.
class PlayWatch {
 public:
  PlayWatch(engine::World& world, std::ostream& out) : _world(&world), _out(&out) {
    engine::Scene& scene = *world.ActiveScene();
    _session = scene.FindComponent<Session>();
    _tower = scene.FindComponent<Tower::Tower>();
    _player = &scene.GetContainer().Resolve<SaveSystem::PlayerData>();
    _moneyAtStart = _player->Money();
    _session->OnWaveChanged.Add([this] { OnWaveStarted(); }, this);
    _skills = _tower->GetComponent<Tower::TowerSkills>();
    if (_skills) _skills->OnSkillActivated.Add([this](Tower::TowerSkills::SkillType type) { PrintSkill(type); }, this);
    WatchPurchases();
  }

  // Owns the handlers above: they go when the watch does.
  const engine::Life& LifeOf() const { return _life.Token(); }

  // Tests after each frame; a won wave prints its line. At a high speed several waves can end
  // in one frame: the start of the next wave prints each of them first.
  void AfterFrame() { PrintWonWave(); }

  // The wave that was being fought when the play ended: how far it got and what was left.
  void PrintUnfinishedWave(const char* outcome) {
    const double seconds = _world->GetTime().GameTime() - _waveStart;
    *_out << Format("wave %d %s %s: %s s, %d%% done, %d mobs alive, %d mobs killed in it, tower health %s/%s\n",
                    _won + 1, _isBoss ? "boss" : "normal", outcome, Fixed(seconds, 2).c_str(),
                    _session->CurrentWaveProgress(), LivingMobs(*_world->ActiveScene()),
                    _tower->mobsKilled - _killsAtWaveStart, Fixed(_tower->Health(), 2).c_str(),
                    Fixed(_tower->MaxHealth(), 2).c_str());
  }

  std::int32_t Won() const { return _won; }
  bool TowerDead() const { return !_tower->IsAlive(); }
  Session& GetSession() const { return *_session; }

  PlaySummary Summary(bool died) const {
    return {_won, _tower->mobsKilled, _player->Money() - _moneyAtStart, StoredMoney(*_player, *_world), died,
            _world->GetTime().GameTime(), engine::Prefs(*_world).WriteFailure()};
  }

 private:
  void PrintWonWave() {
    if (_session->AbsoluteWaveIndex() <= _won) return;
    _won = _session->AbsoluteWaveIndex();
    PrintWave();
  }

  void OnWaveStarted() {
    PrintWonWave();
    _waveStart = _world->GetTime().GameTime();
    _killsAtWaveStart = _tower->mobsKilled;
    _isBoss = _session->CurrentWave().isBossWave;
  }

  void PrintSkill(Tower::TowerSkills::SkillType type) {
    *_out << Format("skill %s fired in wave %d at %s s, mana left %s/%s\n",
                    _player->AllSkills().at(type)->Name.c_str(), _won + 1, Fixed(_world->GetTime().GameTime(), 2).c_str(),
                    Fixed(_tower->Mana(), 2).c_str(), Fixed(_tower->MaxMana(), 2).c_str());
  }

  // Levels rise in a play only through the shop: each one is a purchase, paid at the price shown
  // before it.
  void WatchPurchases() {
    const std::vector<SaveSystem::PlayerData::Upgrade*> all = _player->AllUpgrades();
    for (std::size_t i = 0; i < all.size(); ++i) {
      _upgrades.push_back(all[i]->Id);
      _prices.push_back(_player->GetPriceForUpgrade(all[i]->Id));
      all[i]->OnUpgrade.Add([this, i] { PrintPurchase(i); }, this);
    }
  }

  void PrintPurchase(std::size_t i) {
    const SaveSystem::PlayerData::Upgrade& upgrade = _player->GetUpgrade(_upgrades[i]);
    int& price = _prices[i];
    *_out << Format("shop: %s to level %d (%s) for %d ingots, %s ingots left\n", upgrade.Name.c_str(), upgrade.Level,
                    upgrade.StringValue().c_str(), price, Fixed(_player->Ingots(), 2).c_str());
    price = _player->GetPriceForUpgrade(upgrade.Id);
  }

  // A won wave has no mob left alive by definition: what it cost is the number to show.
  void PrintWave() {
    const double seconds = _world->GetTime().GameTime() - _waveStart;
    // The damage shows what the main menu's store bought, and the play's shop since.
    *_out << Format("wave %d %s won: %s s, %d mobs killed, tower health %s/%s, ingots %s, coins %s, damage %s\n", _won,
                    _isBoss ? "boss" : "normal", Fixed(seconds, 2).c_str(), _tower->mobsKilled - _killsAtWaveStart,
                    Fixed(_tower->Health(), 2).c_str(), Fixed(_tower->MaxHealth(), 2).c_str(),
                    Fixed(_player->Ingots(), 2).c_str(), Fixed(_player->Money(), 0).c_str(),
                    _player->GetUpgrade("Damage").StringValue().c_str());
  }

  engine::World* _world;
  std::ostream* _out;
  engine::Ref<Session> _session;
  engine::Ref<Tower::Tower> _tower;
  engine::Ref<Tower::TowerSkills> _skills;
  SaveSystem::PlayerData* _player;
  float _moneyAtStart = 0.f;
  double _waveStart = 0.0;
  std::int32_t _killsAtWaveStart = 0;
  bool _isBoss = false;
  std::int32_t _won = 0;
  std::vector<std::string> _upgrades;  // ids: a load replaces the record's upgrades
  std::vector<int> _prices;
  engine::Lifetime _life;
};

}  // namespace

HeadlessPlay::HeadlessPlay(engine::World& world, std::ostream& out, std::optional<std::int32_t> maxWaves)
    : _world(&world), _out(&out), _maxWaves(maxWaves) {}

PlaySummary HeadlessPlay::Run(std::int64_t maxFrames) {
  PlayWatch watch(*_world, *_out);
  engine::FrameDriver driver(*_world);
  const bool ended = driver.RunUntil(
      [&] {
        watch.AfterFrame();
        return watch.TowerDead() || (_maxWaves && watch.Won() >= *_maxWaves);
      },
      static_cast<int>(maxFrames));
  const bool died = watch.TowerDead();
  if (died) watch.PrintUnfinishedWave("lost");
  if (!ended) watch.PrintUnfinishedWave("unfinished");
  // Stopped while the tower stands: the money of the play is kept, as when the player leaves.
  if (!died) watch.GetSession().KeepMoneyOfPlay();
  const PlaySummary summary = watch.Summary(died);
  const std::string why = died ? "the tower fell"
                          : ended ? "wave limit of " + std::to_string(_maxWaves.value_or(0)) + " reached"
                                  : "frame limit of " + std::to_string(maxFrames) + " reached";
  const std::string saved = summary.saveFailure.empty()
                                ? Fixed(summary.coinsSaved, 0) + " coins saved"
                                : std::string("coins NOT saved");
  *_out << Format("play over (%s): %d waves completed, %d mobs killed, %s coins earned, %s, %s game seconds\n",
                  why.c_str(), summary.wavesCompleted, summary.mobsKilled, Fixed(summary.coinsEarned, 0).c_str(),
                  saved.c_str(), Fixed(summary.gameSeconds, 1).c_str());
  return summary;
}
