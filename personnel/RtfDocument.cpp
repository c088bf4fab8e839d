/*
 * Reads RTF bytes into a QTextDocument in one forward pass. ReadRtf checks the signature, empties
 * the document and runs RtfReader, whose read() splits the input into braces, control words and
 * characters. Each brace group has its own entry on a stack, so character formatting ends with its
 * group. Text gathers in m_text and is inserted by flushText in the format then in force, so it
 * must be flushed before that format changes or its group closes.
 */
#include "RtfDocument.h"

#include <vector>

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextListFormat>

#include "Cp1251.h"
#include "EQdException.h"

namespace {

// Twips per document pixel (1440 twips an inch, 96 pixels an inch).
constexpr qreal TwipsPerPixel = 15.0;

// Destinations whose text is never part of the document.
bool isSkippedDestination(const QByteArray &word)
{
    // Names are compared whole, so variants such as headerl need entries of their own.
    static const char *const skipped[] = {
        "colortbl", "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer",
        "footerl", "footerr", "footerf", "footnote", "listtable", "listoverridetable", "pntext", "pntxta",
        "pntxtb", "listtext", "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping",
        "latentstyles", "datastore", "fldinst", "object", "objdata", "shp", "shpinst", "nonshppict",
        "revtbl", "filetbl", "bkmkstart", "bkmkend", "private", "template", "author", "title", "subject",
        "comment", "doccomm", "keywords", "operator", "company", "pgdsctbl", "mmathPr", "xe", "tc"};
    for (const char *name : skipped)
        if (word == name)
            return true;
    return false;
}

// The characters that control words stand for.
char16_t symbolOf(const QByteArray &word)
{
    // A \line becomes a line separator, which breaks the line without starting a new block. The 0
    // returned for other words is what controlWord tests to go on.
    static const std::pair<const char *, char16_t> symbols[] = {
        {"line", QChar::LineSeparator}, {"tab", u'\t'}, {"bullet", 0x2022}, {"emdash", 0x2014},
        {"endash", 0x2013}, {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}};
    for (const auto &[name, symbol] : symbols)
        if (word == name)
            return symbol;
    return 0;
}

// The defaults are what \plain returns to: font -1 means the document's default font, and 24
// half-points are 12 points.
struct CharState
{
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Copied when a group opens and dropped when it closes, so a nested group inherits these settings
// but its changes don't reach the outer one.
struct GroupState
{
    CharState chars;
    int unicodeSkip = 1;
    bool skip = false;       // text of this group is dropped
    bool fontTable = false;  // the group is the font table or one of its entries
    bool bulletDest = false; // the old-style paragraph numbering destination
};

// Held once by the reader and not per group: the bullet flag is set inside the \pn group and must
// outlive its closing brace. \pard resets it.
struct ParState
{
    Qt::Alignment align = Qt::AlignLeft;
    int firstTwips = 0;
    int leftTwips = 0;
    int rightTwips = 0;
    bool bullet = false;
};

// Keeps references to the bytes and the document, so both must outlive the reader. It is built for
// a single read().
class RtfReader
{
public:
    RtfReader(const QByteArray &rtf, QTextDocument &doc) : m_rtf(rtf), m_doc(doc), m_cursor(&doc) {}

    void read();

private:
    void controlWord(const QByteArray &word, bool hasParam, int param);
    void text(QChar ch);
    void flushText();
    void storeFont();
    void endParagraph();
    void applyParagraph();
    QTextCharFormat charFormat() const;
    QChar byteChar(unsigned char byte) const;

    GroupState &state() { return m_stack.back(); }

