#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

// The three lists of attachment codes: certificates; applications of kinds II, V and
// VI; applications of kind III.
enum class AttachmentCodeTable { TFCode, TFCode1, TFCode2 };

struct AttachmentCodeRow {
    QString code;
    QString document; // "\r\n" marks a line break of the label
};

// The rows of a list, in ascending codes.
const std::vector<AttachmentCodeRow> &AttachmentCodeRows(AttachmentCodeTable table);
QString AttachmentCodeCaption(AttachmentCodeTable table);

// Which list the code button of an entry tab opens and which of its codes are
// disabled, for the tab (1 certificates, 2 applications, 4 attachments) and the
// kind (tab 2) or type (tab 4) as stored in Field9. Nothing for a declaration
// attachment, which takes only a count (see DeclarationCodeMessage()).
struct AttachmentCodeChoice {
    AttachmentCodeTable table;
    QStringList disabled;
};
std::optional<AttachmentCodeChoice> AttachmentCodeChoiceFor(int tab, const QString &kind);
QString DeclarationCodeMessage();

// The ticks and counts of one list. A count is 0 to 99 (an empty field reads 0).
class AttachmentCodeTally
{
public:
    explicit AttachmentCodeTally(AttachmentCodeTable table);

    int size() const { return int(m_ticked.size()); }
    bool isTicked(int row) const { return m_ticked[size_t(row)]; }
    int count(int row) const { return m_count[size_t(row)]; }

    // Ticking or unticking a row: every ticked row with count 0 gets 1, every
    // unticked row 0.
    void setTicked(int row, bool ticked);
    // A typed count: one or two digits, an empty text is 0.
    void setCountText(int row, const QString &text);
    static int CountOf(const QString &text);

    // The sum of every count, ticked or not.
    int total() const;
    // OK's result: each ticked code with ";" as many times as its count, and the
    // sum of the ticked counts.
    QString codeList() const;
    int documentCount() const;

private:
    AttachmentCodeTable m_table;
    std::vector<bool> m_ticked;
    std::vector<int> m_count;
};
