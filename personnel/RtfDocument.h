#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// The rich text of the HR documents as RTF: the subset that the templates and the editor use.
// Code page 1251 text with \'xx escapes and \uN for other characters, the font table, font and size, bold,
// italic, underline, left/centre/right/justified alignment, first-line, left and right indents (twips, a
// document pixel at 96 dpi being 15 twips), paragraphs, line breaks, tabs and bullets.

// Replaces the document's content by the RTF; EQdException naming Source (a file name, or "" for none)
// when the bytes are no RTF at all. Unknown control words and ignorable groups are skipped.
void ReadRtf(const QByteArray &Rtf, QTextDocument &Doc, const QString &Source = QString());
// 7-bit RTF (\ansicpg1251, \'xx for CP1251 characters, \uN for others) that ReadRtf reads back unchanged.
QByteArray WriteRtf(const QTextDocument &Doc);
