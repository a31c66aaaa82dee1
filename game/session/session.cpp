/*
 * Runs a play: one endless coroutine spawns a wave's mobs, waits until the wave is won, pays for
 * it and moves on, looping over the later waves once the list is used up. _currentWaveIndex points
 * into the list and wraps, while _absoluteWaveIndex keeps counting and drives difficulty, biomes
 * and statistics. The tower's death or leaving sets _isOver, which stops rewards and level events
 * though the coroutine may run on. StartAtWave has to come before Start, which derives the list
 * position from the absolute index.
 */
#include "game/session/session.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/services/display_settings.h"
#include "engine/services/random.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/enemies/mob.h"
#include "game/progression/player_data.h"
#include "game/progression/save_system.h"
#include "game/session/level_events.h"
#include "game/tower/tower.h"

namespace {
const char* const kStatsFormat = "Mobs killed:\n<size=64>{0}</size>\n\nWaves completed:\n<size=64>{1}</size>";

// Ties go to the even number in the default rounding mode: 0.125 gives 12.
std::int32_t Percent(float ratio) { return static_cast<std::int32_t>(std::nearbyint(ratio * 100.f)); }
}  // namespace

// With base 1.5, perWave 0.1 and 4 waves past, an incremental step gives 1.9; any other stays at
// 1.5.
float Session::WaveMultiplications::Factor(float base, float perWave, float wavesPast) const {
  return isIncremental ? base + perWave * wavesPast : base;
}

std::string Session::FormatStats(std::int32_t mobsKilled, std::int32_t wavesCompleted) {
  std::string text = kStatsFormat;
  auto put = [&text](const std::string& slot, std::int32_t value) {
    // The slot must occur in the format: a failed find returns npos, and replace then throws.
    text.replace(text.find(slot), slot.size(), std::to_string(value));
  };
  put("{0}", mobsKilled);
  put("{1}", wavesCompleted);
  return text;
}

Session::Session() = default;
Session::~Session() = default;

void Session::Configure(const Setup& setup) {
  _tower = setup.tower;
  _repeatingStartIndex = setup.repeatingStartIndex;
  _spawningRadius = setup.spawningRadius;
  _waveMultiplications = setup.waveMultiplications;
  _biomes = setup.biomes;
  _vcam = setup.vcam;
  _gameover = setup.gameover;
  _restartButton = setup.restartButton;
  _mainMenuButton = setup.mainMenuButton;
  _stats = setup.stats;
  _spawningAndTower = setup.spawningAndTower;
}

// Only the address is kept, so the record must outlive the session.
void Session::Construct(SaveSystem::PlayerData& playerData) { _playerData = &playerData; }

// Configure must have set the tower by now, or its death goes unnoticed. OnDisable removes the
// handler, so enabling again does not end the session twice.
void Session::OnEnable() {
  if (_tower) _tower->OnDie.Add([this] { OnSessionEnd(); }, this);
}

void Session::OnDisable() {
  if (_tower) _tower->OnDie.RemoveOwner(this);
}

void Session::StartAtWave(std::int32_t absoluteWaveIndex) {
  _absoluteWaveIndex = std::max(absoluteWaveIndex, 0);
  const auto count = static_cast<std::int32_t>(waves.size());
  // At least 1, as it divides. With 10 waves repeating from index 6, it is 4: absolute wave 23
  // lies in loop 1 + 13 / 4 = 4, and Start places it at 6 + 13 % 4 = 7.
  const std::int32_t repeating = std::max(count - _repeatingStartIndex, 1);
  _loop = _absoluteWaveIndex < count ? 0 : 1 + (_absoluteWaveIndex - count) / repeating;
  // The pace in force is the one the previous wave's last spawn set.
  if (_absoluteWaveIndex == 0) return;
  // Steps back one wave for the lookup, since ChooseMultiplications reads this member; it is
  // restored below.
  --_absoluteWaveIndex;
  if (const WaveMultiplications* step = ChooseMultiplications()) {
    const auto d = static_cast<float>(_absoluteWaveIndex - step->startWaveIndex);
    _waveSpeedMultiplication = step->Factor(step->waveSpeed, step->waveSpeedPerWave, d);
  }
  ++_absoluteWaveIndex;
}

