/*
 * Adapts a tree whose nodes are addressed by number to Qt's item model interface. An index carries
 * its node's number, so parents and children are looked up in the tree on demand and no item
 * objects are kept. The number -1 stands for the invisible root, whose children are the top-level
 * nodes in m_roots.
 */
#include "TClassifierTreeModel.h"

#include <algorithm>

TClassifierTreeModel::TClassifierTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

void TClassifierTreeModel::setTree(TClassifierTree Tree)
{
    beginResetModel();
    m_tree = std::move(Tree);
    // Must be refreshed inside the reset, or the top-level rows would still name nodes of the
    // previous tree.
    m_roots = m_tree.roots();
    endResetModel();
}

const std::vector<int> &TClassifierTreeModel::childrenOf(int Node) const
{
    return Node < 0 ? m_roots : m_tree.node(Node).Children;
}

int TClassifierTreeModel::nodeOf(const QModelIndex &Index)
{
    return Index.isValid() ? int(Index.internalId()) : -1;
}

QModelIndex TClassifierTreeModel::indexOfNode(int Node) const
{
    if (Node < 0 || Node >= m_tree.count())
        return {};
    // The row is the node's position among its siblings: node 9 among children 4, 9, 12 gets row
    // 1. A top-level node has a negative parent and is sought in m_roots.
    const std::vector<int> &siblings = childrenOf(m_tree.node(Node).Parent);
    const auto it = std::find(siblings.begin(), siblings.end(), Node);
    return createIndex(int(it - siblings.begin()), 0, quintptr(Node));
}

QModelIndex TClassifierTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const std::vector<int> &children = childrenOf(nodeOf(parent));
    if (column != 0 || row < 0 || row >= int(children.size()))
        return {};
    return createIndex(row, 0, quintptr(children[std::size_t(row)]));
}

QModelIndex TClassifierTreeModel::parent(const QModelIndex &child) const
{
    const int node = nodeOf(child);
    return node < 0 ? QModelIndex() : indexOfNode(m_tree.node(node).Parent);
}

int TClassifierTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return int(childrenOf(nodeOf(parent)).size());
}

int TClassifierTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TClassifierTreeModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return m_tree.displayText(nodeOf(index));
}