    const QByteArray &m_rtf;
    QTextDocument &m_doc;
    QTextCursor m_cursor;
    std::vector<GroupState> m_stack;
    ParState m_par;
    // Numbers the font table skips stay as empty names.
    std::vector<QString> m_fonts;     // by font number
    QString m_fontName;               // the font table entry being read
    int m_fontNumber = -1;
    int m_defaultFont = 0;
    // Stays true unless an \ansicpg word names a page other than 1251.
    bool m_cp1251 = true;
    int m_pendingSkip = 0;            // characters after \uN still to drop
    QString m_text;                   // text of the current run
    // True once the current block has received its paragraph format.
    bool m_paragraphStarted = false;
    bool m_firstParagraph = true;
};

// Any code page other than 1251 is read as Latin-1.
QChar RtfReader::byteChar(unsigned char byte) const
{
    return m_cp1251 ? Cp1251::charOf(byte) : QChar(QLatin1Char(char(byte)));
}

QTextCharFormat RtfReader::charFormat() const
{
    const CharState &c = m_stack.back().chars;
    QTextCharFormat format;
    const int font = c.font >= 0 ? c.font : m_defaultFont;
    // An unknown number or an empty name sets no family, which leaves the choice to the document's
    // default font.
    if (font >= 0 && font < int(m_fonts.size()) && !m_fonts[std::size_t(font)].isEmpty())
        format.setFontFamilies({m_fonts[std::size_t(font)]});
    // Halving in floating point keeps half sizes: \fs21 gives 10.5 points.
    format.setFontPointSize(c.halfPoints / 2.0);
    format.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(c.italic);
    format.setFontUnderline(c.underline);
    return format;
}

void RtfReader::applyParagraph()
{
    QTextBlockFormat block;
    block.setAlignment(m_par.align);
    // An indent of 720 twips, half an inch, becomes 48 pixels.
    block.setTextIndent(m_par.firstTwips / TwipsPerPixel);
    block.setLeftMargin(m_par.leftTwips / TwipsPerPixel);
    block.setRightMargin(m_par.rightTwips / TwipsPerPixel);
    m_cursor.setBlockFormat(block);
    if (m_par.bullet) {
        // Consecutive bulleted paragraphs join the list of the block before them; a new list
        // starts only when that block has none.
        QTextBlock previous = m_cursor.block().previous();
        QTextList *list = previous.isValid() ? previous.textList() : nullptr;
        if (list)
            list->add(m_cursor.block());
        else {
            QTextListFormat listFormat;
            listFormat.setStyle(QTextListFormat::ListDisc);
            m_cursor.createList(listFormat);
        }
    }
}

void RtfReader::storeFont()
{
    // A font table entry ends: its name runs up to the ";".
    if (m_fontNumber >= 0) {
        const QString name = m_fontName.section(QLatin1Char(';'), 0, 0).trimmed();
        if (!name.isEmpty()) {
            // Entries may come in any number order, so the vector grows to fit the highest one
            // seen.
            if (m_fontNumber >= int(m_fonts.size()))
                m_fonts.resize(std::size_t(m_fontNumber) + 1);
            m_fonts[std::size_t(m_fontNumber)] = name;
        }
    }
    // The reset makes a second call harmless: an entry's own group stores it, and the closing of
    // the whole table then finds -1 and adds nothing.
    m_fontNumber = -1;
    m_fontName.clear();
}

void RtfReader::flushText()
{
    if (m_text.isEmpty())
        return;
    // The paragraph format is applied with the first text and not at the paragraph's start,
    // because \pard, \qc and the indents arrive in between.
    if (!m_paragraphStarted) {
        applyParagraph();
        m_paragraphStarted = true;
    }
    m_cursor.insertText(m_text, charFormat());
    m_text.clear();
}

void RtfReader::endParagraph()
{
    flushText();
    // An empty paragraph never went through flushText's formatting, so its alignment and indents
    // are set here.
    if (!m_paragraphStarted)
        applyParagraph();
    // The block's own character format keeps the size of an empty paragraph.
    m_cursor.setBlockCharFormat(charFormat());
    // The new block starts with a plain format, so it doesn't inherit list membership. m_par is
    // kept, and a paragraph without \pard takes the same settings again when it is formatted.
    m_cursor.insertBlock(QTextBlockFormat(), charFormat());
    m_paragraphStarted = false;
}

// The fallback count comes first, so dropped characters reach neither the font name nor the text.
void RtfReader::text(QChar ch)
{
    if (m_pendingSkip > 0) {
        --m_pendingSkip;
        return;
    }
    if (state().skip)
        return;
    if (state().fontTable) {
        m_fontName += ch;
        return;
    }
    m_text += ch;
}

void RtfReader::controlWord(const QByteArray &word, bool hasParam, int param)
{
    GroupState &s = state();
    if (m_pendingSkip > 0 && word != "u") {
        // A control word counts as one character of the \uN fallback.
        --m_pendingSkip;
        return;
    }
    if (word == "fonttbl") {
        // Groups opened inside the table inherit the flag, so entries with braces of their own are
        // read as font names too.
        s.fontTable = true;
        return;
    }
    if (isSkippedDestination(word)) {
        // The flag holds until this group closes; its nested groups copy it.
        s.skip = true;
        return;
    }
    if (word == "pn") {
        s.bulletDest = true;
        s.skip = true;
        return;
    }
    // Has to stand before the skip test below, since \pn has already set skip in this group.
    if (word == "pnlvlblt") {
        if (s.bulletDest)
            m_par.bullet = true;
        return;
    }
    if (s.skip)
        return;
    if (s.fontTable) {
        if (word == "f") {
            // In a table without inner braces the next \f is what ends the previous entry. With
            // inner braces nothing is pending yet and the call does nothing.
            storeFont();
            m_fontNumber = param;
        }
        return;
    }
    CharState &c = s.chars;
    // A switch without a number turns on: \b and \b1 start bold, \b0 ends it.
    const bool on = !hasParam || param != 0;
    if (word == "par") {
        endParagraph();
        return;
    }
    if (const char16_t symbol = symbolOf(word)) {
        text(QChar(symbol));
        return;
    }
    if (word == "u") {
        // RTF writes the code as a signed 16-bit number, so values above 32767 come negative:
        // -4000 stands for 61536.
        const int code = param < 0 ? param + 65536 : param;
        text(code >= 0 && code <= 0xFFFF ? QChar(char16_t(code)) : QChar(u'?'));
        // Set after text(), which would otherwise count the character itself as its own fallback.
        m_pendingSkip = s.unicodeSkip;
        return;
    } else if (word == "uc") {
        s.unicodeSkip = std::max(0, param);
        return;
    } else if (word == "ansicpg") {
        m_cp1251 = param == 1251;
        return;
    } else if (word == "deff") {
        m_defaultFont = param;
        return;
    }
    // Everything below changes the format of the text that follows.
    if (word == "f" || word == "fs" || word == "b" || word == "i" || word == "ul" || word == "ulnone"
        || word == "plain" || word == "pard" || word == "ql" || word == "qc" || word == "qr" || word == "qj"
        || word == "fi" || word == "li" || word == "ri" || word == "ls")
        flushText();
    if (word == "f") {
        c.font = param;
    } else if (word == "fs") {
        // A missing, zero or negative size falls back to 12 points.
        c.halfPoints = hasParam && param > 0 ? param : 24;
    } else if (word == "b") {
        c.bold = on;
    } else if (word == "i") {
        c.italic = on;
    } else if (word == "ul") {
        c.underline = on;
    } else if (word == "ulnone") {
        c.underline = false;
    } else if (word == "plain") {
        // Resets the character format only; alignment, indents and bullet wait for \pard.
        c = CharState();
    } else if (word == "pard") {
        m_par = ParState();
    } else if (word == "ql") {
        m_par.align = Qt::AlignLeft;
    } else if (word == "qc") {
        m_par.align = Qt::AlignHCenter;
    } else if (word == "qr") {
        m_par.align = Qt::AlignRight;
    } else if (word == "qj") {
        m_par.align = Qt::AlignJustify;
    } else if (word == "fi") {
        m_par.firstTwips = param;
    } else if (word == "li") {
        m_par.leftTwips = param;
    } else if (word == "ri") {
        m_par.rightTwips = param;
    } else if (word == "ls") {
        // Any positive list number gives a disc bullet, as the list table that would describe it
        // is skipped; \ls0 ends the bullet.
        m_par.bullet = param > 0;
    }
}

void RtfReader::read()
{
    // The bottom entry gives text outside any group a state and is never popped, so state() can
    // rely on a non-empty stack.
    m_stack.push_back(GroupState());
    const int size = int(m_rtf.size());
    int pos = 0;
    while (pos < size) {
        const char ch = m_rtf[pos];
        if (ch == '{') {
            m_pendingSkip = 0;
            if (!m_stack.back().fontTable)
                flushText();
            // Text before the brace has been flushed by now, because a group that turns out to be
            // skipped doesn't flush when it closes.
            GroupState inner = m_stack.back();
            // Cleared so that \pnlvlblt counts only directly in the \pn group.
            inner.bulletDest = false;
            m_stack.push_back(inner);
            ++pos;
        } else if (ch == '}') {
            m_pendingSkip = 0;
            GroupState &closing = m_stack.back();
            if (closing.fontTable && !closing.skip)
                storeFont();
            // Must come before the pop: charFormat reads the top of the stack, and the text
            // belongs to the closing group.
            if (!closing.fontTable && !closing.skip)
                flushText();
            if (m_stack.size() > 1)
                m_stack.pop_back();
            ++pos;
        } else if (ch == '\\') {
            ++pos;
            if (pos >= size)
                break;
            const char next = m_rtf[pos];
            if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')) {
                int start = pos;
                while (pos < size && ((m_rtf[pos] >= 'a' && m_rtf[pos] <= 'z') || (m_rtf[pos] >= 'A' && m_rtf[pos] <= 'Z')))
                    ++pos;
                const QByteArray word = m_rtf.mid(start, pos - start);
                bool hasParam = false;
                int param = 0;
                bool negative = false;
                // A minus belongs to the number only when a digit follows; otherwise it stays in
                // the input and is read as text.
                if (pos < size && m_rtf[pos] == '-' && pos + 1 < size && m_rtf[pos + 1] >= '0' && m_rtf[pos + 1] <= '9') {
                    negative = true;
                    ++pos;
                }
                while (pos < size && m_rtf[pos] >= '0' && m_rtf[pos] <= '9') {
                    hasParam = true;
                    // Stops the number at nine digits, at most 999999999, which fits an int;
                    // further digits are consumed but ignored.
                    if (param < 100000000)
                        param = param * 10 + (m_rtf[pos] - '0');
                    ++pos;
                }
                if (negative)
                    param = -param;
                // One blank after a control word is its delimiter and is swallowed; a second one
                // is text.
                if (pos < size && m_rtf[pos] == ' ')
                    ++pos;
                controlWord(word, hasParam, param);
            } else if (next == '\'') {
                // Two hex digits must follow the quote: \'c8 is byte 200, "И" in code page 1251. A
                // pair that is not hex is consumed without giving a character, and a sequence cut
                // short ends the reading.
                if (pos + 2 < size) {
                    bool ok = false;
                    const int value = m_rtf.mid(pos + 1, 2).toInt(&ok, 16);
                    pos += 3;
                    if (ok)
                        text(byteChar(static_cast<unsigned char>(value)));
                } else {
                    pos = size;
                }
            } else if (next == '*') {
                ++pos;
                // An ignorable destination: skipped unless it is the bullet numbering.
                int look = pos;
                while (look < size && (m_rtf[look] == '\r' || m_rtf[look] == '\n' || m_rtf[look] == ' '))
                    ++look;
                // Only a look ahead: pos stays put, so the main loop still reads the \pn word
                // itself. \pnseclvl shares the prefix and is ruled out by name; \pntext and its
                // like pass here and are skipped in controlWord.
                const QByteArrayView rest = QByteArrayView(m_rtf).sliced(look);
                if (!rest.startsWith("\\pn") || rest.startsWith("\\pnseclvl"))
                    state().skip = true;
            } else {
                // A control symbol is one character with no delimiter after it. A backslash before
                // a line break acts as \par, and symbols not handled here give no text but still
                // use up one pending fallback character.
                ++pos;
                if (next == '\\' || next == '{' || next == '}')
                    text(QLatin1Char(next));
                else if (next == '~')
                    text(QChar(0x00A0));
                else if (next == '_')
                    text(QChar(0x2011));
                else if (next == '\r' || next == '\n')
                    controlWord("par", false, 0);
                else if (m_pendingSkip > 0)
                    --m_pendingSkip;
            }
        } else if (ch == '\r' || ch == '\n') {
            ++pos;
        } else {
            text(byteChar(static_cast<unsigned char>(ch)));
            ++pos;
        }
    }
    // Picks up text left over when the input ends without a closing brace or a \par.
    flushText();
    if (m_paragraphStarted) {
        // The last paragraph had no \par: it is the document's last block.
        m_cursor.setBlockCharFormat(charFormat());
    }
}

bool looksLikeRtf(const QByteArray &rtf)
{
    int start = 0;
    while (start < rtf.size() && (rtf[start] == ' ' || rtf[start] == '\r' || rtf[start] == '\n' || rtf[start] == '\t'))
        ++start;
    return rtf.mid(start, 5) == "{\\rtf";
}

} // namespace

