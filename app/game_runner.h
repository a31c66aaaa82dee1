#pragma once
#include "app/options.h"

// The desktop program: the host with the desktop's data directory (its lock, the log, the
// SQLite record, the analytics file), a window and the autoplay player. Returns the exit
// status; messages for the user are already written.
int RunGame(const Options& options);
