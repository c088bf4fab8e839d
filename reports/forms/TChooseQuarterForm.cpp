/*
 * Asks for a quarter and a year in a modal window. The kept numbers and the text of the boxes are
 * held apart: checkBox moves a box's text into the kept number only when it is valid, and
 * otherwise writes the kept number back. The getters therefore return the last accepted values,
 * not what is being typed.
 */
#include "TChooseQuarterForm.h"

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

QLineEdit *numberBox(QWidget *parent, const char *name, int maxLength, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(width);
    return box;
}

} // namespace

TChooseQuarterForm::TChooseQuarterForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Изберете период"));
    // Widths follow the dialog's font: five zeros for the quarter and half as much again for the
    // four-digit year.
    const int digitWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000"));
    auto *label = new QLabel(QStringLiteral("Тримесечие/Година:"), this);
    edt_Trimes = numberBox(this, "edt_Trimes", 1, digitWidth);
    auto *slash = new QLabel(QStringLiteral("/"), this);
    edt_Godina = numberBox(this, "edt_Godina", 4, digitWidth + digitWidth / 2);
    label->setBuddy(edt_Trimes);

    auto *period = new QHBoxLayout;
    period->addWidget(label);
    period->addWidget(edt_Trimes);
    period->addWidget(slash);
    period->addWidget(edt_Godina);
    period->addStretch();

    const DialogButtons buttons = NewDialogButtons(this);
    btn_OK = buttons.ok;
    btn_Cancel = buttons.cancel;
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addSpacing(8);
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // checkBox is the rule the checker applies to either box; the lambda returns false for a
    // refused value.
    m_boxCheck = new TPeriodBoxCheck(edt_Trimes, edt_Godina, {btn_OK, btn_Cancel},
                                     [this](QLineEdit *box) { return checkBox(box); }, false, this);
}

TChooseQuarterForm::~TChooseQuarterForm() = default;

void TChooseQuarterForm::SetYear(int year)
{
    // The number and the box are set together, because the number is what a refused entry falls
    // back to.
    m_year = year;
    edt_Godina->setText(QString::number(year));
}

void TChooseQuarterForm::SetQuarter(int quarter)
{
    m_quarter = quarter;
    edt_Trimes->setText(QString::number(quarter));
}

bool TChooseQuarterForm::ChooseQuarter(QWidget *parent, int &year, int &quarter)
{
    TChooseQuarterForm form(parent);
    form.SetYear(year);
    form.SetQuarter(quarter);
    // On cancel the caller's year and quarter stay untouched.
    if (form.exec() != QDialog::Accepted)
        return false;
    year = form.Year();
    quarter = form.Quarter();
    return true;
}

bool TChooseQuarterForm::checkBox(QLineEdit *box)
{
    int value = 0;
    if (box == edt_Trimes) {
        // For example, "3" is kept, while "5" brings the warning and the previous quarter back.
        if (TextToWholeNumberIn(edt_Trimes->text(), 1, 4, value)) {
            m_quarter = value;
            return true;
        }
        MessageDlg(QStringLiteral("Не сте въвели валидно тримесечие (от 1 до 4)."), TMsgDlgType::mtWarning, {mbOK});
        SetQuarter(m_quarter);
        return false;
    }
    // Any box other than the quarter's is taken to be the year's.
    if (TextToWholeNumberIn(edt_Godina->text(), 1980, 2050, value)) {
        m_year = value;
        return true;
    }
    MessageDlg(QStringLiteral("Не сте въвели валидна година."), TMsgDlgType::mtWarning, {mbOK});
    SetYear(m_year);
    return false;
}

void TChooseQuarterForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The preset quarter is selected so that typing replaces it.
    edt_Trimes->setFocus();
    edt_Trimes->selectAll();
}

void TChooseQuarterForm::done(int result)
{
    // Returning before QDialog::done keeps the window open. Cancelling skips the check, so a bad
    // value cannot hold the user in the dialog.
    if (result == QDialog::Accepted && !m_boxCheck->CheckForOk())
        return;
    QDialog::done(result);
}
