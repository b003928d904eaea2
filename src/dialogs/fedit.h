#pragma once
// The schedule entry dialog "予定": adds an entry to the day or schedule cell
// that was clicked, or edits or deletes the entry whose line was clicked.
// It takes what it reads as a value and the lists it writes as references,
// so it works on whatever document the caller holds.

#include "calc/day_rule.h"
#include "calc/khol.h"
#include "calc/period.h"
#include "render/kcale.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TKButton;

// What the dialog reads: the period and picture shown, the type to
// preselect, and what the click hit.
struct TFormEditInput {
    TKPeriod Period;                                // the picture shown: its type and date
    TKEntryType EditType = TKEntryType::etDate;     // the type to preselect
    int32_t DateTextKind = 0;  // of the shown layout's Week element: what schedule columns are
    TKHit Hit;
};

// The lists the dialog writes.
struct TFormEditLists {
    TKHDayList& PrivateDays;
    TKHDayList& ScheduleDays;
};

class TFormEdit : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kDefaultColor = 0x808080;      // grey text
    static constexpr int32_t kDefaultBackColor = 0xFFFFFF;  // on white
    static inline const QString kMessageCaption = QStringLiteral("Tovik");

    TFormEdit(const TFormEditInput& input, TFormEditLists lists, QWidget* parent = nullptr);

    // The type last shown; the caller keeps it as the next preselection.
    TKEntryType EditType() const { return editType_; }
    // Whether the dialog edits an existing entry (and shows "削除").
    bool EditsEntry() const { return entryList_ != nullptr; }

    // Runs the palette dialog for the colour buttons; replaceable for tests.
    std::function<int32_t(int32_t)> ChooseColor;

    QLabel* LabelType = nullptr;
    QComboBox* ComboBoxType = nullptr;
    QLabel* LabelYear = nullptr;
    QLineEdit* EditYear = nullptr;
    QLabel* LabelMonth = nullptr;
    QLineEdit* EditMonth = nullptr;
    QLabel* LabelDay = nullptr;
    QLineEdit* EditDay = nullptr;
    QLabel* LabelWeek = nullptr;
    QComboBox* ComboBoxWeek = nullptr;
    QLabel* LabelDayWeek = nullptr;
    QComboBox* ComboBoxDayWeek = nullptr;
    QLabel* LabelRow = nullptr;
    QLineEdit* EditRow = nullptr;
    QLabel* LabelCol = nullptr;
    QLineEdit* EditCol = nullptr;
    QLabel* LabelText = nullptr;
    QLineEdit* EditText = nullptr;
    QLabel* LabelColor = nullptr;
    QLabel* LabelBackColor = nullptr;
    TKButton* ButtonColor = nullptr;      // Tag 1
    TKButton* ButtonBackColor = nullptr;  // Tag 2
    QPushButton* ButtonDelete = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void ComboBoxTypeChange();
    // Checks and stores; false (the dialog stays open) when a check failed.
    bool ButtonOKClick();
    void ButtonDeleteClick();
    void ColorButtonClick(TKButton& button);

private:
    void CreateControls();
    void FormCreate();
    TKHDayList* ListNamed(TKMatchKind list) const;
    // The rule the boxes show, and the boxes showing a rule (zeros blank).
    TKDayRule TypedRule() const;
    void ShowRule(const TKDayRule& rule);

    TFormEditInput in_;
    TFormEditLists lists_;
    TKHDayList* entryList_ = nullptr;  // the list of the entry edited, if any
    int entryIndex_ = -1;              // its slot
    TKHDayList* newList_ = nullptr;    // where a new entry goes
    TKEntryType editType_ = TKEntryType::etDate;
};
