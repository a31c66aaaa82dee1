// Runs the real program: exit status and messages are the contract scripts rely on.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <clocale>
#include <optional>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/exec_spirehold.h"
#include "engine/audio/wav_file.h"
#include "engine/storage/dir_lock.h"
#include "engine/storage/sqlite_store.h"
#include "engine/storage/temp_dir.h"
#include "game/progression/player_data.h"
#include "tests/shipped_kinds.h"

namespace {

namespace fs = std::filesystem;

// The status keeps its -1 when the binary is missing or a pipe cannot be made, so it matches none
// of the exit statuses the tests expect.
struct ProgramRun {
  int status = -1;
  std::string out, err;
};

// Reads until end of file or an error, so on a pipe it returns only once every write end is
// closed.
std::string ReadFd(int fd) {
  std::string s;
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<std::size_t>(n));
  return s;
}

// Runs spirehold with `args` and the given environment (HOME is kept out of the tester's home).
// `fileSizeLimit` caps the size of every file it writes, as a nearly full disk would.
ProgramRun Spirehold(const std::vector<std::string>& args, const std::vector<std::string>& env,
                     std::optional<rlim_t> fileSizeLimit = std::nullopt) {
  // A missing binary is reported as a test failure here, with its path, rather than as a puzzling
  // exit status later.
  const std::string binary = testing_support::SpireholdBinary();
  if (!fs::exists(binary)) {
    ADD_FAILURE() << "not built: " << binary;
    return {};
  }
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    // The pipe ends take the places of stdout and stderr before the program starts, so it inherits
    // them as its ordinary output.
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    testing_support::ExecSpirehold(args, env, fileSizeLimit);
  }
  // The parent must give up its own copies of the write ends. While one is open the pipe never
  // reports end of file, and ReadFd would wait forever after the program has ended.
  close(out[1]);
  close(err[1]);
  ProgramRun r;
  r.err = ReadFd(err[0]);  // the program writes little: one pipe cannot fill while the other is read
  r.out = ReadFd(out[0]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A program ended by a signal is reported as shells do it: SIGKILL, signal 9, gives 137. A crash
  // therefore cannot pass for the statuses 0, 1 or 2 that the tests look for.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

// Each test gets a fresh directory, and HOME points inside it, so even a run without --data-dir
// stays within it. The directory must be declared before the environment, whose initial value is
// built from it.
struct CommandLine : ::testing::Test {
  testing_support::TempDir dir;
  std::vector<std::string> env{"HOME=" + dir.File("home"), "PATH=/usr/bin:/bin"};
};

TEST_F(CommandLine, HelpListsEveryFlag) {
  const ProgramRun r = Spirehold({"--help"}, env);
  EXPECT_EQ(r.status, 0);
  // Each flag is looked up by itself, so a failure names the flag the help text lacks.
  for (const char* flag : {"--headless", "--scene", "--data-dir", "--seed", "--max-waves", "--autoplay", "--speed",
                           "--screenshot", "--frames", "--game-data", "--log-level", "--window", "--audio-out", "--mute"})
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
      // Beyond 64 a frame's work grows without end and waves are skipped through.
      {{"--speed", "65"}, "--speed"},  {{"--speed", "3.4e38"}, "--speed"}, {{"--speed", "0.015"}, "--speed"},
      {{"--speed", "nan"}, "--speed"}, {{"--speed", "2x"}, "--speed"},
      {{"--frames", "0"}, "--frames"}, {{"--max-waves", "x"}, "--max-waves"}, {{"--data-dir"}, "--data-dir"},
      {{"--game-data", ""}, "--game-data"}, {{"--game-data", "/nonexistent/tuning"}, "/nonexistent/tuning"},
      // An empty directory would quietly mean the default one.
      {{"--data-dir", ""}, "--data-dir"},      {{"--log-level", "loud"}, "--log-level"},
      // Nothing would be drawn to take the picture of.
      {{"--screenshot", dir.File("shot.png")}, "--screenshot"},
      {{"--window", "540"}, "--window"}, {{"--window", "540x"}, "--window"}, {{"--window", "0x960"}, "--window"},
      {{"--window", "99x960"}, "--window"}, {{"--window", "540x9000"}, "--window"}, {{"--window", "-540x960"}, "--window"},
  };
  // Every case runs with --headless in front, so no window is needed and the bad argument is what
  // ends the run. The message has to contain the case's name: the flag itself, or the value where
  // that says more, such as the unknown scene.
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "--headless");
    const ProgramRun r = Spirehold(args, env);
    EXPECT_EQ(r.status, 2) << c.named;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    // The first line break must also be the last character, which makes it exactly one line. An
    // empty message would slip through, as npos equals 0 - 1 in unsigned arithmetic, but the check
    // above has already failed it.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
  }
  // None of the cases gives a usable data directory, so a run that got as far as making the
  // default one would have created it below this HOME.
  EXPECT_FALSE(fs::exists(dir.File("home"))) << "bad arguments must not touch the data dir";
}

