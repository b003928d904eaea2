#pragma once
// The run of pelto-render from its arguments to its exit status, shared by
// the tool and its picture program: help, version, usage errors, the
// command, and a final check that standard output took everything.
//
// The tool itself needs Qt Core only, so that the list commands start
// quickly; the drawing commands run in the picture program, which links
// Qt Gui. Each passes what it does with a drawing command.

#include "cli/options.h"

#include <QCoreApplication>

#include <memory>

namespace platform {
class TKStream;
}

// Runs a drawing command (picture, series) with the parsed options; argv
// are the program's own arguments, for a runner that hands them on.
using TKPictureRunner = int (*)(const CliOptions& options, char** argv, platform::TKStream& out,
                                platform::TKStream& err);

// The Qt application object a program runs with (the tool: Qt Core's;
// the picture program: Qt Gui's, without a screen). It is made with a name
// of its own as its only argument: the program's arguments stay the bytes
// they came as.
using TKApplicationMaker = std::unique_ptr<QCoreApplication> (*)();

int RunTool(int argc, char** argv, TKPictureRunner pictures, TKApplicationMaker application);

// The tool's application: Qt Core only.
std::unique_ptr<QCoreApplication> CoreApplication();

// Installs the translation of the tool's messages for the user's language
// (platform::MessagesLanguage) into the application: Japanese under ja_*,
// English otherwise; false when it cannot.
bool InstallToolTranslation();
