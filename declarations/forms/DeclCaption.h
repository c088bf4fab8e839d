#pragma once

#include <QString>

// A caption of the declarations' windows as shown: each "\r\n" a line break.
inline QString DeclCaption(const QString &text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}
