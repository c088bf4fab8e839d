/*
 * Runs the list of performers over one open dataset, m_query, shared by the grid, the editor
 * dialogs and the final read. The dataset's current record is the choice: selecting a grid row
 * moves the dataset there, and ChooseIzpulnitel reads that record after the dialog is accepted.
 * FindIzpulnitel tries a direct lookup first and opens the dialog only when it finds nothing.
 */
#include "TIzborIzpForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "DataSetModel.h"
#include "DialogButtons.h"
#include "IzpulnitelRow.h"
#include "MessageSink.h"
#include "Performers.h"
#include "QdMessages.h"
#include "TDataMod.h"
#include "TEditIzpulnitelForm.h"
#include "TIzpulnitel.h"

namespace {

// Put into the record's ID to tell the caller that nobody was chosen.
constexpr int s_cancelled = -1;

} // namespace

TIzborIzpForm::TIzborIzpForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Избор на изпълнител"));
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    btn_New = new QPushButton(QStringLiteral("Нов..."), this);
    btn_Edit = new QPushButton(QStringLiteral("Редакт."), this);
    btn_Delete = new QPushButton(QStringLiteral("Изтриване"), this);
    for (QPushButton *button : {btn_New, btn_Edit, btn_Delete}) {
        // Keeps Enter from pressing a tool button, which a dialog would otherwise allow for a
        // focused one.
        button->setAutoDefault(false);
        tools->addWidget(button);
    }
    tools->addStretch(1);
    layout->addLayout(tools);

    // Opened before the model and grid are built on it.
    OpenPerformers(m_query, DataMod().Db());
    m_model = new DataSetModel(m_query, this);
    m_model->setColumnDescriptions({{QStringLiteral("ID"), QStringLiteral("№"), Qt::AlignRight | Qt::AlignVCenter},
                                    {QStringLiteral("EGN"), QStringLiteral("ЕГН")},
                                    {QStringLiteral("Ime"), QStringLiteral("Име")},
                                    {QStringLiteral("Familia"), QStringLiteral("Фамилия")}});
    grd_Izp = new QTableView(this);
    grd_Izp->setObjectName(QStringLiteral("grd_Izp"));
    grd_Izp->setModel(m_model);
    grd_Izp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Izp->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Izp->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_Izp->verticalHeader()->hide();
    grd_Izp->horizontalHeader()->setStretchLastSection(true);
    grd_Izp->setColumnWidth(0, 50);
    grd_Izp->setColumnWidth(1, 100);
    grd_Izp->setColumnWidth(2, 140);
    layout->addWidget(grd_Izp, 1);

    const DialogButtons buttons =
        NewDialogButtons(this, {.okCaption = QStringLiteral("Избор"), .okName = nullptr, .cancelName = nullptr});
    btn_Izbor = buttons.ok;
    btn_Cancel = buttons.cancel;
    layout->addLayout(buttons.row);
    resize(520, 380);

    // The grid's current row follows the dataset's, and the dataset the grid's.
    connect(grd_Izp->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Records count from 1 and grid rows from 0, so row 0 is record 1. The comparison
                // skips a move when the dataset is already there, which is the case when the
                // dataset itself moved the grid.
                if (current.isValid() && current.row() + 1 != m_query.recNo())
                    m_query.moveTo(current.row() + 1);
            });
    // Goes through the override of done, so the double click obeys the same check as the button.
    connect(grd_Izp, &QTableView::doubleClicked, this, [this] { done(Accepted); });
    connect(btn_New, &QPushButton::clicked, this, &TIzborIzpForm::newClick);
    connect(btn_Edit, &QPushButton::clicked, this, &TIzborIzpForm::editClick);
    connect(btn_Delete, &QPushButton::clicked, this, &TIzborIzpForm::deleteClick);
}

TIzborIzpForm::~TIzborIzpForm() = default;

void TIzborIzpForm::done(int result)
{
    // Returning without the base call keeps the dialog open; a cancel is let through even with an
    // empty list.
    if (result == Accepted && m_query.isEmpty())
        return;
    QDialog::done(result);
}

void TIzborIzpForm::newClick()
{
    TEditIzpulnitelForm::NewIzpulnitel(m_query, this);
    // The list can still be empty if nothing was added; otherwise the current record is selected,
    // record 3 being row 2.
    if (!m_query.isEmpty())
        grd_Izp->selectRow(m_query.recNo() - 1);
}

void TIzborIzpForm::editClick()
{
    if (m_query.isEmpty())
        return;
    TEditIzpulnitelForm::EditIzpulnitel(m_query, this);
}

void TIzborIzpForm::deleteClick()
{
    if (m_query.isEmpty())
        return;
    if (MessageDlg(QStringLiteral("Желаете ли да изтриете избрания изпълнител?"), TMsgDlgType::mtWarning,
                   {mbYes, mbNo})
        != mrYes)
        return;
    // Checked before deleting so that no contract is left referring to a missing performer.
    if (IsIzpulnitelUsed(m_query.fieldByName(QStringLiteral("ID")).asInteger())) {
        ShowWarning(QStringLiteral("Избраният изпълнител се използва затова не може да се изтрие"));
        return;
    }
    m_query.deleteRecord();
}

void TIzborIzpForm::ChooseIzpulnitel(TIzpulnitel &Izpulnitel, QWidget *parent)
{
    // The form stays alive until the end of the method because the record is read from its dataset
    // after exec returns.
    TIzborIzpForm form(parent);
    if (form.exec() == Accepted)
        ReadIzpulnitel(form.Query(), Izpulnitel);
    else
        Izpulnitel.ID = s_cancelled;
}

void TIzborIzpForm::ReadIzpulnitel(const DataSet &Query, TIzpulnitel &Izpulnitel)
{
    ReadIzpulnitelRow(Query, Izpulnitel);
}

void TIzborIzpForm::FindIzpulnitel(int Number, TIzpulnitel &Izpulnitel, QWidget *parent)
{
    DataSet row(DataMod().Db());
    // Binds 1 to Type and the number to ID: a row of dolmNom with this ID but another Type does
    // not count as found.
    row.setLiveQuery(QStringLiteral("dolmNom"), QStringLiteral("Type=? and ID=?"), {1, Number});
    row.open();
    // The chooser may return a performer with a different number, or an ID of -1, so the caller
    // cannot assume Number was kept.
    if (row.isEmpty())
        ChooseIzpulnitel(Izpulnitel, parent);
    else
        ReadIzpulnitel(row, Izpulnitel);
}

bool TIzborIzpForm::IsIzpulnitelUsed(int Number)
{
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide.
    return ::IsIzpulnitelUsed(DataMod().Db(), Number);
}
