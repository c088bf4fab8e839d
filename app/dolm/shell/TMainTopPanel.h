#pragma once

#include <utility>
#include <vector>

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The top panel of the payroll sheet (pan_Top): the month and year boxes with the
// previous/next month buttons, the month's figures, the padlock buttons, the
// sheet's own buttons and the buttons the program adds (AddButton). The boxes check
// their value when they are left and report a good one; the buttons are wired by
// the main window.
class TMainTopPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TMainTopPanel(QWidget *parent = nullptr);
    ~TMainTopPanel() override;

    // Writes a value into its box (and keeps it as the value a bad entry restores).
    void ShowMonth(int month);
    void ShowYear(int year);

    // The month's figures: working days (0: not set), total days, minimum wage and the
    // name of the seniority-class mode.
    void ShowFigures(int brDni, int obBrDni, double mrz, const QString &klasName);
    // The padlock that fits the lock: "Позволяване..." while locked, "Забраняване..."
    // while not.
    void ShowLock(bool locked);

    // A button the program adds to the sheet's button row, named name. The added
    // buttons stand before "Освобождаване на служител" in the order of their places,
    // whatever order they are added in; a button added at a place already taken
    // stands after the one there. The caller binds it to its command.
    QPushButton *AddButton(const QString &name, const QString &caption, int place);

    // "1 234.56лв.": a blank between thousands, "." before the two decimals.
    static QString MrzText(double mrz);

    QLineEdit *MonthEdit() const { return edt_Mesec; }
    QLineEdit *YearEdit() const { return edt_Godina; }
    QLabel *BrDniLabel() const { return lbl_BrDni; }
    QLabel *ObstoBrDniLabel() const { return lbl_ObstoBrDni; }
    QLabel *MrzLabel() const { return lbl_MRZ; }
    QLabel *KlasVidLabel() const { return lbl_KlasVid; }
    QToolButton *LockButton() const { return btn_Lock; }
    QToolButton *UnlockButton() const { return btn_Unlock; }
    QToolButton *PriorMonthButton() const { return btn_PriorMonth; }
    QToolButton *NextMonthButton() const { return btn_NextMonth; }
    QToolButton *FindButton() const { return btn_Find; }
    QPushButton *PostButton() const { return btn_Post; }
    QPushButton *CancelButton() const { return btn_Cancel; }
    QPushButton *DeleteButton() const { return btn_Delete; }
    QPushButton *EndEntryButton() const { return SpeedButton4; }

signals:
    // A box was left with a good value (it may equal the one shown).
    void monthEntered(int month);
    void yearEntered(int year);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Checks a box being left; a bad value is answered and restored, and the box keeps
    // the focus.
    void checkBox(QLineEdit *box);

    int m_month = 0;
    int m_year = 0;
    // The added buttons by place, in the order they stand.
    std::vector<std::pair<int, QPushButton *>> m_added;
    QHBoxLayout *m_addedRow = nullptr;
    bool m_checking = false;
    QLineEdit *edt_Mesec = nullptr;
    QLineEdit *edt_Godina = nullptr;
    QToolButton *btn_PriorMonth = nullptr;
    QToolButton *btn_NextMonth = nullptr;
    QLabel *lbl_BrDni = nullptr;
    QLabel *lbl_ObstoBrDni = nullptr;
    QLabel *lbl_MRZ = nullptr;
    QLabel *lbl_KlasVid = nullptr;
    QToolButton *btn_Lock = nullptr;
    QToolButton *btn_Unlock = nullptr;
    QToolButton *btn_Find = nullptr;
    QPushButton *btn_Post = nullptr;
    QPushButton *btn_Cancel = nullptr;
    QPushButton *btn_Delete = nullptr;
    QPushButton *SpeedButton4 = nullptr;
};
