// The desktop program: pelto [document]
#include "app/application.h"
#include "app/command_line.h"
#include "app/fcale.h"
#include "app/qt_translations.h"
#include "platform/file_names.h"
#include "platform/standard_streams.h"
#include "resources/resources.h"

#include <QIcon>
#include <QList>
#include <QStringList>

#include <clocale>
#include <cstdlib>

#include <exception>
#include <memory>

namespace {

// Qt's messages while the application object starts: held back, and when
// the window system cannot be reached (Qt's fatal message), one line of
// ours with Qt's reason instead of an abort.
class StartupMessages {
public:
    StartupMessages() { previous_ = qInstallMessageHandler(Handle); }
    ~StartupMessages() { Release(); }
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;

    // Started: the messages held back go out as Qt would have written them.
    void Release()
    {
        if (!previous_)
            return;
        qInstallMessageHandler(previous_);
        previous_ = nullptr;
        for (const Held& m : Messages())
            qt_message_output(m.type, QMessageLogContext(), m.text);
        Messages().clear();
    }

private:
    struct Held {
        QtMsgType type;
        QString text;
    };
    static QList<Held>& Messages()
    {
        static QList<Held> messages;
        return messages;
    }

    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtFatalMsg) {
            Messages().append({type, text});
            return;
        }
        // The platform's own words ("could not connect to display :1").
        QStringList reasons;
        for (const Held& m : Messages())
            reasons << m.text.trimmed();
        const QString display = qEnvironmentVariable("WAYLAND_DISPLAY", qEnvironmentVariable("DISPLAY"));
        QString reason = QStringLiteral("cannot open the window on the display %1").arg(display);
        if (!reasons.isEmpty())
            reason += QStringLiteral(" (%1)").arg(reasons.join(QStringLiteral("; ")));
        platform::WriteStandardError(NoWindowText(reason).toUtf8());
        std::_Exit(1);
    }

    QtMessageHandler previous_ = nullptr;
};

}  // namespace

int main(int argc, char** argv)
{
    platform::ReserveStandardDescriptors();
    // --help and --version answer before the application object exists:
    // they need no display, and a failed write fails the program.
    if (const std::optional<QString> text = InformationRequest(argc, argv)) {
        QString reason;
        if (platform::WriteStandardOutput(text->toUtf8(), &reason))
            return 0;
        platform::WriteStandardError(QStringLiteral("pelto: standard output: %1\n").arg(reason).toUtf8());
        return 1;
    }

    // Without a display Qt would abort (a core dump and a message about
    // reinstalling); the user is told what is wrong and where to turn.
    if (const std::optional<QString> reason =
            NoDisplayReason(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"), qgetenv("QT_QPA_PLATFORM"))) {
        platform::WriteStandardError(NoWindowText(*reason).toUtf8());
        return 1;
    }
    StartupMessages startup;
    TPeltoApplication app(argc, argv);
    startup.Release();
    // Numbers the C library writes keep their dot whatever the locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("pelto"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pelto"));
    QApplication::setDesktopFileName(QStringLiteral("pelto"));
    resources::Load();
    InstallQtTranslations(TranslationLocale(QLocale::system()));
    QIcon icon;
    for (const QString& file : resources::kAppIcons)
        icon.addFile(file);
    QApplication::setWindowIcon(icon);

    // The document named on the command line, byte for byte (argv, with
    // the toolkit's own options taken out); Qt reaches a name that is not
    // UTF-8 through a second name, which lives while the program runs.
    QStringList arguments;
    std::unique_ptr<platform::TKReadableFile> document;
    if (argc > 1) {
        document = std::make_unique<platform::TKReadableFile>(QByteArray(argv[1]));
        arguments << document->Path();
        for (int i = 2; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
    }

    // Whatever goes wrong, the user sees the message and the program ends
    // normally.
    try {
        TFPelto form(arguments, nullptr, document ? document->Name() : QByteArray());
        form.show();
        QApplication::exec();
    } catch (const std::exception& e) {
        TPeltoApplication::ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        TPeltoApplication::ShowException(QString());
    }
    return 0;
}
