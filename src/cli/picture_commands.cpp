#include "cli/picture_commands.h"

#include "calc/dates.h"
#include "cli/command_support.h"
#include "document/kdocument.h"
#include "export/output.h"
#include "platform/file_write.h"
#include "platform/stream.h"
#include "render/kcale.h"

#include <QGuiApplication>

#include <memory>

namespace {

using platform::TKStream;

// What the tool draws, as the main window has it after start: the
// document with the type, the week start and today's frame asked for, and
// its period of the date asked for (else today's).
struct TKShown {
    TKDocument Document;
    TKPeriod Period;
};

TKShown Shown(const CliOptions& o, TKDocument document, TKStream& err)
{
    if (o.Type)
        document.CalendarType = *o.Type;
    if (o.WeekStart)
        document.WeekStart = *o.WeekStart;
    if (o.ShowToday)
        document.DispToday = 1;
    const CivilDay date = o.Date ? CivilDay{o.Date->year(), o.Date->month(), o.Date->day()} : TodayDate();
    const TKPeriod period = document.PeriodOf(date);
    ReportFullList(*TKCale::Days(document.CalendarMode, period.Year()), err);
    // A picture or a series reaches into the years beside its own (a week,
    // a schedule), never further.
    ReadSubscribedDays(o, document, period.Year() - 1, period.Year() + 1, err);
    return {std::move(document), period};
}

// The tool's options as the output module's request: its names stay the
// bytes they came in, "-" is standard output, --force replaces a file we
// may not write.
TKOutputRequest OutputRequest(const CliOptions& o, TKOutputScope scope, TKStream& out)
{
    TKOutputRequest request;
    request.Format = PictureFormat(o);
    request.Scope = scope;
    request.Dpi = o.Dpi;
    request.File = o.Output;
    request.Folder = o.Dir;
    request.Base = o.Base;
    request.ReadOnly = o.Force ? platform::TKReadOnly::roReplace : platform::TKReadOnly::roRefuse;
    request.StandardOutput = &out;
    return request;
}

// What a file replaced could not pass on is told as it happens.
TKOutputProgress Progress(TKStream& err)
{
    TKOutputProgress progress;
    progress.Noted = [&err](const QByteArray& note) {
        err.Write("pelto-render: " + note + '\n');
        err.Flush();
    };
    return progress;
}

int Picture(const CliOptions& o, TKStream& out, TKStream& err)
{
    TKDocument document;
    if (const int status = LoadCommandDocument(o, document, err))
        return status;
    const TKShown shown = Shown(o, std::move(document), err);
    const TKOutputResult result =
        WriteOutput(shown.Document, shown.Period, OutputRequest(o, TKOutputScope::osPicture, out), Progress(err));
    return result.Ok() ? 0 : Failure(err, result.Error);
}

// The series of the save command, written byte for byte under the folder
// (made when missing) and base given, each name printed as it is written.
// A PDF series is one file; on standard output it is the output.
int Series(const CliOptions& o, TKStream& out, TKStream& err)
{
    TKDocument document;
    if (const int status = LoadCommandDocument(o, document, err))
        return status;
    QByteArray error;
    if (!o.Dir.isEmpty() && !platform::MakeFolders(o.Dir, &error))
        return Failure(err, error);
    const TKShown shown = Shown(o, std::move(document), err);
    TKOutputProgress progress = Progress(err);
    progress.Written = [&out](const QByteArray& name) {
        if (name != kStandardOutputName)
            out.Write(name + '\n');
    };
    const TKOutputResult result =
        WriteOutput(shown.Document, shown.Period, OutputRequest(o, TKOutputScope::osSeries, out), progress);
    return result.Ok() ? 0 : Failure(err, result.Error);
}

}  // namespace

std::unique_ptr<QCoreApplication> PictureApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "pelto-render";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("pelto-render"));
    return app;
}

int RunPictureCommand(const CliOptions& o, TKStream& out, TKStream& err)
{
    switch (o.Command) {
    case CliCommand::ccPicture: return Picture(o, out, err);
    case CliCommand::ccSeries: return Series(o, out, err);
    default: break;
    }
    return Failure(err, CliText::tr("'%1' draws no picture").arg(CommandName(o.Command)));
}
