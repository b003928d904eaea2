#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// qtbase holds the texts of every widget, dialog and message box the
// program uses.
const QString kCatalogue = QStringLiteral("qtbase");

QPointer<QTranslator>& Installed()
{
    static QPointer<QTranslator> translator;
    return translator;
}

}  // namespace

QLocale TranslationLocale(const QLocale& system)
{
    if (system.language() == QLocale::C)
        return QLocale(QLocale::Japanese, QLocale::Japan);
    return system;
}

QString InstallQtTranslations(const QLocale& locale)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return {};
    if (Installed()) {
        QCoreApplication::removeTranslator(Installed());
        delete Installed();
    }
    auto* translator = new QTranslator(app);
    if (!translator->load(locale, kCatalogue, QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return {};
    }
    QCoreApplication::installTranslator(translator);
    Installed() = translator;
    return translator->filePath();
}
