/*
 * Colours cells by their column and shown text at the time of painting, so a cell whose text is no
 * longer "0" loses its red without further calls.
 */
#include "TExtInfoGridDelegate.h"

#include "TQdCalendarController.h"

void TExtInfoGridDelegate::StyleCell(QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() == 1 || index.column() == 2)
        option.backgroundBrush = ColorFromWindowsValue(0xFAEFEB);
    if (index.data(Qt::DisplayRole).toString() == QLatin1String("0")) {
        option.palette.setColor(QPalette::Text, Qt::red);
        // Selected cells draw their text in this colour, so the red has to be set here too.
        option.palette.setColor(QPalette::HighlightedText, Qt::red);
    }
}

void TExtInfoGridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    StyleCell(*option, index);
}
