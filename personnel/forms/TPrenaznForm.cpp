/*
 * Runs a modal dialog over one payroll row held by a TPrenazn, which keeps the days and the
 * notification while the form shows them and passes changes back. showDays and refreshNotification
 * copy that state to the controls; DayFieldExit goes the other way and takes a typed day into
 * TPrenazn, when a day field loses the focus and again before the row is stored. The callbacks for
 * the notification list and the seniority dialog are optional and receive the same row. Closing
 * with a result other than Accepted calls Cancel on TPrenazn.
 */
#include "TPrenaznForm.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "DataField.h"
#include "DataModOperator.h"
#include "DataSet.h"
#include "DialogButtons.h"
#include "QdControls.h"
#include "QdMessages.h"
#include "SlotGuard.h"
#include "TDataMod.h"
#include "TKeyFilterInstaller.h"
#include "TPrenazn.h"

namespace {

constexpr int s_dayDigits = 2;

QString dayText(int Day)
{
    // Day 0 means that there is no such day and is shown as an empty field, while 15 becomes "15".
    return Day == 0 ? QString() : QString::number(Day);
}

QLabel *boldLabel(const QString &Text, QWidget *parent)
{
    auto *label = new QLabel(Text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// The form keeps only a reference, so Prenazn must outlive it. Its row must have been found
// already, because the name is read from it here.
TPrenaznForm::TPrenaznForm(TPrenazn &Prenazn, TShowUv62List ShowUv62List, TEditStazConf EditStazConf,
                           QWidget *parent)
    : QDialog(parent), m_prenazn(Prenazn), m_showUv62List(std::move(ShowUv62List)),
      m_editStazConf(std::move(EditStazConf))
{
    setObjectName(QStringLiteral("PrenaznForm"));
    setWindowTitle(QStringLiteral("Назначаване, освобождаване"));
    DataSet &row = m_prenazn.Row();

    lbl_Mesec = NewNamedControl<QLabel>(this, "lbl_Mesec");
    lbl_Mesec->setText(QString::number(m_prenazn.Month()));
    lbl_Godina = NewNamedControl<QLabel>(this, "lbl_Godina");
    lbl_Godina->setText(QString::number(m_prenazn.Year()));
    lbl_Ime = NewNamedControl<QLabel>(this, "lbl_Ime");
    lbl_Ime->setText(row.fieldByName(QStringLiteral("Ime")).asString());
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Месец:"), this));
    head->addWidget(lbl_Mesec);
    head->addSpacing(12);
    head->addWidget(new QLabel(QStringLiteral("Година:"), this));
    head->addWidget(lbl_Godina);
    head->addSpacing(12);
    head->addWidget(new QLabel(QStringLiteral("Име:"), this));
    head->addWidget(lbl_Ime, 1);

    ed_FirstDay = NewNamedControl<QLineEdit>(this, "ed_FirstDay");
    ed_LastDay = NewNamedControl<QLineEdit>(this, "ed_LastDay");
    for (QLineEdit *field : {ed_FirstDay, ed_LastDay}) {
        field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
        new TKeyFilterInstaller(field, s_dayDigits, DigitKeyFilter);
        // The form watches both fields for the loss of focus; eventFilter then takes the typed
        // day.
        field->installEventFilter(this);
    }
    cb_HandSet = new QCheckBox(QStringLiteral("Ръчно задаване на първи и/или последен работен ден"), this);
    cb_HandSet->setObjectName(QStringLiteral("cb_HandSet"));
    btn_Staj = NewNamedControl<QPushButton>(this, "btn_Staj");
    btn_Staj->setText(QStringLiteral("Тр. стаж"));
    // Enter in a day field must not press this button, because its click stores the row.
    btn_Staj->setAutoDefault(false);
    lbl_Periods = NewNamedControl<QLabel>(this, "lbl_Periods");

    auto *daysBox = new QGroupBox(QStringLiteral("НАЗНАЧАВАНЕ И ОСВОБОЖДАВАНЕ"), this);
    auto *days = new QGridLayout(daysBox);
    days->addWidget(new QLabel(QStringLiteral("Първи работен ден:"), daysBox), 0, 0);
    days->addWidget(ed_FirstDay, 0, 1);
    days->addWidget(new QLabel(QStringLiteral("Последен работен ден:"), daysBox), 1, 0);
    days->addWidget(ed_LastDay, 1, 1);
    days->addWidget(btn_Staj, 0, 3, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    days->setColumnStretch(2, 1);
    auto *note1 = new QLabel(
        QStringLiteral(
            "БЕЛЕЖКА:       Ако не е назначен(а) или освободен(а), съответното поле се оставя празно."),
        daysBox);
    auto *note2 = new QLabel(QStringLiteral("БЕЛЕЖКА 2:    И денят на назначаване, и денят на освобождаване се "
                                            "считат за работни (ако са работни)."),
                             daysBox);
    for (QLabel *note : {note1, note2})
        note->setWordWrap(true);
    days->addWidget(note1, 2, 0, 1, 4);
    days->addWidget(note2, 3, 0, 1, 4);
    days->addWidget(cb_HandSet, 4, 0, 1, 4);
    days->addWidget(lbl_Periods, 5, 0, 1, 4);

    ed_Uv62 = NewNamedControl<QLineEdit>(this, "ed_Uv62");
    ed_Uv62->setReadOnly(true);
    ed_Uv62->setMaximumWidth(ed_Uv62->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
    btn_Uv62List = NewNamedControl<QPushButton>(this, "btn_Uv62List");
    btn_Uv62List->setText(QStringLiteral("..."));
    btn_Uv62Clear = NewNamedControl<QPushButton>(this, "btn_Uv62Clear");
    btn_Uv62Clear->setText(QStringLiteral("X"));
    for (QPushButton *small : {btn_Uv62List, btn_Uv62Clear}) {
        small->setAutoDefault(false);
        small->setMaximumWidth(small->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    }
    btn_Uv62List->setVisible(static_cast<bool>(m_showUv62List));
    memo_Uv62 = NewNamedControl<QTextBrowser>(this, "memo_Uv62");
    memo_Uv62->setReadOnly(true);
    // A click on a link would otherwise make the browser load its target in place of the
    // notification.
    memo_Uv62->setOpenLinks(false);
    memo_Uv62->setMinimumSize(memo_Uv62->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 36,
                              memo_Uv62->fontMetrics().height() * 12);

    auto *uvedBox = new QGroupBox(QStringLiteral("УВЕДОМЛЕНИЕ"), this);
    auto *uved = new QVBoxLayout(uvedBox);
    auto *link = new QHBoxLayout;
    link->addWidget(new QLabel(QStringLiteral("Уведомление по чл. 62, ал. 4 от КТ:"), uvedBox));
    link->addWidget(ed_Uv62);
    link->addWidget(btn_Uv62List);
    link->addWidget(btn_Uv62Clear);
    link->addStretch(1);
    uved->addLayout(link);
    uved->addWidget(memo_Uv62, 1);

    // OK does not close the dialog by itself: btn_OKClick first checks both day fields and stores
    // the row, and only then accepts.
    const DialogButtons buttons = NewDialogButtons(this, {.okAccepts = false});
    btn_OK = buttons.ok;
    btn_Cancel = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(daysBox);
    layout->addWidget(uvedBox, 1);
    layout->addLayout(buttons.row);

    connect(btn_OK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btn_OKClick(); }); });
    connect(btn_Staj, &QPushButton::clicked, this, [this] { RunGuarded([this] { btn_StajClick(); }); });
    connect(btn_Uv62Clear, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            m_prenazn.ClearUv62();
            refreshNotification();
        });
    });
    connect(btn_Uv62List, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            // The list gets the payroll row itself and may link another notification to it, so the
            // text and the number are read again afterwards.
            if (m_showUv62List)
                m_showUv62List(m_prenazn.Row());
            refreshNotification();
        });
    });
    // The signal clicked comes only from the user's action. With toggled, the setChecked in
    // showDays could call SetHandSet again.
    connect(cb_HandSet, &QCheckBox::clicked, this, [this](bool checked) {
        RunGuarded([this, checked] {
            m_prenazn.SetHandSet(checked);
            showDays();
        });
    });

    // The periods are read once, when the dialog opens, and the label is hidden when there are
    // none.
    const QStringList periods = m_prenazn.ReassignmentPeriods();
    lbl_Periods->setText(periods.join(QLatin1Char('\n')));
    lbl_Periods->setVisible(!periods.isEmpty());
    // For a row locked at opening OK stays disabled, as nothing in the form enables it later.
    btn_OK->setEnabled(!m_prenazn.Locked());
    refreshNotification();
}

