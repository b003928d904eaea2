// pelto-render-pictures: pelto-render with its drawing commands, run by
// pelto-render for picture and series (it takes every command as the tool
// does).
#include "cli/picture_commands.h"
#include "cli/tool.h"

namespace {

int DrawHere(const CliOptions& options, char**, platform::TKStream& out, platform::TKStream& err)
{
    return RunPictureCommand(options, out, err);
}

}  // namespace

int main(int argc, char** argv)
{
    return RunTool(argc, argv, DrawHere, PictureApplication);
}
