#pragma once

#include <QStyledItemDelegate>

// Edits a cell whose model offers a pick list (a QStringList under the role given)
// with a list to choose from; other cells as usual.
class TGDPickListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TGDPickListDelegate(int PickListRole, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    int m_role;
};
