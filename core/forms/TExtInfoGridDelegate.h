#pragma once

#include <QStyledItemDelegate>

// Paints the grid of the month-data dialog: the days of the month and the working
// days on a pale background, and every cell showing "0" in red.
class TExtInfoGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style of a cell: what initStyleOption adds to the default.
    void StyleCell(QStyleOptionViewItem &option, const QModelIndex &index) const;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
