// The real program in a window nobody sees: SDL's offscreen driver, and an X server (Xvfb).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stb/stb_image.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(SPIREHOLD_BINARY_DIR) + "/spirehold";

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  std::uint32_t At(std::size_t i) const {
    return (std::uint32_t{rgb[i * 3]} << 16) | (std::uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
  }
  std::size_t Pixels() const { return rgb.size() / 3; }
};

Image ReadPng(const std::string& path) {
  Image image;
  int channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
  if (!data) return image;
  image.rgb.assign(data, data + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
  stbi_image_free(data);
  return image;
}

// Share of pixels that are not the image's most common colour (a blank frame has none).
double ShareAwayFromCommonest(const Image& image) {
  std::map<std::uint32_t, std::size_t> counts;
  std::size_t commonest = 0;
  for (std::size_t i = 0; i < image.Pixels(); ++i) commonest = std::max(commonest, ++counts[image.At(i)]);
  return 1.0 - static_cast<double>(commonest) / static_cast<double>(image.Pixels());
}

// Share of pixels whose colour differs by more than a little in some channel.
double ShareDiffering(const Image& a, const Image& b) {
  std::size_t differ = 0;
  for (std::size_t i = 0; i < a.rgb.size(); i += 3)
    for (std::size_t c = 0; c < 3; ++c)
      if (std::abs(int{a.rgb[i + c]} - int{b.rgb[i + c]}) > 24) {
        ++differ;
        break;
      }
  return static_cast<double>(differ) / static_cast<double>(a.Pixels());
}

class WindowSmoke : public ::testing::Test {
 protected:
  // Runs `argv` with a small environment; returns the exit status, with the output in `log`.
  int Run(std::vector<std::string> argv, std::vector<std::string> env) {
    const pid_t pid = Start(std::move(argv), std::move(env));
    return pid < 0 ? -1 : Wait(pid);
  }

  // Starts `argv` without waiting for it.
  pid_t Start(std::vector<std::string> argv, std::vector<std::string> env) {
    for (const char* keep : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "LP_NUM_THREADS"})
      if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
    env.push_back("HOME=" + dir.File("home"));
    env.push_back("PATH=/usr/bin:/bin");
    log = dir.File("run.log");
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&io, 1, 2);
    std::vector<char*> args, envp;
    for (auto& a : argv) args.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    args.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &io, nullptr, args.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&io);
    return pid;
  }

  static int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // The game scene after `frames` frames of seed 1, from a fresh data directory.
  std::vector<std::string> GameShot(int frames, const std::string& png) {
    return {kProgram, "--scene", "game", "--seed", "1", "--frames", std::to_string(frames), "--screenshot", png,
            "--data-dir", dir.File("data-" + png.substr(png.rfind('/') + 1))};
  }

  void SetUp() override { ASSERT_TRUE(fs::exists(kProgram)) << "not built: " << kProgram; }

  testing_support::TempDir dir;
  std::string log;
};

TEST_F(WindowSmoke, OffscreenTheFirstFrameAndALaterOneAreFullPicturesThatDiffer) {
  const std::vector<std::string> offscreen{"SDL_VIDEODRIVER=offscreen"};
  const std::string first = dir.File("first.png"), later = dir.File("later.png");
  ASSERT_EQ(Run(GameShot(1, first), offscreen), 0) << testing_support::ReadAll(log);
  ASSERT_EQ(Run(GameShot(900, later), offscreen), 0) << testing_support::ReadAll(log);

  const Image a = ReadPng(first), b = ReadPng(later);
  ASSERT_EQ(a.width, 540);
  ASSERT_EQ(a.height, 960);
  ASSERT_EQ(b.width, a.width);
  ASSERT_EQ(b.height, a.height);
  // Ground, tower, range circle and HUD: far from one flat colour.
  EXPECT_GT(ShareAwayFromCommonest(a), 0.1);
  EXPECT_GT(ShareAwayFromCommonest(b), 0.1);
  // Fifteen seconds on, mobs have come and gone and the counters have changed: a few thousandths
  // of the picture (the range circle stands from the first frame, so it is in both).
  EXPECT_GT(ShareDiffering(a, b), 0.002);
}

TEST_F(WindowSmoke, UnderAnXServerTheProgramDrawsWhatTheOffscreenDriverDraws) {
  const std::string xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb)) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it)";
  const std::string onX = dir.File("x11.png"), offscreen = dir.File("offscreen.png");
  std::vector<std::string> argv{xvfb, "-a", "-s", "-screen 0 1080x1920x24"};
  for (const std::string& a : GameShot(30, onX)) argv.push_back(a);
  // No session bus here: without an address libdbus would try to launch one through the X
  // server (for SDL's screen-saver inhibit) and leak on the way.
  ASSERT_EQ(Run(argv, {"DBUS_SESSION_BUS_ADDRESS=disabled:"}), 0) << testing_support::ReadAll(log);
  ASSERT_EQ(Run(GameShot(30, offscreen), {"SDL_VIDEODRIVER=offscreen"}), 0) << testing_support::ReadAll(log);

  const Image x = ReadPng(onX), o = ReadPng(offscreen);
  ASSERT_EQ(x.width, 540);
  ASSERT_EQ(x.height, 960);
  EXPECT_GT(ShareAwayFromCommonest(x), 0.1);
  ASSERT_EQ(o.rgb.size(), x.rgb.size());
  EXPECT_LT(ShareDiffering(x, o), 0.01) << "the same seed and frame count give the same picture";
}

