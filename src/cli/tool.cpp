#include "cli/tool.h"

#include "cli/commands.h"
#include "platform/messages_language.h"
#include "platform/standard_streams.h"
#include "platform/stream.h"
#include "platform/system.h"

#include <QTranslator>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <unistd.h>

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
    err.Write(QStringLiteral("pelto-render: %1\n").arg(CliText::tr("standard output: %1").arg(out.Reason())));
    err.Flush();
    return 1;
}

}  // namespace

std::unique_ptr<QCoreApplication> CoreApplication()
{
    static int argc = 1;
    static char name[] = "pelto-render";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

bool InstallToolTranslation()
{
    // Our own messages are English, with their Japanese built in; the
    // document reader's are Japanese (the window's language), with their
    // English built in for every other locale.
    const QString file = platform::MessagesLanguage() == QLocale::Japanese
                             ? QStringLiteral(":/translations/pelto-render_ja.qm")
                             : QStringLiteral(":/translations/pelto-render_en.qm");
    if (!QCoreApplication::instance())
        return false;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

int RunTool(int argc, char** argv, TKPictureRunner pictures, TKApplicationMaker application)
{
    platform::ReserveStandardDescriptors();
    // A file size limit is a reason like any other: reported, not a crash.
    std::signal(SIGXFSZ, SIG_IGN);
    TKStream out(stdout);
    TKStream err(stderr);
    messages = &err;
    qInstallMessageHandler(QuietMessages);
    const std::unique_ptr<QCoreApplication> app = application();
    // Qt set the C library's locale from the environment; numbers in the C
    // library's texts keep their dot.
    std::setlocale(LC_NUMERIC, "C");
    InstallToolTranslation();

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
    // A picture on a terminal is a screenful of noise and may leave the
    // terminal in a strange state.
    if (WritesBinaryToStandardOutput(o) && !o.Force && isatty(STDOUT_FILENO)) {
        err.Write(UsageErrorText(o.Command, CliText::tr("standard output is a terminal; redirect it to a file or a "
                                                        "pipe, or give --force")));
        err.Flush();
        return 2;
    }
    if (o.Today)
        platform::SetToday(*o.Today);
    int status = DrawsPictures(o.Command) ? pictures(o, argv, out, err) : RunListCommand(o, out, err);
    // A full disk or a closed pipe behind standard output is a failure too.
    if (!out.Flush() && status == 0) {
        err.Write(QStringLiteral("pelto-render: %1\n").arg(CliText::tr("standard output: %1").arg(out.Reason())));
        err.Flush();
        status = 1;
    }
    return status;
}
