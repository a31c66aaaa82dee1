#include <iostream>
#include <string>
#include <vector>

#include "app/game_runner.h"
#include "app/options.h"
#include "app/simulate.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "simulate") return RunSimulate(std::vector<std::string>(argv + 2, argv + argc));
  const ParsedOptions parsed = ParseOptions(argc, argv);
  if (parsed.exitCode) {
    (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << (*parsed.exitCode == 0 ? "" : "\n");
    return *parsed.exitCode;
  }
  return RunGame(parsed.options);
}
