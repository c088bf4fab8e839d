#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Replaces the document's content by the RTF; EQdException naming Source (a file name, or "" for none)
// when the bytes are no RTF at all. Unknown control words and ignorable groups are skipped.
void ReadRtf(const QByteArray &Rtf, QTextDocument &Doc, const QString &Source = QString());
// 7-bit RTF (\ansicpg1251, \'xx for CP1251 characters, \uN for others) that ReadRtf reads back unchanged.
QByteArray WriteRtf(const QTextDocument &Doc);
