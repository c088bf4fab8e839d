/*
 * Collects the details of an order ending a labour contract and makes its document. Create takes
 * one snapshot of the controls through Input, has it checked, passes it to ShowNewDocument and
 * closes the dialog only when that succeeds. The compensations are kept in a one-column table that
 * never drops below one row; adding, removing and reading all build on that. The ground goes
 * through PrekrOsnovanieText both on the screen and in the snapshot, so the two agree.
 */
#include "TEnterZapPrekrForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "DocFormChecks.h"
#include "DocValueList.h"
#include "HrDocuments.h"
#include "QdControls.h"
#include "TDataMod.h"
#include "TKeyFilterInstaller.h"
#include "TQdDateEdit.h"

TEnterZapPrekrForm::TEnterZapPrekrForm(const FolderDb &Db, const QString &EGN, const QString &Name,
                                       TDocFormServices Services, QWidget *Parent)
    : QDialog(Parent), m_db(Db), m_services(std::move(Services)), m_egn(EGN), m_name(Name)
{
    setObjectName(QStringLiteral("EnterZapPrekrForm"));
    setWindowTitle(QStringLiteral("Нова заповед за прекратяване на трудов договор"));

    lbl_Na = NewNamedControl<QLabel>(this, "lbl_Na");
    lbl_Na->setText(EGN + QStringLiteral(" / ") + Name);
    lbl_Last = NewNamedControl<QLabel>(this, "lbl_Last");
    // Read once, when the form is built, as a hint beside the number; it does not fill the edit.
    lbl_Last->setText(QStringLiteral("(последен: ") + QString::number(LastDocNomer(m_db, 3)) + QLatin1Char(')'));
    ed_prekr_nomer = NewNamedControl<QLineEdit>(this, ZapPrekrControl::Nomer);
    new TKeyFilterInstaller(ed_prekr_nomer, 10, DigitKeyFilter);
    ed_prekr_data = NewNamedControl<TQdDateEdit>(this, ZapPrekrControl::Date);
    cb_osnovanie = NewNamedControl<QComboBox>(this, "cb_osnovanie");
    cb_osnovanie->setEditable(true);
    cb_osnovanie->addItems(PrekrOsnovaniq());
    // Adding items to an empty combo box selects the first one. Index -1 undoes that, so a ground
    // left untouched reads as empty and not as the first in the list.
    cb_osnovanie->setCurrentIndex(-1);
    cb_osnovanie->setMinimumContentsLength(40);
    // Two signals are needed: one for a choice from the list, the other for text typed by hand.
    connect(cb_osnovanie, &QComboBox::activated, this, [this] { KeepOsnovanieArticle(); });
    connect(cb_osnovanie->lineEdit(), &QLineEdit::editingFinished, this, [this] { KeepOsnovanieArticle(); });
    ed_prekr_ot_data = NewNamedControl<TQdDateEdit>(this, ZapPrekrControl::LastDay);

    auto *head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("На:"), this), 0, 0);
    head->addWidget(lbl_Na, 0, 1, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("Заповед №:"), this), 1, 0);
    head->addWidget(ed_prekr_nomer, 1, 1);
    head->addWidget(lbl_Last, 1, 2);
    head->addWidget(new QLabel(QStringLiteral("От дата:"), this), 2, 0);
    head->addWidget(ed_prekr_data, 2, 1);
    head->addWidget(new QLabel(QStringLiteral("На основание:"), this), 3, 0);
    head->addWidget(cb_osnovanie, 3, 1, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("Считано от дата:"), this), 4, 0);
    head->addWidget(ed_prekr_ot_data, 4, 1);
    head->setColumnStretch(3, 1);

    auto *obezs = new QGroupBox(QStringLiteral("ОБЕЗЩЕТЕНИЯ"), this);
    grid_Obezs = NewNamedControl<QTableWidget>(obezs, "grid_Obezs");
    grid_Obezs->setColumnCount(1);
    grid_Obezs->setHorizontalHeaderLabels({QStringLiteral("Обезщетение")});
    grid_Obezs->horizontalHeader()->setStretchLastSection(true);
    grid_Obezs->setRowCount(1);
    // setRowCount creates cells without items, so the first one is made here; RemoveObezs uses
    // item(0, 0) without testing it.
    grid_Obezs->setItem(0, 0, new QTableWidgetItem);
    cb_obezs = NewNamedControl<QComboBox>(obezs, "cb_obezs");
    cb_obezs->setEditable(true);
    cb_obezs->addItems(PrekrObezshteniq());
    cb_obezs->setCurrentIndex(-1);
    cb_obezs->setMinimumContentsLength(40);
    // Without this, Enter would add the typed text to the choices of the box itself.
    cb_obezs->setInsertPolicy(QComboBox::NoInsert);
    // The filter sits on the inner line edit, because that is the widget which receives the keys
    // of an editable combo box.
    cb_obezs->lineEdit()->installEventFilter(this);
    btn_AddObezs = NewNamedControl<QPushButton>(obezs, "btn_AddObezs");
    btn_AddObezs->setText(QStringLiteral("Добавяне"));
    btn_AddObezs->setAutoDefault(false);
    connect(btn_AddObezs, &QPushButton::clicked, this, &TEnterZapPrekrForm::AddObezs);
    btn_RemoveObezs = NewNamedControl<QPushButton>(obezs, "btn_RemoveObezs");
    btn_RemoveObezs->setText(QStringLiteral("Премахване"));
    btn_RemoveObezs->setAutoDefault(false);
    connect(btn_RemoveObezs, &QPushButton::clicked, this, &TEnterZapPrekrForm::RemoveObezs);
    auto *adding = new QHBoxLayout;
    adding->addWidget(cb_obezs, 1);
    adding->addWidget(btn_AddObezs);
    adding->addWidget(btn_RemoveObezs);
    auto *obezsLayout = new QVBoxLayout(obezs);
    obezsLayout->addWidget(grid_Obezs);
    obezsLayout->addLayout(adding);

    const DialogButtons buttons = NewCreateButtons(this, false);
    btn_Create = buttons.ok;
    btn_Cancel = buttons.cancel;
    connect(btn_Create, &QPushButton::clicked, this, &TEnterZapPrekrForm::Create);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(obezs, 1);
    layout->addLayout(buttons.row);
}

