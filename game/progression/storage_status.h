#pragma once
// Whether this run's progress reaches a lasting store (a world service). A platform that refused
// its store at start-up (a browser in a private or locked-down mode, or full) plays on a record
// in memory; the save notices then say so instead of a failure.
struct StorageStatus {
  bool keepsNothing = false;

  static constexpr const char* kText =
      "Progress cannot be kept in this browser mode:\n"
      "the browser does not let the game save.\n"
      "You can play, but coins and upgrades\n"
      "are lost when the page closes.";
};
