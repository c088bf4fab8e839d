#include "Tpane_Obez.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "DataSet.h"
#include "DataSetModel.h"
#include "ErrorLog.h"
#include "MessageSink.h"
#include "ObezListColumns.h"
#include "ObezListQuery.h"
#include "TDataMod.h"
#include "TNewObezForm.h"
#include "TObez.h"

namespace {

// Runs a button's action; whatever it raises ends in the application-wide handler.
template <typename Body>
void guarded(Body &&body)
{
    try {
        body();
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
}

bool hasRow(const DataSet &rows)
{
    return rows.active() && !rows.isEmpty();
}

} // namespace

Tpane_Obez::Tpane_Obez(TObezPaneHost Host, QWidget *parent) : QWidget(parent), m_host(std::move(Host))
{
    setObjectName(QStringLiteral("pane_Obez"));
    setWindowTitle(QStringLiteral("Обезщетения"));

    auto *caption = new QLabel(QStringLiteral("Обезщ. на:"), this);
    lbl_SluzName = new QLabel(this);
    lbl_SluzName->setObjectName(QStringLiteral("lbl_SluzName"));
    QFont bold = lbl_SluzName->font();
    bold.setBold(true);
    lbl_SluzName->setFont(bold);

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    m_model = new DataSetModel(m_host.Obez, grid);
    m_model->setColumnDescriptions(ObezListColumns());
    grid->setModel(m_model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setWordWrap(false);
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->setColumnWidth(0, grid->fontMetrics().horizontalAdvance(QStringLiteral("Бр.дни")) + 16);
    grid->setColumnWidth(2, grid->fontMetrics().horizontalAdvance(QStringLiteral("0000000.00")) + 16);
    grid->setMinimumWidth(grid->fontMetrics().horizontalAdvance(QStringLiteral("Бр.дни Болнични-неработотоспособност 0000000.00")));
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && hasRow(m_host.Obez) && m_host.Obez.recNo() != current.row() + 1)
                    guarded([&] { m_host.Obez.moveTo(current.row() + 1); });
            });
    connect(grid, &QTableView::doubleClicked, this, [this] { btn_EditClick(); });

    memo_Ime = new QPlainTextEdit(this);
    memo_Ime->setObjectName(QStringLiteral("memo_Ime"));
    memo_Ime->setReadOnly(true);
    memo_Ime->setMaximumHeight(memo_Ime->fontMetrics().lineSpacing() * 3 + 12);

    btn_new = new QPushButton(QStringLiteral("Ново..."), this);
    btn_new->setObjectName(QStringLiteral("btn_new"));
    btn_Edit = new QPushButton(QStringLiteral("Редактиране"), this);
    btn_Edit->setObjectName(QStringLiteral("btn_Edit"));
    SpeedButton3 = new QPushButton(QStringLiteral("Триене"), this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    for (QPushButton *button : {btn_new, btn_Edit, SpeedButton3})
        button->setAutoDefault(false);
    connect(btn_new, &QPushButton::clicked, this, [this] { btn_newClick(); });
    connect(btn_Edit, &QPushButton::clicked, this, [this] { btn_EditClick(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });

    auto *name = new QHBoxLayout;
    name->addWidget(caption);
    name->addWidget(lbl_SluzName, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_new);
    buttons->addWidget(btn_Edit);
    buttons->addWidget(SpeedButton3);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(name);
    layout->addWidget(grid, 1);
    layout->addWidget(memo_Ime);
    layout->addLayout(buttons);

    m_host.Obez.addChangeObserver(this, [this] { listChanged(); });
    listChanged();
}

Tpane_Obez::~Tpane_Obez()
{
    m_host.Obez.removeChangeObserver(this);
}

Tpane_Obez *Tpane_Obez::CreateDocked(TObezPaneHost Host, QWidget *mainWindow)
{
    auto *dock = new QDockWidget(QStringLiteral("Обезщетения"), mainWindow);
    dock->setObjectName(QStringLiteral("dock_Obez"));
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    auto *pane = new Tpane_Obez(std::move(Host), dock);
    dock->setWidget(pane);
    return pane;
}

QDockWidget *Tpane_Obez::Dock() const
{
    return qobject_cast<QDockWidget *>(parentWidget());
}

QList<QWidget *> Tpane_Obez::LockSensitive() const
{
    return {btn_new, btn_Edit, SpeedButton3};
}

void Tpane_Obez::takeRow()
{
    DataSet &row = m_host.Vedom;
    const bool person = hasRow(row);
    SetGodinaMesec(m_host.MonthDate ? m_host.MonthDate() : QDate());
    SetEGN(person ? row.fieldByName(QStringLiteral("EGN")).asString().trimmed() : QString());
    SetVedomID(person ? row.fieldByName(QStringLiteral("ID")).asInteger() : 0);
    if (m_host.PersonName)
        lbl_SluzName->setText(m_host.PersonName());
    else
        lbl_SluzName->setText(person ? row.fieldByName(QStringLiteral("Ime")).asString() : QString());
}

void Tpane_Obez::reopen()
{
    if (m_egn.isEmpty() || !m_godinaMesec.isValid()) {
        m_host.Obez.close();
        listChanged();
        return;
    }
    if (m_host.Obez.database().folder() != DataMod().Db().folder())
        m_host.Obez.setDatabase(DataMod().Db());
    OpenObezList(m_host.Obez, m_godinaMesec, m_egn, m_vedomId, m_host.Udrujka && m_host.Udrujka());
}

void Tpane_Obez::RefreshObezList()
{
    guarded([this] {
        takeRow();
        reopen();
    });
}

void Tpane_Obez::BenefitsChanged()
{
    if (isVisible())
        RefreshObezList();
}

void Tpane_Obez::listChanged()
{
    const bool rows = hasRow(m_host.Obez);
    memo_Ime->setPlainText(rows ? m_host.Obez.fieldByName(QStringLiteral("Ime")).asString() : QString());
    if (!rows)
        return;
    const int row = m_host.Obez.recNo() - 1;
    if (grid->currentIndex().row() != row && row < m_model->rowCount())
        grid->setCurrentIndex(m_model->index(row, 0));
}

int Tpane_Obez::chosenID()
{
    if (!hasRow(m_host.Obez))
        return 0;
    return m_host.Obez.fieldByName(QStringLiteral("ID")).asInteger();
}

void Tpane_Obez::btn_newClick()
{
    guarded([this] {
        if (m_host.IsEditLocked && m_host.IsEditLocked())
            return;
        takeRow();
        if (m_egn.isEmpty() || !m_godinaMesec.isValid())
            return;
        TNewObezForm form(this);
        form.SetIsUdrujka(false);
        if (form.exec() == QDialog::Accepted) {
            TObez obez(DataMod().Db(), DataMod().Operator());
            obez.SetVedomDataset(&m_host.Vedom);
            obez.InitNew(m_vedomId, m_egn, form.VidID(), m_godinaMesec);
            if (obez.Edit() == 1)
                obez.Save();
        }
        reopen();
    });
}

void Tpane_Obez::btn_EditClick()
{
    guarded([this] {
        if (m_host.IsEditLocked && m_host.IsEditLocked())
            return;
        const int id = chosenID();
        if (id == 0)
            return;
        takeRow();
        TObez obez(DataMod().Db(), DataMod().Operator());
        obez.SetVedomDataset(&m_host.Vedom);
        obez.Load(m_vedomId, m_egn, id, m_godinaMesec);
        if (obez.Edit() == 1)
            obez.Save();
        reopen();
    });
}

void Tpane_Obez::SpeedButton3Click()
{
    guarded([this] {
        if (m_host.IsEditLocked && m_host.IsEditLocked())
            return;
        const int id = chosenID();
        if (id == 0)
            return;
        if (MessageDlg(QStringLiteral("Наистина ли желаете да изтриете това обезщетение?"),
                       TMsgDlgType::mtConfirmation, {mbYes, mbNo})
            != mrYes)
            return;
        takeRow();
        TObez obez(DataMod().Db(), DataMod().Operator());
        obez.SetVedomDataset(&m_host.Vedom);
        obez.DeleteByID(id);
        reopen();
    });
}
