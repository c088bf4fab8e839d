/*
 * Lists a year's persons in a read-only grid over the shared query qryTemp1. Load runs the query
 * and selects the first row, and each change of the grid's row moves the query's record, which
 * CurrentEGN then reads.
 */
#include "TPersonGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include "DataField.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "MonthKey.h"
#include "TDataMod.h"

TPersonGrid::TPersonGrid(bool WithEGN, QWidget *Parent) : QTableView(Parent)
{
    setObjectName(QStringLiteral("grid"));
    DataSet &rows = DataMod().qryTemp1;
    m_model = new DataSetModel(rows, this);
    std::vector<DataSetColumn> columns{{.fieldName = QStringLiteral("Ime"), .title = QStringLiteral("Име")}};
    if (WithEGN)
        columns.push_back({.fieldName = QStringLiteral("EGN"), .title = QStringLiteral("ЕГН/ЛНЧ")});
    m_model->setColumnDescriptions(std::move(columns));
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // The name takes the room the EGN leaves.
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    if (WithEGN)
        horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Has to follow setModel, which installs a new selection model. Grid rows count from 0 and
    // records from 1, so row 0 is record 1; the comparison skips a needless move.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [&rows](const QModelIndex &current) {
        if (current.isValid() && rows.active() && !rows.isEmpty() && rows.recNo() != current.row() + 1)
            rows.moveTo(current.row() + 1);
    });
}

TPersonGrid::~TPersonGrid() = default;

// The bounds are the keys of months 1 and 12, both inclusive. Distinct covers the pair, so an EGN
// stored under two names gives two rows.
void TPersonGrid::Load(int Year)
{
    DataSet &rows = DataMod().qryTemp1;
    rows.close();
    rows.setSql(QStringLiteral("select distinct Ime, EGN from dolmVedom where Vid<>1 and Godina_Mesec between ? and ? "
                               "order by Ime, EGN"),
                {MonthKey(Year, 1), MonthKey(Year, 12)});
    rows.open();
    if (!rows.isEmpty())
        setCurrentIndex(m_model->index(0, 0));
}

QString TPersonGrid::CurrentEGN() const
{
    const DataSet &rows = DataMod().qryTemp1;
    if (!rows.active() || rows.isEmpty())
        return QString();
    return rows.fieldByName(QStringLiteral("EGN")).asString();
}
