/*
 * Fills a month's attendance rows from the payroll and lets a clerk place the remaining kinds of
 * day on them. SetMonth comes first, because the queries and recounts take the month from m_month.
 * FillForms loads m_payRows, which LoadCurrentPerson later turns into m_kinds for the row under
 * the cursor. Each day action goes through changeDays, which writes the days and calls RecountRow
 * to recount, post, choose the next kind and refresh the month's light.
 */
#include "TPrisMonth.h"

#include <set>

#include "MonthKey.h"
#include "QueryRows.h"
#include "TDolmOperator.h"
#include "TMesecInfo.h"
#include "Transaction.h"

namespace {

const QString PrisTable = QStringLiteral("dolmPris");
const QString NightWorkCode = QStringLiteral("201");
constexpr int AllDepartments = -1;

QString DayField(int Day)
{
    return QStringLiteral("D") + QString::number(Day);
}

// The payroll columns of the day-code table, in its order.
QString PayColumnsSql()
{
    // Each name brings its own leading comma, so the result can follow a fixed column directly.
    // readPayRows walks the same table with the same test to find the values again, so the two
    // loops must stay in step.
    QString sql;
    for (const TBrDniPole &pole : BrDniPoleTable) {
        if (!pole.FieldName.isEmpty())
            sql += QStringLiteral(", ") + pole.FieldName.toString();
    }
    return sql;
}

} // namespace

TPrisDayValues ReadPrisDays(const DataSet &Row)
{
    // D1 lands at index 0 and D31 at index 30. A null column leaves its entry without a value,
    // which is not the same as a stored 0.
    TPrisDayValues days;
    for (int d = 1; d <= 31; ++d) {
        const DataField &field = Row.fieldByName(DayField(d));
        if (!field.isNull())
            days[d - 1] = field.asInteger();
    }
    return days;
}

void WritePrisDays(DataSet &Row, const TPrisDayValues &Days)
{
    const TPrisDayValues stored = ReadPrisDays(Row);
    for (int d = 1; d <= 31; ++d) {
        if (stored[d - 1] == Days[d - 1])
            continue;
        DataField &field = Row.fieldByName(DayField(d));
        // An entry without a value is written as null, while a 0 is written as 0.
        if (Days[d - 1])
            field.setAsInteger(*Days[d - 1]);
        else
            field.clear();
    }
}

void StoreRowDays(DataSet &Row, const TPrisDayValues &Days, const TPrisRowSums &Sums)
{
    WritePrisDays(Row, Days);
    DataField &correct = Row.fieldByName(QStringLiteral("Correct"));
    // The null test matters for a new row: with Consistent false, a null Correct would otherwise
    // not be set.
    if (correct.isNull() || correct.asBoolean() != Sums.Consistent)
        correct.setAsBoolean(Sums.Consistent);
    Row.fieldByName(QStringLiteral("ChovDni")).setAsFloat(Sums.ChovDni);
    Row.fieldByName(QStringLiteral("ChovChasa")).setAsFloat(Sums.ChovChasa);
    Row.post();
}

TPrisMonth::TPrisMonth(TDolmOperator &Operator) : m_operator(Operator), m_rows(Operator.Db()) {}

void TPrisMonth::SetMonth(const QDate &Month)
{
    // Any day is reduced to the first: 17 April gives 1 April and DaysInMonth 30.
    const QDate first(Month.year(), Month.month(), 1);
    TMesecInfo info;
    m_operator.GetMesecInfo(first.year(), first.month(), info);
    m_month.First = first;
    m_month.DaysInMonth = first.daysInMonth();
    m_month.BrDni = info.BrDni;
    m_month.WorkBits = info.RabDniBits;
    reopen();
}

void TPrisMonth::SetDepartment(int ID)
{
    m_department = ID;
    reopen();
}

void TPrisMonth::reopen()
{
    // The department narrows only m_rows; FillForms and UpdateOverallLight work on the whole
    // month. Parameters are added in the order of the question marks.
    QString condition = QStringLiteral("Godina_mesec = ?");
    QVariantList params{MonthKey(m_month.First)};
    if (m_department != AllDepartments) {
        condition += QStringLiteral(" and Otdel = ?");
        params << m_department;
    }
    m_rows.setLiveQuery(PrisTable, condition, params, QStringLiteral("EGN"));
    m_rows.open();
}

