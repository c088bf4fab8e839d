/*
 * Turns the flat list of change lines into one HTML table, choosing the kind of row by a line's
 * first character. Build() walks the list once and remembers only whether a text cell is still
 * open; Escape() is applied to each text taken from the list.
 */
#include "TChangeLogWriter.h"

#include "Cp1251.h"

// Goes character by character, so an ampersand it has written itself is never escaped again. An
// arrow U+2192, which the code page lacks, becomes "&#8594;".
QString TChangeLogWriter::Escape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        unsigned char byte = 0;
        if (ch == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (ch == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (ch == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else if (ch == QLatin1Char('"'))
            out += QStringLiteral("&quot;");
        else if (ch.isSurrogate() || !Cp1251::byteOf(ch, byte))
            out += QStringLiteral("&#%1;").arg(ch.unicode());
        else
            out += ch;
    }
    return out;
}

QByteArray TChangeLogWriter::Build(const QStringList &changeList)
{
    QStringList lines;
    lines << QStringLiteral("<html><head><title>Списък с промени</title>"
                            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
                            "</head></html>");
    lines << QStringLiteral("<body bgcolor=\"#D2D9D2\"><table cellpadding=\"4\" cellspacing=\"0\" "
                            "bgcolor=\"#DEDEDE\" border=\"1\" bordercolor=\"#666666\" "
                            "bordercolorlight=\"#999999\">");
    bool cellOpen = false;
    // Does nothing when no cell is open, so it can be called before any new row and once more at
    // the end.
    const auto endTextCell = [&] {
        if (cellOpen) {
            lines << QStringLiteral("</font></td></tr>");
            cellOpen = false;
        }
    };
    for (const QString &line : changeList) {
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('<'))) {
            endTextCell();
            qsizetype close = line.indexOf(QLatin1Char('>'), 1);
            // For "<setup.exe>" close is 10 and the nine characters between the brackets are
            // taken; without a ">" the rest of the line is. Upper-casing comes before escaping,
            // since it would otherwise turn "&amp;" into "&AMP;".
            const QString title = line.mid(1, close < 0 ? -1 : close - 1).toUpper();
            lines << QStringLiteral("<tr bgcolor=\"#FFFFFF\"><td colspan=\"2\">"
                                    "<font face=\"Verdana, Arial\" size=\"5\">")
                         + Escape(title) + QStringLiteral("</font></td></tr>");
        } else if (line.startsWith(QLatin1Char('\t'))) {
            // A tab-led line with no open cell, such as one right after a header row, is left out.
            if (cellOpen)
                lines << Escape(line) + QStringLiteral("<br>");
        } else {
            endTextCell();
            lines << QStringLiteral("<tr bgcolor=\"#EEEEEE\"><td valign=\"top\"><b>"
                                    "<font face=\"Verdana, Arial\" size=\"3\">")
                         + Escape(line) + QStringLiteral("</font></b></td>");
            // The cell stays open for the tab-led lines that may follow.
            lines << QStringLiteral("<td><font face=\"Verdana, Arial\" size=\"3\">");
            cellOpen = true;
        }
    }
    endTextCell();
    lines << QStringLiteral("</table></body>") << QStringLiteral("</html>");
    // The encoding must match the charset named in the head.
    return Cp1251::fromUnicode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}
