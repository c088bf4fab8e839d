/*
 * Provides the cell editor for a grid and decides which key presses go to the owning form instead
 * of the editor. Typed text is reported to the form as it changes, and the visibility of the
 * form's choice panel determines what Enter does to that text.
 */
#include "TKontCellDelegate.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>

#include "AutoOschetRules.h"
#include "TAutoOschetForm.h"

TKontCellDelegate::TKontCellDelegate(TAutoOschetForm *form, int MaxLength)
    : QStyledItemDelegate(form), m_form(form), m_maxLength(MaxLength)
{
}

QWidget *TKontCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setMaxLength(m_maxLength);
        // textEdited fires for typing but not when the editor is filled by code, so opening a cell
        // does not count as typing.
        QObject::connect(line, &QLineEdit::textEdited, m_form, &TAutoOschetForm::CellTyped);
    }
    return editor;
}

bool TKontCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (!m_form->ChoicePanel()->isHidden() && IsChoiceListKey(key)) {
            // Closing without commitData drops the typed text. Other choice list keys leave the
            // editor open.
            if (IsEnterKey(key))
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            m_form->GridKey(key);
            return true;
        }
        if (IsEnterKey(key)) {
            // The text is committed before the editor closes and before the form acts on Enter, so
            // the form finds the new value in the cell. Returning true keeps the base class from
            // handling the same Enter again.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            m_form->GridKey(key);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
