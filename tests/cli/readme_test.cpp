// The README's examples work as written, in the order written: every
// command of the README that starts with one of the programs is run in an
// empty folder, one after another, as a reader would type them.
#include "print_qt.h"
#include "render_fixture.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QStringList kPrograms{"pelto-render ", "pelto --", "build/src/cli/pelto-render ", "build/src/app/pelto --"};

// The indented code lines and the inline code spans of the README that run
// one of the programs, in document order.
QStringList ReadmeCommands()
{
    QFile readme(QStringLiteral(PELTO_SOURCE_DIR "/README.md"));
    EXPECT_TRUE(readme.open(QIODevice::ReadOnly));
    static const QRegularExpression span(QStringLiteral("`([^`]+)`"));
    QStringList commands;
    auto take = [&](const QString& code) {
        for (const QString& program : kPrograms) {
            if (code.startsWith(program)) {
                commands << code;
                return;
            }
        }
    };
    for (const QString& line : QString::fromUtf8(readme.readAll()).split('\n')) {
        if (line.startsWith(QLatin1String("    "))) {
            take(line.trimmed());
            continue;
        }
        for (auto it = span.globalMatch(line); it.hasNext();)
            take(it.next().captured(1));
    }
    return commands;
}

TEST_F(RenderTest, TheReadmeExamplesWorkAsWrittenInOrder)
{
    const QStringList commands = ReadmeCommands();
    ASSERT_GE(commands.size(), 10) << commands.join('\n').toStdString();
    const qsizetype init = commands.indexOf(QRegularExpression("pelto-render init my\\.plq"));
    EXPECT_GE(init, 0);
    EXPECT_LT(init, commands.indexOf(QRegularExpression("pelto-render ics .*--doc my\\.plq.*")));

    // The programs by their names, and where a build leaves them.
    const QString render = QStringLiteral(PELTO_RENDER);
    const QString desktop = QStringLiteral(PELTO_DESKTOP);
    for (const QString& link : {QStringLiteral("build/src/cli/pelto-render"), QStringLiteral("build/src/app/pelto")}) {
        QDir(Work(QString())).mkpath(QFileInfo(link).path());
        ASSERT_TRUE(QFile::link(link.endsWith("render") ? render : desktop, Work(link)));
    }
    QProcessEnvironment env = Environment();
    env.insert("PATH", QFileInfo(render).path() + ':' + QFileInfo(desktop).path() + ':' + env.value("PATH"));

    for (const QString& command : commands) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(Work(QString()));
        p.start("/bin/sh", {"-c", command});
        ASSERT_TRUE(p.waitForFinished(120000)) << command.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << command.toStdString() << "\n" << p.readAllStandardError().toStdString();
        EXPECT_TRUE(p.readAllStandardError().isEmpty()) << command.toStdString();
    }

    // What the examples make.
    for (const char* file : {"my.plq", "jan2016.png", "week.bmp", "pelto-2016.ics", "out/2016/plan20160425.bmp",
                             "out/sundays/qw20160501.bmp",
                             "dec2016.pdf", "year2016.pdf", "jan2016-300dpi.png"})
        EXPECT_GT(QFileInfo(Work(file)).size(), 0) << file;
    QFile week(Work("week.bmp"));
    ASSERT_TRUE(week.open(QIODevice::ReadOnly));
    EXPECT_EQ(week.read(2), "BM");
}

}  // namespace
