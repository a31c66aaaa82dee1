/*
 * Runs a world under the autoplay player until the asked number of plays is finished, and turns
 * the outcome into an exit status. One closure, called after each frame, lets the player act, then
 * the recorder, then prints a line for a play that has just ended; the windowed loop and the
 * headless driver share it. The per-play frame limit and the report on a career that stopped short
 * belong to the headless path.
 */
#include "app/autoplay_run.h"

#include <cstdio>
#include <iostream>
#include <limits>

#include "app/career_recorder.h"
#include "app/windowed_play.h"
#include "autoplay/autoplay_player.h"
#include "autoplay/plan.h"
#include "engine/core/world.h"
#include "engine/services/frame_driver.h"
#include "engine/services/log.h"

namespace {

std::string PlayLine(const autoplay::PlayRecord& r) {
  // The fixed buffer cuts an overlong head at 199 characters; the killer and the purchases, which
  // have no fixed length, are appended to the string instead.
  char head[200];
  std::snprintf(head, sizeof head, "play %d over (%s): wave %d, best wave %d, %.0f coins at the start, %.1f game minutes",
                r.play, r.result.c_str(), r.wave, r.bestWave, r.coinsAtStart, r.gameSeconds / 60.0);
  std::string line = head;
  if (!r.killer.empty()) line += ", struck last by " + r.killer;
  if (!r.bought.empty()) {
    line += ", bought";
    for (const std::string& item : r.bought) line += " " + item;
  }
  return line;
}

}  // namespace

int RunAutoplay(engine::World& world, const Options& options, const std::string& dataDir,
                const std::string& gameDataDir, std::int64_t maxFramesPerPlay) {
  autoplay::AutoplayPlayer player(autoplay::LoadPlan(gameDataDir + "/autoplay_plan.json", options.profile));
  CareerRecorder recorder(dataDir + "/career.jsonl");
  if (!recorder.IsOpen()) {
    std::cerr << "spirehold: cannot write the career log in " << dataDir << '\n';
    return 1;
  }
  player.OnAction = [](const std::string& action) { engine::Log::Debug("autoplay: " + action); };
  const int plays = options.plays.value_or(1);
  int printed = 0;
  std::int64_t framesThisPlay = 0;
  // Returns true once enough plays are finished. The player must go before the recorder, which
  // reads its finished count, so that `Last()` already holds the ended play when its line is
  // printed.
  auto afterFrame = [&] {
    player.AfterFrame(*world.ActiveScene());
    recorder.AfterFrame(world, player);
    ++framesThisPlay;
    if (player.PlaysFinished() > printed) {
      std::cout << PlayLine(recorder.Last()) << '\n' << std::flush;
      printed = player.PlaysFinished();
      framesThisPlay = 0;
    }
    return player.PlaysFinished() >= plays;
  };
  if (!options.headless)
    if (std::optional<int> status = TryRunWindowed(world, options, [&] { return !afterFrame(); })) return *status;
  engine::FrameDriver driver(world);
  bool overran = false;
  const auto stop = [&] {
    if (afterFrame()) return true;
    // Tested after `afterFrame` has reset the count for a finished play: with a limit of 100, a
    // play still going at its 101st frame stops the run.
    overran = framesThisPlay > maxFramesPerPlay;
    return overran;
  };
  // An overrun also makes `stop` return true, so a stopped driver alone does not prove the plays
  // were finished.
  const bool finished = driver.RunUntil(stop, options.frames.value_or(std::numeric_limits<int>::max())) && !overran;
  if (!recorder.IsOpen()) {
    std::cerr << "spirehold: the career log " << dataDir << "/career.jsonl could not be written to the end\n";
    return 1;
  }
  if (!finished) {
    // A career that could not finish its plays has not done what was asked.
    std::cerr << "spirehold: autoplay stopped after " << driver.FramesRun() << " frames with " << printed << " of "
              << plays << " plays finished";
    if (overran) std::cerr << ": play " << printed + 1 << " ran past " << maxFramesPerPlay << " frames";
    if (!player.LookingFor().empty()) std::cerr << "; it was looking for \"" << player.LookingFor() << '"';
    std::cerr << '\n';
    return 1;
  }
  return 0;
}
