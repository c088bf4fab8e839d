// The benefit lines of the month's obligations: what was paid as benefits, by the
// benefit paragraph, with the fund's part and the employer's part. They are marked
// IsObez, numbered from 1, and leave Suma, fond_group, the rates and Priklu4vane
// empty, so that no total by fund group counts them.

#include "TSobstBuilder.h"

#include <algorithm>

#include <QSet>
#include <QVariant>

#include "DataSet.h"
#include "MonthKey.h"
#include "ObezGroup.h"
#include "PayrollRowFields.h"
#include "TDolmOperator.h"
#include "TObez.h"
#include "TObezEnumerator.h"
#include "TObezVid.h"

namespace {

// The payroll columns of the five fixed lines: the fund's part and the employer's.
struct FixedObezLine
{
    const char *text;
    const char *paragraph;
    const char *sobstColumn;
    const char *sluzColumn; // nullptr: 0
};

constexpr FixedObezLine s_fixedLines[] = {
    {"Временна неработоспособност", "420100", "Boln", "BolnRL"},
    {"Бременност и раждане", "420600", "Mai4_Boln", "Mai4_BolnRL"},
    {"Отглеждане на дете до 2год.", "420801", "MalkoDete", nullptr},
    {"Еднокр.помощи при раждане", "423100", "Mai4_Help", nullptr},
    {"Месечни помощи за деца по ЗСПД", "422101", "Detski", nullptr},
};

} // namespace

void TSobstBuilder::AddObezRows()
{
    // 1. The seven column sums over every row of the payroll query, each value to
    // cents before it is added.
    constexpr int s_columns = 7;
    static const char *const s_columnNames[s_columns] = {"Boln",      "BolnRL",    "Mai4_Boln", "Mai4_BolnRL",
                                                         "MalkoDete", "Mai4_Help", "Detski"};
    long double sums[s_columns] = {};
    QSet<int> rowIds;
    QSet<QString> rowEgns;
    DataSet &rows = *m_rows;
    for (rows.first(); !rows.eof(); rows.next()) {
        for (int i = 0; i < s_columns; ++i)
            TDolmOperator::AddRoundedExt(sums[i], RowReal(rows, QString::fromLatin1(s_columnNames[i])));
        rowIds.insert(RowInteger(rows, QStringLiteral("ID")));
        rowEgns.insert(RowText(rows, QStringLiteral("EGN")));
    }
    const auto sumOf = [&](const char *column) -> long double {
        if (!column)
            return 0;
        for (int i = 0; i < s_columns; ++i)
            if (qstrcmp(s_columnNames[i], column) == 0)
                return sums[i];
        return 0;
    };

    // 2. The fixed lines.
    std::vector<ObezLine> lines;
    for (const FixedObezLine &fixed : s_fixedLines) {
        ObezLine line;
        line.text = QString::fromUtf8(fixed.text);
        line.paragraph = QString::fromUtf8(fixed.paragraph);
        line.sobst = sumOf(fixed.sobstColumn);
        line.sluz = sumOf(fixed.sluzColumn);
        if (line.sobst != 0 || line.sluz != 0)
            lines.push_back(line);
    }

    // 3. The month's benefit records without payroll columns of their own, merged
    // into a benefit line of the same paragraph (or, without one, of the same name).
    // A build restricted to a department, a person or a number takes only the
    // records of its rows: those bound to one of them and the unbound ones of their
    // persons.
    TObezEnumerator records(m_op.Db(), m_op);
    records.Load(0, QString(), ObezGroups::WithoutVedomFields, m_first);
    for (int i = 0; i < records.Count(); ++i) {
        const TObez &record = records.Records(i);
        if (restricted()) {
            const int vedomId = record.GetVedomID();
            if (vedomId != 0 ? !rowIds.contains(vedomId) : !rowEgns.contains(record.GetEGN()))
                continue;
        }
        const TObezVid *kind = record.Vid();
        const QString name = kind->TegParIme().isEmpty() ? kind->TextSuma() : kind->TegParIme();
        const QString code = kind->TegPar();
        auto found = std::find_if(lines.begin(), lines.end(), [&](const ObezLine &line) {
            return code.isEmpty() ? line.text == name : line.paragraph == code;
        });
        if (found != lines.end()) {
            found->sobst += record.GetSuma();
            found->sluz += record.GetSumaRL();
            continue;
        }
        ObezLine line;
        line.text = name;
        line.paragraph = code;
        line.sobst = record.GetSuma();
        line.sluz = record.GetSumaRL();
        lines.push_back(line);
    }

    // Text holds at most 40 characters.
    constexpr int s_textLength = 40;
    int nomer = 0;
    for (const ObezLine &line : lines) {
        m_op.Db().exec(QStringLiteral("insert into dolmSobst (Godina_Mesec, Nomer, IsObez, Text, Paragraph, "
                                      "Suma_sobst, Suma_sluz) values (?, ?, 1, ?, ?, ?, ?)"),
                       {MonthKey(m_first), ++nomer, line.text.left(s_textLength),
                        line.paragraph.isEmpty() ? QVariant() : QVariant(line.paragraph), double(line.sobst),
                        double(line.sluz)});
    }
}
