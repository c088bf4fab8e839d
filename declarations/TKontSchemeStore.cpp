/*
 * Reads and replaces the accounting scheme of a payment kind in dolmKont. Load and Save share one
 * column list, and the place of a text in a TKontRow decides its column in both directions. The
 * order of the lines is not stored as such: it rests on AutoID rising with each insert.
 */
#include "TKontSchemeStore.h"

#include "Transaction.h"

namespace {

constexpr int s_width = 10;
const QString s_columns = QStringLiteral("Dts, DtsP1, DtsP2, DtsP3, Kts, KtsP1, KtsP2, KtsP3, Suma");

} // namespace

QList<TKontRow> TKontSchemeStore::Load(const QString &VidPl) const
{
    QList<TKontRow> rows;
    QSqlQuery q = m_db.exec(QStringLiteral("select %1 from dolmKont where VidPl=? order by AutoID").arg(s_columns),
                            {VidPl});
    while (q.next()) {
        TKontRow row;
        for (int i = 0; i < int(row.size()); ++i)
            row[i] = q.value(i).toString();
        rows.append(row);
    }
    return rows;
}

void TKontSchemeStore::Save(const QString &VidPl, const QList<TKontRow> &Rows) const
{
    const QString insert =
        QStringLiteral("insert into dolmKont (VidPl, %1) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(s_columns);
    // One transaction keeps a failed insert from leaving the kind without its scheme. When no line
    // is filled in, only the delete takes effect.
    RunInTransaction(m_db, [&] {
        m_db.exec(QStringLiteral("delete from dolmKont where VidPl=?"), {VidPl});
        for (const TKontRow &row : Rows) {
            if (IsBlank(row))
                continue;
            QVariantList values{VidPl.left(s_width)};
            // Trimming comes before the cut, so leading blanks do not use up any of the 10
            // characters.
            for (const QString &value : row)
                values.append(value.trimmed().left(s_width));
            m_db.exec(insert, values);
        }
    });
}

bool TKontSchemeStore::IsBlank(const TKontRow &Row)
{
    for (const QString &value : Row)
        if (!value.trimmed().isEmpty())
            return false;
    return true;
}
