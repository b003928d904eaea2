#include "platform/messages_language.h"

#include <QList>

namespace platform {

QLocale::Language MessagesLanguageOf(const QByteArray& lcAll, const QByteArray& lcMessages, const QByteArray& lang,
                                     const QByteArray& language)
{
    QByteArray name = !lcAll.isEmpty() ? lcAll : !lcMessages.isEmpty() ? lcMessages : lang;
    // "ja_JP.UTF-8@variant": the language and the country are enough.
    auto bare = [](QByteArray n) {
        for (const char stop : {'.', '@'}) {
            const qsizetype at = n.indexOf(stop);
            if (at >= 0)
                n.truncate(at);
        }
        return n;
    };
    name = bare(name);
    if (name.isEmpty() || name == "C" || name == "POSIX")
        return QLocale::C;
    // LANGUAGE is a list of languages by preference; gettext reads it only
    // outside the C locale.
    const QList<QByteArray> preferred = language.split(':');
    if (!preferred.isEmpty() && !bare(preferred.front()).isEmpty())
        name = bare(preferred.front());
    return QLocale(QString::fromLatin1(name)).language();
}

QLocale::Language MessagesLanguage()
{
    return MessagesLanguageOf(qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG"), qgetenv("LANGUAGE"));
}

}  // namespace platform
