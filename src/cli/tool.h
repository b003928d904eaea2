#pragma once
// The run of pelto-render from its arguments to its exit status, shared by
// the tool and its picture program: help, version, usage errors, the
// command, and a final check that standard output took everything.
//
// The tool itself needs Qt Core only, so that the list commands start
// quickly; the drawing commands run in the picture program, which links
// Qt Gui. Each passes what it does with a drawing command.

#include "cli/options.h"

namespace platform {
class TKStream;
}

// Runs a drawing command (picture, series) with the parsed options; argv
// are the program's own arguments, for a runner that hands them on.
using TKPictureRunner = int (*)(const CliOptions& options, char** argv, platform::TKStream& out,
                                platform::TKStream& err);

int RunTool(int argc, char** argv, TKPictureRunner pictures);
