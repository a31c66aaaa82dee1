/*
 * Runs many autoplayed careers as child processes of this same program and turns their logs into
 * an HTML balance report with a CSV beside it. RunSimulate parses and checks the arguments, then
 * Simulate keeps a limited number of children going, reaps them as they end and reads their logs.
 * A child reports back through files in its scratch folder and its exit status. CheckOptions has
 * to run before Simulate, because it fills in the seed and the game data directory. Stop signals
 * only set a flag, which Simulate polls so that the clean-up happens outside the handler.
 */
#include "app/simulate.h"

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

#include "app/autoplay_plan_check.h"
#include "app/game_data_dir.h"
#include "app/marginal_value.h"
#include "autoplay/balance_report.h"
#include "autoplay/plan.h"
#include "game/scenes/icons.h"
#include "game/scenes/shop_tab.h"
#include "autoplay/play_record.h"
#include "engine/storage/json.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct SimulateOptions {
  // Per profile, not in all: 50 careers with 2 profiles make a run of 100.
  int careers = 0;
  int plays = 0;
  int jobs = 0;
  unsigned long long seed = 1;
  std::string report;
  std::string gameData;  // after the checks: the directory every career plays from
  std::vector<std::string> profiles = {autoplay::kShippedProfile};
  std::string compare;  // a report's CSV, or its folder, to set beside this one
  float marginal = 0.f;  // coins put into each upgrade on mid-career records; 0: not measured
};

// The signal that asked the run to stop; 0 while none has.
volatile std::sig_atomic_t g_stopSignal = 0;

// A handler can interrupt the program at nearly any point, so it does no more than store the
// number in a sig_atomic_t.
void OnStopSignal(int signal) { g_stopSignal = signal; }

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

