/*
 * Counts documents and attachments per kind in an export file and formats them, together with
 * stored settings, as the data line of the letter. fromLines() fills two arrays indexed by the
 * position of a kind in Kinds(), and the accessors translate a kind back to that position.
 * LetterDataLine() walks Kinds() again to write the counts, so the order of that array also fixes
 * the order of fields in the output.
 */
#include "LetterCounts.h"

#include "ClaimsSettings.h"
#include "ClaimsValidation.h"
#include "EQdException.h"
#include "ExportColumn.h"
#include "TIniFile.h"

namespace {

// Gives -1 for an unknown kind; callers must test for it before they index the arrays.
int indexOf(const QString &kind)
{
    const auto &kinds = LetterCounts::Kinds();
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kind == QLatin1String(kinds[i]))
            return int(i);
    return -1;
}

// Columns are numbered from 1, and a missing one reads as empty, which for the attachment marker
// means a document.
QString column(const DelimitedTextReader::Line &line, ExportColumn c)
{
    return line.fields.value(int(c) - 1);
}

} // namespace

const std::array<const char *, 6> &LetterCounts::Kinds()
{
    static const std::array<const char *, 6> kinds = {"0", "1", "2", "3", "6", "7"};
    return kinds;
}

LetterCounts LetterCounts::fromLines(const std::vector<DelimitedTextReader::Line> &lines)
{
    LetterCounts counts;
    for (const auto &line : lines) {
        const int k = indexOf(column(line, ExportColumn::DocumentKind));
        if (k < 0)
            continue;
        const QString count = column(line, ExportColumn::AttachmentCount);
        // The limit of nine digits keeps the value within an int.
        bool ok = IsWholeNumberText(count) && count.size() <= 9;
        const int value = ok ? count.toInt(&ok) : 0;
        if (!ok)
            throw EQdException(QStringLiteral("Броят приложения \"%1\" на ред %2 от файла не е цяло число !")
                                   .arg(count)
                                   .arg(line.number));
        // Only unmarked lines count as documents, but attachments are added for marked ones too:
        // an unmarked line with 2 and a marked one with 3 give 1 document and 5 attachments.
        if (column(line, ExportColumn::AttachmentMarker).isEmpty())
            ++counts.m_documents[size_t(k)];
        counts.m_attachments[size_t(k)] += value;
    }
    return counts;
}

// An unknown kind gives 0, the same as a known kind without lines.
int LetterCounts::documents(const QString &kind) const
{
    const int k = indexOf(kind);
    return k < 0 ? 0 : m_documents[size_t(k)];
}

int LetterCounts::attachments(const QString &kind) const
{
    const int k = indexOf(kind);
    return k < 0 ? 0 : m_attachments[size_t(k)];
}

// The fields are positional: 32 settings, 6 pairs of counts and the closing mark make 45.
QString LetterDataLine(const ClaimsSettings &settings, const LetterCounts &counts)
{
    // Each field: section, key, default, quoted.
    struct Field {
        const char *section;
        const char *key;
        const char *fallback;
        bool quoted;
    };
    // Rows are written in table order, so an inserted or moved row shifts the fields after it.
    static const Field fields[] = {
        {"DataEmployer", "BUL/EGN/PNF", "", true}, {"KASA", "FLAG", "0", false},
        {"DataEmployer", "NAMEPERSON1", "", true}, {"DataEmployer", "NAMEPERSON2", "", true},
        {"DataEmployer", "NAMEPERSON3", "", true}, {"DataEmployer", "PERSONQ", "", true},
        {"OTHER", "EGN_P", "", true},              {"OTHER", "FLAG_P", "0", false},
        {"OTHER", "LK_P", "", true},               {"OTHER", "D_P", "0", false},
        {"OTHER", "M_P", "0", false},              {"OTHER", "Y_P", "0", false},
        {"OTHER", "FROM_P", "", true},             {"PRINOS", "EGN", "", true},
        {"PRINOS", "EGNFLAG", "0", false},         {"PRINOS", "NAME", "", true},
        {"PRINOS", "MIDNAME", "", true},           {"PRINOS", "FAMNAME", "", true},
        {"PRINOS", "LKN", "", true},               {"PRINOS", "IZD_D", "", false},
        {"PRINOS", "IZD_M", "", false},            {"PRINOS", "IZD_Y", "", false},
        {"PRINOS", "IZD_FROM", "", true},          {"DATE", "TYP", "0", false},
        {"DATE", "MONTH_TO", "", false},           {"DATE", "YEAR_TO", "", false},
        {"DATE", "DAY_PAY", "", false},            {"DATE", "MONTH_PAY", "", false},
        {"DATE", "YEAR_PAY", "", false},           {"DATE", "DAY_NAP", "", false},
        {"DATE", "MONTH_NAP", "", false},          {"DATE", "YEAR_NAP", "", false},
    };
    const QChar quote = QLatin1Char('"');
    QStringList out;
    const TIniFile &ini = settings.ini();
    for (const Field &f : fields) {
        const QString value = ini.ReadString(QString::fromLatin1(f.section), QString::fromLatin1(f.key),
                                             QString::fromLatin1(f.fallback));
        // An empty quoted value comes out as two quotes and an empty bare one as nothing between
        // the commas, so the number of fields stays the same.
        out << (f.quoted ? quote + value + quote : value);
    }
    // Each kind gives its documents first, then its attachments.
    for (const char *kind : LetterCounts::Kinds()) {
        out << QString::number(counts.documents(QLatin1String(kind)));
        out << QString::number(counts.attachments(QLatin1String(kind)));
    }
    out << QStringLiteral("\"ZUVWIN\"");
    return out.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}