TEST_F(CommandLine, DataDirThatCannotBeCreatedOrWrittenIsNamed) {
  const std::string blocker = dir.File("file");
  std::ofstream(blocker) << "a file, not a directory";
  // Two ways to fail: a directory cannot be created below a plain file, and a plain file cannot
  // itself serve as the directory.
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
  // The variable is added to a copy, so the last run below, with the plain environment, has only
  // HOME to go by.
  xdg.push_back("XDG_DATA_HOME=" + dir.File("xdg"));
  ASSERT_EQ(Spirehold({"--headless", "--frames", "1"}, xdg).status, 0);
  EXPECT_TRUE(fs::exists(dir.File("xdg/spirehold/prefs.db")));
  ASSERT_EQ(Spirehold({"--headless", "--frames", "1"}, env).status, 0);
  EXPECT_TRUE(fs::exists(dir.File("home/.local/share/spirehold/prefs.db")));
}

TEST_F(CommandLine, GameDataFlagPlaysFromAnotherCopyAndNamesTheFieldOfABrokenOne) {
  const std::string tuning = dir.File("tuning");
  // The run plays from a full copy, so the file can be broken later without touching the shipped
  // data. The unbroken copy is played first, to show that the later failure comes from the edit
  // alone.
  fs::copy(SPIREHOLD_DATA_DIR, tuning, fs::copy_options::recursive);
  const std::vector<std::string> play = {"--headless", "--scene", "game", "--seed", "1", "--max-waves", "1",
                                         "--data-dir", dir.File("data"), "--game-data", tuning};
  const ProgramRun good = Spirehold(play, env);
  EXPECT_EQ(good.status, 0) << good.err;

  std::string scene = testing_support::ReadAll(tuning + "/game_scene.json");
  const std::size_t at = scene.find("\"rangeRadius\"");
  ASSERT_NE(at, std::string::npos);
  // The text goes in right after the colon, so a value of 5 would turn into "rangeRadius": "far",
  // "unused": 5. The file stays well-formed JSON, and what is wrong is the type of one field,
  // which the message must name.
  scene.insert(scene.find(':', at) + 1, " \"far\", \"unused\":");
  std::ofstream(tuning + "/game_scene.json", std::ios::trunc) << scene;
  const ProgramRun broken = Spirehold(play, env);
  EXPECT_EQ(broken.status, 2);
  EXPECT_NE(broken.err.find("rangeRadius"), std::string::npos) << broken.err;
  EXPECT_NE(broken.err.find(tuning), std::string::npos) << broken.err;
}

