#pragma once
// The commands of pelto-render that draw (picture, series): they need Qt
// Gui and run in the picture program (pelto-render-pictures), which the
// tool starts for them (picture_helper.h).
//
// Each writes its result to out (standard output in the program) and its
// complaints to err, and returns the exit status: 0 done, 1 failed (the
// reason names the file), 2 wrong usage.

#include "cli/options.h"

#include <QCoreApplication>

#include <memory>

namespace platform {
class TKStream;
}

// The picture program's application: pictures need fonts and a paint
// device, but never a screen (the offscreen platform unless one is named).
std::unique_ptr<QCoreApplication> PictureApplication();

int RunPictureCommand(const CliOptions& options, platform::TKStream& out, platform::TKStream& err);
