#pragma once

#include <QChar>

#include "QdControls.h"

class QLineEdit;

// A key filter for TKeyFilterInstaller: the length rule, then the character rule.
template <bool (*Allowed)(QChar)>
void RuleKeys(QWidget *control, int maxLength, QChar &key)
{
    LengthKeyFilter(control, maxLength, key);
    if (!key.isNull() && !Allowed(key))
        key = QChar();
}

// Typed text is kept in capitals, the cursor where it was.
void KeepUpperCase(QLineEdit *edit);