// A tuning copy whose upgrade or skill table cannot be used stops the start with the file and
// the field, and leaves the player's record as it was.
TEST_F(CommandLine, ABrokenKindsTableInTheGameDataIsNamedAndTheRecordKept) {
  const std::vector<std::string> play = {"--headless", "--scene", "game", "--seed", "1", "--max-waves", "1",
                                         "--data-dir", dir.File("data")};
  ASSERT_EQ(Spirehold(play, env).status, 0);
  // The bytes of the store after one good play are the yardstick: each broken start below must
  // leave them exactly as they are.
  const std::string record = testing_support::ReadAll(dir.File("data") + "/prefs.db");
  ASSERT_FALSE(record.empty());
  // One table is missing, one has a field of the wrong type, and one has a number of the right
  // type but an unusable value, a step of 0.
  const struct {
    const char* file;
    const char* from;  // null: the file is removed
    const char* to;
    const char* named;
  } cases[] = {
      {"upgrades.json", nullptr, nullptr, "cannot be opened"},
      {"skills.json", "\"maxLevel\": ", "\"maxLevel\": \"five\", \"unused\": ", "skills[0].maxLevel"},
      {"upgrades.json", "\"step\": ", "\"step\": 0, \"unused\": ", "upgrades[0].step"},
  };
  for (const auto& c : cases) {
    // The case's index in the array gives each copy its own directory: tuning-0, tuning-1,
    // tuning-2. No case sees the damage of another.
    const std::string tuning = dir.File("tuning-" + std::to_string(&c - cases));
    fs::copy(SPIREHOLD_DATA_DIR, tuning, fs::copy_options::recursive);
    const std::string path = tuning + "/" + c.file;
    if (!c.from) {
      fs::remove(path);
    } else {
      std::string text = testing_support::ReadAll(path);
      // Only the first match is changed, which is why the names expected in the messages carry
      // index 0. The old value moves to the "unused" key, so the JSON still parses.
      const std::size_t at = text.find(c.from);
      ASSERT_NE(at, std::string::npos) << c.file;
      text.replace(at, std::string(c.from).size(), c.to);
      std::ofstream(path, std::ios::trunc) << text;
    }
    std::vector<std::string> args = play;
    args.insert(args.end(), {"--game-data", tuning});
    const ProgramRun broken = Spirehold(args, env);
    EXPECT_EQ(broken.status, 2) << c.named;
    EXPECT_NE(broken.err.find(path), std::string::npos) << broken.err;
    EXPECT_NE(broken.err.find(c.named), std::string::npos) << broken.err;
    // Comparing the whole file also catches a start that rewrites the record with defaults before
    // it notices the broken table.
    EXPECT_EQ(testing_support::ReadAll(dir.File("data") + "/prefs.db"), record) << c.named;
  }
}

// The real seconds a won first wave took, from the analytics line of its finish.
int FirstWinSeconds(const std::string& analyticsFile) {
  std::ifstream in(analyticsFile);
  for (std::string line; std::getline(in, line);)
    if (line.find("\"win\"") != std::string::npos) {
      // The key with its quotes and colon is 7 characters, so the number starts at once or after
      // blanks, which stoi skips; it stops at the first character that is no digit. A line without
      // a time gives -1, as does a file without a win.
      const std::size_t at = line.find("\"time\":");
      return at == std::string::npos ? -1 : std::stoi(line.substr(at + 7));
    }
  return -1;
}

