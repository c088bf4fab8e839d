/*
 * Checks that RTF written from a QTextDocument reads back to the same document, and how the reader
 * treats RTF from other writers, cut-off RTF and input that is no RTF. A round trip case fills a
 * document through a cursor, sends it through WriteRtf and ReadRtf, and compares the two documents
 * in the textual form that describe gives them. The bytes are compared too: writing the document
 * that was read must give the first output again. The reading tests start from RTF spelled out in
 * place and look at the resulting text, formats and lists.
 */
#include "RtfDocument.h"

#include <functional>

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "Cp1251.h"
#include "EQdException.h"

namespace {

// What a round trip must keep: per block its text, alignment, indents and bullet; per fragment its text and
// character attributes.
QString describe(const QTextDocument &doc)
{
    QString out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat par = block.blockFormat();
        out += QStringLiteral("[align=%1 fi=%2 li=%3 ri=%4 list=%5]")
                   .arg(int(par.alignment() & Qt::AlignHorizontal_Mask))
                   .arg(par.textIndent())
                   .arg(par.leftMargin())
                   .arg(par.rightMargin())
                   .arg(block.textList() ? 1 : 0);
        // An empty block has no fragments, so it contributes its bracketed paragraph part alone
        // and its character format stays out of the comparison.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            out += QStringLiteral("<%1 %2pt%3%4%5>")
                       .arg(f.fontFamilies().toStringList().value(0))
                       .arg(f.fontPointSize())
                       .arg(f.fontWeight() >= QFont::DemiBold ? QStringLiteral(" b") : QString())
                       .arg(f.fontItalic() ? QStringLiteral(" i") : QString())
                       .arg(f.fontUnderline() ? QStringLiteral(" u") : QString());
            out += it.fragment().text();
        }
        out += QLatin1Char('\n');
    }
    return out;
}

// Sets each character attribute that describe prints, since an unset one reads as a default, such
// as a point size of 0, and could differ from what comes back from the RTF.
QTextCharFormat plainFormat(const QString &family = QStringLiteral("Times New Roman"), qreal size = 12)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(size);
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    return format;
}

// RTF source as the files hold it: code page 1251 bytes.
QByteArray cp1251(const char *utf8)
{
    return Cp1251::fromUnicode(QString::fromUtf8(utf8));
}

struct RoundTripCase
{
    const char *name;
    // Gets a cursor at the start of an empty document whose first block already has the plain
    // format.
    std::function<void(QTextCursor &)> build;
};

class RtfRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RtfRoundTrip, ReadsBackWhatWasWritten)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.setBlockCharFormat(plainFormat());
    GetParam().build(cursor);

    const QByteArray rtf = WriteRtf(doc);
    // The output has to be pure ASCII, with Cyrillic as escapes. The cast is needed because char
    // may be signed, and bytes from 128 up would then compare as negative.
    for (const char byte : rtf)
        ASSERT_LT(static_cast<unsigned char>(byte), 128u) << rtf.constData();

    QTextDocument back;
    ReadRtf(rtf, back);
    EXPECT_EQ(describe(back), describe(doc)) << rtf.constData();
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    // Catches what describe leaves out, and any drift that would grow with repeated loading and
    // saving.
    EXPECT_EQ(WriteRtf(back), rtf);
}

void paragraph(QTextCursor &c, const QString &text, const QTextBlockFormat &par,
               const QTextCharFormat &chars = plainFormat())
{
    // A new document already holds one empty block. The first call formats that block instead of
    // adding another, which would leave an empty paragraph on top. An empty text therefore can't
    // come first: the next call would take over its block.
    if (!c.atStart() || !c.block().text().isEmpty())
        c.insertBlock(par, chars);
    else
        c.setBlockFormat(par);
    c.insertText(text, chars);
}

QTextBlockFormat aligned(Qt::Alignment align)
{
    QTextBlockFormat par;
    par.setAlignment(align);
    return par;
}

