// The desktop program: pelto [document]
#include "app/application.h"
#include "app/command_line.h"
#include "app/fcale.h"
#include "app/qt_translations.h"
#include "platform/file_names.h"
#include "platform/standard_streams.h"
#include "resources/resources.h"

#include <QIcon>

#include <exception>
#include <memory>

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

    TPeltoApplication app(argc, argv);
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
