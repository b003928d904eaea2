#pragma once
// The commands of pelto-render that compute and list (days, moons, ics,
// init): Qt Core only, so that they start as fast as the system lets a
// program start. The drawing commands are in picture_commands.h.
//
// Each writes its result to out (standard output in the program) and its
// complaints to err, and returns the exit status: 0 done, 1 failed (the
// reason names the file), 2 wrong usage.

#include "cli/options.h"

namespace platform {
class TKStream;
}

int RunListCommand(const CliOptions& options, platform::TKStream& out, platform::TKStream& err);