void TPrisMonth::readPayRows()
{
    m_payRows.clear();
    // Ordering by nomer within an EGN puts the lowest number first in each person's vector, and
    // FillForms takes the name, position and department from that one. A null DniObez_ch222 counts
    // as 0 and keeps the row, while a null Vid drops it, since the comparison is then not true.
    const QueryRows rows(m_operator.Db(),
                         QStringLiteral("select EGN, nomer, ime, dlujnost, Otdel, BegDate, EndDate, Chasa, "
                                        "Chlen114")
                             + PayColumnsSql()
                             + QStringLiteral(" from dolmVedom where godina_mesec = ? and Vid <> 1 "
                                              "and coalesce(DniObez_ch222, 0) = 0 order by EGN, nomer"),
                         {MonthKey(m_month.First)});
    // Chlen114 is column 8, so the payroll columns begin at 9.
    const int payColumn = rows.column(QStringLiteral("Chlen114")) + 1;
    for (int r = 0; r < rows.count(); ++r) {
        TPrisPayRow row;
        row.Nomer = rows.asInteger(r, 1);
        row.Ime = rows.asString(r, 2);
        row.Dlujnost = rows.asString(r, 3);
        row.Otdel = rows.value(r, 4);
        row.BegDate = rows.isNull(r, 5) ? QDate() : rows.asDate(r, 5);
        row.EndDate = rows.isNull(r, 6) ? QDate() : rows.asDate(r, 6);
        row.Chasa = rows.asInteger(r, 7);
        row.Chlen114 = rows.asBoolean(r, 8);
        int column = payColumn;
        // k follows the table and column follows the query. If entry 0 has no field name and entry
        // 1 has one, column 9 goes to Columns[1] and Columns[0] keeps its initial value.
        for (std::size_t k = 0; k < BrDniPoleTable.size(); ++k) {
            if (!BrDniPoleTable[k].FieldName.isEmpty())
                row.Columns[k] = rows.asFloat(r, column++);
        }
        m_payRows[rows.asString(r, 0)].push_back(std::move(row));
    }
}

std::map<QString, std::int32_t> TPrisMonth::readNightHours() const
{
    QString columns;
    // Adds five pairs of code and hours. After EGN at 0, the first pair sits in columns 1 and 2
    // and the fifth in 9 and 10, which is what the index arithmetic below relies on.
    for (int i = 1; i <= 5; ++i)
        columns += QStringLiteral(", \"%1_IntCode\", \"%1_Chasa\"").arg(i);
    const QueryRows rows(m_operator.Db(),
                         QStringLiteral("select EGN") + columns
                             + QStringLiteral(" from dolmDKT where godina_mesec = ? and IsSobst = 2"),
                         {MonthKey(m_month.First)});
    std::map<QString, std::int32_t> hours;
    for (int r = 0; r < rows.count(); ++r) {
        std::int32_t sum = 0;
        for (int i = 0; i < 5; ++i) {
            const int hoursOfLine = rows.asInteger(r, 2 + 2 * i);
            // A line with negative hours is switched off.
            if (rows.asString(r, 1 + 2 * i).trimmed() == NightWorkCode && hoursOfLine > 0)
                sum += hoursOfLine;
        }
        hours[rows.asString(r, 0)] = sum;
    }
    return hours;
}

const std::vector<TPrisPayRow> &TPrisMonth::PayRowsOf(const QString &EGN) const
{
    // Gives callers a valid reference for a person without payroll rows. A reference into
    // m_payRows lasts only until the next filling clears the map.
    static const std::vector<TPrisPayRow> none;
    const auto it = m_payRows.find(EGN);
    return it == m_payRows.end() ? none : it->second;
}

void TPrisMonth::FillForms(const TProgress &Progress)
{
    const FolderDb &db = m_operator.Db();
    const QVariant month = MonthKey(m_month.First);
    m_rows.close();
    // Reopens m_rows on every way out, including an exception. It is declared outside the
    // transaction call, so it runs after the commit or rollback and shows what was really stored.
    struct TReopen {
        TPrisMonth &month;
        ~TReopen() { month.reopen(); }
    } reopenAfter{*this};
    RunInTransaction(db, [&] {
        // Clears the mark on all rows of the month; the loop sets it again for each person on the
        // payroll, and the closing delete removes the rows left unmarked.
        db.exec(QStringLiteral("update dolmPris set SlujExists = 0 where Godina_mesec = ?"), {month});
        readPayRows();
        const std::map<QString, std::int32_t> nightHours = readNightHours();
        // A dataset of its own, because m_rows may be limited to one department.
        DataSet rows(db);
        rows.setLiveQuery(PrisTable, QStringLiteral("Godina_mesec = ?"), {month}, QStringLiteral("EGN"));
        rows.open();
        if (Progress.Begin)
            Progress.Begin(int(m_payRows.size()));
        for (const auto &[egn, payRows] : m_payRows) {
            const TPrisPayRow &first = payRows.front();
            if (Progress.Step)
                Progress.Step(first.Ime);
            const TNotEmployed notEmployed = NotEmployedDays(payRows, m_month);
            // A row found keeps its Ime, Dlujnost and SpisN; only an appended one takes them from
            // the payroll. Otdel and the night hours are refreshed in both cases.
            if (rows.locate({QStringLiteral("EGN")}, {egn})) {
                rows.edit();
            } else {
                rows.append();
                rows.fieldByName(QStringLiteral("Godina_mesec")).setValue(month);
                rows.fieldByName(QStringLiteral("EGN")).setAsString(egn);
                rows.fieldByName(QStringLiteral("Ime")).setAsString(first.Ime);
                rows.fieldByName(QStringLiteral("Dlujnost")).setAsString(first.Dlujnost);
                rows.fieldByName(QStringLiteral("SpisN")).setAsInteger(first.Nomer);
            }
            rows.fieldByName(QStringLiteral("SlujExists")).setAsBoolean(true);
            rows.fieldByName(QStringLiteral("Otdel")).setValue(first.Otdel);
            const auto night = nightHours.find(egn);
            rows.fieldByName(QStringLiteral("ChovChasaNo6t"))
                .setAsInteger(night == nightHours.end() ? 0 : night->second);

            // For an existing row these are the clerk's earlier placements, handed to PrefillDays
            // together with the old Correct.
            TPrisDayValues days = ReadPrisDays(rows);
            bool correct = rows.fieldByName(QStringLiteral("Correct")).asBoolean();
            const bool hoursFilled = PrefillDays(days, payRows, m_month, notEmployed, correct);
            // Stays empty when PrefillDays reports the hours as filled, so the recount then has no
            // kinds to place.
            std::vector<TDays> kinds;
            if (!hoursFilled)
                kinds = GatherDayKinds(payRows);
            StoreRowDays(rows, days, RecountDays(days, kinds, payRows, m_month, true));
        }
        // Must follow the loop, or rows not yet marked again would be deleted. A null mark counts
        // as unmarked.
        db.exec(QStringLiteral("delete from dolmPris where Godina_mesec = ? and coalesce(SlujExists, 0) = 0"),
                {month});
    });
}

