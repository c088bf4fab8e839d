/*
 * Edits a set of dates and a three-way payment state that are kept in the settings. The first show
 * loads them into the widgets; OK collects them into a DatesEntry, validates that against the
 * clock's date and writes it back. Signals keep dependent widgets in step: the payment state
 * enables or disables the payment date, and the first month and year are repeated in two labels.
 * Loading relies on these signals, so its order matters.
 */
#include "TFDate1.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "ClaimsDialogButtons.h"
#include "ClaimsSettings.h"
#include "IClaimsClock.h"
#include "QdMessages.h"

namespace {

// Item texts run from "1" to "12" without leading zeros, and the index is the month minus one,
// which fill relies on.
QComboBox *monthList(QWidget *parent, const char *name)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    for (int m = 1; m <= 12; ++m)
        list->addItem(QString::number(m));
    return list;
}

// With longest left at 0 the field has no limit, as for the years; the day fields pass 2.
QLineEdit *lineEdit(QWidget *parent, const char *name, int longest = 0)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (longest > 0) {
        // Limits typing only; a text the program puts in stays whole.
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral(".{0,%1}").arg(longest)), edit));
    }
    return edit;
}

} // namespace

TFDate1::TFDate1(ClaimsSettings &settings, const IClaimsClock &clock, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_clock(clock)
{
    setWindowTitle(QStringLiteral("Дати"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Възнаграждения за : "), this), row, 0);
    m_monthTo = monthList(this, "monthTo");
    m_yearTo = lineEdit(this, "yearTo");
    grid->addWidget(m_monthTo, row, 1);
    grid->addWidget(m_yearTo, row, 2);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("... са :"), this), row, 0);
    auto *payRow = new QHBoxLayout;
    m_paid = new QRadioButton(QStringLiteral("изплатени"), this);
    m_accrued = new QRadioButton(QStringLiteral("начислени"), this);
    m_notAccrued = new QRadioButton(QStringLiteral("неначислени"), this);
    m_paid->setObjectName(QStringLiteral("paid"));
    m_accrued->setObjectName(QStringLiteral("accrued"));
    m_notAccrued->setObjectName(QStringLiteral("notAccrued"));
    auto *pays = new QButtonGroup(this);
    for (QRadioButton *b : {m_paid, m_accrued, m_notAccrued}) {
        pays->addButton(b);
        payRow->addWidget(b);
        connect(b, &QRadioButton::toggled, this, &TFDate1::onPayChanged);
    }
    grid->addLayout(payRow, row, 1, 1, 3);
    ++row;
    m_dayPay = lineEdit(this, "dayPay", 2);
    m_monthPay = monthList(this, "monthPay");
    m_yearPay = lineEdit(this, "yearPay");
    grid->addWidget(m_dayPay, row, 1);
    grid->addWidget(m_monthPay, row, 2);
    grid->addWidget(m_yearPay, row, 3);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Данните по чл.5, ал. 4, т.1 КСО \r\nза"), this),
                    row, 0);
    // These labels are not editable; onMonthOrYearChanged copies the month and year of the first
    // row into them.
    m_repeatMonth = new QLabel(this);
    m_repeatMonth->setObjectName(QStringLiteral("repeatMonth"));
    m_repeatYear = new QLabel(this);
    m_repeatYear->setObjectName(QStringLiteral("repeatYear"));
    grid->addWidget(m_repeatMonth, row, 1);
    grid->addWidget(m_repeatYear, row, 2);
    ++row;
    grid->addWidget(
        new QLabel(QStringLiteral("са подадени в компетентната\r\nТД на НАП на :"), this), row, 0);
    m_dayFiled = lineEdit(this, "dayFiled", 2);
    m_monthFiled = monthList(this, "monthFiled");
    m_yearFiled = lineEdit(this, "yearFiled");
    grid->addWidget(m_dayFiled, row, 1);
    grid->addWidget(m_monthFiled, row, 2);
    grid->addWidget(m_yearFiled, row, 3);
    layout->addLayout(grid);

    const DialogButtons buttons = NewDialogButtons(this, ClaimsDialogButtons(false));
    layout->addLayout(buttons.row);
    connect(buttons.ok, &QPushButton::clicked, this, &TFDate1::onOk);
    connect(m_monthTo, &QComboBox::currentTextChanged, this, &TFDate1::onMonthOrYearChanged);
    connect(m_yearTo, &QLineEdit::textChanged, this, &TFDate1::onMonthOrYearChanged);
    // Comes last because it triggers onPayChanged, which uses the three payment date widgets.
    m_paid->setChecked(true);
}

