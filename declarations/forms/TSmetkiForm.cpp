/*
 * Shows the stored accounts in a table with four edit boxes below it, the boxes being the only
 * place where text is typed. m_accounts mirrors the table row for row, so a row number from the
 * table is also an index into it; reload() replaces both together. Selecting a row fills the boxes
 * through showRow(), while save() and remove() read the boxes, not the selection.
 */
#include "TSmetkiForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "MessageSink.h"

namespace {

// The parent owns the returned box. The length limit stops typing and also cuts longer text set by
// code.
QLineEdit *box(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

TSmetkiForm::TSmetkiForm(FolderDb Db, QWidget *parent) : QDialog(parent), m_store(std::move(Db))
{
    setWindowTitle(QStringLiteral("Сметки за заплата"));
    m_list = new QTableWidget(0, 4, this);
    m_list->setObjectName(QStringLiteral("grd_Smetki"));
    m_list->setHorizontalHeaderLabels(
        {QStringLiteral("ЕГН"), QStringLiteral("IBAN"), QStringLiteral("BIC"), QStringLiteral("Банка")});
    m_list->verticalHeader()->hide();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setMinimumWidth(m_list->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 70);

    edt_EGN = box(this, "edt_EGN", 10);
    // An 11-character BIC can be typed so that it is refused with its message.
    edt_IBAN = box(this, "edt_IBAN", 22);
    edt_BIC = box(this, "edt_BIC", 11);
    edt_BankName = box(this, "edt_BankName", 20);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("ЕГН:"), edt_EGN);
    fields->addRow(QStringLiteral("IBAN:"), edt_IBAN);
    fields->addRow(QStringLiteral("BIC:"), edt_BIC);
    fields->addRow(QStringLiteral("Банка:"), edt_BankName);

    btn_Save = new QPushButton(QStringLiteral("Запиши"), this);
    btn_Save->setObjectName(QStringLiteral("btn_Save"));
    btn_Delete = new QPushButton(QStringLiteral("Изтрий"), this);
    btn_Delete->setObjectName(QStringLiteral("btn_Delete"));
    auto *actions = new QHBoxLayout;
    actions->addWidget(btn_Save);
    actions->addWidget(btn_Delete);
    actions->addStretch();

    const DialogButtons buttons = NewDialogButtons(
        this, {.okCaption = QStringLiteral("Затвори"), .okName = "btn_Close", .cancelCaption = QString(), .okDefault = false});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(fields);
    layout->addLayout(actions);
    layout->addSpacing(8);
    layout->addLayout(buttons.row);

    // The signal's first argument is the new current row, or -1 when no cell is current.
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row) { showRow(row); });
    connect(btn_Save, &QPushButton::clicked, this, [this] { save(); });
    connect(btn_Delete, &QPushButton::clicked, this, [this] { remove(); });
    reload(QString());
}

TSmetkiForm::~TSmetkiForm() = default;

void TSmetkiForm::StartWith(const QString &EGN)
{
    // Selecting the row is enough here: currentCellChanged leads to showRow(), which fills the
    // boxes.
    for (int row = 0; row < m_accounts.size(); ++row)
        if (m_accounts.at(row).EGN == EGN) {
            m_list->setCurrentCell(row, 0);
            return;
        }
    // Deselecting reports row -1, which showRow() ignores, so the boxes have to be set by hand. A
    // new person then starts with only the EGN filled and the cursor in the IBAN box.
    m_list->setCurrentCell(-1, -1);
    edt_EGN->setText(EGN);
    edt_IBAN->clear();
    edt_BIC->clear();
    edt_BankName->clear();
    edt_IBAN->setFocus();
}

void TSmetkiForm::reload(const QString &current)
{
    m_accounts = m_store.List();
    // Blocks the list's signals until the method returns. Otherwise the row changes and the
    // setCurrentCell() below would call showRow() and overwrite the boxes.
    const QSignalBlocker blocker(m_list);
    m_list->setRowCount(int(m_accounts.size()));
    int currentRow = -1;
    for (int row = 0; row < m_accounts.size(); ++row) {
        const TSmetka &account = m_accounts.at(row);
        const QStringList cells{account.EGN, account.IBAN, account.BIC, account.BankName};
        // The table takes ownership of each new item and deletes the one it replaces.
        for (int column = 0; column < cells.size(); ++column)
            m_list->setItem(row, column, new QTableWidgetItem(cells.at(column)));
        if (account.EGN == current)
            currentRow = row;
    }
    // With no match, or an empty current, nothing is left selected.
    m_list->setCurrentCell(currentRow, currentRow < 0 ? -1 : 0);
}

void TSmetkiForm::showRow(int row)
{
    if (row < 0 || row >= m_accounts.size())
        return;
    const TSmetka &account = m_accounts.at(row);
    edt_EGN->setText(account.EGN);
    edt_IBAN->setText(account.IBAN);
    edt_BIC->setText(account.BIC);
    edt_BankName->setText(account.BankName);
}

void TSmetkiForm::save()
{
    const TSmetka account{edt_EGN->text().trimmed(), edt_IBAN->text().trimmed(), edt_BIC->text().trimmed(),
                          edt_BankName->text().trimmed()};
    // The trimmed EGN is passed on so that the saved row is found again and selected. When Save()
    // returns false, neither the list nor the boxes change.
    if (m_store.Save(account))
        reload(account.EGN);
}

void TSmetkiForm::remove()
{
    // The EGN in the box decides what is removed, even if it was edited after a row was selected.
    const QString egn = edt_EGN->text().trimmed();
    if (MessageDlg(QStringLiteral("Изтриване на сметката на ЕГН %1?").arg(egn), TMsgDlgType::mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    m_store.Remove(egn);
    // reload() leaves the boxes alone because signals are blocked, so the removed account's data
    // is cleared separately.
    reload(QString());
    for (QLineEdit *edit : {edt_EGN, edt_IBAN, edt_BIC, edt_BankName})
        edit->clear();
}
