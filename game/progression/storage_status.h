#pragma once
// Whether this run's progress reaches a lasting store (a world service). A platform that refused
// its store at start-up (a browser in a private or locked-down mode, or full) plays on a record
// in memory; the save notices then say so instead of a failure.
struct StorageStatus {
  bool keepsNothing = false;

  // Two lines, as the notices' other words: the pause and game-over screens have no more room.
  static constexpr const char* kText =
      "Progress cannot be kept in this browser mode:\n"
      "the browser does not let the game save.";
};
