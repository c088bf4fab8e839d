#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "Currency.h"
#include "FolderDb.h"

class IDolmOperator;
class IPrintPreview;

// One row of the past-months table: the month (its first day), whether the clerk
// enters it by hand, and the texts of its eight cells.
struct TPastMonthRow
{
    QDate Month;
    bool Manual = false;
    QStringList Cells; // TPastMonthsTable::ColumnCount texts
};

// The six months before a benefit's month as the sick-pay base sees them, for one
// person: for each month the payroll row of this firm, or the months the clerk
// entered by hand (dolmBoln, under the key 1 January 2005), or the month data
// alone. It reads and checks the hand-entered cells, saves them as the person's
// one list of hand-entered months and writes the table as a text report. No
// widgets: the window "Информация за месеците" shows and edits these texts.
class TPastMonthsTable
{
public:
    static constexpr int MonthCount = 6;
    static constexpr int ColumnCount = 8;
    enum Column : int {
        ColMonth = 0, ColTotalDays, ColWorked, ColUnpaid, ColSick, ColGross, ColNet, ColMRZ
    };

    // The problem of the first hand-entered row that fails the checks.
    struct TCheckFailure
    {
        int Row = 0;
        QString Message;
    };

    TPastMonthsTable(const FolderDb &Db, IDolmOperator &Engine);

    // The eight column titles of the grid.
    static const QStringList &HeaderTexts();

    void SetGodinaMesec(const QDate &Month) { m_godinaMesec = Month; }
    QDate GodinaMesec() const { return m_godinaMesec; }
    void SetEGN(const QString &EGN) { m_egn = EGN; }
    const QString &EGN() const { return m_egn; }
    // The first of the six months; fixed on first use.
    QDate FirstMonth();

    // Reads the months and builds the rows.
    void Fill();
    int RowCount() const { return int(m_rows.size()); }
    const TPastMonthRow &Row(int Index) const { return m_rows.at(Index); }
    // Only the cells of columns 2 to 6 of hand-entered rows are edited.
    bool IsEditable(int Row, int Column) const;
    void SetCellText(int Row, int Column, const QString &Text);
    // The index of the first hand-entered row; -1 without one.
    int FirstManualRow() const;
    // The texts of the totals row "ОБЩО:".
    QStringList TotalsTexts() const;

    // The checks of the hand-entered rows in order; nothing when all pass.
    std::optional<TCheckFailure> Check() const;
    // Replaces the person's hand-entered months by the hand-entered rows, in one
    // transaction; on failure the stored list stays and the error is raised.
    void Save();

    // The text report: its page header, its body lines and its page footer.
    QStringList ReportHeader();
    QStringList ReportBody() const;
    QStringList ReportFooter() const;
    // Writes the body into a new temporary file in CP1251 and shows it in the preview
    // with the header, the footer and the title "Таблица за пресмятане на болнични".
    void Print(IPrintPreview &Preview);

    // How the cells are read: days as whole numbers (0 for any other text), amounts
    // as numbers at four decimals (0 for text that is no number).
    static int DaysOf(const QString &Text);
    static Currency AmountOf(const QString &Text);

private:
    QString reportLine(const QStringList &Cells) const;

    FolderDb m_db;
    IDolmOperator &m_engine;
    QDate m_godinaMesec;
    QDate m_firstMonth;
    QString m_egn;
    std::vector<TPastMonthRow> m_rows;
};