bool TEnterZapPrekrForm::eventFilter(QObject *Watched, QEvent *Event)
{
    // Enter in the list adds its text and goes no further (not to "Създаване").
    if (Watched == cb_obezs->lineEdit() && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        // Qt reports the main key as Key_Return and the one on the keypad as Key_Enter, so both
        // are tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AddObezs();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// Shows the clerk the same text that Input will hand over.
void TEnterZapPrekrForm::KeepOsnovanieArticle()
{
    cb_osnovanie->setEditText(PrekrOsnovanieText(cb_osnovanie->currentText()));
}

// Fills the first row while it is blank and appends otherwise. From the starting single blank row,
// the first addition goes to row 0 and the table stays at one row; the second goes to row 1 and
// makes two. Only row 0 is tested, so a blank row further down is not reused.
void TEnterZapPrekrForm::AddObezs()
{
    const QString text = cb_obezs->currentText();
    QTableWidgetItem *first = grid_Obezs->item(0, 0);
    if (first && first->text().trimmed().isEmpty()) {
        first->setText(text);
    } else {
        const int row = grid_Obezs->rowCount();
        grid_Obezs->setRowCount(row + 1);
        grid_Obezs->setItem(row, 0, new QTableWidgetItem(text));
    }
    cb_obezs->setEditText(QString());
}

void TEnterZapPrekrForm::RemoveObezs()
{
    // The last row is blanked and not removed, which keeps the item that AddObezs looks for.
    if (grid_Obezs->rowCount() <= 1) {
        grid_Obezs->item(0, 0)->setText(QString());
        return;
    }
    // With no current cell currentRow is -1, and qMax turns that into 0, so the first row is
    // removed.
    grid_Obezs->removeRow(qMax(0, grid_Obezs->currentRow()));
}

TZapPrekrInput TEnterZapPrekrForm::Input() const
{
    TZapPrekrInput in;
    in.Nomer = ed_prekr_nomer->text();
    in.Date = DocDateOf(ed_prekr_data);
    // Converted here once more, so the result does not depend on the box having signalled the end
    // of typing.
    in.Osnovanie = PrekrOsnovanieText(cb_osnovanie->currentText());
    in.LastDay = DocDateOf(ed_prekr_ot_data);
    // Blank rows are passed on as empty strings: an untouched table gives a list of one empty
    // text, not an empty list. A cell without an item counts as blank.
    for (int row = 0; row < grid_Obezs->rowCount(); ++row)
        in.Obezs << (grid_Obezs->item(row, 0) ? grid_Obezs->item(row, 0)->text() : QString());
    return in;
}

void TEnterZapPrekrForm::Create()
{
    // Taken once, so that the check, the document and its additional info all work on the same
    // values.
    const TZapPrekrInput in = Input();
    if (RefuseDocInput(this, CheckZapPrekr(m_db, in)))
        return;
    // The values are built only when ShowNewDocument calls the lambda. It captures by reference,
    // so it is valid only during this call. On failure the dialog stays open with its input.
    if (!ShowNewDocument(this, m_services, [&] { return ZapPrekrValueList(m_db, m_services.Firm(), m_egn, in); },
                         QStringLiteral("RTF_PREKR"), ZapPrekrAddInfo(m_egn, m_name, in)))
        return;
    accept();
}

bool TEnterZapPrekrForm::Execute(const QString &EGN, const QString &Name, QWidget *Parent)
{
    TEnterZapPrekrForm form(DataMod().Db(), EGN, Name, TDocFormServices::Real(), Parent);
    return form.exec() == QDialog::Accepted;
}
