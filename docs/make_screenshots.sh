#!/usr/bin/env bash
# Renders the game-scene screenshots in docs/ through SDL's offscreen driver (no display
# needed): a quiet moment of a first play, and a busy late wave of a player with a well
# upgraded tower, which lives long enough for the crowd to build up round it.
# Usage: docs/make_screenshots.sh [path/to/spirehold]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="${1:-$here/../build/release/spirehold}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen

shot() {  # data dir, frames, output [window size]
  "$program" --scene game --seed 1 --data-dir "$1" --frames "$2" --screenshot "$3" --window "${4:-540x960}" >/dev/null
}

shot "$work/fresh" 420 "$here/game_quiet.png"
shot "$work/reward" 545 "$here/game_reward.png"
# The first play's tower falls between 8,400 and 8,480 frames; by 8,560 the game-over screen stands.
shot "$work/over" 8560 "$here/game_over.png"
"$program" --scene main-menu --data-dir "$work/menu" --frames 5 --screenshot "$here/main_menu.png" >/dev/null

# A play of one wave writes the record, which then gets its upgrade levels.
"$program" --headless --scene game --seed 1 --max-waves 1 --data-dir "$work/veteran" >/dev/null
sqlite3 "$work/veteran/prefs.db" "UPDATE prefs SET value = json_set(value,
  '$.defenceUpgrades.Health.Level', 30, '$.defenceUpgrades.Regeneration.Level', 40,
  '$.defenceUpgrades.DamageReduction.Level', 20,
  '$.damageUpgrades.CriticalChance.Level', 20, '$.damageUpgrades.FreezeChance.Level', 15,
  '$.damageUpgrades.FreezeDuration.Level', 10, '$.damageUpgrades.RicochetChance.Level', 10)
  WHERE key = 'globalUpgradesData'"
# The same play on a 9:21 phone and a 3:4 tablet, each from the record as it stood.
cp -r "$work/veteran" "$work/tall"
cp -r "$work/veteran" "$work/tablet"
cp -r "$work/veteran" "$work/desktop"
shot "$work/veteran" "${BUSY_FRAMES:-30000}" "$here/game_busy.png"
shot "$work/tall" "${BUSY_FRAMES:-30000}" "$here/game_tall.png" 450x1050
shot "$work/tablet" "${BUSY_FRAMES:-30000}" "$here/game_tablet.png" 768x1024
shot "$work/desktop" "${BUSY_FRAMES:-30000}" "$here/game_desktop.png" 1280x720
# A long career's tower at wave 54, on the snow: the numbers and labels on white ground.
"$program" --headless --scene game --seed 1 --max-waves 1 --data-dir "$work/late" >/dev/null
sqlite3 "$work/late/prefs.db" "UPDATE prefs SET value = json_set(value, '$.isFirstTime', json('false'),
  '$.damageUpgrades.Damage.Level', 120, '$.damageUpgrades.AttackSpeed.Level', 25,
  '$.damageUpgrades.CriticalChance.Level', 30, '$.damageUpgrades.CriticalMultiplier.Level', 10,
  '$.damageUpgrades.Range.Level', 10, '$.defenceUpgrades.Health.Level', 27,
  '$.defenceUpgrades.Regeneration.Level', 200, '$.defenceUpgrades.DamageReduction.Level', 20,
  '$.damageUpgrades.RicochetChance.Level', 16, '$.damageUpgrades.FreezeChance.Level', 8)
  WHERE key = 'globalUpgradesData'"
shot "$work/late" 29600 "$here/game_late.png"
# The shops need presses, which the render test makes; it writes what it draws when asked.
mkdir -p "$work/shops"
SPIREHOLD_SHOP_SHOTS="$work/shops" "$(dirname "$program")/test_render" --gtest_filter='ShopScreen.*' >/dev/null
cp "$work/shops/skills_shop_open.png" "$here/game_shop.png"
cp "$work/shops/store_damage.png" "$here/store.png"
echo "wrote game_quiet.png, game_reward.png, game_over.png, main_menu.png, game_busy.png, game_tall.png, game_tablet.png, game_desktop.png, game_late.png, game_shop.png and store.png in $here"
