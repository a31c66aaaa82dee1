#include <iostream>

#include "app/game_runner.h"
#include "app/options.h"

int main(int argc, char** argv) {
  const ParsedOptions parsed = ParseOptions(argc, argv);
  if (parsed.exitCode) {
    (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << (*parsed.exitCode == 0 ? "" : "\n");
    return *parsed.exitCode;
  }
  return RunGame(parsed.options);
}
