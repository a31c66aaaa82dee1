#pragma once
// The preferences store of a benchmark's world: in memory, or SQLite in a scratch directory
// under TMPDIR, paying each commit's sync as a player's disk does (point TMPDIR at the disk to
// measure; a tmpfs makes the syncs free).
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/storage/key_value_store.h"
#include "engine/storage/sqlite_store.h"

namespace engine {
class World;
}

namespace bench_prefs {

class Prefs {
 public:
  Prefs(engine::World& world, bool onDisk) : _world(world) {
    if (!onDisk) {
      engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
      return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "spirehold-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory in " + pattern);
    _dir = pattern;
    engine::SetPrefs(world, std::make_unique<engine::SqliteStore>((_dir / "prefs.db").string()));
  }
  // The database is closed before its directory goes.
  ~Prefs() {
    engine::SetPrefs(_world, std::make_unique<engine::MemoryStore>());
    std::error_code ec;
    if (!_dir.empty()) std::filesystem::remove_all(_dir, ec);
  }
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

 private:
  engine::World& _world;
  std::filesystem::path _dir;
};

}  // namespace bench_prefs
