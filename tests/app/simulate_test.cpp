// Runs the real `spirehold simulate`: what it leaves behind when it is stopped, and what it
// refuses before the first career starts.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/sqlite_store.h"
#include "engine/storage/temp_dir.h"
#include "support/exec_spirehold.h"
#include "game/progression/player_data.h"
#include "tests/shipped_kinds.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadAll;

// Starts the program with `args`, its output going to `outFile`; the caller waits for it.
// `fileSizeLimit` caps every file it writes, as a nearly full disk would.
pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& outFile,
            std::optional<rlim_t> fileSizeLimit = std::nullopt) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    testing_support::ExecSpirehold(args, env, fileSizeLimit);
  }
  return pid;
}

struct Ended {
  bool exited = false;  // false: killed by a signal it did not handle
  int status = -1;
};

Ended Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status)};
}

// The process's state letter from /proc, or nothing when there is no such process.
std::optional<char> State(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size()) return std::nullopt;
  return line[close + 2];
}

std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    pid_t ppid = 0;
    rest >> state >> ppid;
    if (ppid == parent && state != 'Z') children.push_back(std::stoi(name));
  }
  return children;
}

// Waits until the run has `count` careers going (or five seconds have passed).
std::vector<pid_t> WaitForCareers(pid_t simulate, std::size_t count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::vector<pid_t> careers;
  while ((careers = ChildrenOf(simulate)).size() < count && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return careers;
}

// Dead and reaped, or dead and waiting for the system to reap it.
bool EndsWithin(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const std::optional<char> state = State(pid);
    if (!state || *state == 'Z') return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

struct Simulate : ::testing::Test {
  testing_support::TempDir dir;
  fs::path tmp = dir.Path() / "tmp";  // the scratch goes here, not into the shared /dev/shm
  std::vector<std::string> env{"HOME=" + dir.File("home"), "PATH=/usr/bin:/bin", "TMPDIR=" + tmp.string()};
  std::string out = dir.File("out.txt");
  Simulate() { fs::create_directories(tmp); }

  fs::path Scratch(pid_t simulate) const { return tmp / ("spirehold-simulate-" + std::to_string(simulate)); }
  std::vector<std::string> LongRun(const std::string& report) const {
    return {"simulate", "--careers", "6", "--plays", "40", "--jobs", "2", "--report", report};
  }
};

TEST_F(Simulate, AStopSignalEndsTheCareersRemovesTheScratchAndExitsWithItsStatus) {
  for (const auto& [signal, status] : {std::pair{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}}) {
    SCOPED_TRACE(strsignal(signal));
    const pid_t simulate = Start(LongRun(dir.File("report.html")), env, out);
    const std::vector<pid_t> careers = WaitForCareers(simulate, 2);
    ASSERT_EQ(careers.size(), 2u);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the careers are playing
    ASSERT_TRUE(fs::exists(Scratch(simulate)));
    kill(simulate, signal);
    const Ended ended = Wait(simulate);
    EXPECT_TRUE(ended.exited) << ReadAll(out);
    EXPECT_EQ(ended.status, status) << ReadAll(out);
    // Reaped by the run itself: not even a zombie is left.
    for (pid_t career : careers) EXPECT_FALSE(State(career).has_value()) << "career " << career << " outlived the run";
    EXPECT_FALSE(fs::exists(Scratch(simulate)));
    EXPECT_FALSE(fs::exists(dir.File("report.html")));
    EXPECT_NE(ReadAll(out).find("stopped by signal"), std::string::npos) << ReadAll(out);
  }
}

// Ten billion plays in all: counted, not wrapped round a 32-bit number, and not a hundred thousand
// folders made before the first career.
TEST_F(Simulate, TheProgressCountsEveryPlayOfALongRun) {
  const pid_t simulate = Start({"simulate", "--careers", "100000", "--plays", "100000", "--jobs", "1", "--report",
                                dir.File("report.html")}, env, out);
  ASSERT_EQ(WaitForCareers(simulate, 1).size(), 1u);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ReadAll(out).find("plays ") == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // A folder is made as each career starts, not all of them first.
  std::error_code ec;
  const auto folders = std::distance(fs::directory_iterator(Scratch(simulate), ec), fs::directory_iterator());
  kill(simulate, SIGINT);
  Wait(simulate);
  EXPECT_NE(ReadAll(out).find("/10000000000,"), std::string::npos) << ReadAll(out);
  EXPECT_LE(folders, 2);
  EXPECT_FALSE(fs::exists(Scratch(simulate)));
}

TEST_F(Simulate, ARunKilledOutrightTakesItsCareersWithIt) {
  const pid_t simulate = Start(LongRun(dir.File("report.html")), env, out);
  const std::vector<pid_t> careers = WaitForCareers(simulate, 2);
  ASSERT_EQ(careers.size(), 2u);
  kill(simulate, SIGKILL);
  Wait(simulate);
  for (pid_t career : careers)
    EXPECT_TRUE(EndsWithin(career, std::chrono::seconds(5))) << "career " << career << " outlived the run";
}

TEST_F(Simulate, AReportThatCannotBeWrittenAfterTheRunLeavesNoScratch) {
  const fs::path reportDir = dir.Path() / "reports";
  fs::create_directories(reportDir);
  const pid_t simulate = Start({"simulate", "--careers", "1", "--plays", "2", "--report", (reportDir / "r.html").string()},
                               env, out);
  ASSERT_EQ(WaitForCareers(simulate, 1).size(), 1u);
  fs::remove_all(reportDir);  // gone while the career plays
  const Ended ended = Wait(simulate);
  EXPECT_TRUE(ended.exited);
  EXPECT_EQ(ended.status, 1) << ReadAll(out);
  EXPECT_NE(ReadAll(out).find("cannot write"), std::string::npos) << ReadAll(out);
  EXPECT_FALSE(fs::exists(Scratch(simulate)));
}

TEST_F(Simulate, BadArgumentsAreRefusedBeforeTheFirstCareerNamingTheFlag) {
  // A copy of the tuning data that a career would stop at.
  const fs::path broken = dir.Path() / "broken";
  fs::copy(SPIREHOLD_DATA_DIR, broken);
  {
    std::string scene = ReadAll((broken / "game_scene.json").string());
    const std::string radius = "\"spawningRadius\": 20";
    ASSERT_NE(scene.find(radius), std::string::npos);
    scene.replace(scene.find(radius), radius.size(), "\"spawningRadius\": -1");
    std::ofstream(broken / "game_scene.json") << scene;
  }
  // A plan whose start button is misspelt: its careers would idle for hours.
  const fs::path misspelt = dir.Path() / "misspelt";
  fs::copy(SPIREHOLD_DATA_DIR, misspelt);
  {
    std::string plan = ReadAll((misspelt / "autoplay_plan.json").string());
    const std::string start = "\"startButton\": \"StartButton\"";
    ASSERT_NE(plan.find(start), std::string::npos);
    plan.replace(plan.find(start), start.size(), "\"startButton\": \"StartButon\"");
    std::ofstream(misspelt / "autoplay_plan.json") << plan;
  }
  fs::create_directories(dir.Path() / "a-directory.html");
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  const std::string report = dir.File("r.html");
  const std::vector<Case> cases = {
      // The CSV would be written over the report.
      {{"--report", dir.File("r.csv")}, "--report"},
      {{"--report", dir.File("a-directory.html")}, "a-directory.html"},
      {{"--report", dir.File("missing/r.html")}, "--report"},
      {{"--report", ""}, "--report"},
      {{"--report", report, "--seed", "-1"}, "--seed"},
      {{"--report", report, "--seed", "18446744073709551616"}, "--seed"},
      {{"--report", report, "--seed", ""}, "--seed"},
      {{"--report", report, "--game-data", ""}, "--game-data"},
      {{"--report", report, "--game-data", dir.File("nowhere")}, "nowhere"},
      {{"--report", report, "--game-data", broken.string()}, "session.spawningRadius"},
      {{"--report", report, "--game-data", misspelt.string()}, "autoplay_plan.json: names.startButton"},
      {{"--report", report, "--careers", "0"}, "--careers"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"simulate", "--careers", "2", "--plays", "1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Ended ended = Wait(Start(args, env, out));
    const std::string err = ReadAll(out);
    EXPECT_EQ(ended.status, 2) << c.named << ": " << err;
    EXPECT_NE(err.find(c.named), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "not one line: " << err;
    EXPECT_TRUE(fs::is_empty(tmp)) << c.named << ": a scratch folder was made";
    EXPECT_FALSE(fs::exists(report)) << c.named;
  }
}

TEST_F(Simulate, AnAutoplayPlanNamingAWidgetTheGameLacksIsRefusedBeforeThePlay) {
  const fs::path data = dir.Path() / "misspelt";
  fs::copy(SPIREHOLD_DATA_DIR, data);
  std::string plan = ReadAll((data / "autoplay_plan.json").string());
  const std::string skill = "\"skills\": [\"RapidFire\"";
  ASSERT_NE(plan.find(skill), std::string::npos);
  plan.replace(plan.find(skill), skill.size(), "\"skills\": [\"Rapidfire\"");
  std::ofstream(data / "autoplay_plan.json") << plan;
  const std::string player = dir.File("player");
  const Ended ended = Wait(Start({"--headless", "--autoplay", "--game-data", data.string(), "--data-dir", player}, env, out));
  EXPECT_EQ(ended.status, 2) << ReadAll(out);
  EXPECT_NE(ReadAll(out).find("autoplay_plan.json: menu.skills[0]: no skill \"Rapidfire\""), std::string::npos)
      << ReadAll(out);
  EXPECT_FALSE(fs::exists(player)) << "refused before the player's files are touched";
}

TEST_F(Simulate, TheHighestSeedIsAccepted) {
  const std::string report = dir.File("r.html");
  const Ended ended = Wait(Start({"simulate", "--careers", "1", "--plays", "1", "--seed", "18446744073709551615",
                                  "--report", report}, env, out));
  EXPECT_EQ(ended.status, 0) << ReadAll(out);
  EXPECT_TRUE(fs::exists(report));
  EXPECT_TRUE(fs::exists(dir.File("r.csv")));
  EXPECT_TRUE(fs::is_empty(tmp));
}

// The store's file can grow a little, then no more: the career log says that what the player
// pressed from then on was refused, not bought.
TEST_F(Simulate, APurchaseTheStoreRefusedIsLoggedAsRefused) {
  const std::string data = dir.File("career");
  fs::create_directories(data);
  {
    SaveSystem::PlayerData record{ShippedKinds()};
    record.money = 100000.f;  // enough for every purchase the menu offers
    engine::SqliteStore(data + "/prefs.db").SetString("globalUpgradesData", record.ToJson().dump());
  }
  const auto limit = static_cast<rlim_t>(fs::file_size(data + "/prefs.db") + 32768);
  const Ended ended =
      Wait(Start({"--headless", "--autoplay", "--plays", "1", "--seed", "4", "--data-dir", data}, env, out, limit));
  EXPECT_TRUE(ended.exited);
  EXPECT_NE(ReadAll(out).find("cannot write"), std::string::npos) << ReadAll(out);
  std::ifstream log(data + "/career.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(log, line)) << ReadAll(out);
  const nlohmann::json bought = nlohmann::json::parse(line).at("bought");
  bool refused = false;
  for (const auto& item : bought) {
    const bool thisRefused = item.get<std::string>().rfind("refused:", 0) == 0;
    // The disk stays full: nothing after a refusal goes through.
    EXPECT_TRUE(thisRefused || !refused) << line;
    refused = refused || thisRefused;
  }
  EXPECT_TRUE(refused) << line;
}

}  // namespace
