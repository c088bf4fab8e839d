#pragma once

#include <QStringList>
#include <QVariantList>

class DataSet;

// Keeps a detail dataset on the rows of its master's current row. The detail is a
// live or read-only query whose condition has one "?" per master field; whenever
// the master's current row changes while it browses (it opens, scrolls, posts,
// cancels, deletes or is refreshed), the detail is reopened with the values of
// those fields of the master's current row bound in order (nulls when the master
// is empty, so the detail is empty too). A pending edit of the detail is posted
// before it is reopened. While the master edits or inserts, the detail stays as it
// is; when the master closes, the detail closes. The link follows the master's
// change observers, so it waits while the master's controls are disabled and
// catches up once when they are enabled again.
//
// The link must not outlive either dataset.
class MasterDetailLink
{
public:
    MasterDetailLink(DataSet &master, DataSet &detail, const QStringList &masterFields);
    ~MasterDetailLink();
    MasterDetailLink(const MasterDetailLink &) = delete;
    MasterDetailLink &operator=(const MasterDetailLink &) = delete;

    // The master's values the detail was last opened with.
    const QVariantList &boundValues() const { return m_bound; }
    // Brings the detail to the master's current row now.
    void sync();

private:
    DataSet &m_master;
    DataSet &m_detail;
    QStringList m_fields;
    QVariantList m_bound;
};