bool TPrisMonth::UpdateOverallLight()
{
    // A null Correct counts as not correct. A month without rows counts 0 and so gives true.
    const QueryRows rows(m_operator.Db(),
                         QStringLiteral("select count(*) from dolmPris where Godina_mesec = ? "
                                        "and coalesce(Correct, 0) = 0"),
                         {MonthKey(m_month.First)});
    m_allCorrect = rows.asInteger(0, 0) == 0;
    return m_allCorrect;
}

void TPrisMonth::LoadCurrentPerson()
{
    // The selection is an index into m_kinds, so both are reset together before any early return.
    m_kinds.clear();
    m_selected = -1;
    if (m_rows.isEmpty()) {
        UpdateOverallLight();
        return;
    }
    m_kinds = GatherDayKinds(PayRowsOf(m_rows.fieldByName(QStringLiteral("EGN")).asString()));
    RecountRow();
}

void TPrisMonth::SelectKind(int Index)
{
    // An index outside the list becomes -1, which makes ClickDay and DoubleClickDay return false.
    m_selected = Index >= 0 && Index < int(m_kinds.size()) ? Index : -1;
}

void TPrisMonth::RecountRow()
{
    if (m_rows.isEmpty())
        return;
    TPrisDayValues days = ReadPrisDays(m_rows);
    const std::vector<TPrisPayRow> &payRows = PayRowsOf(m_rows.fieldByName(QStringLiteral("EGN")).asString());
    // changeDays may already have put the row in edit, so edit is called only from Browse.
    // StoreRowDays posts it in either case.
    if (m_rows.state() == TDataSetState::Browse)
        m_rows.edit();
    StoreRowDays(m_rows, days, RecountDays(days, m_kinds, payRows, m_month, false));
    // Chosen after the recount, so that it reflects the days just placed.
    m_selected = FirstUnplacedKind(m_kinds);
    UpdateOverallLight();
}

bool TPrisMonth::changeDays(const std::function<bool(TPrisDayValues &)> &Action)
{
    if (m_rows.isEmpty())
        return false;
    // The action works on a copy. When it returns false the row has not been touched or put in
    // edit.
    TPrisDayValues days = ReadPrisDays(m_rows);
    if (!Action(days))
        return false;
    if (m_rows.state() == TDataSetState::Browse)
        m_rows.edit();
    // Has to come before RecountRow, which reads the days back from the row.
    WritePrisDays(m_rows, days);
    RecountRow();
    return true;
}

bool TPrisMonth::ClickDay(int Day)
{
    // The test on m_selected comes first, so m_kinds is never indexed with -1.
    return m_selected >= 0
           && changeDays([&](TPrisDayValues &days) { return PlaceKindOnDay(days, Day, m_kinds[m_selected]); });
}

bool TPrisMonth::RightClickDay(int Day)
{
    return changeDays([&](TPrisDayValues &days) { return ClearDay(days, Day); });
}

bool TPrisMonth::DoubleClickDay(int Day)
{
    return m_selected >= 0 && changeDays([&](TPrisDayValues &days) {
               return FillKindFromDay(days, Day, m_month.DaysInMonth, m_kinds[m_selected]);
           });
}

bool TPrisMonth::RestDayKey(int Day)
{
    return changeDays([&](TPrisDayValues &days) { return MarkRestDay(days, Day); });
}
