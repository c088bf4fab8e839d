/*
 * Edits the length of service and the class percentage on the row handed in. The binder ties the
 * edits to the row's fields, so each handler first commits what was typed and then computes on the
 * row. A recalculation updates the current service and then, if the coefficient way is chosen, the
 * percentage. OK stores the chosen way and posts the row, while reject() cancels what is pending;
 * both leave the row in Browse state before the dialog closes.
 */
#include "TStazConfForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DataSet.h"
#include "DialogButtons.h"
#include "DataModOperator.h"
#include "QdControls.h"
#include "StazConf.h"
#include "TDolmOperator.h"
#include "TQdDateEdit.h"

namespace {

// Creates and binds in one step, so an edit and its field are named together. The calls below use
// 0 decimals for years and months, 1 for days, and 4 for the coefficient and the percentage.
QLineEdit *numberEdit(QWidget *parent, const char *name, TFieldBinder &binder, const char *field, int decimals)
{
    auto *edit = NewNamedControl<QLineEdit>(parent, name);
    // Only a maximum, measured on a sample number in the edit's font: the edit may still shrink in
    // a tight grid.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000.00")) + 16);
    binder.bindNumber(edit, QString::fromLatin1(field), decimals);
    return edit;
}

} // namespace

TStazConfForm::TStazConfForm(DataSet &Row, bool Locked, QWidget *parent)
    : QDialog(parent), m_row(Row), m_binder(Row)
{
    setObjectName(QStringLiteral("StazConfForm"));
    setWindowTitle(QStringLiteral("Трудов стаж и процент за клас"));
    // Has to run before the fields are read and bound below, so the labels, edits and radio
    // buttons start from the row as it leaves it.
    PresetStazConf(m_row);

    lbl_Ime = NewNamedControl<QLabel>(this, "lbl_Ime");
    lbl_Mesec = NewNamedControl<QLabel>(this, "lbl_Mesec");
    lbl_Godina = NewNamedControl<QLabel>(this, "lbl_Godina");
    const QDate month = m_row.fieldByName(QStringLiteral("Godina_mesec")).asDate();
    lbl_Ime->setText(m_row.fieldByName(QStringLiteral("ime")).asString());
    lbl_Mesec->setText(QString::number(month.month()));
    lbl_Godina->setText(QString::number(month.year()));

    ed_BegDate = NewNamedControl<TQdDateEdit>(this, "ed_BegDate");
    m_binder.bindDate(ed_BegDate, QStringLiteral("Klas_BegDate"));
    ed_BegGodini = numberEdit(this, "ed_BegGodini", m_binder, "Klas_BegGodini", 0);
    ed_BegMeseci = numberEdit(this, "ed_BegMeseci", m_binder, "Klas_BegMeseci", 0);
    ed_BegDni = numberEdit(this, "ed_BegDni", m_binder, "Klas_BegDni", 1);
    ed_CurGodini = numberEdit(this, "ed_CurGodini", m_binder, "Klas_CurGodini", 0);
    ed_CurMeseci = numberEdit(this, "ed_CurMeseci", m_binder, "Klas_CurMeseci", 0);
    ed_CurDni = numberEdit(this, "ed_CurDni", m_binder, "Klas_CurDni", 1);
    rb_Manual = new QRadioButton(QStringLiteral("Ръчно въведен процент"), this);
    rb_Manual->setObjectName(QStringLiteral("rb_Manual"));
    rb_Koef = new QRadioButton(QStringLiteral("Процент получен чрез умножаването на годишен коефициент"), this);
    rb_Koef->setObjectName(QStringLiteral("rb_Koef"));
    ed_Koef = numberEdit(this, "ed_Koef", m_binder, "Klas_Koef", 4);
    ed_Proc = numberEdit(this, "ed_Proc", m_binder, "Klas_Proc", 4);

    // Column 0 is left free for a caption. Each part takes two columns, so the edits stand in 1, 3
    // and 5 and their units in 2, 4 and 6.
    const auto serviceRow = [this](QGridLayout *grid, int row, QLineEdit *years, QLineEdit *months, QLineEdit *days) {
        int column = 1;
        for (auto [edit, caption] : {std::pair{years, "години"}, {months, "месеци"}, {days, "дни"}}) {
            grid->addWidget(edit, row, column++);
            grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, column++);
        }
    };

    auto *known = new QGroupBox(QStringLiteral("Дата, към която е известен трудовият стаж"), this);
    auto *knownGrid = new QGridLayout(known);
    auto *note = new QLabel(QStringLiteral("!!!   Тази дата трябва да не е преди датата на въвеждане в\r\n"
                                           "експлоатация на програмата."),
                            known);
    // Spans all seven columns, 0 to 6, that the service row below uses.
    knownGrid->addWidget(note, 0, 0, 1, 7);
    knownGrid->addWidget(new QLabel(QStringLiteral("Дата:"), known), 1, 0);
    knownGrid->addWidget(ed_BegDate, 1, 1, 1, 3);
    knownGrid->addWidget(new QLabel(QStringLiteral("Трудов стаж към тази дата:"), known), 2, 0);
    serviceRow(knownGrid, 2, ed_BegGodini, ed_BegMeseci, ed_BegDni);

    auto *current = new QGroupBox(QStringLiteral("Трудов стаж към текущия месец"), this);
    auto *currentGrid = new QGridLayout(current);
    serviceRow(currentGrid, 0, ed_CurGodini, ed_CurMeseci, ed_CurDni);

    auto *percent = new QGroupBox(QStringLiteral(" Пресмятане на ПРОЦЕНТ ЗА КЛАС "), this);
    auto *percentGrid = new QGridLayout(percent);
    percentGrid->addWidget(rb_Manual, 0, 0, 1, 2);
    percentGrid->addWidget(rb_Koef, 1, 0, 1, 2);
    percentGrid->addWidget(new QLabel(QStringLiteral("Годишен коефициент:"), percent), 2, 0);
    percentGrid->addWidget(ed_Koef, 2, 1);
    percentGrid->addWidget(new QLabel(QStringLiteral("Процент за клас:"), percent), 3, 0);
    percentGrid->addWidget(ed_Proc, 3, 1);
    percentGrid->setColumnStretch(2, 1);

    auto *person = new QGridLayout;
    person->addWidget(new QLabel(QStringLiteral("Име:"), this), 0, 0);
    person->addWidget(lbl_Ime, 0, 1, 1, 3);
    person->addWidget(new QLabel(QStringLiteral("Месец:"), this), 1, 0);
    person->addWidget(lbl_Mesec, 1, 1);
    person->addWidget(new QLabel(QStringLiteral("Година:"), this), 1, 2);
    person->addWidget(lbl_Godina, 1, 3);
    person->setColumnStretch(4, 1);

    // OK must not close the dialog by itself: btn_OKClick() calls accept() only after the row is
    // committed and posted.
    const DialogButtons buttons = NewDialogButtons(this, {.okAccepts = false});
    btn_OK = buttons.ok;
    btn_Cancel = buttons.cancel;
    btn_Recalc = NewNamedControl<QPushButton>(this, "btn_Recalc");
    btn_Recalc->setText(QStringLiteral("Преизчисляване"));
    btn_Recalc->setAutoDefault(false);
    buttons.row->insertWidget(0, btn_Recalc);
    // A locked month disables OK alone. The fields and the recalculation can still be used to look
    // at results, but the dialog then has no way to post them.
    btn_OK->setEnabled(!Locked);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(person);
    layout->addWidget(known);
    layout->addWidget(current);
    layout->addWidget(percent);
    layout->addLayout(buttons.row);

    // Any stored way other than the coefficient one counts as manual. The signals are connected
    // only further down, so setting the buttons here computes nothing and a stored percentage is
    // kept; showWay() is therefore called by hand.
    rb_Koef->setChecked(m_row.fieldByName(QStringLiteral("Klas_CalcWay")).asInteger() == s_klasCalcWayByKoef);
    rb_Manual->setChecked(!rb_Koef->isChecked());
    showWay();
    // toggled also comes when "Ръчно въведен процент" unchecks this button, so the coefficient
    // edit follows both ways. clicked comes only from the user choosing this button, and only that
    // recomputes the percentage.
    connect(rb_Koef, &QRadioButton::toggled, this, [this] { showWay(); });
    connect(rb_Koef, &QRadioButton::clicked, this, [this] { KoefTrigger(); });
    // Of the current service only the years recompute the percentage when edited; the months and
    // days have no such handler. editingFinished comes on Enter or on leaving the edit, not on
    // each key.
    connect(ed_CurGodini, &QLineEdit::editingFinished, this, [this] { KoefTrigger(); });
    connect(ed_Koef, &QLineEdit::editingFinished, this, [this] { KoefTrigger(); });
    connect(ed_BegDni, &QLineEdit::editingFinished, this, [this] { BegDniExit(); });
    connect(btn_Recalc, &QPushButton::clicked, this, [this] { btn_RecalcClick(); });
    connect(btn_OK, &QPushButton::clicked, this, [this] { btn_OKClick(); });
}