void Session::Start() {
  GetWorld().Get<engine::DisplaySettings>().SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  // The first pass plays the list from the start; later ones from the repeating index.
  const auto count = static_cast<std::int32_t>(waves.size());
  const std::int32_t repeating = std::max(count - _repeatingStartIndex, 1);
  _currentWaveIndex = _absoluteWaveIndex < count || count == 0 ? _absoluteWaveIndex
                                                 : _repeatingStartIndex + (_absoluteWaveIndex - count) % repeating;
  // Copied before any spawn, because spawning uses up a wave's mobs and ResetWaves needs full
  // ones.
  for (const auto& wave : waves) {
    _wavesCopy.push_back(std::make_unique<Wave>());
    _wavesCopy.back()->Copy(*wave);
  }
  StartTask(SpawningSequence());
}

std::int32_t Session::WholeSecondsSinceStartup() const {
  return static_cast<std::int32_t>(GetWorld().GetTime().RealTimeSinceStartup());
}

std::int32_t Session::WaveTime() const { return WholeSecondsSinceStartup() - _waveStartTimeInSeconds; }

engine::Task Session::SpawningSequence() {
  while (true) {
    co_await engine::WaitSeconds(_delayBetweenWaves);
    OnWaveStart();
    // The factor of the previous wave's last spawn: this wave's own spawns do not change it.
    const float pause = 1.f / (CurrentWave().waveSpeed * _waveSpeedMultiplication);
    OnWaveChanged.Raise();
    while (CurrentWave().SpawnedMobsRatio() < 1.f) {
      Wave& wave = CurrentWave();
      ::Mob::Mob* templ = wave.GetNextMob(GetWorld().Get<engine::Random>());
      // Read right after the hand-out: an empty list means this was the wave's final mob.
      const bool last = wave.mobs.empty();
      // Cleared first, so that a null template does not leave the win test looking at an earlier
      // mob.
      _lastSpawned = nullptr;
      if (templ) _lastSpawned = SpawnMob(*templ);
      co_await engine::NextFrame();
      if (last) {
        // Captures nothing that counts references: GCC 12 may destroy the captures of a
        // lambda made inside a co_await twice.
        co_await engine::WaitUntil([this, &wave] { return IsWaveWon(wave); });
        // This can replace the whole list and destroy the object `wave` refers to, so the loop is
        // left at once.
        AdvanceWave();
        break;
      }
      co_await engine::WaitSeconds(pause);
    }
    OnWaveEnd();
  }
}

engine::Ref<::Mob::Mob> Session::SpawnMob(::Mob::Mob& templ) {
  ::Mob::Mob& mob = GetScene().Instantiate(templ, GetRandomSpawnPosition(), engine::QuatIdentity());
  // The wave sets the mob up first; the difficulty factors then go on top.
  CurrentWave().InitMob(mob, *_tower);
  OnMobSpawned(mob);
  return engine::Ref<::Mob::Mob>(mob);
}

// A destroyed mob died first: mobs are removed only after their death.
bool Session::IsWaveWon(const Wave& wave) const {
  return (!_lastSpawned || _lastSpawned->IsDead()) && wave.WaveCompletionRatio() >= 1.f;
}

// Moves on before the reward is paid, so OnWaveEnd already sees the next wave's indices.
void Session::AdvanceWave() {
  ++_currentWaveIndex;
  ++_absoluteWaveIndex;
  if (_currentWaveIndex >= static_cast<std::int32_t>(waves.size())) ResetWaves();
}

