// pelto-render: calendar pictures, series and day lists from the command
// line, without a display or a user session. The lists run here with Qt
// Core only; the pictures in the picture program (picture_helper.h).
#include "cli/picture_helper.h"
#include "cli/tool.h"

int main(int argc, char** argv)
{
    return RunTool(argc, argv, RunPictureProgram, CoreApplication);
}
