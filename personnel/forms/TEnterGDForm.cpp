/*
 * Lists the civil contracts of one month in a grid and runs adding, editing, deleting and printing
 * on them. The dataset m_list is the shared state: the grid shows it through a DataSetModel, a
 * change of grid row moves its current record, and the button handlers act on that record. Nothing
 * is opened until SetGodina() and SetMesec() have both supplied a usable value, and each handler
 * first checks that the list is active.
 */
#include "TEnterGDForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "CivilContracts.h"
#include "DataModOperator.h"
#include "DataSetModel.h"
#include "GDReportCommands.h"
#include "MessageSink.h"
#include "QdDates.h"
#include "SlotGuard.h"
#include "TDataMod.h"
#include "TDolmOperator.h"
#include "TEditGDForm.h"

TEnterGDForm::TEnterGDForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Граждански договори"));
    auto *layout = new QVBoxLayout(this);
    auto *period = new QHBoxLayout;
    lbl_Godina = new QLabel(this);
    lbl_Mesec = new QLabel(this);
    period->addWidget(new QLabel(QStringLiteral("Година:"), this));
    period->addWidget(lbl_Godina);
    period->addSpacing(24);
    period->addWidget(new QLabel(QStringLiteral("Месец:"), this));
    period->addWidget(lbl_Mesec);
    period->addStretch(1);
    layout->addLayout(period);

    // Attached in the constructor, before reopen() can first open the list, so the calculation is
    // in place when the editor posts a contract.
    RegisterGDCalculation(m_list, Operator());
    m_model = new DataSetModel(m_list, this);
    DataSetColumn suma{QStringLiteral("SumaDogovor"), QStringLiteral("Сума"), Qt::AlignRight | Qt::AlignVCenter};
    // Two decimals at all times: 1234.5 shows as "1234.50".
    suma.displayText = [](const DataField &field) { return QString::number(field.asFloat(), 'f', 2); };
    DataSetColumn data{QStringLiteral("Data"), QStringLiteral("Дата")};
    // A null date gives an empty cell; 5 March 2024 shows as "05.03.2024".
    data.displayText = [](const DataField &field) {
        return field.isNull() ? QString() : field.asDate().toString(QStringLiteral("dd.MM.yyyy"));
    };
    m_model->setColumnDescriptions({{QStringLiteral("Nomer"), QStringLiteral("№"), Qt::AlignRight | Qt::AlignVCenter},
                                    data, suma, {QStringLiteral("IzpIme"), QStringLiteral("Пълно име")}});
    grd_GD = new QTableView(this);
    grd_GD->setObjectName(QStringLiteral("grd_GD"));
    grd_GD->setModel(m_model);
    // Cells are read-only, as contracts are changed through TEditGDForm. Selecting one whole row
    // matches the single current record of the dataset.
    grd_GD->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_GD->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_GD->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_GD->verticalHeader()->hide();
    grd_GD->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grd_GD, 1);

    auto *buttons = new QHBoxLayout;
    btn_New = new QPushButton(QStringLiteral("Нов договор"), this);
    btn_Edit = new QPushButton(QStringLiteral("Редактиране"), this);
    btn_Delete = new QPushButton(QStringLiteral("Изтриване"), this);
    btn_Print = new QPushButton(QStringLiteral("Печат"), this);
    btn_Print->setObjectName(QStringLiteral("btn_Print"));
    auto *printMenu = new QMenu(btn_Print);
    const TGDDocument documents[] = {TGDDocument::Contract, TGDDocument::ServiceNote, TGDDocument::Account};
    // The document is captured by value because the loop variable is gone when the action fires.
    // It travels as an int and printDocument() casts it back.
    for (TGDDocument document : documents)
        printMenu->addAction(GDDocumentCaption(document), this, [this, document] { printDocument(int(document)); });
    // With a menu set, pressing the button opens it, so btn_Print needs no clicked connection
    // below.
    btn_Print->setMenu(printMenu);
    btn_Close = new QPushButton(QStringLiteral("Затвори"), this);
    // Push buttons in a QDialog are auto-default, so Enter could start one of these actions.
    // btn_Close is left out of the loop and keeps that role.
    for (QPushButton *button : {btn_New, btn_Edit, btn_Delete, btn_Print}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    buttons->addWidget(btn_Close);
    layout->addLayout(buttons);
    resize(560, 380);

    // Must follow setModel(), which creates the selection model. Grid rows count from 0 and
    // records from 1, so row 4 is record 5; the comparison skips a move when the dataset already
    // stands there.
    connect(grd_GD->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && current.row() + 1 != m_list.recNo())
                    m_list.moveTo(current.row() + 1);
            });
    connect(grd_GD, &QTableView::doubleClicked, this, &TEnterGDForm::editClick);
    connect(btn_New, &QPushButton::clicked, this, &TEnterGDForm::newClick);
    connect(btn_Edit, &QPushButton::clicked, this, &TEnterGDForm::editClick);
    connect(btn_Delete, &QPushButton::clicked, this, &TEnterGDForm::deleteClick);
    connect(btn_Close, &QPushButton::clicked, this, &QDialog::accept);
}

TEnterGDForm::~TEnterGDForm() = default;

// On a fresh form SetGodina() opens nothing, as the month is still 0; SetMesec() then opens the
// list once. The dialog result is not used.
void TEnterGDForm::ShowGDList(int Godina, int Mesec, QWidget *parent)
{
    TEnterGDForm form(parent);
    form.SetGodina(Godina);
    form.SetMesec(Mesec);
    form.exec();
}

void TEnterGDForm::ShowGDList(const QDate &Month, QWidget *parent)
{
    ShowGDList(Month.year(), Month.month(), parent);
}

void TEnterGDForm::SetGodina(int Godina)
{
    m_godina = Godina;
    lbl_Godina->setText(QString::number(Godina));
    reopen();
}

void TEnterGDForm::SetMesec(int Mesec)
{
    m_mesec = Mesec;
    lbl_Mesec->setText(QString::number(Mesec));
    reopen();
}

// Does nothing until year and month are both in range. A value out of range changes the label but
// leaves the list as it was.
void TEnterGDForm::reopen()
{
    if (m_godina <= 0 || m_mesec < 1 || m_mesec > 12)
        return;
    OpenGDList(m_list, DataMod().Db(), m_godina, m_mesec);
}

// Works on an empty list too, unlike the other actions. The first day of the shown month goes to
// the editor.
void TEnterGDForm::newClick()
{
    if (!m_list.active())
        return;
    TEditGDForm::NewGD(m_list, QDate(m_godina, m_mesec, 1), this);
    // Refreshed whether or not the editor saved, since its result is ignored.
    m_list.refresh();
}

// Reached from the button and from a double click; the empty check covers a list with no record to
// edit.
void TEnterGDForm::editClick()
{
    if (!m_list.active() || m_list.isEmpty())
        return;
    TEditGDForm::EditGD(m_list, this);
    m_list.refresh();
}

void TEnterGDForm::deleteClick()
{
    if (!m_list.active() || m_list.isEmpty())
        return;
    // Only an explicit yes goes on; every other answer keeps the contract.
    if (MessageDlg(QStringLiteral("Желаете ли да изтриете избрания договор?"), TMsgDlgType::mtWarning, {mbYes, mbNo})
        != mrYes)
        return;
    DeleteGD(m_list);
}

// The guard on an empty list is needed because the menu stays enabled when there are no contracts.
void TEnterGDForm::printDocument(int Document)
{
    if (!m_list.active() || m_list.isEmpty())
        return;
    RunGuarded([&] { PrintGDDocument(TGDDocument(Document), m_list); });
}
