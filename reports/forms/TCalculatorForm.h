#pragma once

#include <QDialog>
#include <QMap>

class QLineEdit;
class QPushButton;

// "Калкулатор": a desk calculator. Digits and the decimal point build the entry;
// + − × ÷ apply the pending operation and wait for the next number; = shows the
// result; "C" clears everything and "←" drops the last digit. The display is
// read-only and selectable for copying. Keys work as the buttons.
class TCalculatorForm : public QDialog
{
    Q_OBJECT
public:
    explicit TCalculatorForm(QWidget *parent = nullptr);

    static void Execute(QWidget *parent = nullptr);

    // Presses a button by its caption ("0".."9", ".", "+", "−", "×", "÷", "=",
    // "C", "←").
    void Press(const QString &caption);
    QString Display() const;

    QLineEdit *ed_Display = nullptr;
    QMap<QString, QPushButton *> Buttons;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyPending();
    void showValue(long double value);

    long double m_accumulator = 0;
    QString m_pending;
    QString m_entry;
    bool m_error = false;
};
