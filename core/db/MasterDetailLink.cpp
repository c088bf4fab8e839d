/*
 * Reopens the detail with the values of the master's current row, once on construction and then
 * whenever the master notifies its observer.
 */
#include "MasterDetailLink.h"

#include "DataField.h"
#include "DataSet.h"

MasterDetailLink::MasterDetailLink(DataSet &master, DataSet &detail, const QStringList &masterFields)
    : m_master(master), m_detail(detail), m_fields(masterFields)
{
    m_master.addChangeObserver(this, [this] { sync(); });
    sync();
}

MasterDetailLink::~MasterDetailLink()
{
    // The observer captured this, so it has to be gone before the link is.
    m_master.removeChangeObserver(this);
}

void MasterDetailLink::sync()
{
    if (!m_master.active()) {
        m_bound.clear();
        m_detail.close();
        return;
    }
    if (m_master.state() != TDataSetState::Browse)
        return;
    QVariantList values;
    for (const QString &name : m_fields)
        values << (m_master.isEmpty() ? QVariant() : m_master.fieldByName(name).value());
    if (m_detail.state() == TDataSetState::Edit || m_detail.state() == TDataSetState::Insert)
        m_detail.post();
    m_detail.close();
    m_detail.setParams(values);
    // Set before open(), so boundValues() is already right while the detail opens.
    m_bound = values;
    m_detail.open();
}
