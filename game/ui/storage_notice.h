#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

// Whether this run's progress reaches a lasting store (a world service). A platform that refused
// its store at start-up (a browser in a private or locked-down mode, or full) plays on a record
// in memory and says so here.
struct StorageStatus {
  bool keepsNothing = false;
};

// The main menu's plain word that nothing of this run will be kept.
class StorageNotice : public engine::Component {
 public:
  static constexpr const char* kText =
      "Progress cannot be kept in this browser mode:\n"
      "the browser does not let the game save.\n"
      "You can play, but coins and upgrades\n"
      "are lost when the page closes.";

  explicit StorageNotice(engine::Text& label) : _label(&label) {}
  void OnEnable() override;

 private:
  engine::Text* _label;
};
