// Runs the real program: exit status and messages are the contract scripts rely on.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int status = -1;
  std::string out, err;
};

std::string ReadFd(int fd) {
  std::string s;
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<std::size_t>(n));
  return s;
}

// Runs spirehold with `args` and the given environment (HOME is kept out of the tester's home).
ProgramRun Spirehold(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  const std::string binary = std::string(SPIREHOLD_BINARY_DIR) + "/spirehold";
  if (!fs::exists(binary)) {
    ADD_FAILURE() << "not built: " << binary;
    return {};
  }
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    execve(binary.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  ProgramRun r;
  r.err = ReadFd(err[0]);  // the program writes little: one pipe cannot fill while the other is read
  r.out = ReadFd(out[0]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

struct CommandLine : ::testing::Test {
  testing_support::TempDir dir;
  std::vector<std::string> env{"HOME=" + dir.File("home"), "PATH=/usr/bin:/bin"};
};

TEST_F(CommandLine, HelpListsEveryFlag) {
  const ProgramRun r = Spirehold({"--help"}, env);
  EXPECT_EQ(r.status, 0);
  for (const char* flag : {"--headless", "--scene", "--data-dir", "--seed", "--max-waves", "--autoplay", "--speed",
                           "--screenshot", "--frames", "--game-data"})
    EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST_F(CommandLine, BadArgumentsEndWithStatusTwoAndAOneLineMessageNamingThem) {
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  const std::vector<Case> cases = {
      {{"--bogus"}, "--bogus"},        {{"--seed", "abc"}, "--seed"},   {{"--seed", "-1"}, "--seed"},
      {{"--scene", "arena"}, "arena"}, {{"--speed", "0"}, "--speed"},   {{"--speed", "fast"}, "--speed"},
      {{"--frames", "0"}, "--frames"}, {{"--max-waves", "x"}, "--max-waves"}, {{"--data-dir"}, "--data-dir"},
      {{"--game-data", ""}, "--game-data"}, {{"--game-data", "/nonexistent/tuning"}, "/nonexistent/tuning"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "--headless");
    const ProgramRun r = Spirehold(args, env);
    EXPECT_EQ(r.status, 2) << c.named;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
  }
  EXPECT_FALSE(fs::exists(dir.File("home"))) << "bad arguments must not touch the data dir";
}

TEST_F(CommandLine, DataDirThatCannotBeCreatedOrWrittenIsNamed) {
  const std::string blocker = dir.File("file");
  std::ofstream(blocker) << "a file, not a directory";
  for (const std::string& path : {blocker + "/data", blocker}) {
    const ProgramRun r = Spirehold({"--headless", "--frames", "2", "--data-dir", path}, env);
    EXPECT_EQ(r.status, 2) << path;
    EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
  }
}

TEST_F(CommandLine, HeadlessRunKeepsThePlayersFilesInTheDataDir) {
  const ProgramRun first = Spirehold({"--headless", "--frames", "5", "--seed", "7", "--data-dir", dir.File("data")}, env);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(fs::exists(dir.File("data/prefs.db")));
  EXPECT_TRUE(fs::exists(dir.File("data/analytics.jsonl")));

  // Default location: $XDG_DATA_HOME/spirehold, else ~/.local/share/spirehold.
  std::vector<std::string> xdg = env;
  xdg.push_back("XDG_DATA_HOME=" + dir.File("xdg"));
  ASSERT_EQ(Spirehold({"--headless", "--frames", "1"}, xdg).status, 0);
  EXPECT_TRUE(fs::exists(dir.File("xdg/spirehold/prefs.db")));
  ASSERT_EQ(Spirehold({"--headless", "--frames", "1"}, env).status, 0);
  EXPECT_TRUE(fs::exists(dir.File("home/.local/share/spirehold/prefs.db")));
}

TEST_F(CommandLine, GameDataFlagPlaysFromAnotherCopyAndNamesTheFieldOfABrokenOne) {
  const std::string tuning = dir.File("tuning");
  fs::copy(SPIREHOLD_DATA_DIR, tuning, fs::copy_options::recursive);
  const std::vector<std::string> play = {"--headless", "--scene", "game", "--seed", "1", "--max-waves", "1",
                                         "--data-dir", dir.File("data"), "--game-data", tuning};
  const ProgramRun good = Spirehold(play, env);
  EXPECT_EQ(good.status, 0) << good.err;

  std::string scene = testing_support::ReadAll(tuning + "/game_scene.json");
  const std::size_t at = scene.find("\"rangeRadius\"");
  ASSERT_NE(at, std::string::npos);
  scene.insert(scene.find(':', at) + 1, " \"far\", \"unused\":");
  std::ofstream(tuning + "/game_scene.json", std::ios::trunc) << scene;
  const ProgramRun broken = Spirehold(play, env);
  EXPECT_EQ(broken.status, 2);
  EXPECT_NE(broken.err.find("rangeRadius"), std::string::npos) << broken.err;
  EXPECT_NE(broken.err.find(tuning), std::string::npos) << broken.err;
}

// The real seconds a won first wave took, from the analytics line of its finish.
int FirstWinSeconds(const std::string& analyticsFile) {
  std::ifstream in(analyticsFile);
  for (std::string line; std::getline(in, line);)
    if (line.find("\"win\"") != std::string::npos) {
      const std::size_t at = line.find("\"time\":");
      return at == std::string::npos ? -1 : std::stoi(line.substr(at + 7));
    }
  return -1;
}

// The game scene sets normal speed as it starts; the command line's speed must still hold.
TEST_F(CommandLine, SpeedRunsTheGameSceneFaster) {
  for (const char* speed : {"1", "4"}) {
    const std::string data = dir.File(std::string("speed") + speed);
    const ProgramRun run = Spirehold({"--headless", "--scene", "game", "--seed", "3", "--max-waves", "1", "--speed", speed,
                                      "--data-dir", data}, env);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  const int normal = FirstWinSeconds(dir.File("speed1/analytics.jsonl"));
  const int fast = FirstWinSeconds(dir.File("speed4/analytics.jsonl"));
  ASSERT_GT(normal, 3);
  EXPECT_LE(fast, normal / 3) << normal;
}

TEST_F(CommandLine, DamagedPrefsAreMovedAsideAndTheRunGoesOn) {
  fs::create_directories(dir.File("data"));
  std::ofstream(dir.File("data/prefs.db"), std::ios::binary) << std::string(3000, '\x7f');
  const ProgramRun r = Spirehold({"--headless", "--frames", "2", "--data-dir", dir.File("data")}, env);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find(dir.File("data/prefs.db")), std::string::npos) << r.err;
  int aside = 0;
  for (auto& e : fs::directory_iterator(dir.File("data")))
    if (e.path().filename().string().rfind("prefs.db.unreadable-", 0) == 0) {
      ++aside;
      EXPECT_EQ(fs::file_size(e.path()), 3000u);
    }
  EXPECT_EQ(aside, 1);
  EXPECT_NE(testing_support::ReadAll(dir.File("data/spirehold.log")).find("prefs.db"), std::string::npos);
}

}  // namespace
