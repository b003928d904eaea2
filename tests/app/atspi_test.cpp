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
#include "dialog_test_util.h"
#include "dialogs/fedit.h"
#include "dialogs/fop.h"
#include "dialogs/fpalette.h"
#include "dialogs/kcolorarea.h"
#include "dialog_test_util.h"
#include "find_child.h"
#include "window_seam/help.h"
#include "render/kcale.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

}  // namespace

// Readable failures.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

std::ostream& operator<<(std::ostream& os, const TKAccessible& a)
{
    return os << a.Role.toStdString() << " \"" << a.Name.toStdString() << "\" [" << a.States.join(',').toStdString()
              << "] labelled by " << a.Labels.join(',').toStdString();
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
    EXPECT_TRUE(WaitFor([&] { return form->View().Period.Year() == 2017; }));
    Type({"shift+ISO_Left_Tab", "Return"});
    EXPECT_TRUE(WaitFor([&] { return form->View().Period.Year() == 2016; }));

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

// What a screen reader can reach: objects shown, and all their ancestors too
// (Qt reports the items of a hidden list as showing).
std::vector<TKAccessible> Reachable(const std::vector<TKAccessible>& tree)
{
    std::vector<TKAccessible> reachable;
    std::vector<bool> shown;  // by depth
    for (const TKAccessible& a : tree) {
        shown.resize(a.Depth + 1);
        shown[a.Depth] = a.Showing() && (a.Depth == 0 || shown[a.Depth - 1]);
        if (shown[a.Depth])
            reachable.push_back(a);
    }
    return reachable;
}

// Controls a user works with must say what they are: by their name, or (a
// drop-down list, whose name is its item) by the label they are labelled by.
void ExpectEveryControlNamed(const std::vector<TKAccessible>& tree, const std::string& where)
{
    static const QStringList controls = {"push button", "check box", "radio button", "combo box", "text",
                                         "page tab",    "table",     "image",        "list",      "spin button"};
    for (const TKAccessible& a : Reachable(tree)) {
        if (!controls.contains(a.Role))
            continue;
        const bool named = !a.Name.trimmed().isEmpty() && (a.Role != "combo box" || !a.Labels.isEmpty());
        EXPECT_TRUE(named) << where << ": " << a;
    }
}

TEST_F(AtSpiTest, EveryControlOfTheSettingsDialogIsNamed)
{
    TKDocument doc = TKDocument::Defaults();
    const struct {
        TKCalendarType type;
        std::vector<int> pages;
    } dialogs[] = {
        {TKCalendarType::ktMonth, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {TKCalendarType::ktSchedule, {2, 3}},  // the count rows
    };
    for (const auto& d : dialogs) {
        doc.CalendarType = d.type;
        TFormOption form(doc);
        form.show();
        for (int page : d.pages) {
            form.SelectPage(page);
            const std::string where = form.windowTitle().toStdString() + " page " + std::to_string(page);
            const std::vector<TKAccessible> tree = Tree();
            ExpectEveryControlNamed(tree, where);

            // The size boxes by their own rows, each named otherwise.
            if (page > TFormOption::kpMoon)
                continue;
            QStringList rows;
            for (const char* name : {"LabelItemWidth", "LabelItemHeight", "LabelItemMarginTop", "LabelItemMarginBottom",
                                     "LabelItemMarginLeft", "LabelItemMarginRight", "LabelItemSpacing", "LabelItemCount"})
                if (const QLabel* label = Child<QLabel>(form, name); label->isVisible())
                    rows << label->text();
            QStringList boxes;
            for (const TKAccessible& a : Reachable(tree))
                if (a.Role == "text" && std::any_of(a.Labels.begin(), a.Labels.end(),
                                                    [&](const QString& l) { return rows.contains(l); }))
                    boxes << a.Name;
            EXPECT_EQ(boxes, rows) << where;
        }
    }
}

// The entry dialog: Tab reaches the colour buttons, Space presses them; an
// impossible day typed is refused with what was typed kept.
TEST_F(AtSpiTest, TheEntryDialogByKeyboard)
{
    TKHDayList privateDays, scheduleDays;
    TFormEditInput in;
    in.Period = TKPeriod(TKCalendarType::ktMonth, 2016, 2, 1);
    in.Hit.Kind = TKHitKind::hkMonthCell;
    in.Hit.Date = CivilDay{2016, 2, 9};
    TFormEdit form(in, TFormEditLists{privateDays, scheduleDays});
    std::vector<int32_t> asked;
    form.ChooseColor = [&](int32_t color) {
        asked.push_back(color);
        return 0x0000FF;
    };
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(QApplication::focusWidget(), form.EditText);

    // Over AT-SPI: the colour buttons by their labels.
    const std::vector<TKAccessible> tree = Tree();
    for (const char* name : {"Color:", "BackColor:"}) {
        const TKAccessible* button = Find(tree, "push button", QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->Has("focusable")) << *button;
    }
    ExpectEveryControlNamed(tree, "予定");

    // Text, then Tab past the date boxes to the text colour; Space presses it.
    // Year, month, day, week, weekday, row, then the colour.
    Type({"x", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == form.ButtonColor; }))
        << QApplication::focusWidget()->objectName().toStdString();
    Type({"space"});
    ASSERT_TRUE(WaitFor([&] { return asked.size() == 1; }));
    EXPECT_EQ(form.ButtonColor->FaceColor(), 0x0000FFu);
    Type({"Tab", "Return"});
    EXPECT_TRUE(WaitFor([&] { return asked.size() == 2; }));

    // Day 32: refused, the dialog stays open on the day box with "32".
    form.EditDay->setFocus();
    form.EditDay->selectAll();
    Type({"3", "2", "Return"});
    EXPECT_TRUE(WaitFor([&] { return !messages.Asked().empty(); }));
    EXPECT_EQ(messages.Asked().back().text, QStringLiteral("日には1から29までの数を入力するか、空けておいてください！"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.EditDay->text(), QStringLiteral("32"));
    EXPECT_EQ(privateDays.Count(), 0);
}

// The palette: arrow keys and Enter pick a cell; its help, opened by the
// keyboard from its menu, goes when the palette closes with Escape.
TEST_F(AtSpiTest, ThePaletteByKeyboardAndItsHelp)
{
    ScratchDataHome palettes;
    QDialog entry;  // the dialog that runs the palette
    entry.setObjectName(QStringLiteral("entry"));
    int32_t chosen = -1;
    bool checked = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            ASSERT_NE(FormPalette, nullptr);
            // Whatever happens below, the palette does not stay open.
            struct Closer {
                ~Closer()
                {
                    if (FormPalette && FormPalette->isVisible())
                        FormPalette->reject();
                }
            } closer;
            ASSERT_TRUE(QTest::qWaitForWindowActive(FormPalette));
            // Over AT-SPI: the palette is a list of cells named by colour.
            const std::vector<TKAccessible> tree = Tree();
            ExpectEveryControlNamed(tree, "Swatchly");
            EXPECT_NE(Find(tree, "list", QStringLiteral("パレット")), nullptr);
            EXPECT_NE(Find(tree, "list item", QStringLiteral("#FFFF00")), nullptr);

            // The Standard palette: yellow at (4, 0); right and down once.
            FormPalette->ImagePalette->setFocus();
            ASSERT_EQ(FormPalette->ImagePalette->CursorCell(), QPoint(4, 0));
            Type({"Right", "Down", "Return"});
            EXPECT_TRUE(WaitFor([] { return FormPalette->ImagePalette->CursorCell() == QPoint(5, 1); }));
            const int32_t picked = FormPalette->ImagePalette->CellColor(QPoint(5, 1));
            EXPECT_TRUE(WaitFor([&] { return FormPalette->CurrentColor == picked; }));

            // The menu key opens the palette's menu; Up twice from the top
            // comes to its help.
            Type({"Menu"});
            ASSERT_TRUE(WaitFor([] { return FormPalette->PMenuMain->isVisible(); }));
            Type({"Up", "Up", "Return"});
            ASSERT_TRUE(WaitFor([] { return window_seam::HelpWindow() && window_seam::HelpWindow()->isVisible(); }));
            EXPECT_EQ(window_seam::HelpWindow()->parentWidget(), FormPalette);
            FormPalette->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(FormPalette));
            checked = true;
            Type({"Escape"});
        });
        chosen = SelectColor(0x00FFFF);
        // Closed with Escape: the colour passed, and no help left behind.
        EXPECT_EQ(chosen, 0x00FFFF);
        EXPECT_EQ(window_seam::HelpWindow(), nullptr);
        entry.reject();
    });
    entry.exec();
    EXPECT_TRUE(checked);
}

