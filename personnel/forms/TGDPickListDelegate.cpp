/*
 * Decides on a combo box by the list found under m_role and recognises that box by its class when
 * the value is loaded and stored; editors made by the base class are loaded and stored by it too.
 */
#include "TGDPickListDelegate.h"

#include <QComboBox>

TGDPickListDelegate::TGDPickListDelegate(int PickListRole, QObject *parent)
    : QStyledItemDelegate(parent), m_role(PickListRole)
{
}

QWidget *TGDPickListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    const QStringList items = index.data(m_role).toStringList();
    if (items.isEmpty())
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

void TGDPickListDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        const int item = box->findText(index.data(Qt::EditRole).toString());
        // A value missing from the list falls back to the first entry: with "A" and "B" offered, a
        // cell holding "C" opens on "A" and stores "A" on commit.
        box->setCurrentIndex(item < 0 ? 0 : item);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TGDPickListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        model->setData(index, box->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