void TFDate1::showEvent(QShowEvent *event)
{
    // A dialog can be shown more than once; the flag keeps a later show from overwriting what the
    // user has entered.
    if (!m_filled) {
        m_filled = true;
        fill();
    }
    QDialog::showEvent(event);
}

void TFDate1::fill()
{
    const DateSettings d = m_settings.ReadDates();
    bool ok = false;
    const int month = d.monthTo.toInt(&ok);
    // The number is parsed, so "3" and "03" both give index 2. Text that is not a number, or a
    // value such as 0 or 13, selects the first month.
    m_monthTo->setCurrentIndex(ok && month >= 1 && month <= 12 ? month - 1 : 0);
    m_yearTo->setText(d.yearTo);
    m_dayPay->setText(d.dayPay);
    // If no item has exactly this text, the list keeps its current selection; an empty stored
    // month therefore changes nothing.
    m_monthPay->setCurrentText(d.monthPay);
    m_yearPay->setText(d.yearPay);
    m_dayFiled->setText(d.dayFiled);
    m_monthFiled->setCurrentText(d.monthFiled);
    m_yearFiled->setText(d.yearFiled);
    // Set after the payment date, because choosing "неначислени" clears the day and year through
    // onPayChanged. In the opposite order the stored texts would reappear in disabled fields. Any
    // type other than "2" or "1" counts as paid.
    if (d.type == u'2')
        m_accrued->setChecked(true);
    else if (d.type == u'1')
        m_notAccrued->setChecked(true);
    else
        m_paid->setChecked(true);
    // Called explicitly because signals come only on a change: a stored month of 1 leaves the list
    // at its initial item, and the month label would stay empty.
    onMonthOrYearChanged();
}

// A payment date makes sense only if something was paid or accrued. Leaving "неначислени" enables
// the fields again but does not bring back the cleared day and year.
void TFDate1::onPayChanged()
{
    const bool enabled = !m_notAccrued->isChecked();
    if (!enabled) {
        m_dayPay->clear();
        m_yearPay->clear();
    }
    for (QWidget *w : std::initializer_list<QWidget *>{m_dayPay, m_monthPay, m_yearPay})
        w->setEnabled(enabled);
}

// Plain copies, made at each keystroke in the year field, so the label may show a half-typed year.
void TFDate1::onMonthOrYearChanged()
{
    m_repeatMonth->setText(m_monthTo->currentText());
    m_repeatYear->setText(m_yearTo->text());
}

DatesEntry TFDate1::Entry() const
{
    DatesEntry e;
    e.monthTo = m_monthTo->currentText();
    e.yearTo = m_yearTo->text();
    // Paid is the fallback, the same as in fill.
    e.pay = m_notAccrued->isChecked() ? DatesEntry::Pay::NotAccrued
            : m_accrued->isChecked()  ? DatesEntry::Pay::Accrued
                                      : DatesEntry::Pay::Paid;
    e.dayPay = m_dayPay->text();
    e.monthPay = m_monthPay->currentText();
    e.yearPay = m_yearPay->text();
    e.dayFiled = m_dayFiled->text();
    e.monthFiled = m_monthFiled->currentText();
    e.yearFiled = m_yearFiled->text();
    return e;
}

void TFDate1::onOk()
{
    const DatesEntry e = Entry();
    // Today's date comes from the injected clock, so the outcome does not depend directly on the
    // system time.
    const QString errors = ValidateDates(e, m_clock.today());
    if (!errors.isEmpty()) {
        MessageDlg(errors, TMsgDlgType::mtError, {mbOK});
        return;
    }
    DateSettings d;
    d.monthTo = e.monthTo;
    d.yearTo = e.yearTo;
    // The disabled month list still has a selection. Skipping the three assignments keeps it out
    // of the settings, where the payment date stays as a new DateSettings has it.
    if (e.pay != DatesEntry::Pay::NotAccrued) {
        d.dayPay = e.dayPay;
        d.monthPay = e.monthPay;
        d.yearPay = e.yearPay;
    }
    d.dayFiled = e.dayFiled;
    d.monthFiled = e.monthFiled;
    d.yearFiled = e.yearFiled;
    // These digits are the ones that fill reads back, so both places must change together.
    d.type = e.pay == DatesEntry::Pay::Accrued      ? QStringLiteral("2")
             : e.pay == DatesEntry::Pay::NotAccrued ? QStringLiteral("1")
                                                    : QStringLiteral("0");
    // Stored before accept, so a caller that sees the dialog accepted can already read the new
    // dates from the settings.
    m_settings.WriteDates(d);
    accept();
}
