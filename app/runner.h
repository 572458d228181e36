#pragma once
// The frame loop of the executable: the game from the first scene of the
// build list (or the scene asked for), in a window or headless, until the run
// ends; then the queries.

#include "input_script.h"
#include "options.h"
#include "run_report.h"

// Exit code 1 in the report when the content or the first scene cannot be loaded.
RunReport runGame(const Options& options, const InputScript* input);
