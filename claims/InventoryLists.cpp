/*
 * Sorts the lines of an export file into twelve comma-joined lists and keeps the totals that go
 * with them. fromLines() does the sorting, and a line lands in one list at most, chosen by its
 * kind and its attachment marker. One index from 0 to 5 ties the parts together: it is the
 * position in Kinds(), the row of the file table and the slot in the arrays of lines and totals,
 * so these must keep the same order. Callers must pass an index within that range.
 */
#include "InventoryLists.h"

#include "ClaimsValidation.h"
#include "EQdException.h"
#include "ExportColumn.h"

namespace {

// Turns the 1-based column number into a list index; a line that is too short gives an empty
// string instead of an out-of-range access.
QString column(const DelimitedTextReader::Line &line, ExportColumn c)
{
    return line.fields.value(int(c) - 1);
}

struct KindFiles {
    const char *documents, *documentReport, *later, *laterReport;
};

const KindFiles s_files[6] = {
    {"B.dat", "TformB", "BA.dat", "TformAB"},
    {"R.dat", "TformR", "RA.dat", "TformAM1"},
    {"M.dat", "TformM", "MA.dat", "TformAM2"},
    {"D.dat", "TformD", "DA.dat", "TformAD"},
    {"MD5.dat", "Tffrm0_MD5", "MD5A.dat", "Tffrm0_MD5A"},
    {"MD6.dat", "Tffrm0_MD6", "MD6A.dat", "Tffrm0_MD6A"},
};

} // namespace

const std::array<const char *, 6> &InventoryLists::Kinds()
{
    static const std::array<const char *, 6> kinds = {"0", "1", "2", "3", "6", "7"};
    return kinds;
}

QString InventoryLists::FileName(int kind, bool later)
{
    return QString::fromLatin1(later ? s_files[kind].later : s_files[kind].documents);
}

QString InventoryLists::ReportName(int kind, bool later)
{
    return QString::fromLatin1(later ? s_files[kind].laterReport : s_files[kind].documentReport);
}

QStringList InventoryLists::FileOrder()
{
    QStringList files;
    for (bool later : {false, true})
        for (int k = 0; k < 6; ++k)
            files << FileName(k, later);
    return files;
}

const std::vector<std::pair<int, bool>> &InventoryLists::ReportOrder()
{
    // I, IA, II, IIA, III, IIIA, V, VA, VI, VIA, IV, IVA.
    static const std::vector<std::pair<int, bool>> order = {
        {0, false}, {0, true}, {1, false}, {1, true}, {2, false}, {2, true},
        {4, false}, {4, true}, {5, false}, {5, true}, {3, false}, {3, true}};
    return order;
}

InventoryLists InventoryLists::fromLines(const std::vector<DelimitedTextReader::Line> &lines)
{
    InventoryLists lists;
    const QChar comma = QLatin1Char(',');
    for (const auto &line : lines) {
        const QString kind = column(line, ExportColumn::DocumentKind);
        int k = -1;
        for (int i = 0; i < 6; ++i)
            if (kind == QLatin1String(Kinds()[size_t(i)]))
                k = i;
        if (k < 0)
            continue;
        // The marker is tested before the count, so a line with some other marker is skipped even
        // when its count is malformed.
        const bool later = column(line, ExportColumn::AttachmentMarker) == QLatin1String("A");
        const bool document = column(line, ExportColumn::AttachmentMarker).isEmpty();
        if (!later && !document)
            continue;
        const QString count = column(line, ExportColumn::AttachmentCount);
        // Nine digits reach 999999999 at most, which fits an int, so toInt() cannot overflow.
        bool ok = IsWholeNumberText(count) && count.size() <= 9;
        const int value = ok ? count.toInt(&ok) : 0;
        if (!ok)
            throw EQdException(QStringLiteral("Броят приложения \"%1\" на ред %2 от файла не е цяло число !")
                                   .arg(count)
                                   .arg(line.number));
        const QString names = column(line, ExportColumn::FirstName) + QLatin1Char(' ')
            + column(line, ExportColumn::MiddleName) + QLatin1Char(' ') + column(line, ExportColumn::FamilyName);
        const QString id = column(line, ExportColumn::PersonId);
        const QString codes = column(line, ExportColumn::AttachmentCodes);
        QStringList fields;
        // InventoryReports reads these fields back by position. Certificates give seven fields for
        // a document and five for a later attachment, index 3 gives three and the other kinds give
        // four.
        if (k == 0) {
            fields << column(line, ExportColumn::CertificateKey) << names << id;
            if (document) {
                const QChar slash = QLatin1Char('/');
                // Date parts are joined as they stand, without padding: 5, 3 and 2007 become
                // 5/3/2007.
                fields << column(line, ExportColumn::LeaveDay) + slash + column(line, ExportColumn::LeaveMonth)
                              + slash + column(line, ExportColumn::LeaveYear)
                       << column(line, ExportColumn::ReturnDay) + slash + column(line, ExportColumn::ReturnMonth)
                              + slash + column(line, ExportColumn::ReturnYear);
            }
            fields << count << codes;
        } else {
            fields << names << id << count;
            if (k != 3)
                fields << codes;
        }
        if (document) {
            ++lists.m_documents[size_t(k)];
            lists.m_documentAttachments[size_t(k)] += value;
            lists.m_documentLines[size_t(k)] << fields.join(comma);
        } else {
            // Later attachments raise no document count; their number goes into a total of its
            // own.
            lists.m_laterAttachments[size_t(k)] += value;
            lists.m_laterLines[size_t(k)] << fields.join(comma);
        }
    }
    return lists;
}

const QStringList &InventoryLists::lines(int kind, bool later) const
{
    return later ? m_laterLines[size_t(kind)] : m_documentLines[size_t(kind)];
}
