/*
 * Turns the command line into a ParsedOptions value and settles where the player's files go.
 * ParseOptions registers the flags with CLI11, whose validators refuse bad values during parsing;
 * values whose absence matters are held as text and converted only once parsing has succeeded.
 * Nothing here prints or exits: help and errors go back to the caller as a message with an exit
 * code. DefaultDataDir only works out a path, while PrepareDataDir creates the directory it is
 * given.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace {

// Each line break becomes a space and trailing spaces are dropped, so "bad value\r\n" comes out as
// "bad value". This keeps an error from the parser on the single line that ParsedOptions promises.
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

template <class T>
bool ParseWhole(const std::string& text, T& value) {
  // from_chars stops at the first character it cannot use, so ptr short of end means trailing
  // text: "12x" reads 12 and is still refused. Leading spaces and a plus sign are refused too. The
  // value may already be changed when the result is false.
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

// The text is read as a long long and held to INT32_MAX, because ParseOptions later reads the same
// text into an int. CLI11 takes an empty string from a validator as success and other text as the
// error.
CLI::Validator WholeNumber(long long minimum) {
  return CLI::Validator(
      [minimum](std::string& v) -> std::string {
        long long x = 0;
        if (ParseWhole(v, x) && x >= minimum && x <= INT32_MAX) return "";
        return "must be a whole number from " + std::to_string(minimum) + " to " + std::to_string(INT32_MAX) +
               ", not " + v;
      },
      minimum > 0 ? "N>0" : "N>=0");
}

// "WxH" in pixels, each side within the limits a window can sensibly have.
constexpr int kMinWindowSide = 100;
constexpr int kMaxWindowSide = 8192;

// Splits at the first 'x': "720x1280" gives 720 and 1280, while "720x1280x2" fails because
// "1280x2" is not a whole number. Width and height may be changed even when the result is false.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseWhole(text.substr(0, x), width) && ParseWhole(text.substr(x + 1), height) && width >= kMinWindowSide &&
         height >= kMinWindowSide && width <= kMaxWindowSide && height <= kMaxWindowSide;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions out;
  Options& o = out.options;
  CLI::App app{"Spirehold: defend the tower against waves of mobs.", "spirehold"};
  // CLI11 keeps references to these strings and to the fields of out, so they all have to live
  // until the parse is over.
  std::string seed, maxWaves, frames;

  app.add_flag("--headless", o.headless, "Run without a window, at fixed frame steps, as fast as possible");
  app.add_option("--scene", o.scene, "The scene to start in")
      ->check(CLI::IsMember({"main-menu", "game"}))
      ->capture_default_str();
  // The option itself is kept so that an empty --data-dir can be told from an absent one after
  // parsing.
  auto* dataDirOption = app.add_option("--data-dir", o.dataDir,
                 "Directory of the player's files (prefs.db, analytics.jsonl, spirehold.log); "
                 "default $XDG_DATA_HOME/spirehold or ~/.local/share/spirehold")
      ->type_name("DIR");
  app.add_option("--game-data", o.gameData,
                 "Directory of the game's tuning data (game_scene.json, ...) to play with instead of the installed one")
      ->check(CLI::Validator([](std::string& v) -> std::string { return v.empty() ? "must not be empty" : ""; },
                             "DIR"))
      ->type_name("DIR");
  auto* seedOption = app.add_option("--seed", seed, "Seed of the random generator")
                         ->check(CLI::Validator(
                             [](std::string& v) -> std::string {
                               // For an unsigned type from_chars takes no minus sign, so "-1" is
                               // refused and not wrapped round to a huge seed.
                               std::uint64_t x = 0;
                               return ParseWhole(v, x) ? "" : "must be a whole number from 0 up, not " + v;
                             },
                             "N>=0"))
                         ->type_name("N");
  auto* wavesOption =
      app.add_option("--max-waves", maxWaves, "End the play after this many waves")->check(WholeNumber(1))->type_name("N");
  // Kept for the needs() calls below, which make the parse fail when --plays or --profile comes
  // without --autoplay.
  auto* autoplayFlag = app.add_flag("--autoplay", o.autoplay, "Let the game play itself, through its interface");
  std::string plays;
  auto* playsOption = app.add_option("--plays", plays, "With --autoplay: end after this many finished plays (default 1)")
                          ->check(WholeNumber(1))
                          ->type_name("N")
                          ->needs(autoplayFlag);
  app.add_option("--profile", o.profile, "With --autoplay: the profile of the autoplay plan to play by (default shipped)")
      ->type_name("NAME")
      ->needs(autoplayFlag);
  // Each frame's work grows with the speed, and a time step far above the waits of a wave
  // skips through them: beyond 64 a run is no faster, only wrong.
  app.add_option("--speed", o.speed, "Game speed (time scale), from 1/64 to 64")
      ->check(CLI::Validator(
          [](std::string& v) -> std::string {
            char* end = nullptr;
            const float x = std::strtof(v.c_str(), &end);
            // The first test refuses text with no number in it, the second trailing text such as
            // "2x". NaN fails the comparisons with the bounds, and infinity lies above the upper
            // one.
            return end != v.c_str() && *end == '\0' && x >= kMinSpeed && x <= kMaxSpeed
                       ? ""
                       : "must be a number from 0.015625 (1/64) to 64, not " + v;
          },
          "SPEED"))
      ->capture_default_str();
  app.add_option("--screenshot", o.screenshot, "Write a PNG of the window to FILE after --frames frames")
      ->type_name("FILE");
  auto* framesOption = app.add_option("--frames", frames,
                                      "Number of frames to run (with --screenshot, default " +
                                          std::to_string(kDefaultScreenshotFrames) + ")")
                          ->check(WholeNumber(1))
                          ->type_name("N");
  std::string window;
  auto* windowOption =
      app.add_option("--window", window, "Size of the window (or of the offscreen picture) in pixels, e.g. 720x1280")
          ->check(CLI::Validator(
              [](std::string& v) -> std::string {
                int w = 0, h = 0;
                return ParseWindowSize(v, w, h) ? ""
                                                : "must be WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinWindowSide) +
                                                      " to " + std::to_string(kMaxWindowSide) + ", not " + v;
              },
              "WxH"))
          ->type_name("WxH");
  // This text is converted after a successful parse whether or not the flag was given, so the
  // default here has to be one of the accepted names.
  std::string logLevel = "info";
  app.add_option("--log-level", logLevel,
                 "Diagnostic lines to write: debug (every shot's details), info, or warning; "
                 "warnings and errors are always written")
      ->check(CLI::IsMember({"debug", "info", "warning"}))
      ->capture_default_str()
      ->type_name("L");

  app.add_option("--audio-out", o.audioOut,
                 "Write the sound of the run to FILE as a WAV (mono, 16-bit, 44100 Hz), mixed at the run's frame steps")
      ->check(CLI::Validator([](std::string& v) -> std::string { return v.empty() ? "must name a file" : ""; }, "FILE"))
      ->type_name("FILE");
  app.add_flag("--mute", o.mute, "No sound for this run (the stored sound and music settings stay as they are)");

  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    // CallForHelp is itself a ParseError in CLI11, so its catch has to stand first; otherwise
    // --help would end with code 2.
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out.exitCode = 0;
    out.message = app.help();
    return out;
  } catch (const CLI::ParseError& e) {
    out.exitCode = 2;
    out.message = "spirehold: " + OneLine(e.what()) + " (see --help)";
    return out;
  }
  // For rules checked after parsing, in the same form as the parser's own errors. It returns a
  // copy of out, so a caller can return the result directly.
  auto refuse = [&out](const std::string& message) {
    out.exitCode = 2;
    out.message = "spirehold: " + message + " (see --help)";
    return out;
  };
  // An empty value would quietly fall back to the default directory: the player's files
  // would land where they did not ask.
  if (*dataDirOption && o.dataDir.empty()) return refuse("--data-dir: must name a directory, not be empty");
  if (o.headless && !o.screenshot.empty())
    return refuse("--screenshot needs the window: it cannot be taken with --headless");
  // The validators have checked these.
  engine::Log::ParseLevel(logLevel, o.logLevel);
  // emplace makes the value and hands ParseWhole a reference to fill. Without the flag the
  // optional stays empty, which tells "not given" from a given 0.
  if (*seedOption) ParseWhole(seed, o.seed.emplace());
  if (*wavesOption) ParseWhole(maxWaves, o.maxWaves.emplace());
  if (*framesOption) ParseWhole(frames, o.frames.emplace());
  if (*playsOption) ParseWhole(plays, o.plays.emplace());
  if (*windowOption) ParseWindowSize(window, o.windowWidth, o.windowHeight);
  // Has to follow the conversion of --frames: --screenshot alone gives 60 frames, but with
  // --frames 10 it stays at 10.
  if (!o.screenshot.empty() && !o.frames) o.frames = kDefaultScreenshotFrames;
  return out;
}

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1 to leave out the program's own name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseOptions(args);
}

std::string DefaultDataDir() {
  // Relative values of XDG_DATA_HOME are to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return (std::filesystem::path(xdg) / "spirehold").string();
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    // The password entry is asked only when HOME is unset or empty.
    if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
  }
  if (!home || !*home) return "";
  return (std::filesystem::path(home) / ".local" / "share" / "spirehold").string();
}

std::string PrepareDataDir(const std::string& dir) {
  namespace fs = std::filesystem;
  if (dir.empty()) return "spirehold: no data directory: set XDG_DATA_HOME or HOME, or pass --data-dir";
  std::error_code ec;
  // A directory that is already there is no error, so this can be called again on the same path.
  fs::create_directories(dir, ec);
  if (ec) return "spirehold: cannot create the data directory " + dir + ": " + ec.message();
  if (!fs::is_directory(dir, ec)) return "spirehold: the data directory " + dir + " is not a directory";
  return "";
}
