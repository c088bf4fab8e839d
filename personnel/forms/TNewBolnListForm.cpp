/*
 * Adds or changes one record of a certificate dataset through bound controls. The static functions
 * put the list into insert or edit, and the dialog then either stores that record through
 * PostBolnList() or cancels it, so no pending record is left behind in the caller's list. The year
 * stands outside the binder: showCertificate() loads it, a change of the first day sets it, and it
 * is handed to PostBolnList() as a separate argument.
 */
#include "TNewBolnListForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "BolnList.h"
#include "DataField.h"
#include "DataSet.h"
#include "DialogButtons.h"
#include "QdControls.h"
#include "QdDates.h"
#include "TKeyFilterInstaller.h"
#include "TQdDateEdit.h"

namespace {

// Either state means that the list holds a pending record; cancel() is called only then.
bool editing(const DataSet &List)
{
    return List.state() == TDataSetState::Edit || List.state() == TDataSetState::Insert;
}

bool runDialog(TNewBolnListForm &Dialog, const QString &Caption)
{
    Dialog.setWindowTitle(Caption);
    return Dialog.exec() == QDialog::Accepted;
}

} // namespace

TNewBolnListForm::TNewBolnListForm(const QString &Name, const QString &EGN, DataSet &List, QWidget *parent)
    : QDialog(parent), m_list(List), m_binder(List)
{
    setObjectName(QStringLiteral("NewBolnListForm"));
    ed_EGN = NewNamedControl<QLineEdit>(this, "ed_EGN");
    ed_EGN->setReadOnly(true);
    ed_EGN->setText(EGN);
    ed_Ime = NewNamedControl<QLineEdit>(this, "ed_Ime");
    ed_Ime->setReadOnly(true);
    ed_Ime->setText(Name);
    ed_Ime->setMinimumWidth(ed_Ime->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 24);
    ed_FromDate = NewNamedControl<TQdDateEdit>(this, "ed_FromDate");
    ed_ToDate = NewNamedControl<TQdDateEdit>(this, "ed_ToDate");
    ed_ListNomer = NewNamedControl<QLineEdit>(this, "ed_ListNomer");
    ed_ListSeria = NewNamedControl<QLineEdit>(this, "ed_ListSeria");
    ed_ListGodina = NewNamedControl<QSpinBox>(this, "ed_ListGodina");
    // QSpinBox clamps to this range, so a year set from code that lies outside it becomes the
    // nearest bound.
    ed_ListGodina->setRange(BolnListFirstYear, BolnListLastYear);
    cb_Continuation = new QCheckBox(QStringLiteral("Продължение"), this);
    cb_Continuation->setObjectName(QStringLiteral("cb_Continuation"));

    m_binder.bindDate(ed_FromDate, QStringLiteral("FromDate"));
    m_binder.bindDate(ed_ToDate, QStringLiteral("ToDate"));
    m_binder.bindText(ed_ListNomer, QStringLiteral("ListNomer"));
    m_binder.bindText(ed_ListSeria, QStringLiteral("ListSeria"));
    m_binder.bindCheck(cb_Continuation, QStringLiteral("Continuation"));
    // Narrower than the columns.
    new TKeyFilterInstaller(ed_ListNomer, BolnListNomerLength, LengthKeyFilter);
    new TKeyFilterInstaller(ed_ListSeria, BolnListSeriaLength, LengthKeyFilter);
    for (QWidget *narrow : {static_cast<QWidget *>(ed_ListNomer), static_cast<QWidget *>(ed_ListSeria)})
        narrow->setMaximumWidth(ed_ListNomer->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);

    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("ЕГН:"), ed_EGN);
    form->addRow(QStringLiteral("Име:"), ed_Ime);
    form->addRow(QStringLiteral("От дата:"), ed_FromDate);
    form->addRow(QStringLiteral("До дата:"), ed_ToDate);
    form->addRow(QStringLiteral("Лист №:"), ed_ListNomer);
    form->addRow(QStringLiteral("Лист серия:"), ed_ListSeria);
    form->addRow(QStringLiteral("Лист година:"), ed_ListGodina);
    form->addRow(QString(), cb_Continuation);

    const DialogButtons buttons = NewDialogButtons(this, {.okAccepts = false});
    btn_OK = buttons.ok;
    btn_Cancel = buttons.cancel;
    // OK gets its own handler because closing depends on whether PostBolnList() stores the record.
    connect(btn_OK, &QPushButton::clicked, this, [this] { btn_OKClick(); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons.row);

    // The certificate's year follows its first day.
    connect(ed_FromDate, &TQdDateEdit::dateChanged, this, [this](const QDate &date) {
        // An empty or invalid date leaves the year as it is. A first day of 1 March 2023 sets
        // 2023, provided the range of the spin box holds it.
        if (!IsEmptyDate(date) && date.isValid())
            ed_ListGodina->setValue(date.year());
    });
}

TNewBolnListForm::~TNewBolnListForm()
{
    // Covers an exception or an early return after the record was started. When done() has already
    // cancelled it, the state test skips this.
    if (editing(m_list))
        m_list.cancel();
}

void TNewBolnListForm::showCertificate()
{
    const int year = m_list.fieldByName(QStringLiteral("ListGodina")).asInteger();
    // A stored year of 0 counts as not set, and the spin box keeps its value. Any other stored
    // year replaces one that a date change may have put there, so this has to run after the record
    // has become current.
    if (year != 0)
        ed_ListGodina->setValue(year);
}

void TNewBolnListForm::btn_OKClick()
{
    // The contents of the controls must be in the record before PostBolnList() works on it. When
    // that returns false, the dialog stays open and the entry can be corrected.
    m_binder.commit();
    if (PostBolnList(m_list, ed_ListGodina->value()))
        accept();
}

void TNewBolnListForm::done(int result)
{
    // Escape and a window close reach this through reject(), so the record is cancelled as the
    // dialog closes and not only when it is destroyed.
    if (result != QDialog::Accepted && editing(m_list))
        m_list.cancel();
    QDialog::done(result);
}

bool TNewBolnListForm::NewBolnList(const QString &Name, const QString &EGN, DataSet &List, QWidget *parent,
                                   const QDate &Today)
{
    TNewBolnListForm dialog(Name, EGN, List, parent);
    // The dialog is constructed before the record is appended, so its destructor cancels the
    // insert if one of the following calls throws.
    AppendBolnList(List, EGN, Today);
    dialog.showCertificate();
    return runDialog(dialog, QStringLiteral("Нов болничен лист"));
}

bool TNewBolnListForm::EditBolnList(const QString &Name, const QString &EGN, DataSet &List, QWidget *parent)
{
    // The certificate is remembered by its ID.
    const QVariant id = List.fieldByName(QStringLiteral("ID")).value();
    TNewBolnListForm dialog(Name, EGN, List, parent);
    // The ID was read before the dialog was built and bound, so a move of the current row in
    // between does no harm. When the record can't be found, the result is false and no dialog
    // appears.
    if (!List.locate({QStringLiteral("ID")}, {id}))
        return false;
    // Editing starts only once the right row is current, because edit() acts on the current
    // record.
    List.edit();
    dialog.showCertificate();
    return runDialog(dialog, QStringLiteral("Редактиране на болничен лист"));
}
