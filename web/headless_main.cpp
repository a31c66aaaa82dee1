// The headless play compiled for node: the same host, command line and output as the native
// program's `--headless`, with the record kept in memory (node has no localStorage).
#include <memory>
#include <optional>

#include "app/host.h"
#include "app/options.h"
#include "engine/storage/key_value_store.h"

int main(int argc, char** argv) {
  const ParsedOptions parsed = ParseOptions(argc, argv);
  if (std::optional<int> status = StopsAtTheCommandLine(parsed)) return *status;
  Platform node;
  node.gameData = SPIREHOLD_DATA_DIR;
  node.openStore = [](engine::World&) { return std::make_unique<engine::MemoryStore>(); };
  return RunHost(parsed.options, node);
}
