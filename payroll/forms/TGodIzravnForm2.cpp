/*
 * Lets the user work out the yearly equalisation person by person: months, children's relief,
 * totals, statement and saving. The amounts live in m_logic; an edit is passed to it first and the
 * cells and labels are then refilled from it. m_filling is set while the code itself fills the
 * list or the grid, so that the signals this raises are not taken for user edits. Loading waits
 * for the first show event, where selecting the first list row brings in the first person.
 */
#include "TGodIzravnForm2.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "DataModOperator.h"
#include "DataSet.h"
#include "DialogButtons.h"
#include "FixedTexts.h"
#include "IMainFormView.h"
#include "MessageSink.h"
#include "QdMessages.h"
#include "TDataMod.h"
#include "TKeyFilterInstaller.h"

namespace {

// The numbers follow the grid's column order, income at 2 and tax at 3. The header labels,
// showGrid, showTotals and cellEdited rely on the same positions, so they have to change together.
bool isAmountColumn(int column)
{
    return column == 2 || column == 3;
}

// Edits only the two amount columns, through the amount key filter.
class AmountDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Without an editor Qt does not let the cell be edited, so this keeps the year and month
        // columns read-only.
        if (!isAmountColumn(index.column()))
            return nullptr;
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            new TKeyFilterInstaller(line, 0, IzravnAmountKeyFilter);
        return editor;
    }
};

QToolButton *arrow(QWidget *parent, Qt::ArrowType type, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(type);
    button->setObjectName(name);
    return button;
}

QLabel *valueLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

void IzravnAmountKeyFilter(QWidget *control, int maxLength, QChar &key)
{
    Q_UNUSED(maxLength);
    // The point is inserted at the cursor, replacing any selected text, and the key is then
    // cleared so that the comma is not typed as well: 12,5 ends up as 12.5.
    if (key == QLatin1Char(',')) {
        if (auto *line = qobject_cast<QLineEdit *>(control))
            line->insert(QStringLiteral("."));
        key = QChar();
        return;
    }
    if (key != QChar(8) && key != QLatin1Char('-') && key != QLatin1Char('.') && !key.isDigit())
        key = QChar();
}

