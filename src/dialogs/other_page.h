#pragma once
// The settings dialog's page "その他": the program's name and version, the
// display switches, the calendar mode, the file association, the weekday
// the weeks begin on, and the hidden picture a click on the name shows.

#include "document/kdocument.h"
#include "persist/kfileresult.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class TOtherPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEasterEggWidth = 230;
    static constexpr int kEasterEggHeight = 360;

    // registerFileType makes (1) or removes (0) the file association at once;
    // without it the association buttons are disabled. allUsers: the
    // association is made for every user of the system.
    TOtherPage(std::function<KFileResult(int on)> registerFileType, bool allUsers, QWidget* parent);

    // The page protocol: Load shows a document's switches, calendar mode and
    // week start; Store puts them into a document.
    void Load(const TKDocument& document);
    void Store(TKDocument& document) const;

    // What a click on the name does: shows or hides the hidden picture.
    void LabelCaptionClick();

signals:
    // The name was clicked: the hidden picture is shown now, or hidden.
    void EasterEggToggled(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ButtonRelateClick(int tag);

    std::function<KFileResult(int on)> registerFileType_;

    QLabel* LabelCaption = nullptr;
    QLabel* LabelVersion = nullptr;
    QLabel* ImageEasterEgg = nullptr;
    QGroupBox* GroupBoxHolidayDisp = nullptr;
    QLabel* LabelDispTobikan = nullptr;
    QGroupBox* GroupBoxCalendarMode = nullptr;
    QCheckBox* CheckBoxCalendarMode = nullptr;  // checked: the precise calendar
    QLabel* LabelCalendarMode = nullptr;
    QGroupBox* GroupBoxRelate = nullptr;
    QLabel* LabelRelate = nullptr;
    QPushButton* ButtonRelate = nullptr;    // Tag 1
    QPushButton* ButtonUnRelate = nullptr;  // Tag 2
    QLabel* LabelWeekStart = nullptr;       // "週の始まり"
    QComboBox* ComboBoxWeekStart = nullptr; // "月曜日", "日曜日": TKWeekStart's order
    std::array<QCheckBox*, 8> DisplaySwitches{};  // in the order they are listed
};
