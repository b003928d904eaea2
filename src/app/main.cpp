// The desktop program: pelto [document]
#include "app/fcale.h"
#include "platform/messages.h"
#include "resources/resources.h"

#include <QApplication>
#include <QIcon>

#include <exception>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelto"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pelto"));
    QApplication::setDesktopFileName(QStringLiteral("pelto"));
    resources::Load();
    QIcon icon;
    for (const QString& file : resources::kAppIcons)
        icon.addFile(file);
    QApplication::setWindowIcon(icon);

    try {
        TFPelto form(QApplication::arguments().mid(1));
        form.show();
        QApplication::exec();
    } catch (const std::exception& e) {
        platform::ShowMessage(QString::fromLocal8Bit(e.what()), QStringLiteral("Pelto"), platform::MessageIcon::Error);
    } catch (...) {
        platform::ShowMessage(QString(), QStringLiteral("Pelto"), platform::MessageIcon::Error);
    }
    return 0;
}
