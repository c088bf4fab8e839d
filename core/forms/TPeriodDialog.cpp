/*
 * Holds the month and year boxes and the closing rules shared by dialogs that ask for a period.
 * The constructor only prepares the period row; finishLayout() adds the buttons and creates the
 * box checker. Each box has a stored number beside its text: a valid entry updates the number, a
 * refused one is overwritten from it. Accepting passes through done(), which checks both boxes
 * before the dialog may close.
 */
#include "TPeriodDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "MessageSink.h"
#include "QdValues.h"
#include "TPeriodBoxCheck.h"

namespace {

constexpr int s_lastYear = 2050;

QLineEdit *periodBox(QWidget *parent, const char *name, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

TPeriodDialog::TPeriodDialog(TPeriodRules rules, QWidget *parent) : QDialog(parent), m_rules(std::move(rules))
{
    auto *periodLabel = new QLabel(QStringLiteral("Месец/Година:"), this);
    edt_Mesec = periodBox(this, "edt_Mesec", 2);
    auto *slash = new QLabel(QStringLiteral("/"), this);
    edt_Godina = periodBox(this, "edt_Godina", 4);
    // Five digits' width leaves room around the two of the month; the year box gets half as much
    // again, for example 40 and 60 pixels.
    const int digitWidth = edt_Godina->fontMetrics().horizontalAdvance(QStringLiteral("00000"));
    edt_Mesec->setFixedWidth(digitWidth);
    edt_Godina->setFixedWidth(digitWidth + digitWidth / 2);
    periodLabel->setBuddy(edt_Mesec);

    m_periodRow = new QHBoxLayout;
    m_periodRow->addWidget(periodLabel);
    m_periodRow->addWidget(edt_Mesec);
    m_periodRow->addWidget(slash);
    m_periodRow->addWidget(edt_Godina);
    m_periodRow->addStretch();
}

TPeriodDialog::~TPeriodDialog() = default;

void TPeriodDialog::finishLayout(const QList<QLayout *> &rows)
{
    const DialogButtons buttons = NewDialogButtons(this);
    btn_OK = buttons.ok;
    btn_Cancel = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_periodRow);
    for (QLayout *row : rows)
        layout->addLayout(row);
    layout->addSpacing(8);
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Needs the buttons created above, and must exist before the dialog is accepted, because
    // done() then calls it.
    m_boxCheck = new TPeriodBoxCheck(edt_Mesec, edt_Godina, {btn_OK, btn_Cancel},
                                     [this](QLineEdit *box) { return box == edt_Mesec ? checkMonth() : checkYear(); },
                                     m_rules.selectRefused, this);
}

// The year is stored without a range check, so the caller must pass a valid one: it is what a
// refused entry falls back to.
void TPeriodDialog::setPeriodYear(int year)
{
    m_year = year;
    edt_Godina->setText(QString::number(year));
}

void TPeriodDialog::setPeriodMonth(int month)
{
    m_month = month;
    edt_Mesec->setText(QString::number(month));
}

void TPeriodDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    edt_Mesec->setFocus();
    edt_Mesec->selectAll();
}

bool TPeriodDialog::checkMonth()
{
    int value = 0;
    if (TextToWholeNumberIn(edt_Mesec->text(), 1, 12, value)) {
        m_month = value;
        return true;
    }
    // With 5 stored and "13" typed, the warning appears first, then the box shows 5 again and
    // m_month is still 5.
    MessageDlg(m_rules.badMonth, TMsgDlgType::mtWarning, {mbOK});
    setPeriodMonth(m_month);
    return false;
}

bool TPeriodDialog::checkYear()
{
    int value = 0;
    if (TextToWholeNumberIn(edt_Godina->text(), m_rules.firstYear, s_lastYear, value)) {
        m_year = value;
        return true;
    }
    MessageDlg(m_rules.badYear, TMsgDlgType::mtWarning, {mbOK});
    setPeriodYear(m_year);
    return false;
}

void TPeriodDialog::closing(int)
{
}

void TPeriodDialog::done(int result)
{
    // Only acceptance is checked, so "Отказ" closes the dialog even with a bad value in a box.
    if (result == QDialog::Accepted && !m_boxCheck->CheckForOk())
        return;
    // Runs before the base class hides the dialog and reports the result, so a derived class can
    // still act on the period first.
    closing(result);
    QDialog::done(result);
}
