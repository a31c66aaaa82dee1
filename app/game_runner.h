#pragma once
#include "app/options.h"

// Sets up the world (data dir, store, log, analytics, seed), loads the first scene and runs it.
// Returns the exit status; messages for the user are already written.
int RunGame(const Options& options);
