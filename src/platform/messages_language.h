#pragma once
// The language the user reads messages in, as the C library's own messages
// choose it: LC_ALL, else LC_MESSAGES, else LANG; under "C" or "POSIX"
// English, otherwise LANGUAGE's first language when it is set. Our own
// texts and the system's reasons (platform::SystemReason) then speak one
// language.

#include <QByteArray>
#include <QLocale>

namespace platform {

// The language of that choice (QLocale::C for "C" and "POSIX").
QLocale::Language MessagesLanguage();

// The same from the variables' values (tests).
QLocale::Language MessagesLanguageOf(const QByteArray& lcAll, const QByteArray& lcMessages, const QByteArray& lang,
                                     const QByteArray& language);

}  // namespace platform