// The logic object takes its folder, engine and preview from the data module at construction, so
// DataMod() has to be ready before the window is created.
TGodIzravnForm2::TGodIzravnForm2(const QDate &AppMonth, QWidget *parent)
    : QDialog(parent), m_logic(DataMod().Db(), Operator(), DataMod().prw1(), AppMonth)
{
    setWindowTitle(m_logic.Caption());

    lb_Sluz = new QListWidget(this);
    lb_Sluz->setObjectName(QStringLiteral("lb_Sluz"));

    edt_OtMesec = new QLineEdit(this);
    edt_OtMesec->setObjectName(QStringLiteral("edt_OtMesec"));
    edt_OtMesec->setReadOnly(true);
    edt_DoMesec = new QLineEdit(this);
    edt_DoMesec->setObjectName(QStringLiteral("edt_DoMesec"));
    edt_DoMesec->setReadOnly(true);
    auto *upDown1 = new QWidget(this);
    upDown1->setObjectName(QStringLiteral("UpDown1"));
    m_up1 = arrow(upDown1, Qt::UpArrow, QStringLiteral("UpDown1_Up"));
    m_down1 = arrow(upDown1, Qt::DownArrow, QStringLiteral("UpDown1_Down"));
    auto *upDown2 = new QWidget(this);
    upDown2->setObjectName(QStringLiteral("UpDown2"));
    m_up2 = arrow(upDown2, Qt::UpArrow, QStringLiteral("UpDown2_Up"));
    m_down2 = arrow(upDown2, Qt::DownArrow, QStringLiteral("UpDown2_Down"));
    // findChildren returns the buttons in the order they were created, which puts the up arrow
    // above the down arrow.
    for (QWidget *box : {upDown1, upDown2}) {
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (QToolButton *button : box->findChildren<QToolButton *>())
            layout->addWidget(button);
    }
    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("От:"), this));
    period->addWidget(edt_OtMesec);
    period->addWidget(upDown1);
    period->addWidget(new QLabel(QStringLiteral("До:"), this));
    period->addWidget(edt_DoMesec);
    period->addWidget(upDown2);
    period->addStretch();

    cb_BezIzrav = new QCheckBox(QStringLiteral("Без изравняване за избрания служител"), this);
    cb_BezIzrav->setObjectName(QStringLiteral("cb_BezIzrav"));

    // Everything that makes no sense without equalisation sits on this one panel, so a single
    // setVisible hides or shows it all.
    pan_Izrav = new QWidget(this);
    pan_Izrav->setObjectName(QStringLiteral("pan_Izrav"));
    grid_Meseci = new QTableWidget(0, 4, pan_Izrav);
    grid_Meseci->setObjectName(QStringLiteral("grid_Meseci"));
    grid_Meseci->setHorizontalHeaderLabels(
        {QStringLiteral("Година"), QStringLiteral("Месец"), QStringLiteral("Обл.доход"), QStringLiteral("ДОД")});
    grid_Meseci->verticalHeader()->hide();
    grid_Meseci->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    grid_Meseci->setItemDelegate(new AmountDelegate(grid_Meseci));
    grid_Meseci->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_Meseci->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    edt_BrDeca = new QLineEdit(pan_Izrav);
    edt_BrDeca->setObjectName(QStringLiteral("edt_BrDeca"));
    edt_OblDeca = new QLineEdit(pan_Izrav);
    edt_OblDeca->setObjectName(QStringLiteral("edt_OblDeca"));
    lb_GodOblDohod = valueLabel(pan_Izrav, "lb_GodOblDohod");
    lb_GodVnesenDOD = valueLabel(pan_Izrav, "lb_GodVnesenDOD");
    lb_GodDuljDOD = valueLabel(pan_Izrav, "lb_GodDuljDOD");
    lb_Izrav = valueLabel(pan_Izrav, "lb_Izrav");
    auto *children = new QFormLayout;
    children->addRow(QStringLiteral("Бр.непълнолетни деца:"), edt_BrDeca);
    children->addRow(QStringLiteral("Облекчение:"), edt_OblDeca);
    auto *totals = new QFormLayout;
    totals->addRow(QStringLiteral("Год.обл.доход:"), lb_GodOblDohod);
    totals->addRow(QStringLiteral("Внесен ДОД:"), lb_GodVnesenDOD);
    totals->addRow(QStringLiteral("Дължим ДОД:"), lb_GodDuljDOD);
    totals->addRow(QStringLiteral("Разлика:"), lb_Izrav);
    auto *below = new QHBoxLayout;
    below->addLayout(children);
    below->addLayout(totals);
    auto *panLayout = new QVBoxLayout(pan_Izrav);
    panLayout->setContentsMargins(0, 0, 0, 0);
    panLayout->addWidget(grid_Meseci, 1);
    panLayout->addLayout(below);

    BitBtn1 = new QPushButton(QStringLiteral("Премахване\nна промените"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    btn_Print = new QPushButton(QStringLiteral("Печат"), this);
    btn_Print->setObjectName(QStringLiteral("btn_Print"));
    // With okAccepts off, closing is left to the click handler below, which accepts the dialog
    // only after Apply has succeeded.
    const DialogButtons buttons = NewDialogButtons(this, {.okCaption = QStringLiteral("Запис"), .okName = "btn_Save",
                                                          .cancelName = "btn_Close", .okDefault = false,
                                                          .okAccepts = false});
    btn_Save = buttons.ok;
    btn_Close = buttons.cancel;
    buttons.row->insertWidget(0, BitBtn1);
    buttons.row->insertWidget(1, btn_Print);

    auto *right = new QVBoxLayout;
    right->addLayout(period);
    right->addWidget(cb_BezIzrav);
    right->addWidget(pan_Izrav, 1);
    auto *main = new QHBoxLayout;
    main->addWidget(lb_Sluz);
    main->addLayout(right, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(main, 1);
    layout->addLayout(buttons.row);
    resize(760, 520);

    // The row is -1 when the list has no current item, and showPerson needs a real index.
    connect(lb_Sluz, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling && row >= 0)
            showPerson(row);
    });
    // This signal also fires when the code sets an item or its text; cellEdited filters those
    // calls out by m_filling.
    connect(grid_Meseci, &QTableWidget::cellChanged, this, &TGodIzravnForm2::cellEdited);
    connect(grid_Meseci, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_filling)
            showTotals();
    });
    connect(m_up1, &QToolButton::clicked, this, [this] { movePeriod(true, 1); });
    connect(m_down1, &QToolButton::clicked, this, [this] { movePeriod(true, -1); });
    connect(m_up2, &QToolButton::clicked, this, [this] { movePeriod(false, 1); });
    connect(m_down2, &QToolButton::clicked, this, [this] { movePeriod(false, -1); });
    // The clicked signal is used because setChecked does not raise it: showing a person must not
    // write the flag back to the logic.
    connect(cb_BezIzrav, &QCheckBox::clicked, this, [this](bool checked) {
        m_logic.SetBezIzrav(checked);
        pan_Izrav->setVisible(!checked);
    });
    // Each keystroke in the count makes the logic derive the relief again, so the relief field is
    // reread from it. Nothing is passed to StoreChildren until the field is left.
    connect(edt_BrDeca, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_logic.SetBrDeca(text);
        edt_OblDeca->setText(m_logic.OblDeca());
        showTotals();
    });
    // Leaving either field hands over the relief text and then stores both values. The order
    // matters: StoreChildren called first would miss a relief typed by hand. After a change of the
    // count the relief field already holds the derived value.
    for (QLineEdit *edit : {edt_BrDeca, edt_OblDeca})
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            m_logic.SetOblDeca(edt_OblDeca->text());
            m_logic.StoreChildren();
            showTotals();
        });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // Any answer other than Yes, including closing the box, keeps the manual changes.
        if (MessageDlg(QStringLiteral("Желаете ли да премахнете ръчно променените редове (с звездичка) ?"),
                       TMsgDlgType::mtConfirmation, {mbYes, mbNo})
            != mrYes)
            return;
        m_logic.RemoveOverrides();
        showGrid();
    });
    // The totals are worked out again before the print, so the labels are current when the
    // statement is made.
    connect(btn_Print, &QPushButton::clicked, this, [this] {
        showTotals();
        m_logic.PrintStatement();
    });
    connect(btn_Save, &QPushButton::clicked, this, [this] {
        // A failed "Запис" changed nothing: the window stays open on the person shown.
        const int shown = lb_Sluz->currentRow();
        try {
            // When Apply returns false the window just stays open. An exception reloads the person
            // who was selected, if there was one, and is then passed on, so the error still
            // reaches the outer handler.
            if (m_logic.Apply())
                accept();
        } catch (...) {
            if (shown >= 0)
                showPerson(shown);
            throw;
        }
    });
}

