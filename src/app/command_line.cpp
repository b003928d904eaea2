/*
 * Answers the command line before any window exists. InformationRequest picks the help or version
 * text from the first argument only, and the usage text is fixed paragraphs plus one line per
 * entry of the shared window-key table. NoDisplayReason and NoWindowText together say why no
 * window can open and where to turn instead.
 */
#include "app/command_line.h"

#include "app/window_keys.h"
#include "base/version.h"

#include <QKeySequence>

#include <cstring>

std::optional<QString> InformationRequest(int argc, const char* const* argv)
{
    // With nothing past the program name there is no request, and the window starts.
    if (argc < 2)
        return std::nullopt;
    // Matching is exact and case-sensitive: "-H" or "--help=x" falls through to nothing, as any
    // document name does.
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)
        return DesktopUsageText();
    if (std::strcmp(argv[1], "--version") == 0)
        return DesktopVersionText();
    return std::nullopt;
}

QString DesktopUsageText()
{
    QString text = QStringLiteral(
        "Usage: pelto [DOCUMENT]\n"
        "Makes calendar pictures with Japanese holidays, solar terms, moon phases\n"
        "and your own entries, in a window.\n"
        "\n"
        "DOCUMENT is a Pelto document (.plq), its name taken byte for byte as\n"
        "given. Without one, or when it is not there, the program opens the\n"
        "document last opened or saved, else pelto.plq (or pelto.ini) next to the\n"
        "program or in Documents/Dunmerle/Pelto, or starts with a new document.\n"
        "The document is written only by the menu's save command; what was not\n"
        "saved is gone when the window closes. pelto-render draws the same\n"
        "pictures and lists without a window.\n"
        "\n"
        "Options:\n"
        "  -h, --help            this text\n"
        "  --version             the version\n"
        "\n"
        "Keys in the window:\n");
    // One line per entry of the table the window's shortcuts are bound from; PortableText gives
    // key names such as "Ctrl+O" that do not follow the system's language.
    for (const TKWindowKey& k : kWindowKeys) {
        const QString keys = QKeySequence(k.Keys).toString(QKeySequence::PortableText);
        // The key column is padded to 22 characters to line up with the option lines;
        // leftJustified does not truncate here, so a longer key name pushes its description right.
        text += QStringLiteral("  %1%2\n").arg(keys.leftJustified(22), QLatin1String(k.Description));
    }
    text += QStringLiteral(
        "A right click on the picture opens the menu of every command; a left\n"
        "click on a day opens its entry.\n"
        "\n"
        "Environment:\n"
        "  TZ                    the time zone of today (the day the window opens\n"
        "                        on and the today frame)\n"
        "  XDG_CONFIG_HOME       where the last document's name is kept (default\n"
        "                        ~/.config)\n"
        "  XDG_DATA_HOME         where the palette file and the .plq association\n"
        "                        are kept (default ~/.local/share)\n"
        "  LANG, LC_ALL, LC_MESSAGES\n"
        "                        the language of the system's reasons in messages\n"
        "                        and of Qt's own buttons (the window itself is\n"
        "                        Japanese)\n"
        "  DISPLAY, WAYLAND_DISPLAY\n"
        "                        the display the window opens on\n"
        "\n"
        "Files:\n"
        "  $XDG_CONFIG_HOME/pelto/last-document\n"
        "                        the name of the document last opened or saved\n"
        "  ~/Documents/Dunmerle/Pelto/pelto.plq\n"
        "                        the document opened when none is named or\n"
        "                        remembered; copied pictures are written to this\n"
        "                        folder too\n"
        "  $XDG_DATA_HOME/Dunmerle/Swatchly/swatchly.ini\n"
        "                        the colour palette\n"
        "\n"
        "Exit status:\n"
        "  0                     the window was closed\n"
        "  1                     no window could be opened (no display), or\n"
        "                        standard output did not take --help or --version\n");
    return text;
}

QString DesktopVersionText()
{
    // PELTO_VERSION must be a string literal, joined to its neighbours at compile time.
    return QStringLiteral("pelto " PELTO_VERSION "\n");
}

std::optional<QString> NoDisplayReason(const QByteArray& display, const QByteArray& waylandDisplay,
                                       const QByteArray& platform)
{
    // Any one of the three being set means Qt may find a display, so there is no reason to give;
    // for example QT_QPA_PLATFORM=offscreen alone still lets the window try.
    if (!platform.isEmpty() || !display.isEmpty() || !waylandDisplay.isEmpty())
        return std::nullopt;
    return QStringLiteral("no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
}

QString NoWindowText(const QString& reason)
{
    // The text opens with the program's name, as command-line tools do, and names the windowless
    // tool.
    return QStringLiteral(
               "pelto: %1\n"
               "pelto-render draws the same pictures and lists without a display; see 'pelto-render --help'.\n")
        .arg(reason);
}
