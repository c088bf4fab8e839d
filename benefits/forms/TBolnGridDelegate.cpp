/*
 * Attaches a key filter chosen by column to the grid's line editors and draws the rule above the
 * last row.
 */
#include "TBolnGridDelegate.h"

#include <QLineEdit>
#include <QPainter>

#include "QdControls.h"
#include "TKeyFilterInstaller.h"
#include "TPastMonthsTable.h"

namespace {

constexpr int s_cellLength = 10;

} // namespace

QWidget *TBolnGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        // Columns from ColGross onward take the decimal filter, those before it the digit filter.
        const bool amount = index.column() >= TPastMonthsTable::ColGross;
        new TKeyFilterInstaller(edit, s_cellLength, amount ? &DecimalKeyFilter : &DigitKeyFilter);
    }
    return editor;
}

void TBolnGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // The line comes after the base painting, which would otherwise cover it with the cell's
    // background.
    if (index.row() == index.model()->rowCount() - 1) {
        painter->save();
        painter->setPen(option.palette.color(QPalette::WindowText));
        painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        painter->restore();
    }
}
