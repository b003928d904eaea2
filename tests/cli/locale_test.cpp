// The tool under the user's locale: the same pictures everywhere, and one
// language for its messages.
#include "print_qt.h"
#include "render_fixture.h"

#include <QFile>
#include <QRegularExpression>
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

// One language per locale: Japanese under ja_*, English otherwise; our
// own texts and the system's reasons alike.
TEST_F(LocaleTest, MessagesSpeakTheLanguageOfTheLocale)
{
    struct Case {
        QStringList args;
        const char* english;
        const char* japanese;
    };
    const Case cases[] = {
        {{"days", "--year", "2016", "--doc", "/dev/null"}, "/dev/null: is not an ordinary file, not a document",
         "/dev/null: 通常のファイルではありません"},
        {{"days", "--calendar", "table", "--year", "1950"}, "'--year' is a year from 1980 to 2100, not '1950'",
         "'--year' は 1980 から 2100 までの年です。'1950' ではありません"},
        {{"draw"}, "unknown command 'draw'", "'draw' というコマンドはありません"},
        {{"days", "--year", "2016", "--doc", "/no/such/folder/a.plq"}, "no such document", "そのドキュメントはありません"},
        // The system's reason (strerror) in the same language.
        {{"picture", "-o", "/no/such/folder/a.png"}, "No such file or directory", "そのようなファイルやディレクトリはありません"},
        {{"init", "/proc/version", "--force"}, "/proc/version: ", "/proc/version: "},
        // The export layer's reasons too.
        {{"picture", "--dpi", "1200", "-o", "big.png"}, "pixels is too large", "ピクセルの画像は大きすぎます"},
    };
    for (const Case& c : cases) {
        for (const QString& lang : kLocales) {
            const bool japanese = lang.startsWith("ja");
            const RunResult r = RenderUnder(lang, c.args);
            const QString err = QString::fromUtf8(r.err);
            EXPECT_NE(r.exitCode, 0);
            EXPECT_TRUE(err.contains(QString::fromUtf8(japanese ? c.japanese : c.english)))
                << lang.toStdString() << ": " << err.toStdString();
            // No line of the other language.
            static const QRegularExpression kana(QStringLiteral("[\\x{3040}-\\x{30ff}]"));
            EXPECT_EQ(err.contains(kana), japanese) << lang.toStdString() << ": " << err.toStdString();
        }
    }
    // The hint at the help too.
    EXPECT_TRUE(QString::fromUtf8(RenderUnder("ja_JP.UTF-8", {"draw"}).err).contains("詳しくは 'pelto-render --help' を見てください。"));
    EXPECT_TRUE(RenderUnder("C", {"draw"}).err.contains("Try 'pelto-render --help' for more information."));
}

// The document reader speaks the window's Japanese; the tool gives its
// reasons in English under every other locale.
TEST_F(LocaleTest, TheDocumentReadersReasonsToo)
{
    QFile binary(Work("picture.plq"));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    binary.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    binary.close();
    for (const QString& lang : kLocales) {
        const RunResult r = RenderUnder(lang, {"days", "--year", "2016", "--doc", Work("picture.plq")});
        EXPECT_EQ(r.exitCode, 1);
        const QString err = QString::fromUtf8(r.err);
        if (lang.startsWith("ja"))
            EXPECT_TRUE(err.endsWith(QStringLiteral("picture.plq: ファイルを読み込めません。 テキストファイルではありません。\n")))
                << err.toStdString();
        else
            EXPECT_TRUE(err.endsWith("picture.plq: cannot read the file; it is not a text file\n")) << err.toStdString();
    }
}

// The help stays English, as the manual page made from it.
TEST_F(LocaleTest, HelpIsTheSameUnderEveryLocale)
{
    const QByteArray c = RenderUnder("C", {"--help"}).out;
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(RenderUnder("ja_JP.UTF-8", {"--help"}).out, c);
}

}  // namespace
