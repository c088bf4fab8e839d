/*
 * Edits the shared table tblOtdeli in place through a grid and a row of buttons. The grid shows
 * the table through a DataSetModel, and the grid's current row and the table's current record are
 * kept in step both ways: choosing a row moves the table, and a change reported by the table leads
 * to dataSetChanged. That method also decides which buttons are enabled, so the button handlers
 * act on the table inside RunGuarded and then call it. A row left half entered is settled in done
 * or, at the latest, in the destructor.
 */
#include "TOtdeliEditForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "DataField.h"
#include "DataModOperator.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "MessageSink.h"
#include "QdControls.h"
#include "SlotGuard.h"
#include "TDataMod.h"
#include "TDolmOperator.h"

namespace {

// The widths of the columns: the name alone, and the three columns of a member firm
// of an insurance fund, by which the name is narrowed.
const int s_nameWidth = 560;
const int s_bulstatWidth = 110;
const int s_nkidWidth = 50;
const int s_porNomerWidth = 100;

// A cell editor holds no more than its field can store: a text its size, a number
// digits only.
class FieldSizeDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        // The base class builds the editor, and it is narrowed only when it is a line edit and the
        // index comes straight from a DataSetModel. With a proxy model in between the cast gives
        // null, and the cell would be edited without a limit.
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto *edit = qobject_cast<QLineEdit *>(editor);
        const auto *model = qobject_cast<const DataSetModel *>(index.model());
        const DataField *field = model ? model->columnField(index.column()) : nullptr;
        if (edit && field) {
            // A text field of size 0 gets no limit, because a maximum length of 0 would let
            // nothing be typed. An Integer field takes 0 to 999999, so a minus sign is refused;
            // the validator is a child of the editor and goes with it.
            if (field->kind() == TFieldKind::Alpha && field->size() > 0)
                edit->setMaxLength(field->size());
            else if (field->kind() == TFieldKind::Integer)
                edit->setValidator(new QIntValidator(0, 999999, edit));
        }
        return editor;
    }
};

DataSetColumn column(const char *field, const QString &title)
{
    DataSetColumn c;
    c.fieldName = QString::fromLatin1(field);
    c.title = title;
    return c;
}

} // namespace

TOtdeliEditForm::TOtdeliEditForm(QWidget *parent) : QDialog(parent), m_table(DataMod().tblOtdeli)
{
    setObjectName(QStringLiteral("OtdeliEditForm"));
    setWindowTitle(QStringLiteral("Отдели"));
    // The table is read afresh: others may have changed it since it was opened.
    if (m_table.active())
        m_table.refresh();
    else
        m_table.open();

    grid_Otdeli = NewNamedControl<QTableView>(this, "grid_Otdeli");
    // The grid is the parent of the model and of the delegate below, as a view takes ownership of
    // neither.
    m_model = new DataSetModel(m_table, grid_Otdeli);
    m_model->setRowBuffered(true);
    m_model->setColumnDescriptions({column("Ime", QStringLiteral("Наименование"))});
    grid_Otdeli->setModel(m_model);
    grid_Otdeli->setItemDelegate(new FieldSizeDelegate(grid_Otdeli));
    grid_Otdeli->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_Otdeli->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
    grid_Otdeli->horizontalHeader()->setStretchLastSection(false);
    grid_Otdeli->setColumnWidth(0, s_nameWidth);
    if (Operator().IsOsigKasa())
        addFundColumns();

    btn_Insert = NewNamedControl<QPushButton>(this, "btn_Insert");
    btn_Insert->setText(QStringLiteral("Нов запис"));
    btn_Delete = NewNamedControl<QPushButton>(this, "btn_Delete");
    btn_Delete->setText(QStringLiteral("Изтриване"));
    btn_Post = NewNamedControl<QPushButton>(this, "btn_Post");
    btn_Post->setText(QStringLiteral("Запис"));
    btn_Cancel = NewNamedControl<QPushButton>(this, "btn_Cancel");
    btn_Cancel->setText(QStringLiteral("Отказ"));
    btn_Exit = NewNamedControl<QPushButton>(this, "btn_Exit");
    btn_Exit->setText(QStringLiteral("Изход"));
    // In a dialog Enter presses an auto-default button, so an Enter meant for a cell could insert
    // or delete a row.
    for (QPushButton *button : {btn_Insert, btn_Delete, btn_Post, btn_Cancel, btn_Exit})
        button->setAutoDefault(false);
    connect(btn_Insert, &QPushButton::clicked, this, [this] { btn_InsertClick(); });
    connect(btn_Delete, &QPushButton::clicked, this, [this] { btn_DeleteClick(); });
    connect(btn_Post, &QPushButton::clicked, this, [this] { btn_PostClick(); });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { btn_CancelClick(); });
    // Leaving goes through reject, which calls done, so the question about an unsaved row is asked
    // here just as it is on Esc.
    connect(btn_Exit, &QPushButton::clicked, this, &QDialog::reject);

    // The row chosen in the grid is the table's current record (moving posts a
    // pending change; a refused post keeps the row).
    connect(grid_Otdeli->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Rows count from 0 and records from 1, so row 2 is record 3. When the table is
                // already there nothing is moved, which stops the loop when dataSetChanged sets
                // the current row itself.
                if (!current.isValid() || !m_table.active() || m_table.recNo() == current.row() + 1)
                    return;
                RunGuarded([&] { m_table.moveTo(current.row() + 1); });
                // If the move was refused, the record is still the old one, and this call puts the
                // grid back on its row.
                dataSetChanged();
            });
    m_table.addChangeObserver(this, [this] { dataSetChanged(); });

    auto *navigator = new QHBoxLayout;
    for (QPushButton *button : {btn_Insert, btn_Delete, btn_Post, btn_Cancel})
        navigator->addWidget(button);
    navigator->addStretch(1);
    navigator->addWidget(btn_Exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(navigator);
    layout->addWidget(grid_Otdeli, 1);
    resize(s_nameWidth + 80, 420);
    dataSetChanged();
}

