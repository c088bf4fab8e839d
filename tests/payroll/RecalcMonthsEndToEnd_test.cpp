// A whole month recalculated and posted the way the month screen does it, with the
// kinds of rows a small firm has, and the run's behaviour at its edges.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EQdException.h"
#include "RecalcMonthsFixture.h"
#include "TDolmOperator.h"

namespace {

const QString s_egnA = QStringLiteral("7501011232");
const QString s_egnB = QStringLiteral("8002021239");
const QString s_egnC = QStringLiteral("8503154569");
const QString s_egnD = QStringLiteral("9007207892");
constexpr int s_sickKind = 1; // "Болнични-неработотоспособност"

class RecalcMonthsEndToEnd : public RecalcMonthsFixture
{
protected:
    // Stores a deduction kind whose amount is not taxed (Obl_S_DOD 0) and returns its ID. The
    // personal flag goes into Li4Udrujka, which decides whether the withheld amount is added back
    // into Neto. The ID comes from last_insert_rowid(), so it has to be read before another insert
    // on the same connection.
    int addDeductionKind(const char *name, bool personal)
    {
        db().exec(QStringLiteral("insert into dolmObezVid (Ime, TextSuma, TextBrDni, InternalVid, Udrujka, "
                                 "Obl_S_DOD, Li4Udrujka) values (?, ?, ?, 5, 1, 0, ?)"),
                  {QString::fromUtf8(name), QString::fromUtf8(name), QString::fromUtf8(name), int(personal)});
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }

    // Binds the record to one payroll row through VedomID, so that row must be inserted first and
    // its ID passed in.
    void addRecord(const QDate &month, const QString &egn, int kind, int days, double suma, int rowId)
    {
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, Suma, VedomID) "
                                 "values (?, ?, ?, ?, ?, ?)"),
                  {month.toString(Qt::ISODate), egn, kind, days, suma, rowId});
    }

    // June 2011 (22 working days) with the rows of a small firm; the IDs in order.
    struct Month
    {
        int employee, secondContract, art114, sick, deductions, bank;
    };
    // Needs a folder without June 2011 data, because it adds the month itself before the rows. Two
    // persons have two rows each: A holds the employee and second contract rows, B the art. 114
    // and bank rows, so the rows are told apart by ID and not by EGN.
    Month buildMonth()
    {
        const QDate june(2011, 6, 1);
        addWeekdayMonth(2011, 6);
        Month m{};
        m.employee = employeeRow(june, s_egnA, cols({{"nomer", 1}, {"OtrDni", 22}, {"Vuznagr", 1000.0}}));
        m.secondContract = employeeRow(
            june, s_egnA, cols({{"nomer", 2}, {"OtrDni", 22}, {"Chasa", 4}, {"Vuznagr", 600.0}}));
        m.art114 = employeeRow(june, s_egnB, cols({{"nomer", 3}, {"OtrDni", 10}, {"Vuznagr", 900.0},
                                                   {"Chlen114", 1}}));
        // The 22 days worked and 1 sick day entered here do not survive the run: the certificate
        // below replaces them with 12 days worked and 3 + 7 sick days.
        m.sick = employeeRow(june, s_egnC, cols({{"nomer", 4}, {"OtrDni", 22}, {"BolnDni", 1}, {"Vuznagr", 800.0}}));
        // A certificate from Monday 6 to Friday 17 June: 3 days paid by the employer,
        // the rest by the fund.
        db().exec(QStringLiteral("insert into dolmBolnList2 (EGN, FromDate, ToDate, Continuation) values (?, ?, ?, 0)"),
                  {s_egnC, QStringLiteral("2011-06-06 00:00:00"), QStringLiteral("2011-06-17 00:00:00")});
        m.deductions = employeeRow(june, s_egnD, cols({{"nomer", 5}, {"OtrDni", 22}, {"Vuznagr", 700.0}}));
        // One kind is personal and the other is not, so Udr_Bez_DOD takes both amounts while only
        // the 30 of the personal one returns to Neto.
        addRecord(june, s_egnD, addDeductionKind("Запор", false), 0, 50.0, m.deductions);
        addRecord(june, s_egnD, addDeductionKind("Вноска каса", true), 0, 30.0, m.deductions);
        m.bank = employeeRow(june, s_egnB, cols({{"nomer", 6}, {"OtrDni", 22}, {"Vuznagr", 1200.0},
                                                 {"BankPay", 1}, {"BankPayRemaining", 100.0}}));
        return m;
    }

    // An empty column reads as 0.0 here, so a check against zero alone cannot tell a computed zero
    // from an amount that was not written.
    double money(int id, const char *name) { return column(id, QString::fromLatin1(name)).toDouble(); }
};

