#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QDate>
#include <QString>

#include "DataSet.h"
#include "PrisDays.h"

class TDolmOperator;

// The month's attendance form (dolmPris) as the window and the check before a
// declaration work on it: filled from the month's payroll rows, one row per person,
// with the kinds of day the current person still has to place and the light of the
// whole month. No widgets.
class TPrisMonth
{
public:
    // Told the number of persons first, then each person's name as it is filled.
    struct TProgress {
        std::function<void(int Count)> Begin;
        std::function<void(const QString &Name)> Step;
    };

    explicit TPrisMonth(TDolmOperator &Operator);

    // The month (any day of it) and its working days; the rows are reopened.
    void SetMonth(const QDate &Month);
    const TPrisMonthDays &MonthDays() const { return m_month; }
    QDate Month() const { return m_month.First; }

    // The month's rows in EGN order, of the chosen department (-1: all).
    DataSet &Rows() { return m_rows; }
    void SetDepartment(int ID);
    int Department() const { return m_department; }

    // Fills the month from the payroll rows, all or nothing: a row for every person
    // on the month's payroll (owners and rows under art. 222 left out), rest days,
    // days not employed, what the payroll rows say of the whole month, the night
    // hours; the rows of persons no longer on the payroll are deleted. The clerk's
    // placements stay where the new payroll data allows. The rows are reopened.
    void FillForms(const TProgress &Progress = {});

    // Counts the month's rows (every department) that are not correct; true when
    // none is. Every recount of a row and every loading of a person does it.
    bool UpdateOverallLight();
    bool AllCorrect() const { return m_allCorrect; }

    // The current row's person: the kinds to place, gathered from the payroll rows
    // read by the last filling, and the row recounted.
    void LoadCurrentPerson();
    const std::vector<TDays> &Kinds() const { return m_kinds; }
    // The kind selected for placing: the first with days left after each recount.
    int SelectedKind() const { return m_selected; }
    void SelectKind(int Index);

    // The clerk's actions on a day (1-based) of the current row; each recounts and
    // stores the row when a day changed. False when nothing changed.
    bool ClickDay(int Day);
    bool RightClickDay(int Day);
    bool DoubleClickDay(int Day);
    bool RestDayKey(int Day);

    // Recounts the current row outside the bulk filling and stores it.
    void RecountRow();

    // The considered payroll rows of a person of the month, by number.
    const std::vector<TPrisPayRow> &PayRowsOf(const QString &EGN) const;

private:
    void readPayRows();
    std::map<QString, std::int32_t> readNightHours() const;
    void reopen();
    bool changeDays(const std::function<bool(TPrisDayValues &)> &Action);

    TDolmOperator &m_operator;
    TPrisMonthDays m_month;
    DataSet m_rows;
    int m_department = -1;
    bool m_allCorrect = false;
    std::map<QString, std::vector<TPrisPayRow>> m_payRows;
    std::vector<TDays> m_kinds;
    int m_selected = -1;
};

// D1 to D31 of the current record of an attendance row.
TPrisDayValues ReadPrisDays(const DataSet &Row);
// Writes the days into the current record (in edit), changing only those that differ.
void WritePrisDays(DataSet &Row, const TPrisDayValues &Days);
// Writes the days and their sums into the current record (in edit or insert) and
// posts it; Correct is written only when it changes.
void StoreRowDays(DataSet &Row, const TPrisDayValues &Days, const TPrisRowSums &Sums);