TEST_F(WindowSmoke, AScreenshotWithoutAFrameCountIsTakenAndTheRunEnds) {
  const std::string png = dir.File("default.png");
  // Without a default the run would go on for ever: the timeout would end it with 124.
  const int status = Run({"/usr/bin/timeout", "300", kProgram, "--scene", "game", "--seed", "1", "--screenshot", png,
                          "--data-dir", dir.File("data")},
                         {"SDL_VIDEODRIVER=offscreen"});
  ASSERT_EQ(status, 0) << testing_support::ReadAll(log);
  const Image shot = ReadPng(png);
  EXPECT_EQ(shot.width, 540);
  EXPECT_GT(ShareAwayFromCommonest(shot), 0.1);
}

TEST_F(WindowSmoke, TheWindowFlagSetsTheSizeOfTheOffscreenPicture) {
  for (const std::string size : {"768x1024", "450x1050"}) {
    const std::string png = dir.File("sized-" + size + ".png");
    std::vector<std::string> args = GameShot(2, png);
    args.insert(args.end(), {"--window", size});
    ASSERT_EQ(Run(args, {"SDL_VIDEODRIVER=offscreen"}), 0) << testing_support::ReadAll(log);
    const Image shot = ReadPng(png);
    EXPECT_EQ(std::to_string(shot.width) + "x" + std::to_string(shot.height), size);
    EXPECT_GT(ShareAwayFromCommonest(shot), 0.1) << size;
  }
}

bool FileHas(const std::string& path, const std::string& text) {
  return testing_support::ReadAll(path).find(text) != std::string::npos;
}

// A play closed by a signal, as a desktop's session end or Ctrl-C does: SDL turns it into a
// window close, and the play's coins must be kept as a leave through the pause menu keeps them.
TEST_F(WindowSmoke, ClosingTheGameBySignalMidPlayKeepsTheCoinsOfThePlay) {
  const std::string xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb)) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it)";
  struct Case {
    const char* name;
    int signal;
  };
  for (const Case c : {Case{"SIGTERM", SIGTERM}, Case{"SIGINT", SIGINT}}) {
    SCOPED_TRACE(c.name);
    const std::string data = dir.File(std::string("data-") + c.name);
    const std::string pidFile = dir.File("pid");
    fs::remove(pidFile);
    // The shell's pid becomes the game's: the signal goes to the game, not to its wrapper.
    const std::string game = "echo $$ > " + pidFile + "; exec " + kProgram +
                             " --scene game --seed 1 --speed 4 --data-dir " + data;
    const pid_t runner = Start({xvfb, "-a", "-s", "-screen 0 1080x1920x24", "/bin/sh", "-c", game},
                               {"DBUS_SESSION_BUS_ADDRESS=disabled:"});
    ASSERT_GT(runner, 0);
    const std::string analytics = data + "/analytics.jsonl";
    bool won = false;
    for (int i = 0; i < 1200 && !won; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      won = FileHas(analytics, "\"result\": \"win\"");
    }
    const std::string pid = testing_support::ReadAll(pidFile);
    if (!won || pid.empty()) {
      kill(runner, SIGKILL);
      Wait(runner);
      FAIL() << "no wave was won: " << testing_support::ReadAll(log);
    }
    ASSERT_EQ(kill(std::stoi(pid), c.signal), 0);
    EXPECT_EQ(Wait(runner), 0) << testing_support::ReadAll(log);

    const std::string events = testing_support::ReadAll(analytics);
    const std::size_t last = events.rfind("\"level_finish\"");
    ASSERT_NE(last, std::string::npos);
    EXPECT_NE(events.find("\"result\": \"leave\"", last), std::string::npos) << events.substr(last);
    // The next start's main menu shows the coins the play had earned.
    ASSERT_EQ(Run({kProgram, "--headless", "--frames", "1", "--data-dir", data}, {}), 0) << testing_support::ReadAll(log);
    const std::string shown = testing_support::ReadAll(log);
    const std::size_t at = shown.find("coins: ");
    ASSERT_NE(at, std::string::npos) << shown;
    EXPECT_GT(std::stoi(shown.substr(at + 7)), 0) << shown.substr(0, 200);
  }
}

// A run of a counted number of frames (a screenshot's) ends where a headless one does: the
// play's coins are kept for the next start.
TEST_F(WindowSmoke, ACountedRunMidPlayKeepsTheCoinsOfThePlay) {
  const std::string data = dir.File("data-counted");
  ASSERT_EQ(Run({kProgram, "--scene", "game", "--seed", "1", "--speed", "4", "--frames", "1500", "--screenshot",
                 dir.File("counted.png"), "--data-dir", data},
                {"SDL_VIDEODRIVER=offscreen"}),
            0)
      << testing_support::ReadAll(log);
  ASSERT_EQ(Run({kProgram, "--headless", "--frames", "1", "--data-dir", data}, {}), 0) << testing_support::ReadAll(log);
  const std::string shown = testing_support::ReadAll(log);
  const std::size_t at = shown.find("coins: ");
  ASSERT_NE(at, std::string::npos) << shown;
  EXPECT_GT(std::stoi(shown.substr(at + 7)), 0) << shown.substr(0, 200);
}

TEST_F(WindowSmoke, WithoutADisplayTheRunSaysSoAndPlaysHeadless) {
  // No DISPLAY, no WAYLAND_DISPLAY, no driver chosen: no window can open.
  const int status = Run({kProgram, "--scene", "game", "--frames", "3", "--data-dir", dir.File("data")}, {});
  const std::string out = testing_support::ReadAll(log);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("no display"), std::string::npos) << out;
  EXPECT_NE(out.find("running headless"), std::string::npos) << out;
  EXPECT_NE(out.find("frame limit of 3 reached"), std::string::npos) << "the headless run must say what it did: " << out;
}

}  // namespace

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