// The settings dialog's own computation held to its ranges, by keyboard:
// a Board of 0 x 0 and "カレンダー作成" are refused, and the window keeps the
// bar whole.
TEST_F(AtSpiTest, ComputedSizesAreRefusedAndTheWindowKeepsItsBar)
{
    auto form = ActiveWindow();
    messages.Answer(window_seam::MessageAnswer::Yes);
    bool done = false;
    // Once the keys below have opened the dialog.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TFormOption*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        watch.stop();
        // Whatever happens below, the dialog does not stay open.
        struct Closer {
            TFormOption* dialog;
            ~Closer()
            {
                if (dialog->isVisible())
                    dialog->reject();
            }
        } closer{dialog};
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        dialog->SelectPage(TFormOption::kpBoard);
        Child<QLineEdit>(*dialog, "EditItemWidth")->setFocus();
        Child<QLineEdit>(*dialog, "EditItemWidth")->selectAll();
        Type({"0", "Tab"});
        Child<QLineEdit>(*dialog, "EditItemHeight")->selectAll();
        Type({"0"});
        const kclitems before = dialog->WorkItems;
        Child<QPushButton>(*dialog, "ButtonItemSetCalendar")->setFocus();
        Type({"space"});
        EXPECT_TRUE(WaitFor([&] { return messages.Asked().size() == 2; }));
        EXPECT_TRUE(messages.Asked().back().text.startsWith(QStringLiteral("計算すると「日」ページの「高さ」が")));
        EXPECT_EQ(dialog->WorkItems, before);
        Child<QPushButton>(*dialog, "ButtonOk")->setFocus();
        Type({"Return"});
        done = true;
    });
    watch.start(20);
    Type({"ctrl+comma"});
    ASSERT_TRUE(WaitFor([&] { return done; }));
    ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    // The Board typed (0 x 0) is drawn; the window keeps every button whole.
    EXPECT_EQ(form->View().Document.Layout(TKCalendarType::ktMonth).Board().Width, 0);
    for (const kclitem& e : form->View().Document.Layout(TKCalendarType::ktMonth).Item)
        EXPECT_GE(e.Height, 0);
    TKButton* help = form->Bar()->Button(TKBar::kbHelp);
    EXPECT_TRUE(form->rect().contains(QRect(help->mapTo(form.get(), QPoint(0, 0)), help->size())));
}

}  // namespace
