#pragma once
// The autoplay plan checked before a career starts: its file, and every name in it against the
// scenes as they are built.
#include <string>

// Empty when the plan in `gameDataDir` can be played; else the message naming the file and the
// entry. Builds the scenes in a world of its own: call it before the game's world exists.
// A malformed plan or data file throws JsonError, as at start-up.
std::string CheckAutoplayPlan(const std::string& gameDataDir);