void ReadRtf(const QByteArray &Rtf, QTextDocument &Doc, const QString &Source)
{
    // Tested before the document is touched, so a rejected input leaves its content as it was.
    if (!looksLikeRtf(Rtf)) {
        throw EQdException(Source.isEmpty()
                               ? QStringLiteral("Документът не е във формат RTF.")
                               : QStringLiteral("Файлът \"%1\" не е документ във формат RTF.").arg(Source));
    }
    // Loading is no edit that undo could take back.
    const bool undo = Doc.isUndoRedoEnabled();
    Doc.setUndoRedoEnabled(false);
    Doc.clear();
    RtfReader reader(Rtf, Doc);
    reader.read();
    // A final \par leaves an empty last block that the writer would not give back.
    QTextBlock last = Doc.lastBlock();
    // A block's length includes its separator, so 1 means empty. A document that is just one empty
    // block is kept, as there is nothing to merge it into.
    if (last.isValid() && last.length() == 1 && last.previous().isValid()) {
        QTextCursor cursor(&Doc);
        cursor.movePosition(QTextCursor::End);
        // At the end of the document this removes the separator before the empty block, joining it
        // to the previous paragraph.
        cursor.deletePreviousChar();
    }
    Doc.setUndoRedoEnabled(undo);
    // The insertions marked the document as changed, though its content is what was just loaded.
    Doc.setModified(false);
}
