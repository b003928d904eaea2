// The tool under the user's locale: the same pictures everywhere, and one
// language for its messages.
#include "print_qt.h"
#include "render_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QStringList kLocales{"C", "ja_JP.UTF-8", "en_US.UTF-8"};

class LocaleTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        for (const QString& lang : kLocales)
            ASSERT_TRUE(lang == "C" || HasLocale(lang)) << lang.toStdString() << " is missing (scripts/setup.sh makes it)";
    }

    QByteArray Bytes(const QString& name) const
    {
        QFile f(Work(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The layouts' faces stand for the same fonts whatever LANG says: under
// ja_JP the proportional face once became the fixed-pitch one.
TEST_F(LocaleTest, PicturesAreTheSameUnderEveryLocale)
{
    for (const char* type : {"month", "week", "year"}) {
        QByteArray first;
        for (const QString& lang : kLocales) {
            const QString name = QStringLiteral("%1-%2.png").arg(QLatin1String(type), lang);
            const RunResult r =
                RenderUnder(lang, {"picture", "--date", "2016-01-15", "--type", type, "-o", name});
            ASSERT_EQ(r.exitCode, 0) << lang.toStdString() << ": " << r.err.toStdString();
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
            const QByteArray bytes = Bytes(name);
            ASSERT_FALSE(bytes.isEmpty());
            if (first.isEmpty())
                first = bytes;
            else
                EXPECT_TRUE(bytes == first) << type << " under " << lang.toStdString() << " differs from C";
        }
    }
}

}  // namespace