// The second run starts from what the first one stored, for instance 12 days worked on the sick
// row. A calculation that took its own result as fresh input, or withheld a deduction twice, would
// show up as a changed column.
TEST_F(RecalcMonthsEndToEnd, AMonthIsComputedAndPostedAndASecondRunChangesNothing)
{
    const Month m = buildMonth();
    op().RecalcMonths(0, QDate(2011, 6, 1));

    // Every row was computed and posted.
    for (int id : {m.employee, m.secondContract, m.art114, m.sick, m.deductions, m.bank}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(column(id, QStringLiteral("Modified")).toBool());
        EXPECT_FALSE(column(id, QStringLiteral("ChistaSuma")).isNull());
        EXPECT_GT(money(id, "Vsitschko"), 0.0);
    }
    EXPECT_DOUBLE_EQ(money(m.employee, "Vsitschko"), 1000.0);
    // Half-time: 600 x 4 / 8, and the hours of half days.
    EXPECT_DOUBLE_EQ(money(m.secondContract, "OsnZap"), 300.0);
    // 22 days x 4 hours = 88.
    EXPECT_EQ(column(m.secondContract, QStringLiteral("OtrChasa")).toInt(), 88);
    // Art. 114: 10 of 22 days, the unworked days are no unpaid leave.
    EXPECT_NEAR(money(m.art114, "OsnZap"), 409.09, 1e-9);
    EXPECT_EQ(column(m.art114, QStringLiteral("BrDniNepl")).toInt(), 0);
    // The certificate: 3 employer days in the first group, 7 of the fund; the days
    // worked are what is left of the month.
    EXPECT_EQ(column(m.sick, QStringLiteral("BolnDniRL")).toInt(), 3);
    // From 6 to 17 June there are 10 working days: 3 + 7 = 10, and 22 - 10 = 12 remain as worked.
    EXPECT_EQ(column(m.sick, QStringLiteral("BolnDni")).toInt(), 7);
    EXPECT_EQ(column(m.sick, QStringLiteral("OtrDni")).toInt(), 12);
    EXPECT_GT(money(m.sick, "BolnRL"), 0.0);
    // The deductions (50 + 30, neither taxed) are withheld; the personal one is added
    // back into Neto. Contributions 700 x (7.5 + 3.2 + 2.2) % = 52.50 + 22.40 + 15.40;
    // taxable 700 - 90.30 - 80 = 529.70, tax 52.97; withheld 90.30 + 80 + 52.97 = 223.27.
    EXPECT_DOUBLE_EQ(money(m.deductions, "Udr_Bez_DOD"), 80.0);
    EXPECT_DOUBLE_EQ(money(m.deductions, "OblZaDOD"), 529.70);
    EXPECT_DOUBLE_EQ(money(m.deductions, "DOD"), 52.97);
    EXPECT_DOUBLE_EQ(money(m.deductions, "VsiUdrujki"), 223.27);
    EXPECT_DOUBLE_EQ(money(m.deductions, "ChistaSuma"), 476.73);
    // ChistaSuma is what is paid out, 700 - 223.27 = 476.73; Neto adds the personal 30 back:
    // 476.73 + 30 = 506.73.
    EXPECT_DOUBLE_EQ(money(m.deductions, "Neto"), 506.73);
    // The bank row keeps 100 in cash and sends the rest: contributions 90.00 + 38.40 +
    // 26.40, tax (1200 - 154.80) x 10 % = 104.52, net 1200 - 259.32 = 940.68.
    EXPECT_DOUBLE_EQ(money(m.bank, "Neto"), 940.68);
    EXPECT_DOUBLE_EQ(money(m.bank, "ChistaSuma"), 100.0);
    // 940.68 - 100 = 840.68; ChistaSuma holds only the cash part here, while Neto stays the whole
    // net pay.
    EXPECT_DOUBLE_EQ(money(m.bank, "BankPaySuma"), 840.68);
    // The whole run shares one progress window, with one position recorded for each of the six
    // rows.
    ASSERT_EQ(forms->windows().size(), 1u);
    EXPECT_EQ(forms->windows().front()->positions.size(), 6u);
    EXPECT_TRUE(sink.messages().empty());

    // Taken between the two runs; it holds each column of the rows, so a change in a column not
    // checked above is noticed too.
    const QList<QVariantList> first = stored(QDate(2011, 6, 1));
    op().RecalcMonths(0, QDate(2011, 6, 1));
    const QList<QVariantList> second = stored(QDate(2011, 6, 1));
    // Must stop the test on a difference, since the loop indexes both lists by the size of the
    // first.
    ASSERT_EQ(second.size(), first.size());
    for (qsizetype i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(second[i], first[i]);
    }
}