// The game scene sets normal speed as it starts; the command line's speed must still hold.
TEST_F(CommandLine, SpeedRunsTheGameSceneFaster) {
  // Both runs use the same seed, and each has its own data directory, so the second neither starts
  // from the first one's progress nor adds to its analytics file.
  for (const char* speed : {"1", "4"}) {
    const std::string data = dir.File(std::string("speed") + speed);
    const ProgramRun run = Spirehold({"--headless", "--scene", "game", "--seed", "3", "--max-waves", "1", "--speed", speed,
                                      "--data-dir", data}, env);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  const int normal = FirstWinSeconds(dir.File("speed1/analytics.jsonl"));
  const int fast = FirstWinSeconds(dir.File("speed4/analytics.jsonl"));
  // This also rules out the -1 of a run without a win, and it keeps the bound below from shrinking
  // to 0: the smallest time let through, 4, gives 4 / 3 = 1.
  ASSERT_GT(normal, 3);
  // Four times the speed would ideally take a quarter of the time; a third leaves room for whole
  // seconds and frame steps. A normal 30 seconds allows 10 where 7.5 would be ideal.
  EXPECT_LE(fast, normal / 3) << normal;
}

TEST_F(CommandLine, TheSpeedBoundsThemselvesAreAccepted) {
  // The lower bound is 1/64, the mirror of the upper one. The values 0.015 and 65, refused in the
  // bad argument test, lie just outside.
  for (const char* speed : {"0.015625", "64"}) {
    const ProgramRun run = Spirehold({"--headless", "--scene", "game", "--frames", "30", "--speed", speed, "--data-dir",
                                      dir.File(std::string("bound") + speed)}, env);
    EXPECT_EQ(run.status, 0) << speed << ": " << run.err;
  }
}

// The sound of a headless play: one frame step's samples per frame, under full scale; sox, where
// it is installed, reads the file the same way.
TEST_F(CommandLine, AudioOutWritesTheSoundOfTheRunAtItsFrameStepsAndMuteWritesSilence) {
  const std::string wav = dir.File("play.wav");
  const ProgramRun run = Spirehold({"--headless", "--scene", "game", "--seed", "3", "--frames", "600", "--audio-out", wav,
                                    "--data-dir", dir.File("sound")}, env);
  ASSERT_EQ(run.status, 0) << run.err;
  engine::WavData data;
  std::string error;
  ASSERT_TRUE(engine::ReadWav(wav, data, error)) << error;
  EXPECT_EQ(data.sampleRate, 44100);
  EXPECT_EQ(data.channels, 1);
  // At 44100 samples a second, one of 60 frames holds 735, so 600 frames make 441000 samples. A
  // count that followed the real time of the run would miss this.
  EXPECT_EQ(data.samples.size(), 600u * 735u);  // ten seconds at 60 frames a second
  int peak = 0;
  for (std::int16_t s : data.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // The lower limit shows that something was heard at all, the upper one that no positive sample
  // reached the 16-bit maximum, where clipping would show.
  EXPECT_GT(peak, 1000);
  EXPECT_LT(peak, 32767);
  if (fs::exists("/usr/bin/sox")) {
    // The stats effect prints its table to stderr, so that is joined to stdout, the only stream
    // popen reads.
    FILE* p = popen(("/usr/bin/sox " + wav + " -n stats 2>&1").c_str(), "r");
    ASSERT_NE(p, nullptr);
    const std::string stats = ReadFd(fileno(p));
    pclose(p);
    EXPECT_NE(stats.find("441k"), std::string::npos) << stats;  // "Num samples 441k"
    const auto at = stats.find("Pk lev dB");
    ASSERT_NE(at, std::string::npos) << stats;
    // The label is 9 characters long, and stod skips the blanks after it. The level is relative to
    // full scale at 0 dB, so -0.5 dB is about 94 percent of it.
    EXPECT_LT(std::stod(stats.substr(at + 9)), -0.5) << stats;
  }

  const ProgramRun muted = Spirehold({"--headless", "--scene", "game", "--seed", "3", "--frames", "60", "--mute",
                                      "--audio-out", wav, "--data-dir", dir.File("sound")}, env);
  ASSERT_EQ(muted.status, 0) << muted.err;
  // The muted run writes to the same path as the first. Its 60 frames must give 44100 samples,
  // which shows that the old 441000 were replaced, not added to.
  ASSERT_TRUE(engine::ReadWav(wav, data, error)) << error;
  EXPECT_EQ(data.samples.size(), 60u * 735u);
  // Muting keeps the length and zeroes the content: the file still has samples for every frame.
  EXPECT_TRUE(std::all_of(data.samples.begin(), data.samples.end(), [](std::int16_t s) { return s == 0; }));

  const ProgramRun bad = Spirehold({"--headless", "--scene", "game", "--frames", "1", "--audio-out", "/nonexistent/x.wav",
                                    "--data-dir", dir.File("sound")}, env);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("/nonexistent/x.wav"), std::string::npos) << bad.err;
}

TEST_F(CommandLine, DamagedPrefsAreMovedAsideAndTheRunGoesOn) {
  fs::create_directories(dir.File("data"));
  // A run of one repeated byte lacks the header that every SQLite database begins with, so the
  // store cannot open it as one.
  std::ofstream(dir.File("data/prefs.db"), std::ios::binary) << std::string(3000, '\x7f');
  const ProgramRun r = Spirehold({"--headless", "--frames", "2", "--data-dir", dir.File("data")}, env);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find(dir.File("data/prefs.db")), std::string::npos) << r.err;
  int aside = 0;
  for (auto& e : fs::directory_iterator(dir.File("data")))
    if (e.path().filename().string().rfind("prefs.db.unreadable-", 0) == 0) {
      ++aside;
      // The size shows that the damaged file was kept whole, for a later rescue, and not cut or
      // emptied on the way.
      EXPECT_EQ(fs::file_size(e.path()), 3000u);
    }
  EXPECT_EQ(aside, 1);
  EXPECT_NE(testing_support::ReadAll(dir.File("data/spirehold.log")).find("prefs.db"), std::string::npos);
}

