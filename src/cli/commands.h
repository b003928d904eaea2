#pragma once
// The commands of pelto-render. Each writes its result to out (standard
// output in the program) and its complaints to err, and returns the exit
// status: 0 done, 1 failed (the reason names the file).

#include "cli/options.h"
#include "cli/stream.h"

int RunCommand(const CliOptions& options, TKStream& out, TKStream& err);