TPrenaznForm::~TPrenaznForm() = default;

// Overwrites the day fields with the values in TPrenazn, so a text that DayFieldExit has not taken
// yet is lost here.
void TPrenaznForm::showDays()
{
    ed_FirstDay->setText(dayText(m_prenazn.FirstDay()));
    ed_LastDay->setText(dayText(m_prenazn.LastDay()));
    cb_HandSet->setVisible(m_prenazn.HandSetVisible());
    cb_HandSet->setChecked(m_prenazn.HandSet());
    const bool enabled = m_prenazn.DayFieldsEnabled();
    ed_FirstDay->setEnabled(enabled);
    ed_LastDay->setEnabled(enabled);
    ed_Uv62->setText(QString::number(m_prenazn.Uv62()));
}

void TPrenaznForm::refreshNotification()
{
    // The notification is refreshed before the fields are filled, so that the number in ed_Uv62 is
    // the one left by the refresh.
    memo_Uv62->setHtml(m_prenazn.RefreshNotification());
    showDays();
}

// Takes one day field into TPrenazn; a field other than ed_FirstDay counts as the last day. When
// ReadDay refuses the text, the setter is not called and the last accepted day returns: with 12
// accepted before, the field shows 12 again.
bool TPrenaznForm::DayFieldExit(QLineEdit *Field)
{
    const bool first = Field == ed_FirstDay;
    int day = 0;
    if (!m_prenazn.ReadDay(Field->text(), day)) {
        Field->setText(dayText(first ? m_prenazn.FirstDay() : m_prenazn.LastDay()));
        Field->setFocus();
        return false;
    }
    if (first)
        m_prenazn.SetFirstDay(day);
    else
        m_prenazn.SetLastDay(day);
    // The number is written back in its plain form, so a text such as "05" that was read as 5
    // becomes "5".
    Field->setText(dayText(day));
    return true;
}

