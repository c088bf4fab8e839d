/*
 * Asks for a month and for either all employees or one picked from that month's list. Choosing rb2
 * loads the list into the shared query qryTemp1 and uncovers the grid; choosing rb1 covers it
 * again. The grid's row moves the query's record, and closing reads the chosen number from that
 * record. While rb2 is chosen, a changed month or year reloads the list.
 */
#include "TSprFish.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "DataField.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "MonthKey.h"
#include "TDataMod.h"

TSprFish::TSprFish(QWidget *parent)
    : TPeriodDialog({.firstYear = 1980,
                     .badMonth = QStringLiteral("Не сте въвели валиден месец."),
                     .badYear = QStringLiteral("Не сте въвели валидна година."),
                     .selectRefused = false},
                    parent)
{
    setWindowTitle(QStringLiteral("Справка \"Фиш\""));

    rb1 = new QRadioButton(QStringLiteral("За всички служители"), this);
    rb1->setObjectName(QStringLiteral("rb1"));
    rb2 = new QRadioButton(QStringLiteral("За..."), this);
    rb2->setObjectName(QStringLiteral("rb2"));
    rb1->setChecked(true);

    // TPersonGrid runs its own select in the same query, so these rows last only until either of
    // them loads again.
    m_model = new DataSetModel(DataMod().qryTemp1, this);
    DataSetColumn nomer;
    nomer.fieldName = QStringLiteral("nomer");
    nomer.title = QStringLiteral("№");
    nomer.alignment = Qt::AlignRight | Qt::AlignVCenter;
    DataSetColumn ime;
    ime.fieldName = QStringLiteral("ime");
    ime.title = QStringLiteral("Име");
    m_model->setColumnDescriptions({nomer, ime});
    grid_Persons = new QTableView(this);
    grid_Persons->setObjectName(QStringLiteral("grid_Persons"));
    grid_Persons->setModel(m_model);
    grid_Persons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_Persons->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_Persons->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_Persons->verticalHeader()->hide();
    grid_Persons->verticalHeader()->setDefaultSectionSize(grid_Persons->fontMetrics().height() + 6);
    grid_Persons->horizontalHeader()->setStretchLastSection(true);
    // Wide enough for five digits plus 8 pixels of padding.
    grid_Persons->setColumnWidth(0, grid_Persons->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8);
    grid_Persons->setMinimumSize(grid_Persons->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 45,
                                 grid_Persons->fontMetrics().height() * 12);
    // The dataset's current row follows the grid's.
    connect(grid_Persons->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                DataSet &persons = DataMod().qryTemp1;
                // Records count from 1 and grid rows from 0, so row 4 is record 5. The move is
                // skipped when the query already stands there.
                if (current.isValid() && persons.active() && current.row() + 1 != persons.recNo())
                    persons.moveTo(current.row() + 1);
            });

    pnl_Cover = new QFrame(this);
    pnl_Cover->setObjectName(QStringLiteral("pnl_Cover"));
    static_cast<QFrame *>(pnl_Cover)->setFrameShape(QFrame::StyledPanel);
    // The stack shows either the empty cover or the grid in the same place, so switching does not
    // shift the layout.
    pnl_Persons = new QStackedWidget(this);
    pnl_Persons->addWidget(pnl_Cover);
    pnl_Persons->addWidget(grid_Persons);
    pnl_Persons->setCurrentWidget(pnl_Cover);

    cb_Sobst = new QCheckBox(QStringLiteral("Включва информация за собственика"), this);
    cb_Sobst->setObjectName(QStringLiteral("cb_Sobst"));
    cb_WithEGN = new QCheckBox(QStringLiteral("Да включва ЕГН/ЛНЧ на служителя"), this);
    cb_WithEGN->setObjectName(QStringLiteral("cb_WithEGN"));

    auto *choice = new QHBoxLayout;
    choice->addWidget(rb1);
    choice->addSpacing(12);
    choice->addWidget(rb2);
    choice->addStretch();
    auto *persons = new QVBoxLayout;
    persons->addWidget(pnl_Persons);
    auto *boxes = new QVBoxLayout;
    boxes->addWidget(cb_Sobst);
    boxes->addWidget(cb_WithEGN);
    finishLayout({choice, persons, boxes});
    btn_OK->setText(QStringLiteral("Покажи"));

    // Chosen by a click or by the keys.
    connect(rb1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rb1Click();
    });
    connect(rb2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rb2Click();
    });
    // The boxes are checked when they are left; the list follows afterwards.
    for (QLineEdit *box : {edt_Mesec, edt_Godina})
        connect(box, &QLineEdit::editingFinished, this, [this] {
            QMetaObject::invokeMethod(this, [this] { followPeriod(); }, Qt::QueuedConnection);
        });
}

TSprFish::~TSprFish() = default;

// Reloads at once if the list is in use; otherwise rb2Click loads it when it is needed.
void TSprFish::SetGodina(int Year)
{
    setPeriodYear(Year);
    if (rb2->isChecked())
        loadPersons();
}

void TSprFish::SetMesec(int Month)
{
    setPeriodMonth(Month);
    if (rb2->isChecked())
        loadPersons();
}

void TSprFish::rb1Click()
{
    pnl_Persons->setCurrentWidget(pnl_Cover);
}

// Loads before uncovering, so the grid does not appear with rows of an earlier period.
void TSprFish::rb2Click()
{
    loadPersons();
    pnl_Persons->setCurrentWidget(grid_Persons);
}

void TSprFish::loadPersons()
{
    DataSet &persons = DataMod().qryTemp1;
    persons.close();
    persons.setSql(QStringLiteral("select * from dolmVedom where Vid<>1 and Godina_Mesec=? order by nomer"),
                   {MonthKey(Godina(), Mesec())});
    persons.open();
    // Remembers which period the rows belong to, for the comparison in followPeriod.
    m_loadedGodina = Godina();
    m_loadedMesec = Mesec();
    // Selecting the first row also makes it current. An empty month selects nothing, and closing
    // then reports 0.
    if (!persons.isEmpty())
        grid_Persons->selectRow(0);
}

// Leaving a box without changing the period must not reload, as that would throw the selection
// back to the first row.
void TSprFish::followPeriod()
{
    if (rb2->isChecked() && (m_loadedGodina != Godina() || m_loadedMesec != Mesec()))
        loadPersons();
}

// Results are taken over only on acceptance, so cancelling keeps the earlier ones. The number is 0
// for all employees and also when rb2 is chosen but the list is empty.
void TSprFish::closing(int result)
{
    if (result != QDialog::Accepted)
        return;
    m_nomer = 0;
    const DataSet &persons = DataMod().qryTemp1;
    if (rb2->isChecked() && persons.active() && !persons.isEmpty())
        m_nomer = persons.fieldByName(QStringLiteral("nomer")).asInteger();
    m_withSobst = cb_Sobst->isChecked();
    m_withEGN = cb_WithEGN->isChecked();
}
