/*
 * Loads Qt's shipped catalogue for a locale, plus the program's own additions from the resource
 * folder, and installs both into the running application. The two translators are kept in
 * function-local QPointer statics, so a later call removes and deletes them before loading new
 * ones. Qt searches the most recently installed translator first. The additions are installed
 * before the catalogue, so the catalogue answers first and the additions supply only texts it
 * lacks.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// qtbase holds the texts of every widget, dialog and message box the
// program uses; our additions the few it leaves untranslated, built in.
const QString kCatalogue = QStringLiteral("qtbase");
const QString kAdditions = QStringLiteral("qt_additions");
const QString kAdditionsFolder = QStringLiteral(":/translations");

QPointer<QTranslator>& Installed()
{
    static QPointer<QTranslator> translator;
    return translator;
}

QPointer<QTranslator>& InstalledAdditions()
{
    static QPointer<QTranslator> translator;
    return translator;
}

// Uninstalls and deletes a translator that still exists. A deleted QObject nulls its QPointer, so
// calling this again does nothing.
void Remove(QPointer<QTranslator>& translator)
{
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator.data();
    }
}

}  // namespace

// A locale without a language (the "C" or "POSIX" setting) maps to Japanese in Japan; any other
// locale is used as given.
QLocale TranslationLocale(const QLocale& system)
{
    if (system.language() == QLocale::C)
        return QLocale(QLocale::Japanese, QLocale::Japan);
    return system;
}

QString InstallQtTranslations(const QLocale& locale)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application there is nothing to install into, and the result is the same empty
    // text as for a missing catalogue.
    if (!app)
        return {};
    Remove(Installed());
    Remove(InstalledAdditions());
    // Parented to the application so that it is freed with it; a translator that fails to load is
    // deleted at once instead.
    auto* additions = new QTranslator(app);
    if (additions->load(locale, kAdditions, QStringLiteral("_"), kAdditionsFolder)) {
        QCoreApplication::installTranslator(additions);
        InstalledAdditions() = additions;
    } else {
        delete additions;
    }
    auto* translator = new QTranslator(app);
    // When Qt ships no catalogue for the locale, the additions loaded above stay installed and the
    // empty result tells the caller so.
    if (!translator->load(locale, kCatalogue, QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return {};
    }
    QCoreApplication::installTranslator(translator);
    Installed() = translator;
    return translator->filePath();
}
