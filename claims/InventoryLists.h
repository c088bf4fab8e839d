#pragma once

#include <array>
#include <vector>

#include <QString>
#include <QStringList>

#include "DelimitedTextReader.h"

// The inventory of an exported batch split by kind: for each kind "0", "1", "2",
// "3", "6", "7" the lines of its documents and of its later attachments, and the
// totals D (documents), P (their attachments) and L (later attachments).
class InventoryLists
{
public:
    // The kinds in the order of the lists: certificates, pregnancy and birth, small
    // child, declarations, birth up to 15 days, birth after the sixth month.
    static const std::array<const char *, 6> &Kinds();
    // The file of a list ("B.dat", "BA.dat"...) and the report that shows it.
    static QString FileName(int kind, bool later);
    static QString ReportName(int kind, bool later);
    // The files in the order they are written.
    static QStringList FileOrder();
    // The reports in the order they are shown: (kind, later) pairs.
    static const std::vector<std::pair<int, bool>> &ReportOrder();

    // Splits the lines of an export file. An attachment count that is not digits
    // only raises EQdException naming the line and the value.
    static InventoryLists fromLines(const std::vector<DelimitedTextReader::Line> &lines);

    const QStringList &lines(int kind, bool later) const;
    int documents(int kind) const { return m_documents[size_t(kind)]; }
    int documentAttachments(int kind) const { return m_documentAttachments[size_t(kind)]; }
    int laterAttachments(int kind) const { return m_laterAttachments[size_t(kind)]; }

private:
    std::array<QStringList, 6> m_documentLines, m_laterLines;
    std::array<int, 6> m_documents{}, m_documentAttachments{}, m_laterAttachments{};
};
