#pragma once

#include <functional>

#include <QList>
#include <QObject>

class QLineEdit;
class QWidget;

// The check of a dialog's month and year boxes as the clerk leaves them. A box is
// checked when the focus moves on from it, except when it goes to another window
// (the warning itself) or to one of the dialog's buttons by a click: "Добре" then
// checks through CheckForOk() and "Отказ" checks nothing. The check of one box warns
// and puts the kept value back itself; a refused box takes the focus again. One check
// never starts another.
class TPeriodBoxCheck : public QObject
{
public:
    using TCheck = std::function<bool(QLineEdit *Box)>;

    TPeriodBoxCheck(QLineEdit *Month, QLineEdit *Year, QList<QWidget *> Buttons, TCheck Check,
                    bool SelectRefused, QObject *Parent);

    // Checks one box now; true when it holds a valid value.
    bool CheckBox(QLineEdit *Box);
    // "Добре": the box last entered as if the focus left it, then both boxes.
    bool CheckForOk();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QLineEdit *m_month;
    QLineEdit *m_year;
    QList<QWidget *> m_buttons;
    TCheck m_check;
    bool m_selectRefused;
    bool m_checking = false;
    QLineEdit *m_lastBox = nullptr;
    bool m_unchecked = false;
};