TEST_F(CommandLine, ASecondInstanceOnTheSameDataDirIsRefused) {
  const std::string data = dir.File("data");
  fs::create_directories(data);
  {
    // The lock lives only as long as this inner block. Leaving it lets go of the directory, which
    // the run after the block needs in order to succeed.
    const engine::DirLock other(data, "spirehold.lock");  // what a running spirehold holds
    ASSERT_TRUE(other.Held()) << other.Problem();
    const ProgramRun r = Spirehold({"--headless", "--frames", "2", "--data-dir", data}, env);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(data), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("in use"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
    // The lock has to be tried before the store is opened, or a refused run would already have
    // created this file.
    EXPECT_FALSE(fs::exists(data + "/prefs.db")) << "the refused run must not touch the player's files";
  }
  const ProgramRun after = Spirehold({"--headless", "--frames", "2", "--data-dir", data}, env);
  EXPECT_EQ(after.status, 0) << after.err;
}

// The case that lost coins: two real plays at once. The first holds the directory for as long
// as it runs; the second is refused while it does.
TEST_F(CommandLine, TwoProgramsAtOnceOnOneDataDirTheSecondIsRefused) {
  const std::string data = dir.File("data");
  const std::string binary = std::string(SPIREHOLD_BINARY_DIR) + "/spirehold";
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    // Nobody reads this program's output, so it goes to /dev/null; a pipe left unread could fill
    // up and stall it.
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    // The frame count is far beyond what the test waits for, so the program still holds the
    // directory when the second one starts.
    execl(binary.c_str(), binary.c_str(), "--headless", "--frames", "2000000000", "--data-dir", data.c_str(),
          static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit ends the child at once; returning would let a second
    // copy of the test process carry on with the tests.
    _exit(127);
  }
  // Running once its process id is in the lock.
  const std::string pid = std::to_string(first) + "\n";
  // Polls every 10 ms, up to 500 times, so for about 5 seconds. Starting the second program before
  // the lock is taken would let it win the directory.
  for (int i = 0; i < 500 && testing_support::ReadAll(data + "/spirehold.lock") != pid; ++i) usleep(10000);
  ASSERT_EQ(testing_support::ReadAll(data + "/spirehold.lock"), pid);

  const ProgramRun second = Spirehold({"--headless", "--scene", "game", "--data-dir", data}, env);
  // The first program is stopped and reaped before the results are checked, so a failed
  // expectation leaves no process behind.
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  EXPECT_EQ(second.status, 2);
  EXPECT_NE(second.err.find("pid " + std::to_string(first)), std::string::npos) << second.err;
  EXPECT_EQ(second.out, "");
}

TEST_F(CommandLine, ADataDirThatTakesNoBytesIsNamedAndLeftClean) {
  const std::string data = dir.File("data");
  // The limit of 0 still lets directories and empty files be created, but any write of a byte
  // fails. The problem therefore shows only if the program really tries a write at the start.
  const ProgramRun r = Spirehold({"--headless", "--frames", "2", "--data-dir", data}, env, 0);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(data), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("File too large"), std::string::npos) << "the system's reason: " << r.err;
  // The trial file must be gone even though writing to it failed.
  for (auto& e : fs::directory_iterator(data))
    EXPECT_EQ(e.path().filename().string().rfind(".write-test", 0), std::string::npos) << e.path();
}

