#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include "app/game_runner.h"
#include "app/host.h"
#include "app/options.h"
#include "app/simulate.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "simulate") return RunSimulate(std::vector<std::string>(argv + 2, argv + argc));
  // The command line is read in the "C" locale, so `--speed 1.5` means the same everywhere.
  const ParsedOptions parsed = ParseOptions(argc, argv);
  if (std::optional<int> status = StopsAtTheCommandLine(parsed)) return *status;
  // Numbers on screen use the player's decimal separator; nothing else follows the locale
  // (saved text, logs and headless reports are written locale-free).
  std::setlocale(LC_NUMERIC, "");
  return RunGame(parsed.options);
}
