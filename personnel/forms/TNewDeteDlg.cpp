/*
 * Collects the data of one child and lets the dialog be accepted only when CheckDete() passes. The
 * data travel as one TDeteValues: Execute() spreads it over the controls with SetValues(), and
 * Values() gathers it again for the checks and for the caller. While the dialog is open the
 * controls are the only store, apart from the edit-mode flag. The two leave dates are linked:
 * finishing the first can fill in the last through DeteLeaveEnd(), and a change of either renews
 * the day label.
 */
#include "TNewDeteDlg.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "MessageSink.h"
#include "QdDates.h"
#include "QdMessages.h"
#include "TKeyFilterInstaller.h"
#include "TQdDateEdit.h"
#include "QdControls.h"

namespace {

// A date edit whose zero date shows blank.
TQdDateEdit *dateEdit(QWidget *parent, const char *name)
{
    return NewNamedControl<TQdDateEdit>(parent, name);
}

// Turns whatever IsEmptyDate() counts as empty into the single value of EmptyDate(), so the edits
// get one form of "no date". Other dates pass unchanged.
QDate orEmpty(const QDate &Date)
{
    return IsEmptyDate(Date) ? EmptyDate() : Date;
}

} // namespace

TNewDeteDlg::TNewDeteDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NewDeteDlg"));
    setWindowTitle(QStringLiteral("Ново дете"));

    ed_BirthDate = dateEdit(this, "ed_BirthDate");
    ed_OtpuskaOt = dateEdit(this, "ed_OtpuskaOt");
    ed_OtpuskaDo = dateEdit(this, "ed_OtpuskaDo");
    ed_Mai4End = dateEdit(this, "ed_Mai4End");
    lbl_BrDni = new QLabel(this);
    lbl_BrDni->setObjectName(QStringLiteral("lbl_BrDni"));
    ed_Nomer = new QLineEdit(this);
    ed_Nomer->setObjectName(QStringLiteral("ed_Nomer"));
    ed_Nomer->setMaximumWidth(ed_Nomer->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    new TKeyFilterInstaller(ed_Nomer, 3, DigitKeyFilter);
    cb_MalkoDete = new QCheckBox(QStringLiteral("Отглежда ли детето (излиза ли в майчинство) ?"), this);
    cb_MalkoDete->setObjectName(QStringLiteral("cb_MalkoDete"));
    auto *note = new QLabel(
        QStringLiteral("Рождената дата може да остане празна, докато детето не се роди, но тогава трябва да бъде "
                       "въведена, за да може да се следи възрастта на детето за майчинството."),
        this);
    note->setWordWrap(true);

    auto *form = new QGridLayout;
    int row = 0;
    // Adds a row with the caption in column 0, the field in column 1 and an optional widget in
    // column 2. The counter is captured by reference, so each call moves on by one: the five calls
    // below take rows 0 to 4, and the check box then takes row 5 across all three columns.
    const auto add = [&](const QString &caption, QWidget *field, QWidget *extra = nullptr) {
        form->addWidget(new QLabel(caption, this), row, 0);
        form->addWidget(field, row, 1);
        if (extra)
            form->addWidget(extra, row, 2);
        ++row;
    };
    add(QStringLiteral("Рождена дата:"), ed_BirthDate);
    add(QStringLiteral("Дата начало на \r\nболн. за раждане:"), ed_OtpuskaOt);
    add(QStringLiteral("Дата край на \r\nболн. за раждане:"), ed_OtpuskaDo, lbl_BrDni);
    add(QStringLiteral("Дата на прехвърляне на майчинството: "), ed_Mai4End);
    add(QStringLiteral("Кое подред е детето?:"), ed_Nomer);
    form->addWidget(cb_MalkoDete, row++, 0, 1, 3);
    form->setColumnStretch(2, 1);

    const DialogButtons buttons = NewDialogButtons(this, {.okCaption = QStringLiteral("Запис"), .okAccepts = false});
    btn_OK = buttons.ok;
    btn_Cancel = buttons.cancel;
    connect(btn_OK, &QPushButton::clicked, this, [this] { btn_OKClick(); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addLayout(buttons.row);

    // The first day is watched twice: the filter sees FocusOut itself, while editingFinished also
    // covers Enter. Both can fire for one exit, so OtpuskaOtExit() has to bear being run twice in
    // a row.
    ed_OtpuskaOt->installEventFilter(this);
    connect(ed_OtpuskaOt, &TQdDateEdit::editingFinished, this, [this] { OtpuskaOtExit(); });
    connect(ed_OtpuskaDo, &TQdDateEdit::dateChanged, this, [this] { showDays(); });
    connect(ed_OtpuskaOt, &TQdDateEdit::dateChanged, this, [this] { showDays(); });
    // The connections report changes only, so the label gets its first text here.
    showDays();
}

bool TNewDeteDlg::eventFilter(QObject *watched, QEvent *event)
{
    // An event filter runs before the widget handles the event, so the date is read before the
    // edit does its own focus-out work. A value that it settles only then is picked up through
    // editingFinished.
    if (watched == ed_OtpuskaOt && event->type() == QEvent::FocusOut)
        OtpuskaOtExit();
    // The event is passed on; swallowing it would deprive the edit of its own focus-out handling.
    return QDialog::eventFilter(watched, event);
}

void TNewDeteDlg::SetBirthDate(const QDate &Date) { ed_BirthDate->setDate(orEmpty(Date)); }
void TNewDeteDlg::SetOtpuskaOt(const QDate &Date) { ed_OtpuskaOt->setDate(orEmpty(Date)); }
void TNewDeteDlg::SetOtpuskaDo(const QDate &Date) { ed_OtpuskaDo->setDate(orEmpty(Date)); }
void TNewDeteDlg::SetMalkoDete(bool Value) { cb_MalkoDete->setChecked(Value); }
void TNewDeteDlg::SetMai4End(const QDate &Date) { ed_Mai4End->setDate(orEmpty(Date)); }
void TNewDeteDlg::SetNomer(const QString &Nomer) { ed_Nomer->setText(Nomer); }
QDate TNewDeteDlg::BirthDate() const { return ed_BirthDate->date(); }
QDate TNewDeteDlg::OtpuskaOt() const { return ed_OtpuskaOt->date(); }
QDate TNewDeteDlg::OtpuskaDo() const { return ed_OtpuskaDo->date(); }
bool TNewDeteDlg::MalkoDete() const { return cb_MalkoDete->isChecked(); }
QDate TNewDeteDlg::Mai4End() const { return ed_Mai4End->date(); }
QString TNewDeteDlg::Nomer() const { return ed_Nomer->text(); }

void TNewDeteDlg::SetEditMode(bool Value)
{
    // Besides choosing the caption, the flag reaches CheckDete() as part of Values().
    m_editMode = Value;
    setWindowTitle(Value ? QStringLiteral("Редактиране") : QStringLiteral("Ново дете"));
}

void TNewDeteDlg::SetValues(const TDeteValues &Values)
{
    // Setting a date from code emits dateChanged but not editingFinished. The day label therefore
    // follows, while a last day supplied by the caller is not recalculated.
    SetBirthDate(Values.BirthDate);
    SetOtpuskaOt(Values.OtpuskaOt);
    SetOtpuskaDo(Values.OtpuskaDo);
    SetMalkoDete(Values.MalkoDete);
    SetMai4End(Values.Mai4End);
    SetNomer(Values.Nomer);
    SetEditMode(Values.EditMode);
}

TDeteValues TNewDeteDlg::Values() const
{
    TDeteValues values;
    values.BirthDate = BirthDate();
    values.OtpuskaOt = OtpuskaOt();
    values.OtpuskaDo = OtpuskaDo();
    values.MalkoDete = MalkoDete();
    values.Mai4End = Mai4End();
    values.Nomer = Nomer();
    values.EditMode = m_editMode;
    return values;
}

bool TNewDeteDlg::Execute(TDeteValues &Values, QWidget *parent)
{
    TNewDeteDlg dialog(parent);
    dialog.SetValues(Values);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's values are replaced only after acceptance, so a cancel leaves them as they
    // were.
    Values = dialog.Values();
    return true;
}

void TNewDeteDlg::OtpuskaOtExit()
{
    // DeteLeaveEnd() gets the last day already entered as well as the first, and the edit is
    // written only when the result differs from what it shows.
    const QDate last = DeteLeaveEnd(OtpuskaOt(), OtpuskaDo());
    if (last != OtpuskaDo())
        SetOtpuskaDo(last);
    showDays();
}

void TNewDeteDlg::showDays()
{
    // Runs after each single date change. While SetValues() fills the dialog it can meet the new
    // first day with the previous last day, so DeteDaysText() has to cope with an empty or earlier
    // last day.
    lbl_BrDni->setText(DeteDaysText(OtpuskaOt(), OtpuskaDo()));
}

QWidget *TNewDeteDlg::fieldOf(TDeteField Field) const
{
    switch (Field) {
    case TDeteField::Nomer: return ed_Nomer;
    case TDeteField::OtpuskaOt: return ed_OtpuskaOt;
    case TDeteField::OtpuskaDo: return ed_OtpuskaDo;
    case TDeteField::BirthDate: return ed_BirthDate;
    case TDeteField::Mai4End: return ed_Mai4End;
    case TDeteField::None: break;
    }
    // Reached for None: the failed check names no field, and btn_OKClick() then leaves the focus
    // alone.
    return nullptr;
}

void TNewDeteDlg::btn_OKClick()
{
    // The checks see the same set of values that Execute() returns, including the edit-mode flag.
    const TDeteCheck check = CheckDete(Values());
    if (check.passed()) {
        accept();
        return;
    }
    // The check itself chooses how its message is shown: through MessageDlg() when StandardDialog
    // is set, otherwise through ShowWarning().
    if (check.StandardDialog)
        MessageDlg(check.Message, TMsgDlgType::mtWarning, {mbOK});
    else
        ShowWarning(check.Message);
    // The focus is moved after the message, so that closing the message doesn't take it away
    // again.
    if (QWidget *field = fieldOf(check.Field))
        field->setFocus(Qt::OtherFocusReason);
}
