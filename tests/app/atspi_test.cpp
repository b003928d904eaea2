// The window and its dialogs as a keyboard user and a screen reader meet
// them: on an X server of their own, read over AT-SPI with pyatspi, keys
// typed through the X server (tests/support/atspi_session.h).
#include "app/fcale.h"
#include "app/globals.h"
#include "app/image_view.h"
#include "app_test_fixture.h"
#include "atspi_session.h"
#include "controls/dbar.h"
#include "controls/kbutton.h"
#include "render/kcale.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
#include <iostream>

namespace {

// One object of the tree the probe prints.
struct TKAccessible {
    int Depth = 0;
    QString Role;
    QString Name;
    QString Description;
    QStringList States;
    QStringList Labels;
    QStringList Actions;

    bool Has(const char* state) const { return States.contains(QLatin1String(state)); }
    bool Showing() const { return Has("showing"); }
};

std::vector<TKAccessible> ParseTree(const QStringList& lines)
{
    std::vector<TKAccessible> nodes;
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 7)
            continue;
        auto list = [](const QString& text) { return text.split(QLatin1Char(','), Qt::SkipEmptyParts); };
        nodes.push_back({f[0].toInt(), f[1], f[2], f[3], list(f[4]), list(f[5]), list(f[6])});
    }
    return nodes;
}

std::ostream& operator<<(std::ostream& os, const TKAccessible& a)
{
    return os << a.Role.toStdString() << " \"" << a.Name.toStdString() << "\" [" << a.States.join(',').toStdString()
              << "]";
}

class AtSpiTest : public AppTest {
protected:
    // What a screen reader sees of this program now.
    std::vector<TKAccessible> Tree()
    {
        const TKProbeResult run = RunProbe({QStringLiteral("tree"), QStringLiteral(PELTO_ATSPI_APP_NAME)});
        EXPECT_TRUE(run.finished && run.exitCode == 0) << run.errors.toStdString();
        return ParseTree(run.lines);
    }
    // Keys typed as a user types them.
    void Type(const QStringList& keys)
    {
        const TKProbeResult run = RunProbe(QStringList{QStringLiteral("keys")} + keys);
        EXPECT_TRUE(run.finished && run.exitCode == 0) << run.errors.toStdString();
        QTest::qWait(50);
    }
    static const TKAccessible* Find(const std::vector<TKAccessible>& tree, const QString& role, const QString& name)
    {
        for (const TKAccessible& a : tree)
            if (a.Role == role && a.Name == name)
                return &a;
        return nullptr;
    }
    std::unique_ptr<TFPelto> ActiveWindow()
    {
        auto form = std::make_unique<TFPelto>(QStringList());
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    static bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }
};

TEST_F(AtSpiTest, TheBarsButtonsAndThePictureAreNamed)
{
    auto form = ActiveWindow();
    const std::vector<TKAccessible> tree = Tree();
    ASSERT_FALSE(tree.empty());
    if (qEnvironmentVariableIsSet("PELTO_DUMP"))
        for (const TKAccessible& a : tree)
            std::cerr << std::string(a.Depth * 2, ' ') << a << " {" << a.Description.toStdString() << "} labels="
                      << a.Labels.join(',').toStdString() << " actions=" << a.Actions.join(',').toStdString() << "\n";

    EXPECT_NE(Find(tree, "frame", QStringLiteral("Pelto")), nullptr);
    EXPECT_NE(Find(tree, "filler", QStringLiteral("ナビゲーションバー")), nullptr);

    // Every button the month picture shows, by what it does.
    const struct {
        const char* name;
        const char* description;
    } buttons[] = {
        {"2016年", "年"}, {"前年", ""}, {"次年", ""}, {"1月", "月"}, {"前月", ""}, {"次月", ""},
        {"設定", ""},     {"ヘルプ", ""},
    };
    for (const auto& b : buttons) {
        const TKAccessible* a = Find(tree, "push button", QString::fromUtf8(b.name));
        ASSERT_NE(a, nullptr) << b.name;
        EXPECT_EQ(a->Description, QString::fromUtf8(b.description)) << b.name;
        EXPECT_TRUE(a->Showing() && a->Has("focusable")) << *a;
        EXPECT_TRUE(a->Actions.contains("Press") || a->Actions.contains("press")) << *a;
    }
    // The hidden ones are not shown to the screen reader either.
    const TKAccessible* nextWeek = Find(tree, "push button", QStringLiteral("次週"));
    EXPECT_TRUE(nextWeek == nullptr || !nextWeek->Showing());

    // The four types (Qt 6.4 has no toggle role: a button checked and
    // pressed): the month is the one chosen.
    for (const char* type : {"週", "月", "年", "予定"}) {
        const TKAccessible* a = nullptr;
        for (const TKAccessible& node : tree)
            if (node.Role == "push button" && node.Name == QString::fromUtf8(type) && node.Showing())
                a = &node;
        ASSERT_NE(a, nullptr) << type;
        const bool chosen = QString::fromUtf8(type) == QStringLiteral("月");
        EXPECT_EQ(a->Has("checked"), chosen) << *a;
        EXPECT_EQ(a->Has("pressed"), chosen) << *a;
    }

    // The picture: what it is and which period it shows.
    const TKAccessible* picture = Find(tree, "image", QStringLiteral("カレンダー"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Description, QStringLiteral("2016年1月の月間カレンダー"));
    EXPECT_TRUE(picture->Has("focused")) << *picture;
}

TEST_F(AtSpiTest, KeysReachTheBarTheSettingsAndTheMenu)
{
    auto form = ActiveWindow();
    ASSERT_EQ(QApplication::focusWidget(), form->ImageCalendar);

    // Tab to the year button, on to "次年", Space presses it.
    Type({"Tab", "Tab", "Tab"});
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == form->Bar()->Button(TKBar::kbYearNext); }));
    Type({"space"});
    EXPECT_TRUE(WaitFor([] { return kcale->Year == 2017; }));
    Type({"shift+ISO_Left_Tab", "Return"});
    EXPECT_TRUE(WaitFor([] { return kcale->Year == 2016; }));

    // The menu key and Shift+F10 open the picture's menu; Escape closes it.
    for (const QStringList& keys : {QStringList{"Menu"}, QStringList{"shift+F10"}}) {
        SCOPED_TRACE(keys.join(' ').toStdString());
        Type(keys);
        EXPECT_TRUE(WaitFor([&] { return form->PMImage->isVisible(); }));
        Type({"Escape"});
        EXPECT_TRUE(WaitFor([&] { return !form->PMImage->isVisible(); }));
    }

    // Ctrl+, opens the settings dialog.
    QString opened;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            opened = dialog->objectName();
            dialog->close();
        }
    });
    watch.start(20);
    Type({"ctrl+comma"});
    EXPECT_TRUE(WaitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringLiteral("FormOption"));
}

}  // namespace
