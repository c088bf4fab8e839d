/*
 * Turns letters into capitals in a line edit as the user types.
 */
#include "KeyRules.h"

#include <QLineEdit>

void KeepUpperCase(QLineEdit *edit)
{
    // setText does not emit textEdited, so the correction below cannot call this handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int cursor = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(cursor);
        }
    });
}
