#pragma once
// TFormDB: the developer's window. Four buttons list intermediate results of
// the day computations into a memo: a year's moon phases, the days and
// times of three seasonal days over ranges of years, and the computed lists
// of the year shown. It changes nothing.

#include "calc/khol.h"
#include "calc/kseason.h"

#include <QDialog>

#include <cstdint>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QWidget;

class TFormDB : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 506;
    static constexpr int kClientHeight = 574;
    static constexpr int kFontPixels = 15;
    static constexpr int kRightPanelWidth = 94;
    static constexpr int kImageHeight = 105;
    static constexpr int kSplitterWidth = 3;

    // hol and year: the day store and the year whose computed lists the
    // fourth button shows; the store must outlive the window.
    TFormDB(const TKHol& hol, int32_t year, QWidget* parent = nullptr);

    QWidget* PanelMain = nullptr;
    QLabel* Image1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QPlainTextEdit* MemoOut = nullptr;
    QWidget* PanelRight = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;

    void Button1Click(); // moon phases of 2015
    void Button2Click(); // days of 入梅, 半夏生, 土用, 2030 to 2099
    void Button3Click(); // their days and times, 2014 to 2016
    void Button4Click(); // the year's holidays and museum days

private:
    void Show(const QStringList& lines);

    const TKHol& hol_;
    int32_t year_;
    TKSeason Season;
};
