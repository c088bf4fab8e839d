#include "RtfDocument.h"

#include <QTextDocument>

void ReadRtf(const QByteArray &Rtf, QTextDocument &Doc, const QString &Source)
{
    Q_UNUSED(Source);
    Doc.setPlainText(QString::fromLatin1(Rtf));
}

QByteArray WriteRtf(const QTextDocument &Doc)
{
    return "{\\rtf1\\ansi\\ansicpg1251 " + Doc.toPlainText().toLatin1() + "}";
}
