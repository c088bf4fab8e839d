/*
 * Turns the alignment into Qt flags, adding vertical centring, which setAlignment would otherwise
 * drop because it replaces both directions at once.
 */
#include "TQdEdit.h"

TQdEdit::TQdEdit(QWidget *parent) : QLineEdit(parent)
{
    SetAlignment(taLeftJustify);
}

void TQdEdit::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == taRightJustify)
        horizontal = Qt::AlignRight;
    else if (alignment == taCenter)
        horizontal = Qt::AlignHCenter;
    setAlignment(horizontal | Qt::AlignVCenter);
}