TGodIzravnForm2::~TGodIzravnForm2() = default;

// The form lives on the stack and exec blocks until it is closed. Its result is dropped, so
// callers cannot tell a save from a cancel.
void TGodIzravnForm2::Execute(const QDate &AppMonth)
{
    TGodIzravnForm2 form(AppMonth);
    form.exec();
}

void TGodIzravnForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can get several show events, so the loading is done on the first one only. The flag
    // is set before the reading starts, which means a failed read is not repeated at the next
    // show.
    if (m_loaded)
        return;
    m_loaded = true;
    m_logic.ReadPeriod();
    showPeriod();
    m_logic.LoadEmployees();
    m_filling = true;
    for (const TIzravnPerson &person : m_logic.Employees())
        lb_Sluz->addItem(person.Name);
    m_filling = false;
    if (m_logic.Employees().isEmpty()) {
        // The zero timer delays the message and the reject until the event loop runs. Called
        // directly here, reject would come before exec has a loop to end.
        QTimer::singleShot(0, this, [this] {
            ShowInfo(QStringLiteral("Няма служители"));
            reject();
        });
        return;
    }
    // This comes after m_filling is cleared on purpose: the row change signal is what loads and
    // shows the first person.
    lb_Sluz->setCurrentRow(0);
}

void TGodIzravnForm2::showPeriod()
{
    edt_OtMesec->setText(TGodIzravn::MonthText(m_logic.OtMesec()));
    edt_DoMesec->setText(TGodIzravn::MonthText(m_logic.DoMesec()));
}

