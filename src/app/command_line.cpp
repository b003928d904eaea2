#include "app/command_line.h"

#include "base/version.h"

#include <cstring>

std::optional<QString> InformationRequest(int argc, const char* const* argv)
{
    if (argc < 2)
        return std::nullopt;
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)
        return DesktopUsageText();
    if (std::strcmp(argv[1], "--version") == 0)
        return DesktopVersionText();
    return std::nullopt;
}

QString DesktopUsageText()
{
    return QStringLiteral(
        "Usage: pelto [DOCUMENT]\n"
        "Makes calendar pictures with Japanese holidays, solar terms, moon phases\n"
        "and your own entries, in a window.\n"
        "\n"
        "DOCUMENT is a Pelto document (.plq), its name taken byte for byte as\n"
        "given. Without one, or when it is not there, the program opens\n"
        "pelto.plq (or pelto.ini) next to the program or in\n"
        "Documents/Dunmerle/Pelto, or starts with a new document.\n"
        "\n"
        "Options:\n"
        "  -h, --help            this text\n"
        "  --version             the version\n"
        "\n"
        "pelto-render draws the same pictures and lists without a window.\n");
}

QString DesktopVersionText()
{
    return QStringLiteral("pelto " PELTO_VERSION "\n");
}
