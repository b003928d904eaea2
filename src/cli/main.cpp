// pelto-render: calendar pictures, series and day lists from the command
// line, without a display or a user session.
#include "cli/commands.h"
#include "cli/options.h"

#include <QStringList>

#include <cstdio>

namespace {

void Print(std::FILE* f, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), f);
}

// Qt's own notes go to standard error as usual, except the one about a
// missing XDG_RUNTIME_DIR: a tool run from cron or a server has none, and
// it needs none.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    Print(stderr, qFormatLogMessage(type, context, message) + QLatin1Char('\n'));
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    const CliParse parse = ParseArguments(arguments);
    if (parse.Options.Help) {
        Print(stdout, UsageText());
        return 0;
    }
    if (!parse.Error.isEmpty()) {
        Print(stderr, QStringLiteral("pelto-render: %1\nTry 'pelto-render --help' for more information.\n")
                          .arg(parse.Error));
        return 2;
    }
    if (parse.Options.Version) {
        Print(stdout, VersionText());
        return 0;
    }

    qInstallMessageHandler(QuietMessages);
    int status = RunCommand(parse.Options, stdout, stderr);
    // A full disk or a closed pipe behind standard output is a failure too.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        Print(stderr, QStringLiteral("pelto-render: standard output: write error\n"));
        status = 1;
    }
    return status;
}
