// The benefit lines of the month's obligations: what was paid as benefits, by the
// benefit paragraph, with the fund's part and the employer's part. They are marked
// IsObez, numbered from 1, and leave Suma, fond_group, the rates and Priklu4vane
// empty, so that no total by fund group counts them.

#include "TSobstBuilder.h"

#include <algorithm>

#include <QSet>
#include <QSqlQuery>
#include <QVariant>

#include "DataSet.h"
#include "EObezVidNotFound.h"
#include "EQdException.h"
#include "MonthKey.h"
#include "ObezGroup.h"
#include "ObezSql.h"
#include "PayrollRowFields.h"
#include "TDolmOperator.h"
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

std::vector<TSobstBuilder::OwnLineRecord> TSobstBuilder::ownLineRecords()
{
    std::vector<OwnLineRecord> records;
    QList<int> kinds;
    GetVidIDs(m_op.Db(), ObezGroups::WithoutVedomFields, kinds);
    if (kinds.isEmpty())
        return records;
    QVariantList binds{MonthKey(m_first)};
    for (const int kind : kinds)
        binds << kind;
    QSqlQuery query = m_op.Db().exec(
        QStringLiteral("select a.ID, a.EGN, a.Vid, a.VedomID, a.Suma, a.SumaRL, exists (select 1 from dolmVedom b "
                       "where b.EGN=a.EGN and b.Godina_Mesec=a.Godina_Mesec) "
                       "from dolmObez a where a.Godina_Mesec=? and a.Vid in (%1) order by a.Vid, a.ID")
            .arg(BindMarks(int(kinds.size()))),
        binds);
    while (query.next()) {
        const QString egn = query.value(1).toString();
        // The benefit engine's rule: a record whose person has no payroll row in its
        // month is deleted and skipped.
        if (!query.value(6).toBool()) {
            DeleteOrphanObez(m_op.Db(), query.value(0), egn);
            continue;
        }
        const TObezVid *kind = ownLineKind(query.value(2).toInt());
        if (!kind)
            continue;
        OwnLineRecord record;
        record.vedomId = query.value(3).toInt();
        record.egn = egn;
        record.kind = kind;
        record.suma = query.value(4).toDouble();
        record.sumaRL = query.value(5).toDouble();
        records.push_back(record);
    }
    return records;
}

const TObezVid *TSobstBuilder::ownLineKind(int ID)
{
    auto found = m_ownLineKinds.find(ID);
    if (found == m_ownLineKinds.end()) {
        std::unique_ptr<TObezVid> kind;
        // A kind that cannot be made leaves its records out; any other error ends the
        // build.
        try {
            kind = TObezVid::GetVidObj(m_op.Db(), ID);
        } catch (const EObezVidNotFound &) {
        } catch (const EAssertionFailed &) {
        }
        found = m_ownLineKinds.emplace(ID, std::move(kind)).first;
    }
    return found->second.get();
}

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
    for (const OwnLineRecord &record : ownLineRecords()) {
        if (restricted()) {
            if (record.vedomId != 0 ? !rowIds.contains(record.vedomId) : !rowEgns.contains(record.egn))
                continue;
        }
        const TObezVid *kind = record.kind;
        const QString name = kind->TegParIme().isEmpty() ? kind->TextSuma() : kind->TegParIme();
        const QString code = kind->TegPar();
        auto found = std::find_if(lines.begin(), lines.end(), [&](const ObezLine &line) {
            return code.isEmpty() ? line.text == name : line.paragraph == code;
        });
        if (found != lines.end()) {
            found->sobst += record.suma;
            found->sluz += record.sumaRL;
            continue;
        }
        ObezLine line;
        line.text = name;
        line.paragraph = code;
        line.sobst = record.suma;
        line.sluz = record.sumaRL;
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
