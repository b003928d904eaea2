#pragma once
// The tool's way to its picture program: pelto-render runs
// pelto-render-pictures in its own place (exec) for the drawing commands,
// with the same arguments, descriptors and environment, so that the lists
// never load Qt Gui and the pictures behave exactly as if the tool drew
// them itself.

#include "cli/tool.h"

#include <QByteArray>

// The picture program's file name: installed, in the libexec folder of the
// tool's prefix; in a build folder, beside the tool.
inline constexpr char kPictureProgramName[] = "pelto-render-pictures";

// Where the picture program is, as the running tool finds it: the first
// of its places that holds an executable file; empty when none does.
QByteArray PictureProgramPath();

// A TKPictureRunner: becomes the picture program. Returns only when it
// cannot be run (status 1, the reason on err).
int RunPictureProgram(const CliOptions& options, char** argv, platform::TKStream& out, platform::TKStream& err);
