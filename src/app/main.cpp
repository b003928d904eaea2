// The desktop program: pelto [document]
#include "app/application.h"
#include "app/fcale.h"
#include "resources/resources.h"

#include <QIcon>

#include <exception>

int main(int argc, char** argv)
{
    TPeltoApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelto"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pelto"));
    QApplication::setDesktopFileName(QStringLiteral("pelto"));
    resources::Load();
    QIcon icon;
    for (const QString& file : resources::kAppIcons)
        icon.addFile(file);
    QApplication::setWindowIcon(icon);

    // Whatever goes wrong, the user sees the message and the program ends
    // normally.
    try {
        TFPelto form(QApplication::arguments().mid(1));
        form.show();
        QApplication::exec();
    } catch (const std::exception& e) {
        TPeltoApplication::ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        TPeltoApplication::ShowException(QString());
    }
    return 0;
}