INSTANTIATE_TEST_SUITE_P(Attributes, RtfRoundTrip, testing::Values(
    RoundTripCase{"cyrillic_text", [](QTextCursor &c) {
        c.insertText(QStringLiteral("Трудов договор № 12 – гр. София"), plainFormat());
    }},
    RoundTripCase{"font_and_size", [](QTextCursor &c) {
        c.insertText(QStringLiteral("Заглавие "), plainFormat(QStringLiteral("Arial"), 16));
        // RTF counts font sizes in half points, so 8.5 is the whole number 17 there and must not
        // be rounded to 8 or 9.
        c.insertText(QStringLiteral("дребно"), plainFormat(QStringLiteral("Courier New"), 8.5));
        c.insertText(QStringLiteral(" обикновено"), plainFormat());
    }},
    RoundTripCase{"bold_italic_underline", [](QTextCursor &c) {
        QTextCharFormat bold = plainFormat();
        bold.setFontWeight(QFont::Bold);
        QTextCharFormat italic = plainFormat();
        italic.setFontItalic(true);
        QTextCharFormat underline = plainFormat();
        underline.setFontUnderline(true);
        QTextCharFormat all = bold;
        all.setFontItalic(true);
        all.setFontUnderline(true);
        c.insertText(QStringLiteral("удебелен "), bold);
        c.insertText(QStringLiteral("наклонен "), italic);
        c.insertText(QStringLiteral("подчертан "), underline);
        c.insertText(QStringLiteral("всичко"), all);
    }},
    RoundTripCase{"alignments", [](QTextCursor &c) {
        paragraph(c, QStringLiteral("ляво"), aligned(Qt::AlignLeft));
        paragraph(c, QStringLiteral("центрирано"), aligned(Qt::AlignHCenter));
        paragraph(c, QStringLiteral("дясно"), aligned(Qt::AlignRight));
        paragraph(c, QStringLiteral("двустранно"), aligned(Qt::AlignJustify));
    }},
    RoundTripCase{"indents", [](QTextCursor &c) {
        QTextBlockFormat par;
        par.setTextIndent(48);
        par.setLeftMargin(24);
        par.setRightMargin(12);
        paragraph(c, QStringLiteral("отстъпи"), par);
        QTextBlockFormat hanging;
        // A hanging indent: the first line starts at 36 - 24 = 12 and the following lines at 36,
        // so the sign has to survive.
        hanging.setTextIndent(-24);
        hanging.setLeftMargin(36);
        paragraph(c, QStringLiteral("висящ ред"), hanging);
    }},
    RoundTripCase{"paragraphs_breaks_tabs", [](QTextCursor &c) {
        paragraph(c, QStringLiteral("първи\tс табулация"), QTextBlockFormat());
        paragraph(c, QString(), QTextBlockFormat(), plainFormat(QStringLiteral("Arial"), 20));
        // The line separator breaks the line inside one block, so it must not come back as a
        // second paragraph.
        paragraph(c, QStringLiteral("ред") + QChar(QChar::LineSeparator) + QStringLiteral("нов ред"),
                  QTextBlockFormat());
        // An empty paragraph at the end is easily lost, as the last paragraph mark in RTF may or
        // may not open a new one.
        paragraph(c, QString(), QTextBlockFormat());
    }},
    RoundTripCase{"bullets", [](QTextCursor &c) {
        paragraph(c, QStringLiteral("преди"), QTextBlockFormat());
        QTextListFormat list;
        list.setStyle(QTextListFormat::ListDisc);
        c.insertBlock(QTextBlockFormat(), plainFormat());
        c.createList(list);
        c.insertText(QStringLiteral("първа точка"), plainFormat());
        // Without arguments insertBlock copies the current block format, list membership included,
        // which makes this the second item. The call below passes a fresh format and so leaves the
        // list.
        c.insertBlock();
        c.insertText(QStringLiteral("втора точка"), plainFormat());
        c.insertBlock(QTextBlockFormat(), plainFormat());
        c.insertText(QStringLiteral("след"), plainFormat());
    }},
    RoundTripCase{"escapes_and_other_characters", [](QTextCursor &c) {
        // Backslash and braces are RTF syntax. The euro sign and ё exist in code page 1251, while
        // ✓, Ѣ and 日本 do not. toPlainText turns a no-break space into a space, so the fragment
        // text in describe is what shows whether it was kept.
        c.insertText(QStringLiteral("\\ { } ✓ € ё Ѣ 日本 ") + QChar(QChar::Nbsp) + QStringLiteral("край"),
                     plainFormat());
    }},
    RoundTripCase{"cyrillic_font_name", [](QTextCursor &c) {
        // The font name goes through the font table, not the text, and has to be escaped there as
        // well.
        c.insertText(QStringLiteral("текст"), plainFormat(QStringLiteral("Шрифт Ъ"), 11));
    }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RtfRead, DecodesCp1251BytesAndUnicodeEscapes)
{
    // "Здравей" as code page 1251 escapes and as raw bytes, a \uN with its fallback, a negative \uN.
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Arial;}}"
                           "\\'c7\\'e4\\'f0\\'e0\\'e2\\'e5\\'e9 " + Cp1251::fromUnicode(QStringLiteral("свят"))
                           + " \\u10003?\\uc2\\u-10179??x\\par}";
    QTextDocument doc;
    ReadRtf(rtf, doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Здравей свят ✓") + QChar(char16_t(55357)) + QStringLiteral("x"));
}

TEST(RtfRead, ForeignRtfLoadsItsTextWithoutTheUnknownGroups)
{
    const QByteArray rtf = cp1251(
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1026{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}"
        "{\\f1\\fswiss{\\*\\panose 020b0604020202020204}Arial;}}\n"
        "{\\colortbl;\\red0\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}"
        "{\\info{\\title Заглавие}{\\author Някой}}{\\*\\generator Writer 1.0;}"
        "{\\*\\rsidtbl \\rsid123}\\viewkind4\\pard\\plain\\f1\\fs28\\b Договор\\b0\\par\n"
        "{\\pict\\wmetafile8\\picw100\\pich100 0100090000035000000000}"
        "\\pard\\qc{\\*\\bkmkstart x}текст\\emdash{\\*\\unknowndest скрито}\\unknownword5  след"
        "{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}\\par}");
    QTextDocument doc;
    ReadRtf(rtf, doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Договор\nтекст— след7"));
    const QTextBlock first = doc.begin();
    const QTextCharFormat f = first.begin().fragment().charFormat();
    EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    // \fs28 is 28 half points, so 14 points.
    EXPECT_EQ(f.fontPointSize(), 14);
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_EQ(first.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST(RtfRead, OldStyleBulletsAndListTextBecomeAListWithoutTheMarker)
{
    // The fonts here stand in the table without braces of their own, parted by semicolons. The
    // second item has no \pn group: it stays in the list because paragraph properties last until
    // \pard.
    const QByteArray rtf = cp1251("{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Arial;\\f1\\fnil Symbol;}"
                           "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}едно\\par"
                           "{\\pntext\\f1\\'b7\\tab}две\\par\\pard три\\par}");
    QTextDocument doc;
    ReadRtf(rtf, doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("едно\nдве\nтри"));
    const QTextBlock one = doc.begin();
    ASSERT_NE(one.textList(), nullptr);
    // Both items must share one QTextList; a list per paragraph would also look right in the text.
    EXPECT_EQ(one.next().textList(), one.textList());
    EXPECT_EQ(one.next().next().textList(), nullptr);
    // The switch to \f1 ends with the marker's group, so the item text keeps the first font.
    EXPECT_EQ(one.begin().fragment().charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
}

TEST(RtfRead, NoRtfRaisesAnErrorNamingTheFile)
{
    QTextDocument doc;
    // The text set here must outlast the failed reads, so ReadRtf has to recognise the input
    // before it clears the document.
    doc.setPlainText(QStringLiteral("остава"));
    for (const QByteArray &bytes : {QByteArray("plain text"), QByteArray(), QByteArray("{\\rtx1 x}")}) {
        try {
            ReadRtf(bytes, doc, QStringLiteral("/data/docs/trDog12.rtf"));
            ADD_FAILURE() << "no error for " << bytes.constData();
        } catch (const EQdException &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("/data/docs/trDog12.rtf"))) << qPrintable(e.message());
        }
    }
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("остава"));
}

TEST(RtfRead, TruncatedRtfKeepsTheTextReadSoFar)
{
    QTextDocument doc;
    ReadRtf(cp1251("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 начало\\par кра\\'e9"), doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("начало\nкрай"));
    // An escape with one hex digit is dropped. Expecting just "a" also shows that a second read
    // replaces the earlier content.
    ReadRtf("{\\rtf1 a\\'e", doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("a"));
}

} // namespace