TOtdeliEditForm::~TOtdeliEditForm()
{
    // The observer goes before the cancel below, so that a change reported by the cancel cannot
    // reach a form that is being destroyed.
    m_table.removeChangeObserver(this);
    // The shared table never stays in edit once the window is gone.
    if (editing())
        RunGuarded([this] { m_table.cancel(); });
}

void TOtdeliEditForm::addFundColumns()
{
    // Replaces the single column set by the constructor. It must run after the model is set on the
    // grid, since the widths below need the columns to exist.
    m_model->setColumnDescriptions({column("Ime", QStringLiteral("Наименование на член на ОК")),
                                    column("BulstatChOK", QStringLiteral("БУЛСТАТ")),
                                    column("NKID", QStringLiteral("НКИД")),
                                    column("PorNomer", QStringLiteral("Пореден № и.д."))});
    // 560 - 110 - 50 - 100 leaves 300 for the name, so the four columns together are as wide as
    // the single one and fit the same window.
    grid_Otdeli->setColumnWidth(0, s_nameWidth - s_bulstatWidth - s_nkidWidth - s_porNomerWidth);
    grid_Otdeli->setColumnWidth(1, s_bulstatWidth);
    grid_Otdeli->setColumnWidth(2, s_nkidWidth);
    grid_Otdeli->setColumnWidth(3, s_porNomerWidth);
}

bool TOtdeliEditForm::editing() const
{
    return m_table.state() == TDataSetState::Edit || m_table.state() == TDataSetState::Insert;
}

void TOtdeliEditForm::dataSetChanged()
{
    const bool active = m_table.active();
    // With the table closed the row is -1 and the grid is left alone. A record that the model does
    // not show yet, with recNo - 1 at or past rowCount, is skipped too.
    const int row = active ? m_table.recNo() - 1 : -1;
    if (row >= 0 && row < m_model->rowCount()) {
        const QModelIndex current = grid_Otdeli->currentIndex();
        // Only a different row is set, and in the column the user was in, so that the cursor does
        // not jump to the name.
        if (!current.isValid() || current.row() != row)
            grid_Otdeli->setCurrentIndex(m_model->index(row, current.isValid() ? current.column() : 0));
    }
    btn_Insert->setEnabled(active);
    // A row being entered into an empty table can be dropped as well, so editing is enough here
    // even when the table counts as empty.
    btn_Delete->setEnabled(active && (editing() || !m_table.isEmpty()));
    btn_Post->setEnabled(editing());
    btn_Cancel->setEnabled(editing());
}

void TOtdeliEditForm::btn_InsertClick()
{
    RunGuarded([this] { m_table.append(); });
    dataSetChanged();
    grid_Otdeli->setFocus();
}

void TOtdeliEditForm::btn_DeleteClick()
{
    RunGuarded([this] {
        if (!editing() && m_table.isEmpty())
            return;
        if (MessageDlg(QStringLiteral("Желаете ли да изтриете избрания запис?"), TMsgDlgType::mtConfirmation,
                       {mbYes, mbNo})
            != mrYes)
            return;
        // A row still being entered is not stored yet, so cancel is enough to drop it. An existing
        // record is deleted, even when it is being edited at that moment.
        if (m_table.state() == TDataSetState::Insert)
            m_table.cancel();
        else
            m_table.deleteRecord();
    });
    dataSetChanged();
}

void TOtdeliEditForm::btn_PostClick()
{
    RunGuarded([this] {
        if (editing())
            m_table.post();
    });
    dataSetChanged();
}

void TOtdeliEditForm::btn_CancelClick()
{
    RunGuarded([this] {
        if (editing())
            m_table.cancel();
    });
    dataSetChanged();
}

void TOtdeliEditForm::done(int result)
{
    if (editing()) {
        const int answer = MessageDlg(QStringLiteral("Има незапазени промени.\n\r\n\rЖелаете ли да ге запазите?"),
                                      TMsgDlgType::mtConfirmation, {mbYes, mbNo});
        if (answer == mrYes) {
            // The flag is set only when post returns without an exception. Leaving before
            // QDialog::done is what keeps the window open.
            bool posted = false;
            RunGuarded([&] {
                m_table.post();
                posted = true;
            });
            if (!posted)
                return;
        } else {
            RunGuarded([this] { m_table.cancel(); });
        }
    }
    QDialog::done(result);
}
