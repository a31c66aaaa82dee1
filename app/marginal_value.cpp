/*
 * Estimates what each upgrade is worth by playing careers with and without extra levels of it.
 * Child processes first play one career per seed; each resulting record is then copied once
 * unchanged and once per upgrade type, with the budget spent on that type, and every copy is
 * played on. The career logs are read back and compared with those of the unchanged copies. A
 * failed child or an unreadable log gives an empty result and a message on stderr.
 */
#include "app/marginal_value.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>

#include "autoplay/play_record.h"
#include "engine/core/engine.h"
#include "engine/storage/json.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/sqlite_store.h"
#include "game/progression/player_data.h"
#include "game/scenes/shop_tab.h"

namespace {

namespace fs = std::filesystem;

// The plan's profile the changed records play on by: the shipped play, no menu purchases.
constexpr const char* kHoldProfile = "no-menu";

// One child process: its arguments, program name first, and its folder, which must exist before
// the start because output.txt is created in it.
struct Run {
  std::vector<std::string> args;
  fs::path dir;
};

// Runs them all, `jobs` at a time; false when any ended badly (its output is in its folder).
bool RunAll(const std::vector<Run>& runs, int jobs) {
  // `next` is the first run not yet started and `running` counts the children not yet reaped. With
  // 10 runs and 4 jobs, four start at once and another follows each time one ends. `jobs` must be
  // at least 1, or nothing would start and the loop would not end.
  std::size_t next = 0;
  int running = 0;
  bool ok = true;
  while (next < runs.size() || running > 0) {
    while (next < runs.size() && running < jobs) {
      const Run& r = runs[next++];
      const pid_t parent = getpid();
      const pid_t pid = fork();
      if (pid == 0) {
        // Like simulate's careers: they die with the run, even one killed outright.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may die between the fork and the call above, and then no death signal would
        // come; a changed parent id reveals that.
        if (getppid() != parent) _exit(127);
        // A signal ignored by the parent stays ignored across exec, so the defaults are restored
        // to let the child be interrupted.
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
        const int out = open((r.dir / "output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) dup2(out, 1), dup2(out, 2);
        // `argv` points into these strings, so they must stay alive and unchanged until exec.
        std::vector<std::string> args = r.args;
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // Starts the same binary as the parent, even if the file at its path has been replaced.
        // Exec returns only on failure, so the named path is the fallback, and 127 counts as a
        // failed run.
        execv("/proc/self/exe", argv.data());
        execv(args[0].c_str(), argv.data());
        _exit(127);
      }
      if (pid < 0) return false;
      ++running;
    }
    int status = 0;
    // Takes whichever child ends first, so the process must have no other children at this time.
    // One killed by a signal counts as failed, and the remaining runs still go on.
    if (wait(&status) > 0) {
      --running;
      ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  }
  return ok;
}

// `dir` is the child's data directory: a record copied there is the one played on, and the career
// log is written beside it.
std::vector<std::string> Autoplay(const MarginalOptions& o, int plays, unsigned long long seed, const std::string& profile,
                                  const fs::path& dir) {
  std::vector<std::string> args = {o.executable, "--headless", "--autoplay", "--plays", std::to_string(plays),
                                   "--seed", std::to_string(seed), "--data-dir", dir.string(), "--profile", profile};
  if (!o.gameData.empty()) args.insert(args.end(), {"--game-data", o.gameData});
  return args;
}

// Levels of `type` bought with `budget` coins at the record's prices, saved into the record.
int Grant(const fs::path& dir, const std::shared_ptr<const SaveSystem::Kinds>& kinds, std::string_view type,
          float budget) {
  // Closed again when the function returns, which must be before a child starts on the same
  // folder.
  engine::SqliteStore store((dir / "prefs.db").string());
  SaveSystem::PlayerData record(kinds, store);
  record.LoadGlobalData();
  SaveSystem::PlayerData::Upgrade& upgrade = record.GetUpgrade(type);
  int levels = 0;
  // The price is read anew for each level: at prices 10, 15 and 20, a budget of 30 buys two levels
  // and leaves 5. The maximum is tested first, so no price is asked for beyond it.
  for (float price; !upgrade.IsMaxLevel() && (price = static_cast<float>(record.GetPriceForUpgrade(type))) <= budget; ++levels) {
    budget -= price;
    upgrade.UpgradeLevel();
  }
  record.SaveGlobalData();
  return levels;
}

// The prefix also matches the files SQLite may keep beside the database, such as prefs.db-wal,
// which can hold committed data. The career log stays behind, so a copy's log has only its own
// plays. An existing target makes the copy fail, so the scratch folder must not hold earlier
// copies.
void CopyRecord(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const fs::directory_entry& e : fs::directory_iterator(from))
    if (e.path().filename().string().rfind("prefs.db", 0) == 0) fs::copy_file(e.path(), to / e.path().filename());
}

// Sums, not averages: dividing waits until the seeds are added up, so each play weighs the same.
struct Outcome {
  double waves = 0, coins = 0;
  int plays = 0;
};

// Coins are counted play by play, and a loss counts as zero: from 100 to 80 adds 0, not -20.
Outcome Read(const fs::path& dir) {
  std::ifstream in(dir / "career.jsonl");
  Outcome out;
  for (const autoplay::PlayRecord& r : autoplay::ReadCareerLog(in, (dir / "career.jsonl").string()))
    out.waves += r.wave, out.coins += std::max(0.0, r.coinsAtEnd - r.coinsAtStart), ++out.plays;
  return out;
}

}  // namespace

std::vector<autoplay::MarginalValue> MeasureMarginalValues(const MarginalOptions& o) {
  const fs::path base = fs::path(o.scratch) / "marginal";
  std::vector<Run> samples;
  for (std::size_t s = 0; s < o.seeds.size(); ++s) {
    const fs::path dir = base / ("record-" + std::to_string(s + 1));
    fs::create_directories(dir);
    samples.push_back({Autoplay(o, o.atPlay, o.seeds[s], o.profile, dir), dir});
  }
  if (!RunAll(samples, o.jobs)) {
    std::cerr << "spirehold simulate: --marginal: a sampled career failed; see " << base.string() << '\n';
    return {};
  }
  std::vector<std::string> types;
  for (int group = 0; group < 3; ++group)
    for (const std::string& t : Scenes::GroupTypes(o.kinds->upgrades, group)) types.push_back(t);
  // Variant 0 is the unchanged record.
  std::vector<Run> runs;
  // Keyed by record index and variant number, the same pair that picks a run below.
  std::map<std::pair<std::size_t, std::size_t>, int> levels;
  for (std::size_t s = 0; s < samples.size(); ++s)
    for (std::size_t v = 0; v <= types.size(); ++v) {
      const fs::path dir = base / ("record-" + std::to_string(s + 1) + "-" + (v ? types[v - 1] : std::string("unchanged")));
      CopyRecord(samples[s].dir, dir);
      if (v) levels[{s, v}] = Grant(dir, o.kinds, types[v - 1], o.budget);
      // Seeds the careers never met, the same for every variant of a record.
      runs.push_back({Autoplay(o, o.plays, o.seeds[s] ^ 0x6d617267696e616cULL, kHoldProfile, dir), dir});
    }
  if (!RunAll(runs, o.jobs)) {
    std::cerr << "spirehold simulate: --marginal: a play of a changed record failed; see " << base.string() << '\n';
    return {};
  }
  std::vector<autoplay::MarginalValue> values;
  try {
    std::vector<Outcome> unchanged;
    // Runs lie record by record, each with its unchanged copy first. With 12 types a record takes
    // 13 places, so for `s` = 2 the unchanged run is at 26 and variant 3 at 29.
    for (std::size_t s = 0; s < samples.size(); ++s) unchanged.push_back(Read(runs[s * (types.size() + 1)].dir));
    for (std::size_t v = 1; v <= types.size(); ++v) {
      autoplay::MarginalValue m;
      m.upgrade = types[v - 1];
      double waves = 0, baseWaves = 0, coins = 0, baseCoins = 0;
      int plays = 0;
      for (std::size_t s = 0; s < samples.size(); ++s) {
        const Outcome out = Read(runs[s * (types.size() + 1) + v].dir);
        waves += out.waves, coins += out.coins, plays += out.plays;
        baseWaves += unchanged[s].waves, baseCoins += unchanged[s].coins;
        m.levels += levels[{s, v}];
      }
      int basePlays = 0;
      for (const Outcome& u : unchanged) basePlays += u.plays;
      m.levels /= static_cast<double>(samples.size());
      // A difference of waves per play: 240 waves in 20 plays against 200 in 20 gives 12 - 10 = 2.
      // The floor of 1 avoids dividing by zero when the logs hold no plays.
      m.waveGain = waves / std::max(1, plays) - baseWaves / std::max(1, basePlays);
      // A share of the unchanged income: 1200 coins against 1000 gives 0.2. It compares totals, so
      // both sides must have played equally many plays; with no base income the gain is set to 0.
      m.coinGain = baseCoins > 0 ? coins / baseCoins - 1.0 : 0.0;
      values.push_back(m);
    }
  } catch (const engine::JsonError& e) {
    std::cerr << "spirehold simulate: --marginal: " << e.what() << '\n';
    return {};
  }
  return values;
}
