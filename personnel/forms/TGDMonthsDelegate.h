#pragma once

#include <QStyledItemDelegate>

// The editors of the contract editor's month grid: a cell whose model offers a pick
// list (a QStringList under the role given) is chosen from a list; an amount is typed
// into a box that takes only digits, one point or comma and two decimals.
class TGDMonthsDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TGDMonthsDelegate(int PickListRole, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    int m_role;
};