TEST_F(CommandLine, ASaveThatFailsIsAnErrorAndThePlaySaysSo) {
  const std::string data = dir.File("data");
  // An unlimited run first creates the store, so the limited one below has less to write before
  // its play begins.
  ASSERT_EQ(Spirehold({"--headless", "--frames", "2", "--data-dir", data}, env).status, 0);
  // Room for opening the store and a few writes, not for a whole play's.
  const ProgramRun r = Spirehold({"--headless", "--scene", "game", "--seed", "3", "--data-dir", data}, env, 40000);
  // Status 1 stands for a run that started and then failed, unlike the 2 of a start that is
  // refused.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find("coins NOT saved"), std::string::npos) << r.out;
  // The success wording must be absent too. With its leading blank it cannot match inside "coins
  // NOT saved", so the two checks do not disturb each other.
  EXPECT_EQ(r.out.find(" coins saved"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("could not be saved"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(data + "/prefs.db"), std::string::npos) << r.err;
  // Not a bare "disk I/O error": what failed, or the system's reason.
  EXPECT_TRUE(r.err.find("while writing") != std::string::npos || r.err.find("File too large") != std::string::npos)
      << r.err;
}

TEST_F(CommandLine, APathTooLongForTheStoreIsNamedWithTheReason) {
  // Each round adds 61 characters, so the path ends up between 600 and 660 long. Its parts stay at
  // 60, well within usual file name limits, which leaves the total length as the only thing wrong.
  std::string data = dir.File("d");
  while (data.size() < 600) data += "/" + std::string(60, 'x');
  const ProgramRun r = Spirehold({"--headless", "--frames", "2", "--data-dir", data}, env);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(data), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("too long"), std::string::npos) << r.err;
}

TEST_F(CommandLine, EveryHeadlessRunSaysWhatItDid) {
  const std::string data = dir.File("data");
  const ProgramRun menu = Spirehold({"--headless", "--frames", "4", "--data-dir", data}, env);
  ASSERT_EQ(menu.status, 0) << menu.err;
  // The report has to begin with this line, not merely contain it.
  EXPECT_EQ(menu.out.rfind("main menu\n", 0), 0u) << menu.out;

  // 90 frames are too few to finish a wave, so the report must call it unfinished and give the
  // frame limit as the reason, not the wave limit.
  const ProgramRun capped = Spirehold({"--headless", "--scene", "game", "--frames", "90", "--data-dir", data}, env);
  ASSERT_EQ(capped.status, 0) << capped.err;
  EXPECT_NE(capped.out.find("frame limit of 90 reached"), std::string::npos) << capped.out;
  EXPECT_EQ(capped.out.find("wave limit"), std::string::npos) << capped.out;
  EXPECT_NE(capped.out.find("wave 1 normal unfinished"), std::string::npos) << capped.out;

  // With neither a frame nor a wave limit, the play goes on until the tower falls, which gives the
  // third kind of ending.
  const ProgramRun lost = Spirehold({"--headless", "--scene", "game", "--seed", "3", "--data-dir", data}, env);
  ASSERT_EQ(lost.status, 0) << lost.err;
  EXPECT_NE(lost.out.find(" lost: "), std::string::npos) << lost.out;
  EXPECT_NE(lost.out.find("mobs alive"), std::string::npos) << lost.out;
  EXPECT_NE(lost.out.find("the tower fell"), std::string::npos) << lost.out;
}

TEST_F(CommandLine, DebugLinesOnlyAtTheDebugLevel) {
  const std::string data = dir.File("data");
  {
    // A player whose tower ricochets on most shots.
    fs::create_directories(data);
    SaveSystem::PlayerData record{ShippedKinds()};
    record.GetUpgrade("RicochetChance").Level = 30;
    // The store is a temporary, destroyed at the end of this statement, so the test no longer
    // holds the database when the program opens it.
    engine::SqliteStore(data + "/prefs.db").SetString("globalUpgradesData", record.ToJson().dump());
  }
  auto logOf = [&](const std::vector<std::string>& extra) {
    // The old log is removed first, so what is returned comes from this run alone. The log file
    // and stderr are joined, so a message written to both counts twice.
    fs::remove(data + "/spirehold.log");
    std::vector<std::string> args{"--headless", "--scene", "game", "--seed", "3", "--data-dir", data};
    args.insert(args.end(), extra.begin(), extra.end());
    const ProgramRun r = Spirehold(args, env);
    EXPECT_EQ(r.status, 0) << r.err;
    return testing_support::ReadAll(data + "/spirehold.log") + r.err;
  };
  // The first two runs show that debug lines are absent by default and at the warning level; the
  // debug run then shows that the same play does produce them, so their absence means something.
  EXPECT_EQ(logOf({}).find("Ricochet!"), std::string::npos);
  EXPECT_EQ(logOf({"--log-level", "warning"}).find("target: "), std::string::npos);
  const std::string debug = logOf({"--log-level", "debug"});
  EXPECT_NE(debug.find("Ricochet!"), std::string::npos);
  EXPECT_NE(debug.find("target: "), std::string::npos);

  // Warnings come through at every level, and the damaged record is told of once per play.
  for (const char* level : {"debug", "warning"}) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data + "/prefs.db").c_str(), &db), SQLITE_OK);
    // The object is never closed, so the value cannot parse as JSON, while the database around it
    // stays sound. The damage is written again for each level, so neither run depends on what the
    // other left.
    const std::string damage = "INSERT OR REPLACE INTO prefs VALUES('globalUpgradesData', '{broken " + std::string(level) + "')";
    sqlite3_exec(db, damage.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const std::string log = logOf({"--log-level", level});
    std::size_t warnings = 0;
    // Each search starts one character past the last match, so the count is of separate messages
    // and the loop ends at npos.
    for (std::size_t at = log.find("is unreadable"); at != std::string::npos; at = log.find("is unreadable", at + 1))
      ++warnings;
    EXPECT_EQ(warnings, 2u) << level << ": once in the log file, once on stderr\n" << log;
  }
}

