#pragma once

#include <QAbstractItemModel>

#include "TClassifierTree.h"

// A classifier tree as an item model: one column, each node's display text; an
// item's internal id is the node's index.
class TClassifierTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit TClassifierTreeModel(QObject *parent = nullptr);

    void setTree(TClassifierTree Tree);
    const TClassifierTree &tree() const { return m_tree; }
    QModelIndex indexOfNode(int Node) const;
    static int nodeOf(const QModelIndex &Index);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    const std::vector<int> &childrenOf(int Node) const;

    TClassifierTree m_tree;
    std::vector<int> m_roots;
};