// Returns nothing: the result, stored or cancelled, is in the row itself.
void TStazConfForm::EditStazConf(DataSet &Row, bool Locked, QWidget *parent)
{
    TStazConfForm dialog(Row, Locked, parent);
    dialog.exec();
}

void TStazConfForm::showWay()
{
    if (rb_Koef->isChecked())
        EnableEdit(ed_Koef);
    else
        DisableEdit(ed_Koef);
}

void TStazConfForm::KoefTrigger()
{
    // In the manual way the percentage belongs to the user and must not be overwritten.
    if (!rb_Koef->isChecked())
        return;
    // The coefficient or years just typed have to be in the row before the percentage is computed
    // from it.
    m_binder.commit();
    ApplyKlasProcByKoef(m_row);
}

// The order matters: commit() brings in the typed starting date and service, the operator updates
// the current service from the row, and KoefTrigger() then brings the percentage up to date. In
// the manual way that last step does nothing.
void TStazConfForm::btn_RecalcClick()
{
    m_binder.commit();
    Operator().UpdateKlasCurrent(m_row);
    KoefTrigger();
}

// Runs on leaving the days, the last part of the known service. The current service is filled in
// only when StazCurrentEmpty() reports it empty; otherwise it stays until the user asks for a
// recalculation.
void TStazConfForm::BegDniExit()
{
    m_binder.commit();
    if (StazCurrentEmpty(m_row))
        btn_RecalcClick();
}

void TStazConfForm::btn_OKClick()
{
    m_binder.commit();
    // The radio buttons are not bound to the row, so their choice is written here, with 0 for
    // manual. It must come before post() to be stored with the rest.
    m_row.fieldByName(QStringLiteral("Klas_CalcWay")).setValue(rb_Koef->isChecked() ? s_klasCalcWayByKoef : 0);
    if (m_row.state() != TDataSetState::Browse)
        m_row.post();
    accept();
}

// Drops the values that commit() has already put into the row. In Browse state nothing is pending
// and the row is left alone.
void TStazConfForm::cancelRow()
{
    if (m_row.state() != TDataSetState::Browse)
        m_row.cancel();
}

void TStazConfForm::reject()
{
    // Escape and closing the window reach reject() too, so the edits are dropped on those ways out
    // as well.
    cancelRow();
    QDialog::reject();
}
