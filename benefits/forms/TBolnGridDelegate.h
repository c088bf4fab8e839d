#pragma once

#include <QStyledItemDelegate>

// The cells of the past-months grid: editors of days take digits only, editors of
// amounts digits and "."; the totals row (the last) is set off by a line above it.
class TBolnGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
