// The language of messages: our texts and the system's reasons follow the
// same variables, as the C library's own messages do.
#include "platform/file_write.h"
#include "platform/system.h"
#include "platform/messages_language.h"

#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

TEST(MessagesLanguage, FollowsTheCLibrarysChoice)
{
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
        QLocale::Language expected;
    };
    const Case cases[] = {
        {"", "", "", "", QLocale::C},
        {"", "", "C", "", QLocale::C},
        {"", "", "POSIX", "ja", QLocale::C},  // LANGUAGE counts only outside C
        {"", "", "C.UTF-8", "", QLocale::C},
        {"", "", "ja_JP.UTF-8", "", QLocale::Japanese},
        {"", "", "ja_JP.eucJP", "", QLocale::Japanese},
        {"", "", "ja_JP.UTF-8@variant", "", QLocale::Japanese},
        {"", "", "en_US.UTF-8", "", QLocale::English},
        {"", "", "de_DE.UTF-8", "", QLocale::German},
        {"C", "", "ja_JP.UTF-8", "", QLocale::C},            // LC_ALL over LANG
        {"", "ja_JP.UTF-8", "en_US.UTF-8", "", QLocale::Japanese},  // LC_MESSAGES over LANG
        {"en_US.UTF-8", "ja_JP.UTF-8", "", "", QLocale::English},   // LC_ALL over LC_MESSAGES
        {"", "", "en_US.UTF-8", "ja:en", QLocale::Japanese},        // LANGUAGE's first choice
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::MessagesLanguageOf(c.lcAll, c.lcMessages, c.lang, c.language), c.expected)
            << c.lcAll << "|" << c.lcMessages << "|" << c.lang << "|" << c.language;
}

// The system's reason in the user's language, whatever locale the program
// itself set: a fresh process for each locale, as the reason's locale is
// taken once.
TEST(SystemReasonDeathTest, SpeaksTheLanguageOfTheEnvironment)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* lang;
        const char* reason;
    } cases[] = {
        {"C", "No space left on device"},
        {"en_US.UTF-8", "No space left on device"},
        {"ja_JP.UTF-8", "デバイスに空き領域がありません"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                unsetenv("LC_ALL");
                unsetenv("LC_MESSAGES");
                unsetenv("LANGUAGE");
                setenv("LANG", c.lang, 1);
                std::fputs(platform::SystemReason(ENOSPC).toUtf8().constData(), stderr);
                std::fflush(stderr);
                std::_Exit(0);
            },
            testing::ExitedWithCode(0), c.reason)
            << c.lang;
    }
}

}  // namespace
