/*
 * Sums up a play in one rich-text label when the tower dies. Start notes the money held at the
 * beginning, and OnTowerFell compares it with the money at the end, updates the stored best wave
 * and hands the figures to Format, which only builds the string.
 */
#include "game/ui/game_over_stats.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/key_value_store.h"
#include "engine/ui/text.h"
#include "game/progression/number_format.h"
#include "game/progression/player_data.h"
#include "game/session/session.h"
#include "game/tower/tower.h"

void GameOverStats::Configure(const Setup& setup) {
  _stats = setup.stats;
  _session = setup.session;
  _tower = setup.tower;
}

void GameOverStats::Construct(SaveSystem::PlayerData& playerData) { _playerData = &playerData; }

// The record is loaded by now; coins are only spent in the main menu, so what the play adds is
// the difference at its end.
void GameOverStats::Start() {
  if (_playerData) _moneyAtStart = _playerData->Money();
}

void GameOverStats::OnEnable() {
  if (_tower) _tower->OnDie.Add([this] { OnTowerFell(); }, this);
}

void GameOverStats::OnDisable() {
  if (_tower) _tower->OnDie.RemoveOwner(this);
}

void GameOverStats::OnTowerFell() {
  // One account for each component: _shown is not reset, so another death changes neither the
  // label nor the record.
  if (_shown) return;
  _shown = true;
  const std::int32_t wave = _session ? _session->AbsoluteWaveNumber() : 0;
  engine::KeyValueStore& store = engine::Prefs(GetWorld());
  // The store holds wider integers, so the value is clamped before the narrowing cast.
  const auto best = static_cast<std::int32_t>(std::clamp<std::int64_t>(store.GetInt(kBestWaveKey, 0), 0, INT32_MAX));
  // best keeps the old record, which Format needs to tell a new one.
  if (wave > best) store.SetInt(kBestWaveKey, wave);
  const float money = _playerData ? _playerData->Money() : 0.f;
  // Rounded down and never negative: from 120.5 to 200 coins counts as 79.
  const auto earned = static_cast<std::int64_t>(std::floor(std::max(0.f, money - _moneyAtStart)));
  if (engine::Text* text = _stats.Get())
    text->SetText(Format(wave, best, earned, _tower ? _tower->mobsKilled : 0));
}

std::string GameOverStats::Format(std::int32_t waveReached, std::int32_t bestBefore, std::int64_t coinsEarned,
                                  std::int32_t mobsKilled) {
  std::string text = "Wave reached\n<size=68>" + std::to_string(waveReached) + "</size>\n";
  // Only beating the record counts: wave 12 after a best of 12 shows "Best wave: 12".
  if (waveReached > bestBefore)
    text += "<color=#FFD54A>new best!</color>";
  else
    text += "Best wave: " + std::to_string(bestBefore);
  text += "\n\nCoins earned\n<size=68><color=#FFD54A>+";
  text += NumberFormat::Abbreviated(static_cast<double>(coinsEarned));
  text += "</color></size>\nMobs killed: ";
  text += NumberFormat::Abbreviated(static_cast<double>(mobsKilled));
  return text;
}