// Each career gets its own well-mixed seed, so careers differ yet the whole run repeats.
unsigned long long CareerSeed(unsigned long long seed, int career) {
  // Unsigned arithmetic wraps modulo 2^64, so a large seed is no problem. The multipliers are odd
  // and each mixing step can be undone, so under one seed two different career numbers cannot end
  // up with the same result.
  unsigned long long z = seed + 0x9E3779B97F4A7C15ULL * static_cast<unsigned long long>(career);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

struct Career {
  int number = 0;
  int seedIndex = 0;  // the same for the same career of each profile, so profiles meet the same luck
  std::string profile;
  fs::path dir;
  // 0 until the career's process has started; the progress count skips such careers.
  pid_t pid = 0;
  // Stays -1 for a career that could not be started, so it counts as failed like one that ended
  // with a non-zero status.
  int status = -1;
};

// Returns the child's pid, or a negative value when the fork failed. The child itself does not
// return from here: it becomes the new program or exits with 127.
pid_t StartCareer(const Career& c, const SimulateOptions& o) {
  const std::string self = ExecutablePath();
  std::vector<std::string> args = {self, "--headless", "--autoplay", "--plays", std::to_string(o.plays),
                                   "--seed", std::to_string(CareerSeed(o.seed, c.seedIndex)), "--data-dir", c.dir.string(),
                                   "--game-data", o.gameData, "--profile", c.profile};
  // Taken before the fork. If the parent dies before prctl takes effect no death signal will come,
  // but getppid then no longer gives this pid.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // A career dies with the run, even one killed outright; one whose parent is already gone
  // does not start.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);
  // Until execv replaces the program, the inherited handler would only set the child's own copy of
  // the flag, and the signal would not stop it.
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
  // Both output streams go into one file, whose last lines are shown if the career fails. If it
  // cannot be opened, the career runs on with the parent's streams.
  const int out = open((c.dir / "output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out >= 0) dup2(out, 1), dup2(out, 2);
  // execv wants a null-terminated array of pointers. They point into args, which must stay
  // unchanged from here on.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The running program itself, even if its file was replaced (rebuilt) since it started.
  execv("/proc/self/exe", argv.data());
  // Reached only when the first execv failed, since a successful one does not return. If this
  // fails too, 127 becomes the career's status; _exit leaves without flushing the buffers copied
  // from the parent.
  execv(self.c_str(), argv.data());
  _exit(127);
}

// The careers' stores are thrown away afterwards, and each save waits for the disk
// (synchronous writes): in memory, parallel careers do not queue behind one another's syncs.
fs::path ScratchBase() {
  std::error_code ec;
  const char* tmpdir = std::getenv("TMPDIR");
  // A TMPDIR that is set wins over memory, so the user can still choose where the careers are
  // kept.
  if ((!tmpdir || !*tmpdir) && fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path(ec);
}

// A log that does not exist yet counts as 0. A last line still being written is counted too, so
// the number can run ahead by one; it serves only the progress display.
std::int64_t PlaysLogged(const fs::path& dir) {
  std::ifstream in(dir / "career.jsonl");
  std::int64_t lines = 0;
  for (std::string line; std::getline(in, line);) lines += line.empty() ? 0 : 1;
  return lines;
}

std::string LastLines(const fs::path& file, int count) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string out;
  // With 8 lines and a count of 5 this starts at index 3. The comparison comes first because the
  // unsigned subtraction would wrap round for a shorter file.
  for (std::size_t i = lines.size() > static_cast<std::size_t>(count) ? lines.size() - count : 0; i < lines.size(); ++i)
    out += "  " + lines[i] + "\n";
  return out;
}

// On a terminal one line redrawn in place; in a log a line each time a career ends.
class Progress {
 public:
  // The product is widened first: 100000 careers of 100000 plays make 10^10, more than an int
  // holds.
  Progress(int careers, int plays)
      : _careers(careers), _total(std::int64_t{careers} * plays), _start(Clock::now()), _terminal(isatty(2)) {}
  void Show(int careersDone, std::int64_t playsDone) {
    // Show is called on each pass of the loop, so a log gets a line only when the count has
    // changed. Starting from -1 lets the first call through even with no career done.
    if (!_terminal && careersDone == _shownCareers) return;
    _shownCareers = careersDone;
    const double elapsed = std::chrono::duration<double>(Clock::now() - _start).count();
    // Assumes the remaining plays go at the average pace so far: 10 of 40 plays in 30 s leave 30 *
    // 30 / 10 = 90 s. Before the first play there is no pace to go by and it shows 0.
    const double left = playsDone > 0 ? elapsed * static_cast<double>(_total - playsDone) / static_cast<double>(playsDone) : 0.0;
    // On a terminal the carriage return goes back over the old line, and the three spaces at the
    // end cover what a longer one left behind.
    std::fprintf(stderr, "%ssimulate: careers %d/%d done, plays %lld/%lld, %.0f s left%s", _terminal ? "\r" : "",
                 careersDone, _careers, static_cast<long long>(playsDone), static_cast<long long>(_total), left,
                 _terminal ? "   " : "\n");
  }
  void Finish() const {
    if (_terminal) std::fputc('\n', stderr);
  }
  double Elapsed() const { return std::chrono::duration<double>(Clock::now() - _start).count(); }

 private:
  int _careers;
  std::int64_t _total;
  Clock::time_point _start;
  bool _terminal;
  int _shownCareers = -1;
};

// Stops the careers still running, at once: their stores are scratch.
void StopCareers(std::map<pid_t, Career*>& running) {
  // All are killed before the first wait, so they end side by side. Waiting for each makes sure
  // none still writes into the scratch folder when it is removed.
  for (const auto& [pid, career] : running) kill(pid, SIGKILL);
  for (const auto& [pid, career] : running) waitpid(pid, nullptr, 0);
  running.clear();
}

// Expects the careers to have ended already. The result follows the shell's convention of 128 plus
// the signal: SIGINT, which is 2, gives 130.
int Interrupted(const fs::path& scratch) {
  std::error_code ec;
  fs::remove_all(scratch, ec);
  const int signal = g_stopSignal;
  std::cerr << "\nspirehold simulate: stopped by signal " << signal << " (" << strsignal(signal)
            << "); the careers were stopped and their files removed\n";
  return 128 + signal;
}

// Written beside the target and moved over it once whole: a report that cannot be finished
// leaves the last one as it was.
bool WriteWhole(const fs::path& target, const std::function<void(std::ostream&)>& write) {
  // In the same folder as the target, so the rename stays within one file system and can replace
  // the old file in one step.
  const fs::path partial = target.string() + ".partial";
  std::ofstream out(partial);
  write(out);
  // Closing writes out what is still buffered, so a full disk may show only here. The stream has
  // to be tested after this, not before.
  out.close();
  std::error_code ec;
  if (out) fs::rename(partial, target, ec);
  if (!out || ec) {
    fs::remove(partial, ec);
    return false;
  }
  return true;
}

// The plays of a former report, from its CSV or the folder holding it.
std::vector<autoplay::PlayRecord> ReadCompared(const std::string& where) {
  std::error_code ec;
  fs::path file = where;
  // A folder is searched one level deep and must hold exactly one CSV; with none or several it
  // throws, and Simulate reports that under --compare.
  if (fs::is_directory(file, ec)) {
    std::vector<fs::path> found;
    for (const fs::directory_entry& e : fs::directory_iterator(file, ec))
      if (e.path().extension() == ".csv") found.push_back(e.path());
    std::sort(found.begin(), found.end());
    if (found.size() != 1)
      throw engine::JsonError(where + ": " + std::to_string(found.size()) + " .csv files, not one: name the file");
    file = found.front();
  }
  std::ifstream in(file);
  if (!in) throw engine::JsonError("cannot read " + file.string());
  return autoplay::ReadRecordsCsv(in, file.string());
}

// Returns 2 when --compare or the scratch folder stops it before a career starts, 128 plus the
// signal when stopped, 1 when a career, the measuring or the writing failed, and 0 otherwise.
// Missed balance goals do not change the result.
int Simulate(const SimulateOptions& o) {
  std::error_code ec;
  std::vector<autoplay::PlayRecord> compared;
  // Read before the careers start, so a wrong path shows at once and not after a long run.
  if (!o.compare.empty()) {
    try {
      compared = ReadCompared(o.compare);
    } catch (const engine::JsonError& e) {
      std::cerr << "spirehold simulate: --compare: " << e.what() << '\n';
      return 2;
    }
  }
  // The process id keeps runs going on at the same time apart.
  const fs::path scratch = ScratchBase() / ("spirehold-simulate-" + std::to_string(getpid()));
  fs::create_directories(scratch, ec);
  if (ec) {
    std::cerr << "spirehold simulate: cannot create the scratch folder " << scratch.string() << ": " << ec.message()
              << '\n';
    return 2;
  }
  const int total = o.careers * static_cast<int>(o.profiles.size());
  // Sized once and not grown afterwards, because running holds pointers to its elements.
  std::vector<Career> careers(static_cast<std::size_t>(total));
  for (int i = 0; i < total; ++i) {
    careers[i].number = i + 1;
    // With 3 careers and 2 profiles, i = 4 is career 5: seed index 4 % 3 + 1 = 2 under profile 4 /
    // 3 = 1, the second. It meets the same seed as career 2 under the first profile.
    careers[i].seedIndex = i % o.careers + 1;
    careers[i].profile = o.profiles[static_cast<std::size_t>(i / o.careers)];
    careers[i].dir = scratch / ("career-" + std::to_string(i + 1));
  }
  Progress progress(total, o.plays);
  std::map<pid_t, Career*> running;
  std::size_t next = 0;
  int done = 0;
  // Each pass fills the free places, reaps what has ended and shows the progress. done also counts
  // careers that could not be started, or the loop would wait for them for ever.
  while (done < total && !g_stopSignal) {
    while (next < careers.size() && static_cast<int>(running.size()) < o.jobs) {
      Career& c = careers[next++];
      // Made as each career starts: a long run does not fill the disk with empty folders first.
      if (!fs::create_directories(c.dir, ec) && ec) {
        // create_directories also returns false for a folder that is already there, so only ec
        // tells a failure.
        std::cerr << "spirehold simulate: cannot create " << c.dir.string() << ": " << ec.message() << '\n';
        ++done;
        continue;
      }
      c.pid = StartCareer(c, o);
      if (c.pid < 0) {
        std::cerr << "spirehold simulate: cannot start career " << c.number << ": " << std::strerror(errno) << '\n';
        // Back from -1 to 0, as the progress count takes a non-zero pid for a started career.
        c.pid = 0;
        ++done;
        continue;
      }
      running[c.pid] = &c;
    }
    int status = 0;
    // WNOHANG gives 0 while the remaining children still run and -1 when there are none; both end
    // this loop. Several careers that ended since the last pass are reaped together.
    for (pid_t pid; (pid = waitpid(-1, &status, WNOHANG)) > 0;) {
      auto it = running.find(pid);
      if (it == running.end()) continue;
      // A career killed by a signal gets 128 plus its number, so SIGKILL, 9, shows as 137.
      it->second->status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      running.erase(it);
      ++done;
    }
    std::int64_t plays = 0;
    for (const Career& c : careers) plays += c.pid ? PlaysLogged(c.dir) : 0;
    progress.Show(done, plays);
    if (done < total) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (g_stopSignal) {
    StopCareers(running);
    return Interrupted(scratch);
  }
  progress.Finish();

  std::vector<autoplay::PlayRecord> records;
  int failed = 0;
  for (const Career& c : careers) {
    // No skipping here: the log of a failed career is still read below, so the plays it finished
    // go into the report.
    if (c.status != 0) {
      ++failed;
      std::cerr << "spirehold simulate: career " << c.number << " ended with status " << c.status << "; its files are in "
                << c.dir.string() << ":\n" << LastLines(c.dir / "output.txt", 5);
    }
    std::ifstream log(c.dir / "career.jsonl");
    try {
      std::string cut;
      for (autoplay::PlayRecord r : autoplay::ReadCareerLog(log, (c.dir / "career.jsonl").string(), &cut)) {
        // The number and profile come from the run's own table, so the records of all careers can
        // share one list.
        r.career = c.number;
        r.profile = c.profile;
        records.push_back(std::move(r));
      }
      // A message in cut makes the run count as failed, yet the records that were read are kept.
      if (!cut.empty()) {
        ++failed;
        std::cerr << "spirehold simulate: " << cut << '\n';
      }
    } catch (const engine::JsonError& e) {
      ++failed;
      std::cerr << "spirehold simulate: " << e.what() << '\n';
    }
  }

  const fs::path report = o.report;
  const fs::path csv = fs::path(report).replace_extension(".csv");
  autoplay::SimulationInfo info{o.careers, o.plays, o.seed, o.jobs, progress.Elapsed()};
  info.profiles = o.profiles;
  info.compareLabel = o.compare;
  // The careers play the kinds of this folder: its report names them.
  const auto kinds = SaveSystem::LoadKinds(o.gameData);
  for (int group = 0; group < 3; ++group)
    for (const std::string& kind : Scenes::GroupTypes(kinds->upgrades, group)) {
      info.tabOf[kind] = group == 0 ? "Damage" : group == 1 ? "Defence" : "Income";
      info.items.push_back(kind);
    }
  // The skills follow the upgrades in the list and get no entry in tabOf.
  for (const SaveSystem::SkillDefinition& skill : kinds->skills.Rows()) info.items.push_back(skill.id);
  if (o.marginal > 0.f && !g_stopSignal) {
    MarginalOptions m;
    m.executable = ExecutablePath();
    m.gameData = o.gameData;
    m.kinds = kinds;
    m.profile = o.profiles.front();
    // The seeds of the first careers themselves, at most four: 10 careers give seeds 1 to 4, 2
    // careers give both. Only the first profile is measured.
    for (int s = 1; s <= std::min(o.careers, 4); ++s) m.seeds.push_back(CareerSeed(o.seed, s));
    // Careers shorter than 20 plays have no record that late: with --plays 5 the records are taken
    // after play 5.
    m.atPlay = std::min(20, o.plays);
    m.budget = o.marginal;
    m.jobs = o.jobs;
    m.scratch = scratch.string();
    std::cerr << "simulate: measuring what " << o.marginal << " coins are worth in each upgrade\n";
    info.marginal = {m.budget, static_cast<int>(m.seeds.size()), m.atPlay, m.plays, MeasureMarginalValues(m)};
    if (info.marginal.values.empty()) ++failed;
  }
  // The order of the conditions counts: after a stop signal nothing is written, and the CSV is
  // tried only once the HTML is in place.
  const bool written =
      !g_stopSignal &&
      WriteWhole(report, [&](std::ostream& out) { autoplay::WriteReportHtml(out, records, info, compared); }) &&
      WriteWhole(csv, [&](std::ostream& out) { autoplay::WriteRecordsCsv(out, records); });
  if (g_stopSignal) return Interrupted(scratch);
  // The failed careers' files stay for a look; nothing else of the run does.
  if (!failed) fs::remove_all(scratch, ec);
  if (!written) {
    std::cerr << "spirehold simulate: cannot write " << report.string() << " or " << csv.string() << '\n';
    return 1;
  }
  std::cerr << "simulate: " << records.size() << " plays of " << total << " careers in "
            << static_cast<int>(progress.Elapsed() + 0.5) << " s; report " << report.string() << ", data "
            << csv.string() << '\n';
  for (const autoplay::GoalCheck& g : autoplay::CheckBalanceGoals(records, o.plays, o.profiles))
    std::cerr << (g.met ? "  met:    " : "  missed: ") << g.profile << ": " << g.goal << " (" << g.measured << ")\n";
  if (!info.marginal.values.empty()) {
    const autoplay::GoalCheck g = autoplay::CheckMarginalValues(info.marginal);
    std::cerr << (g.met ? "  met:    " : "  missed: ") << g.goal << " (" << g.measured << ")\n";
  }
  return failed ? 1 : 0;
}

// Everything a career needs, found out before the first one starts: an empty string, or the
// message naming the flag.
std::string CheckOptions(SimulateOptions& o, const std::string& seed) {
  // Read as the game reads it: "-1" and 2^64 are refused, not wrapped round.
  const char* end = seed.data() + seed.size();
  const auto [ptr, error] = std::from_chars(seed.data(), end, o.seed);
  if (seed.empty() || error != std::errc() || ptr != end)
    return "--seed: must be a whole number from 0 to 18446744073709551615, not \"" + seed + "\"";
  std::error_code ec;
  const fs::path report = o.report;
  // A path ending in a slash names no file and is refused as well.
  if (report.empty() || !report.has_filename()) return "--report: must name a file, not " + o.report;
  const fs::path csv = fs::path(report).replace_extension(".csv");
  // A report named FILE.csv would share its path with the data, and the second file written would
  // replace the first.
  if (csv == report) return "--report: the data goes beside the report as " + csv.string() + "; name the report FILE.html";
  // Made absolute because a bare "out.html" has an empty parent path; this way it gives the
  // current directory.
  const fs::path reportDir = fs::absolute(report, ec).parent_path();
  if (!fs::is_directory(reportDir, ec) || access(reportDir.c_str(), W_OK) != 0)
    return "--report: cannot write the report into " + reportDir.string();
  for (const fs::path& file : {report, csv}) {
    if (fs::is_directory(file, ec)) return "--report: " + file.string() + " is a directory";
    if (fs::exists(file, ec) && access(file.c_str(), W_OK) != 0) return "--report: cannot overwrite " + file.string();
  }
  // Taken before o.gameData is overwritten below. Without --game-data the messages must not blame
  // a flag the user did not give.
  const std::string flag = o.gameData.empty() ? "" : "--game-data: ";
  const GameDataSearch search = FindGameDataDir(o.gameData, ExecutablePath(), {SPIREHOLD_BINARY_DIR, SPIREHOLD_DATA_DIR});
  if (search.dir.empty()) {
    const std::string message = NoGameDataMessage(search);
    // Drops the message's first word, since refuse puts the program's name in front. Without a
    // space find gives npos, and npos + 1 is 0, so the whole message stays.
    return flag + message.substr(message.find(' ') + 1);
  }
  // From here on the plan check, the profile list, the careers and the report all use this one
  // directory.
  o.gameData = search.dir;
  // The careers would each stop at the same broken file: found once, here.
  try {
    // A problem can come back as text or as a JsonError; both become the same kind of message.
    if (std::string problem = CheckAutoplayPlan(o.gameData); !problem.empty()) return flag + problem;
  } catch (const engine::JsonError& e) {
    return flag + e.what();
  }
  return "";
}

}  // namespace

int RunSimulate(const std::vector<std::string>& args) {
  SimulateOptions o;
  std::string seed;
  // hardware_concurrency may return 0 when the number is unknown, hence at least 1. Set before
  // parsing, it stands unless --jobs replaces it.
  o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  CLI::App app{"Runs careers of autoplayed plays from fresh records and writes a balance report.", "spirehold simulate"};
  app.add_option("--careers", o.careers, "Number of careers, each from a fresh record")->required()->check(CLI::Range(1, 100000));
  app.add_option("--plays", o.plays, "Finished plays per career")->required()->check(CLI::Range(1, 100000));
  app.add_option("--jobs", o.jobs, "Careers run at once (default: all cores)")->check(CLI::Range(1, 1024));
  app.add_option("--seed", seed, "Seed of the whole simulation (0 to 2^64 - 1, default 1)")->type_name("N");
  app.add_option("--report", o.report, "The HTML report to write; the CSV of the plays goes beside it")
      ->required()
      ->type_name("FILE.html");
  auto* gameData = app.add_option("--game-data", o.gameData, "Tuning data to play with")->type_name("DIR");
  app.add_option("--profiles", o.profiles, "Profiles of the autoplay plan, --careers careers each on the same seeds (default shipped)")
      ->delimiter(',')
      ->type_name("A,B,...");
  app.add_option("--compare", o.compare, "Set a former report beside this one: its CSV, or the folder holding it")
      ->type_name("PATH");
  app.add_option("--marginal", o.marginal, "Also measure what this many coins are worth in each upgrade, on records after play 20")
      ->check(CLI::Range(1.f, 1e9f))
      ->type_name("COINS");
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  // Line breaks become spaces so that the error stays on one line. Returning 2 lets each caller
  // refuse and leave in one statement.
  auto refuse = [](const std::string& message) {
    std::string line = message;
    for (char& ch : line)
      if (ch == '\n') ch = ' ';
    std::cerr << "spirehold simulate: " << line << " (see spirehold simulate --help)\n";
    return 2;
  };
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    return refuse(e.what());
  }
  if (ExecutablePath().empty()) {
    std::cerr << "spirehold simulate: cannot find the program's own path to start careers\n";
    return 2;
  }
  // An empty value would quietly mean the installed data.
  if (*gameData && o.gameData.empty()) return refuse("--game-data: must name a directory, not be empty");
  // Filled in only when the flag is absent, so an empty --seed reaches CheckOptions and is refused
  // there.
  if (!*app.get_option("--seed")) seed = "1";
  if (const std::string problem = CheckOptions(o, seed); !problem.empty()) return refuse(problem);
  // A misspelt profile would fail every career.
  try {
    // Has to come after CheckOptions, which has put the directory that was found into o.gameData.
    const std::vector<std::string> known = autoplay::PlanProfiles(o.gameData + "/autoplay_plan.json");
    for (const std::string& p : o.profiles)
      if (std::find(known.begin(), known.end(), p) == known.end()) {
        std::string names;
        for (const std::string& k : known) names += (names.empty() ? "" : ", ") + k;
        return refuse("--profiles: no profile \"" + p + "\" in " + o.gameData + "/autoplay_plan.json (profiles: " +
                      names + ")");
      }
  } catch (const engine::JsonError& e) {
    return refuse(e.what());
  }
  // Installed only when the checks are through: before this there is nothing to clean up, and a
  // stop signal ends the program in the usual way.
  CatchStopSignals();
  return Simulate(o);
}