// With no working day in the month, a share such as days worked / working days becomes 0 / 0,
// which is NaN in floating point and would spread through every amount derived from it.
TEST_F(RecalcMonthsEndToEnd, AMonthWithoutWorkingDaysGivesOnlyFiniteAmounts)
{
    const QDate july(2011, 7, 1);
    // Day bits of 0 mark no day of July as a working day.
    addMonth(2011, 7, 0, 240.0);
    const int plain = employeeRow(july, s_egnA, cols({{"nomer", 1}, {"OtrDni", 0}, {"Vuznagr", 1000.0},
                                                      {"Klas_Proc", 5.0}}));
    const int art114 = employeeRow(july, s_egnB, cols({{"nomer", 2}, {"OtrDni", 0}, {"Vuznagr", 800.0},
                                                       {"Chlen114", 1}}));
    // Leaves OtrDni out, unlike the two rows above, so an unfilled day count is covered as well.
    const int bank = employeeRow(july, s_egnC, cols({{"nomer", 3}, {"Vuznagr", 700.0}, {"BankPay", 1},
                                                     {"BankPayRemaining", 50.0}}));
    // Computed in memory first: a NaN would be stored as NULL, so the row's own
    // fields are looked at before the post.
    {
        auto row = openRow(plain);
        op().CalcVedomRow(*row, true);
        for (int i = 0; i < row->fieldCount(); ++i) {
            const QVariant value = row->field(i).value();
            // Only fields holding a double can be NaN or infinite; whole numbers, texts and empty
            // fields are passed over.
            if (value.typeId() == QMetaType::Double) {
                SCOPED_TRACE(row->field(i).fieldName().toStdString());
                EXPECT_TRUE(std::isfinite(value.toDouble()));
            }
        }
        // Drops the computed values, so the run below starts from the row as it was inserted and
        // not from a half-edited one.
        row->cancel();
    }
    op().RecalcMonths(0, july);
    for (int id : {plain, art114, bank}) {
        DataSet row(db());
        row.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("ID=?"), {id});
        row.open();
        for (int i = 0; i < row.fieldCount(); ++i) {
            SCOPED_TRACE(row.field(i).fieldName().toStdString());
            bool isNumber = false;
            // Here anything that converts to a number is checked, while an empty field does not
            // convert and is skipped. A lost NaN would therefore pass this loop, which is why the
            // named amounts are also checked for being empty.
            const double value = row.field(i).value().toDouble(&isNumber);
            if (isNumber) {
                EXPECT_TRUE(std::isfinite(value));
            }
        }
        // The amounts a NaN would have left empty were written.
        for (const char *name : {"OsnZap", "Klas", "Vsitschko", "OblZaSocOs", "SocOs", "DOD", "ChistaSuma"}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(row.fieldByName(QString::fromLatin1(name)).isNull());
        }
    }
    // An agreed wage of 1000 with no day to earn it on gives zero, and the net pay does not fall
    // below zero.
    EXPECT_DOUBLE_EQ(money(plain, "OsnZap"), 0.0);
    EXPECT_DOUBLE_EQ(money(plain, "ChistaSuma"), 0.0);
}

// The bad row stands between two good ones, which shows both what the run keeps and where it
// stops.
TEST_F(RecalcMonthsEndToEnd, AFailingRowEndsTheRunWithItsErrorAndIsNotPosted)
{
    const QDate june(2011, 6, 1);
    addWeekdayMonth(2011, 6);
    const int before = employeeRow(june, s_egnA, cols({{"nomer", 1}, {"OtrDni", 22}, {"Vuznagr", 1000.0}}));
    // 20 days worked + 5 days of paid leave = 25, more than the 22 working days of June. The name
    // differs from the builder's default because the error message must name this person.
    const int failing = addRow(june, cols({{"nomer", 2}, {"EGN", s_egnB}, {"Vid", s_employee},
                                           {"ime", QStringLiteral("Мария Иванова")}, {"OtrDni", 20},
                                           {"PlatOtp_DniV", 5}, {"PlatOtp_Cust", 100.0}, {"Vuznagr", 900.0}}));
    const int after = employeeRow(june, s_egnC, cols({{"nomer", 3}, {"OtrDni", 22}, {"Vuznagr", 800.0}}));
    // Taken before the run, for comparing the second and third rows with their state as inserted.
    const QList<QVariantList> untouched = stored(june);

    // The message itself is examined, so the exception is caught by hand. FAIL() leaves the test
    // at once when nothing is thrown, and the checks below then do not run.
    try {
        op().RecalcMonths(0, june);
        FAIL() << "no error";
    } catch (const EQdException &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("е по-голям от работните дни в месеца за Мария Иванова.")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Сборът им може да е най-много 22, а е попълнен 25")))
            << e.message().toStdString();
    }
    // Rows are posted one at a time and the error does not undo the earlier ones, so a failed run
    // leaves the month partly recalculated.
    EXPECT_DOUBLE_EQ(money(before, "Vsitschko"), 1000.0) << "the row before stays stored";
    EXPECT_TRUE(column(before, QStringLiteral("Modified")).toBool());
    const QList<QVariantList> now = stored(june);
    ASSERT_EQ(now.size(), 3);
    // The positions follow the rows' IDs, which is the order they were inserted in: 0 before, 1
    // failing, 2 after.
    EXPECT_EQ(now[1], untouched[1]) << "the failing row is not posted";
    EXPECT_EQ(now[2], untouched[2]) << "the row after is not reached";
    EXPECT_TRUE(column(failing, QStringLiteral("Vsitschko")).isNull());
    EXPECT_TRUE(column(after, QStringLiteral("Vsitschko")).isNull());
    ASSERT_EQ(forms->windows().size(), 1u);
    // The window has to be gone even though the run was left by an exception.
    EXPECT_FALSE(forms->windows().front()->alive);
}

} // namespace