void Session::OnWaveStart() {
  if (!_isOver) SendLevelStartEvent();
  _waveStartTimeInSeconds = WholeSecondsSinceStartup();
  if (_biomes.empty()) return;
  // The biome changes every ten waves and goes round: with 3 biomes, index 42 gives 4 % 3 = 1.
  const std::int32_t b = (_absoluteWaveIndex / 10) % static_cast<std::int32_t>(_biomes.size());
  if (b == _currentIndex) return;
  _currentIndex = b;
  const Biome& biome = _biomes[static_cast<std::size_t>(b)];
  if (_vcam && biome.virtualCamera)
    _vcam->GetTransform().SetPosition(biome.virtualCamera->GetTransform().Position());
  if (_spawningAndTower && biome.zeroPoint)
    _spawningAndTower->GetTransform().SetPosition(biome.zeroPoint->GetTransform().Position());
}

// After the tower's fall the waves run on behind the game-over screen, but the play has been
// reported lost and its money saved: a wave emptied then is neither won nor paid.
void Session::OnWaveEnd() {
  if (_isOver) return;
  _playerData->SetIngots(_playerData->Ingots() + _playerData->GetUpgrade("IronIngotsForWave").Value());
  // Coins are rounded to whole numbers, while ingots keep their fractions.
  _playerData->SetMoney(_playerData->Money() + std::nearbyint(_playerData->GetUpgrade("CoinsForWave").Value()));
  SendLevelEndEvent("win", WaveTime(), 100);
}

// Picks a whole-degree angle on a horizontal circle around this object: 90 degrees lands one
// radius along z.
engine::Vec3 Session::GetRandomSpawnPosition() const {
  const int degrees = GetWorld().Get<engine::Random>().Range(0, 360);
  const float a = glm::radians(static_cast<float>(degrees));
  return GetTransform().Position() + _spawningRadius * engine::Vec3(std::cos(a), 0.f, std::sin(a));
}

// Takes the last step already reached, which requires the list in ascending startWaveIndex: with
// starts 0, 10 and 30, index 12 picks the second. Null before the first start, and mobs then keep
// their own values.
const Session::WaveMultiplications* Session::ChooseMultiplications() const {
  const WaveMultiplications* chosen = nullptr;
  for (const WaveMultiplications& step : _waveMultiplications) {
    if (step.startWaveIndex > _absoluteWaveIndex) break;
    chosen = &step;
  }
  return chosen;
}

void Session::OnMobSpawned(::Mob::Mob& mob) {
  const WaveMultiplications* step = ChooseMultiplications();
  if (!step) return;
  const float d = static_cast<float>(_absoluteWaveIndex - step->startWaveIndex);
  mob.MultiplyDamage(step->Factor(step->damage, step->damagePerWave, d));
  mob.MultiplyHealth(step->Factor(step->health, step->healthPerWave, d));
  mob.MultiplySpeed(step->Factor(step->speed, step->speedPerWave, d));
  mob.MultiplyIngotsReward(step->Factor(step->ingotsReward, step->ingotsPerWave, d));
  // Every spawn of a wave computes this same value, as the absolute index holds still; the next
  // wave's pause is the first to use it.
  _waveSpeedMultiplication = step->Factor(step->waveSpeed, step->waveSpeedPerWave, d);
}

// The untouched copies become the played list, and new copies are taken from them before they are
// used up, so each loop starts with full waves.
void Session::ResetWaves() {
  _currentWaveIndex = _repeatingStartIndex;
  waves = std::move(_wavesCopy);
  _wavesCopy.clear();
  for (const auto& wave : waves) {
    _wavesCopy.push_back(std::make_unique<Wave>());
    _wavesCopy.back()->Copy(*wave);
  }
  ++_loop;
}

std::int32_t Session::CurrentWaveProgress() const { return Percent(CurrentWave().WaveCompletionRatio()); }

