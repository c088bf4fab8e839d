// The writing half of RtfDocument.h.
#include "RtfDocument.h"

#include <cmath>

#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextList>

#include "Cp1251.h"

namespace {

// Indents are held in document pixels and leave as twips, so a first-line indent of 20 pixels is
// written as \fi300.
constexpr qreal TwipsPerPixel = 15.0;

// RTF control words take whole numbers, so the value is rounded to the nearest one: 12.5 pixels
// give 187.5 twips and are written as 188.
QByteArray number(qreal value)
{
    return QByteArray::number(qRound(value));
}

// Text as 7-bit RTF: code page 1251 characters as \'xx, others as \uN with "?" for readers without Unicode.
void appendText(QByteArray &out, QStringView text)
{
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code == '\\' || code == '{' || code == '}') {
            out += '\\';
            out += char(code);
        } else if (code == '\t') {
            // The blank here and after \line ends the control word and is no text; without it a
            // following letter would be read as part of the word.
            out += "\\tab ";
        } else if (code == QChar::LineSeparator) {
            out += "\\line ";
        } else if (code == QChar::Nbsp) {
            out += "\\~";
        } else if (code >= 0x20 && code < 0x7f) {
            out += char(code);
        } else {
            unsigned char byte = 0;
            if (code >= 0x80 && Cp1251::byteOf(ch, byte)) {
                static const char hex[] = "0123456789abcdef";
                out += "\\'";
                out += hex[byte >> 4];
                out += hex[byte & 15];
            } else {
                out += "\\u" + QByteArray::number(qint16(code)) + '?';
            }
        }
    }
}

// WriteRtf fills the font table through this function and appendFormat looks fonts up through it,
// so both must resolve a format to the same name.
QString familyOf(const QTextCharFormat &format, const QTextDocument &doc)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return doc.defaultFont().family();
}

qreal pointSizeOf(const QTextCharFormat &format, const QTextDocument &doc)
{
    if (format.hasProperty(QTextFormat::FontPointSize))
        return format.fontPointSize();
    const qreal size = doc.defaultFont().pointSizeF();
    // A default font sized in pixels reports a point size of -1; 12 points are then written.
    return size > 0 ? size : 12;
}

QByteArray alignmentWord(Qt::Alignment align)
{
    if (align & Qt::AlignHCenter)
        return "\\qc";
    if (align & Qt::AlignJustify)
        return "\\qj";
    if (align & Qt::AlignRight)
        return "\\qr";
    return "\\ql";
}

// Only attributes that are on are written, so the caller must start from a reset state: after
// \plain or inside a group of its own. Fonts must already hold the format's family, or the index
// would be -1. \fs counts half points, so 10.5 pt becomes \fs21.
void appendFormat(QByteArray &out, const QTextCharFormat &format, const QTextDocument &doc,
                  const QStringList &fonts)
{
    out += "\\f" + QByteArray::number(fonts.indexOf(familyOf(format, doc)));
    out += "\\fs" + number(pointSizeOf(format, doc) * 2);
    if (format.fontWeight() >= QFont::DemiBold)
        out += "\\b";
    if (format.fontItalic())
        out += "\\i";
    if (format.fontUnderline())
        out += "\\ul";
    out += ' ';
}

} // namespace

QByteArray WriteRtf(const QTextDocument &Doc)
{
    // The default family comes first because \deff0 names entry 0. Paragraph marks and fragments
    // are both scanned, as both are written with a font index later.
    QStringList fonts{Doc.defaultFont().family()};
    for (QTextBlock block = Doc.begin(); block.isValid(); block = block.next()) {
        const QString blockFamily = familyOf(block.charFormat(), Doc);
        if (!fonts.contains(blockFamily))
            fonts += blockFamily;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString family = familyOf(it.fragment().charFormat(), Doc);
            if (!fonts.contains(family))
                fonts += family;
        }
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset204 ";
        appendText(out, fonts[i]);
        out += ";}";
    }
    out += "}\n";

    for (QTextBlock block = Doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat par = block.blockFormat();
        // \pard clears the previous paragraph's alignment, indents and bullet, which is why zero
        // indents can be left out below.
        out += "\\pard";
        out += alignmentWord(par.alignment());
        if (const qreal first = par.textIndent(); first != 0)
            out += "\\fi" + number(first * TwipsPerPixel);
        if (const qreal left = par.leftMargin(); left != 0)
            out += "\\li" + number(left * TwipsPerPixel);
        if (const qreal right = par.rightMargin(); right != 0)
            out += "\\ri" + number(right * TwipsPerPixel);
        if (block.textList())
            out += "{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'95}}";
        // The paragraph mark carries the format of an empty paragraph.
        out += "\\plain";
        appendFormat(out, block.charFormat(), Doc, fonts);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // The braces confine bold, italic and underline to this fragment; no words are written
            // to switch them off.
            out += "{";
            appendFormat(out, fragment.charFormat(), Doc, fonts);
            appendText(out, fragment.text());
            out += "}";
        }
        out += "\\par\n";
    }
    out += "}\n";
    return out;
}
