// The headless play compiled for node: the same host, command line and output as the native
// program's `--headless`, with the record kept in memory (node has no localStorage).
#include <iostream>
#include <memory>

#include "app/host.h"
#include "app/options.h"
#include "engine/storage/key_value_store.h"

int main(int argc, char** argv) {
  const ParsedOptions parsed = ParseOptions(argc, argv);
  if (parsed.exitCode) {
    (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << (*parsed.exitCode == 0 ? "" : "\n");
    return *parsed.exitCode;
  }
  Platform node;
  node.gameData = SPIREHOLD_DATA_DIR;
  node.openStore = [](engine::World&) { return std::make_unique<engine::MemoryStore>(); };
  return RunHost(parsed.options, node);
}
