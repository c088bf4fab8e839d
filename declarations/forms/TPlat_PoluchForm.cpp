/*
 * Lists the recipients in a read-only grid and opens an editor for the selected one. reload fills
 * the grid and, row for row, the list m_codes; setupClicked takes the code from there, calls the
 * editor and reloads after a confirmed change. Both must be filled together, since the row number
 * is their only link.
 */
#include "TPlat_PoluchForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "PlatBankRules.h"
#include "SlotGuard.h"
#include "TEditParagraphForm.h"

// An empty Editor is replaced by EditParagraph, so m_editor can be called later without a test.
TPlat_PoluchForm::TPlat_PoluchForm(const FolderDb &Db, QWidget *parent, TEditParagraph Editor)
    : QDialog(parent), m_db(Db), m_editor(Editor ? std::move(Editor) : TEditParagraph(EditParagraph))
{
    setWindowTitle(QStringLiteral("Получател"));
    m_grid = new QTableWidget(0, 4, this);
    m_grid->setObjectName(QStringLiteral("grd_Poluch"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Параграф"), QStringLiteral("Вид плащане"),
                                       QStringLiteral("IBAN сметка"), QStringLiteral("Име на банка")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->setMinimumSize(760, 380);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { RunGuarded([this] { setupClicked(); }); });

    btn_OK = new QPushButton(QStringLiteral("Добре"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    btn_OK->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отказ"), this);
    cancel->setObjectName(QStringLiteral("btn_Cancel"));
    btn_Setup = new QPushButton(QStringLiteral("Настройка на избрания \nпараграф"), this);
    btn_Setup->setObjectName(QStringLiteral("btn_Setup"));
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Setup, &QPushButton::clicked, this, [this] { RunGuarded([this] { setupClicked(); }); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_Setup);
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    reload(0);
}

TPlat_PoluchForm::~TPlat_PoluchForm() = default;

// Reads the recipients again and selects the given row by position, not by code. The row is
// clamped to the list: with 3 rows, 5 selects row 2, the last one.
void TPlat_PoluchForm::reload(int row)
{
    const QList<TRecipientRow> rows = ReadRecipients(m_db);
    m_codes.clear();
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const TRecipientRow &recipient = rows[r];
        // Keeps the code as read, while the grid shows it without the dollar sign; the editor is
        // given this one.
        m_codes << recipient.Paragraph;
        const QString texts[] = {ParagraphWithoutDollar(recipient.Paragraph), recipient.PayCode, recipient.IBAN,
                                 recipient.Bank};
        // The grid owns its items and deletes those that are replaced.
        for (int c = 0; c < 4; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    m_grid->resizeColumnsToContents();
    // An empty list has no row to select, and the upper bound would be -1.
    if (!rows.isEmpty())
        m_grid->selectRow(qBound(0, row, int(rows.size()) - 1));
}

void TPlat_PoluchForm::setupClicked()
{
    // Gives -1 when no row is current, as in an empty list.
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_codes.size())
        return;
    if (m_editor(this, m_codes[row]))
        reload(row);
}
