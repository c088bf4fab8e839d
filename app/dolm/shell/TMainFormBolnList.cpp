// The page "Default"'s list of the current person's sick-leave certificates.
#include "TMainForm.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include "DataField.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "SlotGuard.h"
#include "TInfoTextPage.h"

namespace {

QString dateText(const DataField &field)
{
    return field.isNull() ? QString() : field.asDate().toString(QStringLiteral("dd.MM.yyyy"));
}

std::vector<DataSetColumn> bolnListColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    std::vector<DataSetColumn> columns;
    columns.push_back({.fieldName = QStringLiteral("FromDate"), .title = QStringLiteral("От дата"),
                       .displayText = dateText, .readOnly = true});
    columns.push_back({.fieldName = QStringLiteral("ToDate"), .title = QStringLiteral("До дата"),
                       .displayText = dateText, .readOnly = true});
    columns.push_back({.fieldName = QStringLiteral("ListNomer"), .title = QStringLiteral("Лист №"),
                       .alignment = right, .readOnly = true});
    columns.push_back({.fieldName = QStringLiteral("ListSeria"), .title = QStringLiteral("Серия"),
                       .readOnly = true});
    columns.push_back({.fieldName = QStringLiteral("ListGodina"), .title = QStringLiteral("Година"),
                       .alignment = right, .readOnly = true});
    columns.push_back({.fieldName = QStringLiteral("Continuation"), .title = QStringLiteral("Продължение"),
                       .displayText = [](const DataField &field) {
                           return field.asBoolean() ? QStringLiteral("да") : QString();
                       },
                       .readOnly = true});
    return columns;
}

} // namespace

void TMainForm::buildBolnList()
{
    auto *grid = new QTableView(m_generalPage);
    grid->setObjectName(QStringLiteral("grid_BolnList"));
    auto *model = new DataSetModel(qry_BolnList, grid);
    model->setColumnDescriptions(bolnListColumns());
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A row chosen in the list is the certificate the buttons work on.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && qry_BolnList.active() && !qry_BolnList.isEmpty()
                    && qry_BolnList.recNo() != current.row() + 1)
                    RunGuarded([&] { qry_BolnList.moveTo(current.row() + 1); });
            });
    m_generalPage->AddSideWidget(grid, 2);
}

void TMainForm::reopenBolnList()
{
    prepareDatasets();
    if (!qryVedom.active() || qryVedom.isEmpty()) {
        qry_BolnList.close();
        return;
    }
    qry_BolnList.close();
    qry_BolnList.setParams({qryVedom.fieldByName(QStringLiteral("EGN")).asString()});
    qry_BolnList.open();
}
