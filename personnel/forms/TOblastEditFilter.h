#pragma once

#include <functional>

#include <QObject>

class DataSet;
class QLineEdit;

// The region box of the declaration data over a payroll row's Oblast, with the town
// box beside it: while the box has the focus it holds the region's number; leaving
// it writes the region of a number 1..28 into Oblast (and into an empty Naseleno)
// and empties Oblast for anything else (ApplyOblastNumberText). The picker button
// calls Choose. Owned by the region box.
class TOblastEditFilter : public QObject
{
    Q_OBJECT
public:
    // Sheet: the dataset of the row (none: the box does nothing).
    TOblastEditFilter(QLineEdit *Oblast, QLineEdit *Naseleno, std::function<DataSet *()> Sheet);

    // Entering shows the number in two digits ("05"), as the owners' editor does.
    void SetTwoDigitNumbers(bool Value) { m_twoDigits = Value; }

    // Shows the field's region name, unless the box has the focus.
    void ShowField();
    // Entering the box: the region's number replaces its name (empty for a name that
    // is no region).
    void Enter();
    // Leaving the box: the conversion of its text into the field.
    void Leave();
    // The region picker: a chosen region goes into Oblast as if its number had been
    // typed and the box left, and the focus moves to the town box. True when chosen.
    bool Choose(QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_oblast;
    QLineEdit *m_naseleno;
    std::function<DataSet *()> m_sheet;
    bool m_twoDigits = false;
};