// LoadPerson has to come first, because the getters below describe the person loaded last. Filling
// the check box and the edits does not write back, as their handlers listen only to user actions.
void TGodIzravnForm2::showPerson(int index)
{
    m_logic.LoadPerson(index);
    cb_BezIzrav->setChecked(m_logic.BezIzrav());
    pan_Izrav->setVisible(!m_logic.BezIzrav());
    edt_BrDeca->setText(m_logic.BrDeca());
    edt_OblDeca->setText(m_logic.OblDeca());
    showGrid();
}

void TGodIzravnForm2::showGrid()
{
    // Each setItem raises cellChanged, which without this flag would store every shown month as an
    // override.
    m_filling = true;
    const QList<TIzravnMonth> &months = m_logic.Months();
    grid_Meseci->setRowCount(int(months.size()));
    // Grid rows keep the order of Months(), and cellEdited uses the row number as an index into
    // that list.
    for (int row = 0; row < months.size(); ++row) {
        const TIzravnMonth &m = months[row];
        const QString texts[4] = {m.YearCell, QString::number(m.Month), FormatSuma2(m.OblDohod), FormatSuma2(m.DOD)};
        for (int column = 0; column < 4; ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            if (isAmountColumn(column))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else
                item->setFlags(Qt::ItemIsEnabled);
            // The table takes ownership of the item and deletes the one it replaces, so refilling
            // the grid does not leak.
            grid_Meseci->setItem(row, column, item);
        }
    }
    m_filling = false;
    showTotals();
}

// Refreshes the existing cells along with the labels, which is enough as long as the number of
// months is unchanged; otherwise showGrid has to rebuild the rows. The months are read after
// Totals(), so the cells show the state it leaves behind.
void TGodIzravnForm2::showTotals()
{
    const TIzravnTotals totals = m_logic.Totals();
    m_filling = true;
    const QList<TIzravnMonth> &months = m_logic.Months();
    // The second bound covers a grid with fewer rows than there are months, where item() would
    // return null.
    for (int row = 0; row < months.size() && row < grid_Meseci->rowCount(); ++row) {
        grid_Meseci->item(row, 0)->setText(months[row].YearCell);
        grid_Meseci->item(row, 2)->setText(FormatSuma2(months[row].OblDohod));
        grid_Meseci->item(row, 3)->setText(FormatSuma2(months[row].DOD));
    }
    m_filling = false;
    lb_GodOblDohod->setText(FormatSuma2(totals.GodOblDohod));
    lb_GodVnesenDOD->setText(FormatSuma2(totals.VnesenDOD));
    lb_GodDuljDOD->setText(FormatSuma2(totals.DuljDOD));
    lb_Izrav->setText(FormatSuma2(totals.Izrav));
}

void TGodIzravnForm2::cellEdited(int row, int column)
{
    // Skips changes made by the code, the read-only columns and rows without a month behind them.
    if (m_filling || !isAmountColumn(column) || row >= m_logic.Months().size())
        return;
    // Both amounts of the row are handed over together, so editing one also stores the other as it
    // is shown. The final refresh replaces the typed text with the formatted amount.
    m_logic.SetMonthCells(row, grid_Meseci->item(row, 2)->text(), grid_Meseci->item(row, 3)->text());
    m_logic.StoreOverride(row);
    showTotals();
}

// The first argument picks the start month when true and the end month when false. A move the
// logic refuses leaves the window as it was; an accepted one reloads the current person, whose
// months depend on the period. A negative Current() means there is no one to reload.
void TGodIzravnForm2::movePeriod(bool first, int delta)
{
    if (!m_logic.MovePeriod(first, delta))
        return;
    showPeriod();
    if (m_logic.Current() >= 0)
        showPerson(m_logic.Current());
}

void RunGodIzravnCommand()
{
    IMainFormView &view = MainForm();
    TGodIzravnForm2::Execute(view.MonthDate());
    // The sheet is reread even after a cancel, since Execute reports no outcome; a closed sheet is
    // left closed.
    DataSet &sheet = view.VedomDataset();
    if (sheet.active())
        sheet.refresh();
}
