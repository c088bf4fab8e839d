// The page "Default"'s list of the current person's sick-leave certificates.
#include "TMainForm.h"

#include <QHeaderView>
#include <QTableView>

#include "DataField.h"
#include "DataSet.h"
#include "DataSetListView.h"
#include "TInfoTextPage.h"

namespace {

// A null date gives an empty cell; 5 March 2024 gives "05.03.2024".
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
                           // A false value leaves the cell blank instead of printing a word for
                           // "no".
                           return field.asBoolean() ? QStringLiteral("да") : QString();
                       },
                       .readOnly = true});
    return columns;
}

} // namespace

void TMainForm::buildBolnList()
{
    // The grid is bound to qry_BolnList itself, so reopenBolnList changes the rows by reopening
    // that dataset and the grid is not built again.
    QTableView *grid =
        NewDataSetListView(qry_BolnList, bolnListColumns(), QStringLiteral("grid_BolnList"), m_generalPage);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_generalPage->AddSideWidget(grid, 2);
}

void TMainForm::reopenBolnList()
{
    // This must come before setParams: after a change of folder it sets the query up anew, with a
    // null in place of the EGN.
    prepareDatasets();
    // Without a current person there is no EGN to ask for; closing the list keeps it from showing
    // the certificates of the person shown before.
    if (!qryVedom.active() || qryVedom.isEmpty()) {
        qry_BolnList.close();
        return;
    }
    qry_BolnList.close();
    // The single value fills the one placeholder of the condition "EGN = ?" that prepareDatasets
    // sets.
    qry_BolnList.setParams({qryVedom.fieldByName(QStringLiteral("EGN")).asString()});
    qry_BolnList.open();
}
