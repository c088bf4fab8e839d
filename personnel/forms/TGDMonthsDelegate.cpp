/*
 * Picks the editor by what the model answers under m_role and afterwards recognises it by its
 * widget class, so the three overrides must agree: a combo box is filled and read here, any other
 * editor is left to the base class.
 */
#include "TGDMonthsDelegate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

TGDMonthsDelegate::TGDMonthsDelegate(int PickListRole, QObject *parent)
    : QStyledItemDelegate(parent), m_role(PickListRole)
{
}

QWidget *TGDMonthsDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    const QStringList items = index.data(m_role).toStringList();
    if (items.isEmpty()) {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The pattern makes every part optional: "-12,5" can be typed, "12,345" cannot, and a lone
        // "-" passes, so the model still has to parse the text.
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("-?\\d{0,12}([.,]\\d{0,2})?")), line));
        return editor;
    }
    auto *box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

void TGDMonthsDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        const int item = box->findText(index.data(Qt::EditRole).toString());
        // An empty cell opens on the first entry, which is stored if the editor is committed
        // unchanged.
        box->setCurrentIndex(item < 0 ? 0 : item);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TGDMonthsDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        model->setData(index, box->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
