#include "cli/tool.h"

#include "cli/commands.h"
#include "platform/standard_streams.h"
#include "platform/stream.h"
#include "platform/system.h"

#include <csignal>
#include <cstdio>

namespace {

using platform::TKStream;

TKStream* messages = nullptr;

// Qt's own notes go to standard error as usual, except the one about a
// missing XDG_RUNTIME_DIR: a tool run from cron or a server has none, and
// it needs none.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    if (messages) {
        messages->Write(qFormatLogMessage(type, context, message) + QLatin1Char('\n'));
        messages->Flush();
    }
}

// The answer to --help or --version; standing in for the result, it fails
// as a result does when standard output takes it only in part.
int Answer(const QString& text, TKStream& out, TKStream& err)
{
    if (out.Write(text) && out.Flush())
        return 0;
    err.Write(QStringLiteral("pelto-render: standard output: %1\n").arg(out.Reason()));
    err.Flush();
    return 1;
}

}  // namespace

int RunTool(int argc, char** argv, TKPictureRunner pictures)
{
    platform::ReserveStandardDescriptors();
    // A file size limit is a reason like any other: reported, not a crash.
    std::signal(SIGXFSZ, SIG_IGN);
    TKStream out(stdout);
    TKStream err(stderr);
    messages = &err;

    // File names stay the bytes they came as.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);

    const CliParse parse = ParseArguments(arguments);
    const CliOptions& o = parse.Options;
    if (o.Help)
        return Answer(UsageText(o.Command), out, err);
    if (!parse.Error.isEmpty()) {
        err.Write(UsageErrorText(o.Command, parse.Error));
        err.Flush();
        return 2;
    }
    if (o.Version)
        return Answer(VersionText(), out, err);

    qInstallMessageHandler(QuietMessages);
    if (o.Today)
        platform::SetToday(*o.Today);
    int status = DrawsPictures(o.Command) ? pictures(o, argv, out, err) : RunListCommand(o, out, err);
    // A full disk or a closed pipe behind standard output is a failure too.
    if (!out.Flush() && status == 0) {
        err.Write(QStringLiteral("pelto-render: standard output: %1\n").arg(out.Reason()));
        err.Flush();
        status = 1;
    }
    return status;
}
