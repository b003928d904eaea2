#pragma once
// Qt's own texts (the buttons of message boxes, the file and print
// dialogs) in the user's language, from the translations Qt ships
// (Debian: qt6-translations-l10n).

#include <QLocale>
#include <QString>

// The language of Qt's texts: the system's, or Japanese, the program's own
// language, when no locale is set ("C", "POSIX").
QLocale TranslationLocale(const QLocale& system);

// Installs Qt's translations for locale into the application, replacing
// ones installed before, with our own for the texts Qt leaves untranslated
// (qt_additions_ja.ts: Japanese only). Returns Qt's file loaded, or an
// empty text when Qt has none for that language (its texts then stay
// English).
QString InstallQtTranslations(const QLocale& locale);