TEST_F(CommandLine, UnderACommaLocaleNumbersOnScreenUseTheCommaAndNothingElseDoes) {
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  // The call above was only a probe. Going back to "C" keeps the test's own number handling
  // unchanged; the program gets its locale through LC_ALL instead.
  std::setlocale(LC_NUMERIC, "C");
  std::vector<std::string> german = env;
  german.push_back("LC_ALL=de_DE.UTF-8");
  const std::string data = dir.File("data");
  const ProgramRun r = Spirehold({"--headless", "--scene", "game", "--seed", "3", "--speed", "1.5", "--log-level",
                                  "debug", "--data-dir", data},
                                 german);
  ASSERT_EQ(r.status, 0) << r.err;  // --speed 1.5 is read the same in every locale
  const std::string log = testing_support::ReadAll(data + "/spirehold.log");
  EXPECT_NE(log.find("1234,5"), std::string::npos) << "the display format follows the player: " << log;
  // The report for scripts and the saved record keep the point.
  EXPECT_NE(r.out.find(" game seconds"), std::string::npos);
  // In the report a comma between words is followed by a blank, while a decimal comma as in 12,5
  // is followed by a digit. The excerpt starts up to 20 characters before the offending comma.
  for (std::size_t at = r.out.find(','); at != std::string::npos; at = r.out.find(',', at + 1))
    EXPECT_EQ(r.out[at + 1], ' ') << "a decimal comma in: " << r.out.substr(at > 20 ? at - 20 : 0, 40);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((data + "/prefs.db").c_str(), &db), SQLITE_OK);
  std::string record;
  // The callback copies the first column out and returns 0, as any other value would abort the
  // query. Without a matching row the string stays empty, which the assertion below catches.
  sqlite3_exec(
      db, "SELECT value FROM prefs WHERE key = 'globalUpgradesData'",
      [](void* out, int, char** cols, char**) {
        *static_cast<std::string*>(out) = cols[0];
        return 0;
      },
      &record, nullptr);
  sqlite3_close(db);
  ASSERT_FALSE(record.empty());
  // Written with the locale's comma this would be 0,005, which is not a JSON number and would make
  // the whole record unreadable at the next start.
  EXPECT_NE(record.find("\"Step\":0.005"), std::string::npos) << record.substr(0, 400);
  // And the next run, in the same locale, reads it back.
  const ProgramRun again = Spirehold({"--headless", "--scene", "game", "--seed", "3", "--data-dir", data}, german);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(testing_support::ReadAll(data + "/spirehold.log").find("unreadable"), std::string::npos);
}

}  // namespace