void Session::KeepMoneyOfPlay() {
  engine::KeyValueStore& store = engine::Prefs(GetWorld());
  engine::StoreTransaction saving(store);
  // Taken before the load below overwrites the live record. Only the money is carried over, so
  // upgrades bought with ingots end with the play.
  const float money = _playerData->Money();
  // A load finding nothing stored keeps the record as it is, ingot purchases and all; with the
  // defaults stored first, the first play of a new player drops them like every other play.
  const auto& kinds = _playerData->SharedCatalogues();
  if (!SaveSystem::SaveSystem(store).Load<SaveSystem::PlayerData>("globalUpgradesData", kinds))
    SaveSystem::PlayerData(kinds, store).SaveGlobalData();
  _playerData->LoadGlobalData();
  _playerData->money = money;
  _playerData->SaveGlobalData();
}

// Saves through a separate record, because the play may resume: loading into the live one, as
// KeepMoneyOfPlay does, would drop its ingot upgrades.
void Session::SaveMoneySoFar() {
  SaveSystem::PlayerData stored(_playerData->SharedCatalogues(), engine::Prefs(GetWorld()));
  stored.LoadGlobalData();
  stored.money = _playerData->Money();
  stored.SaveGlobalData();
}

void Session::LeaveToMainMenu() {
  // A play already over has been reported and saved, so only the scene change remains. This also
  // keeps a quit after game over from reporting twice.
  if (!_isOver) {
    _isOver = true;
    SendLevelEndEvent("leave", WaveTime(), CurrentWaveProgress());
    // The next scene must not inherit a paused or sped-up clock.
    GetWorld().GetTime().SetTimeScale(1.f);
    KeepMoneyOfPlay();
  }
  GetWorld().Scenes().LoadScene("MainMenu");
}

void Session::OnApplicationPause(bool paused) {
  if (paused && !_isOver) SaveMoneySoFar();
}

// The same road as the pause menu's leave: whoever closes the game mid-play keeps its coins.
void Session::OnApplicationQuit() { LeaveToMainMenu(); }

void Session::OnSessionEnd() {
  // Set first, so the wave coroutine neither pays nor reports from here on.
  _isOver = true;
  SendLevelEndEvent("lose", WaveTime(), CurrentWaveProgress());
  KeepMoneyOfPlay();
  ShowGameOver();
}

void Session::ShowGameOver() {
  if (_gameover) _gameover->SetActive(true);
  const int buildIndex = GetScene().BuildIndex();
  engine::World* world = &GetWorld();
  if (_restartButton)
    _restartButton->OnClick.Add([this, world, buildIndex] {
      RemoveGameOverHandlers();
      world->Scenes().LoadScene(buildIndex);
    });
  if (_mainMenuButton)
    _mainMenuButton->OnClick.Add([this, world] {
      RemoveGameOverHandlers();
      world->Scenes().LoadScene("MainMenu");
    });
  // The zero-based index equals the waves completed: falling in the fourth wave shows 3.
  if (_stats) _stats->SetText(FormatStats(_tower ? _tower->mobsKilled : 0, _absoluteWaveIndex));
}

// Clears both buttons whichever was pressed, so the other cannot start a second scene load.
void Session::RemoveGameOverHandlers() {
  if (_restartButton) _restartButton->OnClick.RemoveAll();
  if (_mainMenuButton) _mainMenuButton->OnClick.RemoveAll();
}

void Session::SendLevelStartEvent() {
  // Raised here only; SendLevelEndEvent reads the stored count back.
  const std::int32_t count = LevelEvents::RaiseLevelCount(engine::Prefs(GetWorld()));
  LevelEvents::Send(GetWorld().Get<engine::Analytics>(), "level_start",
                    LevelEvents::StartParams({AbsoluteWaveNumber(), CurrentWave().isBossWave, _loop}, count));
}

void Session::SendLevelEndEvent(const std::string& result, std::int32_t time, std::int32_t progress) {
  LevelEvents::Send(GetWorld().Get<engine::Analytics>(), "level_finish",
                    LevelEvents::FinishParams({AbsoluteWaveNumber(), CurrentWave().isBossWave, _loop},
                                              LevelEvents::StoredLevelCount(engine::Prefs(GetWorld())), result, time, progress));
}
