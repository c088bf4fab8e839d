/*
 * Searches a list of payroll rows held in memory, so that stepping from match to match runs no
 * further query. Load and SetRows replace the rows and put the position m_pos back to -1, before
 * the first row. The three Find methods differ only in where they start and which way they go;
 * walk does the search and moves m_pos on a match.
 */
#include "VedomFind.h"

#include <utility>

#include <QSqlQuery>

#include "FolderDb.h"
#include "MonthKey.h"

bool VedomFindMatches(const QString &text, const TVedomFindRow &row)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        const QString upper = word.toUpper();
        if (!row.Ime.contains(upper, Qt::CaseInsensitive) && !row.Egn.contains(upper, Qt::CaseInsensitive)
            && !row.Dlujnost.contains(upper, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

void TVedomFindList::Load(const FolderDb &db, const QDate &month)
{
    std::vector<TVedomFindRow> rows;
    QSqlQuery q = db.exec(
        QStringLiteral("select nomer, ime, EGN, dlujnost from dolmVedom "
                       "where vid <> ? and Godina_mesec = ? order by nomer"),
        {1, MonthKey(month)});
    while (q.next())
        rows.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    SetRows(std::move(rows));
}

void TVedomFindList::SetRows(std::vector<TVedomFindRow> rows)
{
    m_rows = std::move(rows);
    m_pos = -1;
    m_loaded = true;
}

void TVedomFindList::Clear()
{
    m_rows.clear();
    m_pos = -1;
    m_loaded = false;
}

int TVedomFindList::walk(const QString &text, int from, int step)
{
    for (int i = from; i >= 0 && i < int(m_rows.size()); i += step) {
        if (VedomFindMatches(text, m_rows[size_t(i)])) {
            m_pos = i;
            return m_rows[size_t(i)].Nomer;
        }
    }
    return -1;
}

int TVedomFindList::FindFirst(const QString &text)
{
    // Reset before the search, so after a miss FindNext starts at row 0 again.
    m_pos = -1;
    return walk(text, 0, 1);
}

int TVedomFindList::FindNext(const QString &text)
{
    return walk(text, m_pos + 1, 1);
}

int TVedomFindList::FindPrior(const QString &text)
{
    // At position 0 or -1 the start lies below 0, so walk returns -1 at once.
    return walk(text, m_pos - 1, -1);
}
