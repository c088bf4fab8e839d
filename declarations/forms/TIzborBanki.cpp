/*
 * Lets the user pick, add, edit or delete a bank, working directly on the data module's shared
 * bank dataset. The dataset's current record is the selection: moving in the grid moves the
 * record, and after a change the grid is set back to the record. While the dialog lives, a filter
 * hides the rows flagged Nareditel, and the destructor removes it. The two free functions run the
 * dialog and read the chosen ID while the dialog still exists.
 */
#include "TIzborBanki.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "DataSet.h"
#include "DataSetModel.h"
#include "MessageSink.h"
#include "PlatBankRules.h"
#include "QdMessages.h"
#include "SlotGuard.h"
#include "TDataMod.h"
#include "TEditBankaForm.h"

// m_banks is a reference to a dataset that outlives the dialog, so its filter, position and edit
// state are all visible to other users of tblBanki.
TIzborBanki::TIzborBanki(QWidget *parent) : QDialog(parent), m_banks(DataMod().tblBanki)
{
    setWindowTitle(QStringLiteral("Изберете банка"));
    // The payer dialog and the recipient editor write the banks table directly.
    m_banks.refresh();
    m_banks.setFilter([](const DataSet &bank) { return !bank.fieldByName(QStringLiteral("Nareditel")).asBoolean(); });
    // Starts on the first record that passes the filter, whatever record was current before.
    m_banks.first();
    m_model = new DataSetModel(m_banks, this);
    m_model->setColumnDescriptions({{QStringLiteral("PulnoIme"), QStringLiteral("Наименование")},
                                    {QStringLiteral("BIC"), QStringLiteral("BIC")}});
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grd_Banki"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->setMinimumSize(480, 260);
    // Grid rows count from 0 and recNo from 1, so row 2 is record 3. When showCurrent selects row
    // 2 for record 3, the comparison finds them equal and no second move is made.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                RunGuarded([&] {
                    if (current.isValid() && current.row() + 1 != m_banks.recNo())
                        m_banks.moveTo(current.row() + 1);
                });
            });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { RunGuarded([this] { okClicked(); }); });

    // Builds one button and routes its click to the given member function through RunGuarded, so
    // each action is started the same way. The cancel button is made separately because it only
    // rejects the dialog.
    auto button = [this](const char *name, const char *caption, void (TIzborBanki::*slot)()) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, slot] { RunGuarded([this, slot] { (this->*slot)(); }); });
        return b;
    };
    btn_OK = button("btn_OK", "Добре", &TIzborBanki::okClicked);
    btn_New = button("btn_New", "Нова банка", &TIzborBanki::newClicked);
    btn_Edit = button("btn_Edit", "Редактиране", &TIzborBanki::editClicked);
    btn_Delete = button("btn_Delete", "Изтриване", &TIzborBanki::deleteClicked);
    auto *cancel = new QPushButton(QStringLiteral("Отказ"), this);
    cancel->setObjectName(QStringLiteral("btn_Cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    btn_OK->setDefault(true);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btn_OK, btn_New, btn_Edit, btn_Delete, cancel})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    showCurrent();
}

// An edit or insert still open is cancelled before the filter is cleared, so the shared dataset is
// left with neither.
TIzborBanki::~TIzborBanki()
{
    if (m_banks.state() == TDataSetState::Edit || m_banks.state() == TDataSetState::Insert)
        m_banks.cancel();
    m_banks.clearFilter();
}

int TIzborBanki::CurrentBankId() const
{
    if (m_banks.isEmpty())
        return 0;
    return m_banks.fieldByName(QStringLiteral("ID")).asInteger();
}

// Selects the grid row of the current record, converting the 1-based recNo to a 0-based row. With
// no current record the selection stays as it is.
void TIzborBanki::showCurrent()
{
    if (m_banks.recNo() > 0)
        m_grid->selectRow(m_banks.recNo() - 1);
}

void TIzborBanki::okClicked()
{
    // With no bank in the list there is nothing to choose, so the dialog stays open. An accepted
    // dialog therefore has a current bank.
    if (m_banks.isEmpty())
        return;
    const QString warning = CheckChosenBank(m_banks.fieldByName(QStringLiteral("BIC")).asString());
    if (!warning.isEmpty()) {
        ShowWarning(warning);
        // The chooser stays open with the focus on the edit button, so that the bank's BIC can be
        // corrected at once.
        btn_Edit->setFocus();
        return;
    }
    accept();
}

void TIzborBanki::newClicked()
{
    // The row is appended before the editor is built, because the editor loads its boxes from the
    // current record.
    m_banks.append();
    // Without this flag set to false the row would not be certain to pass the chooser's filter.
    m_banks.fieldByName(QStringLiteral("Nareditel")).setAsBoolean(false);
    TEditBankaForm editor(m_banks, this);
    if (editor.exec() == QDialog::Accepted) {
        // Set only for a newly added bank and only once the editor is confirmed; editClicked
        // leaves this field alone.
        m_banks.fieldByName(QStringLiteral("BankovKod")).setAsString(QStringLiteral("x"));
        m_banks.post();
    } else {
        // Cancelling discards the appended row, so a dismissed editor adds no bank.
        m_banks.cancel();
    }
    showCurrent();
}

void TIzborBanki::editClicked()
{
    if (m_banks.isEmpty())
        return;
    // The editor only commits its boxes to the current record; posting or cancelling is decided
    // here from its result.
    TEditBankaForm editor(m_banks, this);
    if (editor.exec() == QDialog::Accepted)
        m_banks.post();
    else
        m_banks.cancel();
    showCurrent();
}

void TIzborBanki::deleteClicked()
{
    if (m_banks.isEmpty())
        return;
    // The use check comes before the question, so the user is never asked to confirm a deletion
    // that would be refused.
    if (BankInUse(DataMod().Db(), CurrentBankId())) {
        ShowWarning(QStringLiteral("Не можете да изтриете информацията за тази банка защото тя се използва"));
        return;
    }
    if (MessageDlg(QStringLiteral("Наистина ли желаете да изтриете информацията за тази банка?"),
                   TMsgDlgType::mtConfirmation, {mbYes, mbNo})
        != mrYes)
        return;
    m_banks.deleteRecord();
    showCurrent();
}

// Folds a cancelled choice into 0, so callers of this variant must treat 0 as no choice.
int ChooseBankId(QWidget *Parent)
{
    return ChooseBankBookmark(Parent).value_or(0);
}

std::optional<int> ChooseBankBookmark(QWidget *Parent)
{
    TIzborBanki chooser(Parent);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    // The ID is read before the chooser is destroyed, while the filter and the record position
    // still belong to the choice.
    return chooser.CurrentBankId();
}