bool TPrenaznForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && (watched == ed_FirstDay || watched == ed_LastDay)) {
        auto *field = static_cast<QLineEdit *>(watched);
        // A disabled field cannot have been typed into, so it is not read back.
        if (field->isEnabled())
            RunGuarded([this, field] { DayFieldExit(field); });
    }
    // The event is watched and not swallowed: it still reaches the field, which has to finish its
    // own handling of the lost focus.
    return QDialog::eventFilter(watched, event);
}

// A locked row gets a warning and is not stored, yet the seniority dialog still opens and is told
// that the row is locked. Otherwise both days are checked and the row is saved first, so that the
// dialog finds the current days stored.
void TPrenaznForm::btn_StajClick()
{
    if (m_prenazn.Locked()) {
        ShowWarning(TPrenazn::LockedWarning());
    } else {
        if (!DayFieldExit(ed_FirstDay) || !DayFieldExit(ed_LastDay))
            return;
        m_prenazn.Save();
    }
    if (m_editStazConf)
        m_editStazConf(m_prenazn.Row(), m_prenazn.Locked());
}

void TPrenaznForm::btn_OKClick()
{
    // A field that still has the focus, as when OK is pressed by Enter, has had no FocusOut, so
    // its text is read here. The second field is not tried after a refusal of the first, and the
    // focus stays where the correction is needed.
    if (!DayFieldExit(ed_FirstDay) || !DayFieldExit(ed_LastDay))
        return;
    // If Ok throws, accept is not reached and the dialog stays open.
    m_prenazn.Ok();
    accept();
}

void TPrenaznForm::done(int result)
{
    // Esc and the window's close button arrive here with Rejected, so the changes are dropped on
    // those paths too.
    if (result != QDialog::Accepted)
        m_prenazn.Cancel();
    QDialog::done(result);
}

bool TPrenaznForm::EditPrenazn(int Year, int Month, bool Locked, int Nomer, TShowUv62List ShowUv62List,
                               TEditStazConf EditStazConf, QWidget *parent)
{
    // Declared before the dialog and therefore destroyed after it, as the dialog holds a reference
    // to it.
    TPrenazn prenazn(DataMod().Db(), Operator(), Year, Month, Locked, Nomer);
    // A number without a row gives false and no window, the same answer as a cancelled dialog.
    if (!prenazn.Found())
        return false;
    TPrenaznForm dialog(prenazn, std::move(ShowUv62List), std::move(EditStazConf), parent);
    return dialog.exec() == QDialog::Accepted;
}
