#pragma once

#include <vector>

#include <QDate>
#include <QString>

class FolderDb;

// A row of the search list of the payroll sheet.
struct TVedomFindRow {
    int Nomer = 0;
    QString Ime, Egn, Dlujnost;
};

// True when every word of the text (split at blanks) occurs, without regard to
// letter case, in the row's name, its EGN or its position. A text without words
// matches every row.
bool VedomFindMatches(const QString &text, const TVedomFindRow &row);

// The search list of the shown month: the rows' numbers, names, EGNs and positions,
// read once, in number order, and walked by the find bar.
class TVedomFindList
{
public:
    // Reads the rows of the month (every row of the month, owners too) from the
    // folder's database.
    void Load(const FolderDb &db, const QDate &month);
    // The rows given (tests and callers that have read them already).
    void SetRows(std::vector<TVedomFindRow> rows);
    bool Loaded() const { return m_loaded; }
    void Clear();
    const std::vector<TVedomFindRow> &Rows() const { return m_rows; }

    // The first matching row from the first row on: its number, -1 when none matches.
    int FindFirst(const QString &text);
    // From one row after the last match (or after the start) forward, resp. one row
    // before it backward. -1 when no row matches in that direction; the position
    // stays where it was then.
    int FindNext(const QString &text);
    int FindPrior(const QString &text);

private:
    int walk(const QString &text, int from, int step);

    std::vector<TVedomFindRow> m_rows;
    int m_pos = -1;
    bool m_loaded = false;
};
