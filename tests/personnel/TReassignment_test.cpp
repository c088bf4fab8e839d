/*
 * Drives TReassignment over an open payroll sheet, with a lambda in place of the
 * additional-agreement dialog. Execute first settles a pending edit, then starts a copy of the
 * employee's row and hands it to the dialog while it is still being inserted. If the dialog
 * confirms, the new row is stored, then the old one is ended, and the sheet is reopened. The
 * fixture keeps an owner with the same number beside the employee to show that only the employee's
 * row is copied and changed. The tests compare the stored rows with what the open sheet shows.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include <QDate>
#include <QVariant>

#include "EQdException.h"
#include "TReassignment.h"
#include "VedomSheetFixture.h"

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// What the additional-agreement dialog was given and what it answered.
struct DialogRecord {
    int calls = 0;
    // Starts as Inactive, so the check for Insert can pass only if the dialog really ran.
    TDataSetState state = TDataSetState::Inactive;
    QString ime;
    int nomer = 0;
    int uv62 = 0; // the notification it stored
};

// The payroll sheet of March 2011 (23 working days, Monday to Friday) with one
// employee, number 1, worked the whole month, and an owner of the same number.
class ReassignmentFixture : public VedomSheetFixture
{
protected:
    void SetUp() override
    {
        VedomSheetFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function only. Without this check
        // the code below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // Both rows must be stored before OpenMonth, which reads them into the sheet.
        employee = storeRow(march, 1,
                            vals({{"ime", u("Иван Петров Иванов")}, {"OtrDni", 23}, {"BrDniStaz", 23}, {"Chasa", 8},
                                  {"Vuznagr", 1000}, {"IsCustomBegDate", false}}));
        owner = storeRow(march, 1,
                         vals({{"ime", u("Собственик Първи")}, {"Vid", 1}, {"IsSobst", 1}, {"EGN", QStringLiteral("8001011234")},
                               {"OtrDni", 23}, {"BrDniStaz", 23}}));
        sheet->OpenMonth(2011, 3);
        // Two rows are stored but one is shown: the sheet leaves the owner out. Later checks rely
        // on this difference between recordCount and vedomRows.
        ASSERT_EQ(rows.recordCount(), 1);
        // Messages from opening the month must not count in the tests' own checks.
        sink.clear();
    }

    // A dialog that stores an additional agreement of the date (ending the contract on
    // the end date when given) and links it to the new row; or, without a date, is
    // cancelled.
    TNewUved62DopSpor dialog(std::optional<QDate> agreement, const QVariant &contractEnd = {})
    {
        // The date and contract end are captured by value because the lambda runs after dialog()
        // has returned. The record is filled before the cancel check, so a cancelled call is
        // counted too.
        return [this, agreement, contractEnd](DataSet &sheetRows) {
            ++record.calls;
            record.state = sheetRows.state();
            record.ime = sheetRows.fieldByName(QStringLiteral("Ime")).asString();
            record.nomer = sheetRows.fieldByName(QStringLiteral("Nomer")).asInteger();
            if (!agreement)
                return false;
            db().exec(QStringLiteral("insert into dolmUv62 (KodKor, TipDoc, IsLn4, EGN, FirstName, SurName, Family, "
                                     "DogOsnov, DogDate, DateEnd) values (0, 2, 0, ?, 'Иван', 'Петров', 'Иванов', 1, "
                                     "?, ?)"),
                      {sheetRows.fieldByName(QStringLiteral("EGN")).asString(), MonthKey(*agreement), contractEnd});
            // Must come straight after the insert, since SQLite reports the rowid of the
            // connection's latest one.
            record.uv62 = scalar(QStringLiteral("select last_insert_rowid()")).toInt();
            // Set on the row still being inserted, so the link is stored when that row is posted.
            sheetRows.fieldByName(QStringLiteral("Uv62")).setAsInteger(record.uv62);
            return true;
        };
    }

    bool reassign(TNewUved62DopSpor function)
    {
        // An empty function is passed on as it is; Execute then returns false.
        TReassignment reassignment(*sheet, host.Engine(), std::move(function));
        return reassignment.Execute(march);
    }

    // Null becomes a plain QVariant() and any other value a QDate, so that both compare directly
    // with the expected values of the case table.
    QVariant date(int id, const char *column) const
    {
        const QVariant value = stored(id, QString::fromLatin1(column));
        return value.isNull() ? QVariant() : QVariant(value.toDate());
    }
    // Finds the month's row that is neither an owner's nor the original employee's. Without one
    // the result is 0, which the tests read as "no new row".
    int newRowId() const
    {
        return scalar(QStringLiteral("select ID from dolmVedom where Godina_mesec=? and Vid<>1 and ID<>?"),
                      {MonthKey(march), employee})
            .toInt();
    }
    int uv62Rows() const { return scalar(QStringLiteral("select count(*) from dolmUv62")).toInt(); }

    // The stored employee and owner rows, for "nothing changed" checks.
    QString snapshot() const
    {
        // Joins the columns that a reassignment could change, in a fixed order, with null as an
        // empty string. Vuznagr is not among them, so a change of pay would not show up here.
        QStringList values;
        for (int id : {employee, owner})
            for (const char *column : {"Nomer", "Ime", "BegDate", "EndDate", "OtrDni", "BrDniStaz", "IsCustomBegDate",
                                       "Uv62"})
                values << stored(id, QString::fromLatin1(column)).toString();
        return values.join(QLatin1Char('|'));
    }

    int employee = 0;
    int owner = 0;
    DialogRecord record;
};

struct AgreementCase {
    const char *name;
    QDate agreement;
    QVariant contractEnd;
    QVariant newBegDate; // null: no new row
    // The last day of the new row, not the contract's end date: a contract ending on 25 March
    // gives 24 March.
    QVariant newEndDate;
    // Not checked when newBegDate is null.
    int newDays;
    int oldDays;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AgreementCase. Failures then show the case name instead of raw bytes.
void PrintTo(const AgreementCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReassignmentTable : public ReassignmentFixture, public testing::WithParamInterface<AgreementCase> {};

} // namespace

TEST_P(ReassignmentTable, EndsTheOldRowAndStartsTheNewOne)
{
    const AgreementCase &c = GetParam();
    EXPECT_TRUE(reassign(dialog(c.agreement, c.contractEnd)));

    EXPECT_EQ(record.calls, 1);
    // The dialog sees a row that is not stored yet but already has its name and number.
    EXPECT_EQ(record.state, TDataSetState::Insert);
    EXPECT_EQ(record.ime, u("Иван Петров Иванов")) << "the employee's row is copied, not the owner's";
    EXPECT_EQ(record.nomer, 2) << "the new row takes its own number";
    EXPECT_EQ(uv62Rows(), 1);

    // The old row ends on the agreement's date, its dates set by hand from now on.
    EXPECT_EQ(date(employee, "EndDate"), QVariant(c.agreement));
    EXPECT_EQ(stored(employee, QStringLiteral("IsCustomBegDate")).toInt(), 1);
    // Days are split at the agreement's date. With 15 March the old row keeps 11 of its 23 and the
    // new one gets the other 12.
    EXPECT_EQ(stored(employee, QStringLiteral("OtrDni")).toInt(), c.oldDays);
    EXPECT_EQ(stored(employee, QStringLiteral("BrDniStaz")).toInt(), c.oldDays);
    EXPECT_EQ(stored(employee, QStringLiteral("Nomer")).toInt(), 1);

    const int added = newRowId();
    if (c.newBegDate.isNull()) {
        EXPECT_EQ(added, 0) << "no new row in the shown month";
        // The employee and the owner.
        EXPECT_EQ(vedomRows(), 2);
    } else {
        ASSERT_NE(added, 0);
        EXPECT_EQ(vedomRows(), 3);
        EXPECT_EQ(stored(added, QStringLiteral("Nomer")).toInt(), 2);
        EXPECT_EQ(stored(added, QStringLiteral("Ime")).toString(), u("Иван Петров Иванов"));
        EXPECT_EQ(stored(added, QStringLiteral("Vuznagr")).toDouble(), 1000.0);
        EXPECT_EQ(stored(added, QStringLiteral("Uv62")).toInt(), record.uv62);
        EXPECT_EQ(stored(added, QStringLiteral("IsCustomBegDate")).toInt(), 0);
        EXPECT_EQ(date(added, "BegDate"), c.newBegDate);
        EXPECT_EQ(date(added, "EndDate"), c.newEndDate);
        EXPECT_EQ(stored(added, QStringLiteral("OtrDni")).toInt(), c.newDays);
        EXPECT_EQ(stored(added, QStringLiteral("BrDniStaz")).toInt(), c.newDays);
    }

    // The owner of the same number is untouched; the sheet is reopened on the month.
    EXPECT_TRUE(stored(owner, QStringLiteral("EndDate")).isNull());
    EXPECT_EQ(stored(owner, QStringLiteral("OtrDni")).toInt(), 23);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    // The owner stays hidden, so the sheet shows one row fewer than the table holds.
    EXPECT_EQ(rows.recordCount(), c.newBegDate.isNull() ? 1 : 2);
    EXPECT_TRUE(sink.messages().empty());
}

// With 31 March the new row would begin on 1 April, outside the shown month, so none is added and
// the old row keeps 23 days. With 28 February the new row covers March from the 1st with 23 days,
// and the old row's own 23 stay as they were. The case names become test names, so they must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ReassignmentTable,
    testing::Values(
        // Working days of March 2011: 1-15 hold 11, 16-31 hold 12, 16-24 hold 7.
        AgreementCase{"mid_month", QDate(2011, 3, 15), QVariant(), QVariant(QDate(2011, 3, 16)), QVariant(), 12, 11},
        AgreementCase{"contract_ending_in_the_month", QDate(2011, 3, 15), QVariant(QStringLiteral("2011-03-25")),
                      QVariant(QDate(2011, 3, 16)), QVariant(QDate(2011, 3, 24)), 7, 11},
        AgreementCase{"contract_ending_after_the_month", QDate(2011, 3, 15), QVariant(QStringLiteral("2011-04-10")),
                      QVariant(QDate(2011, 3, 16)), QVariant(), 12, 11},
        AgreementCase{"last_day_of_the_month", QDate(2011, 3, 31), QVariant(), QVariant(), QVariant(), 0, 23},
        AgreementCase{"last_day_of_the_previous_month", QDate(2011, 2, 28), QVariant(), QVariant(QDate(2011, 3, 1)),
                      QVariant(), 23, 23}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReassignmentFixture, CancelledDialogLeavesNothing)
{
    const QString before = snapshot();
    EXPECT_FALSE(reassign(dialog(std::nullopt)));
    EXPECT_EQ(record.calls, 1);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(vedomRows(), 2);
    EXPECT_EQ(uv62Rows(), 0);
    // The insert begun for the dialog must be dropped, with the sheet back in browsing on the
    // employee's row.
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("ID")).asInteger(), employee);
}

TEST_F(ReassignmentFixture, RefusedPostRollsBothRowsBackAndKeepsTheNotification)
{
    // The old row's post is refused after the new row was stored.
    rows.onBeforePost([this](DataSet &row) {
        // The new row has another ID and passes. The refusal therefore hits the second post, when
        // there is already a stored row to undo.
        if (row.fieldByName(QStringLiteral("ID")).asInteger() == employee)
            throw EQdException(QStringLiteral("refused"));
    });
    const QString before = snapshot();
    try {
        reassign(dialog(QDate(2011, 3, 15)));
        ADD_FAILURE() << "the refusal did not propagate";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("refused"));
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(vedomRows(), 2) << "the new row is rolled back";
    // The dialog stored its notification itself, and the rollback of the two payroll rows doesn't
    // reach it.
    EXPECT_EQ(uv62Rows(), 1) << "the confirmed notification stays";
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(rows.recordCount(), 1) << "the sheet is reopened";
    EXPECT_EQ(rows.fieldByName(QStringLiteral("EndDate")).isNull(), true);
}

TEST_F(ReassignmentFixture, PendingChangeIsSettledFirst)
{
    // Cancel keeps the change and does nothing more.
    rows.fieldByName(QStringLiteral("Vuznagr")).setAsFloat(1200);
    sink.answer(mrCancel);
    // The question comes before the dialog, so Cancel leaves the dialog uncalled and the 1200
    // still unsaved in the sheet.
    EXPECT_FALSE(reassign(dialog(QDate(2011, 3, 15))));
    EXPECT_EQ(sink.texts(), QStringList{u("Желаете ли да запаметите последните промени?")});
    EXPECT_EQ(record.calls, 0);
    EXPECT_EQ(rows.state(), TDataSetState::Edit);

    // Yes stores the change; the copy carries it.
    sink.clear();
    sink.answer(mrYes);
    // The same pending edit is asked about again. It is stored before the copy is made, so both
    // rows end up with 1200 instead of the original 1000.
    EXPECT_TRUE(reassign(dialog(QDate(2011, 3, 15))));
    EXPECT_EQ(stored(employee, QStringLiteral("Vuznagr")).toDouble(), 1200.0);
    EXPECT_EQ(stored(newRowId(), QStringLiteral("Vuznagr")).toDouble(), 1200.0);
}

TEST_F(ReassignmentFixture, NothingHappensWithoutARowOrADialog)
{
    const QString before = snapshot();
    EXPECT_FALSE(reassign(TNewUved62DopSpor()));
    EXPECT_EQ(snapshot(), before);

    // Deleted behind the sheet's back, so the sheet must be refreshed to notice. The owner's row
    // remains in the table, but the sheet is empty and the dialog is not called.
    db().exec(QStringLiteral("delete from dolmVedom where ID=?"), {employee});
    rows.refresh();
    ASSERT_TRUE(rows.isEmpty());
    EXPECT_FALSE(reassign(dialog(QDate(2011, 3, 15))));
    EXPECT_EQ(record.calls, 0);
    EXPECT_EQ(vedomRows(), 1);
}
