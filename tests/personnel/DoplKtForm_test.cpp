/*
 * Checks the supplementary payments dialog and the helpers beneath it: the list of kinds, the
 * reset of a line when a kind is chosen, and the group a payroll row belongs to. The fixture posts
 * a payroll row with a known wage, and storeLines writes dolmDKT rows behind the dialog's back.
 * EditDoplKT blocks until its dialog closes, so a ModalDriver has to be set up before the call and
 * acts from inside it. After a save the tests look in two places: the stored dolmDKT row, and the
 * payroll row, which holds the new total but is not yet posted.
 */
#include <gtest/gtest.h>

#include <string>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "DecaFixture.h"
#include "DoplKt.h"
#include "DoplKtEdit.h"
#include "ModalDriver.h"
#include "TDoplKTForm.h"

namespace {

// ---- The kinds and the group ----

struct KindCase {
    const char *name;
    int index;
    const char *code;
    const char *lineName;
    int percent;
    // Expected return of ChooseDoplKtType. It is not the same as a percent above zero: the night
    // kind has percent 0 and still expects true.
    bool toPercent;
};

TEST(DoplKtKinds, ListItemsAndStoredCodes)
{
    EXPECT_EQ(DoplKtItemText(DoplKtTypes()[0]), QStringLiteral("        | Премахване на доплащането "));
    EXPECT_EQ(DoplKtItemText(DoplKtTypes()[2]), QStringLiteral("101  | Извънреден труд"));
    // Spaces around a stored code are ignored, so " 102 " finds index 3. A code outside the list
    // falls back to index 0, the item that removes the payment.
    EXPECT_EQ(DoplKtTypeIndex(QStringLiteral(" 102 ")), 3);
    EXPECT_EQ(DoplKtTypeIndex(QStringLiteral("777")), 0);
}

// ---- The dialog on the sheet's row ----

class DoplKtFormTest : public DecaFixture
{
protected:
    void SetUp() override
    {
        DecaFixture::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it is tested here
        // before the row is used.
        if (HasFatalFailure())
            return;
        // 690 over 23 working days: an hourly wage of 3.75.
        typeInto(vals({{"Vuznagr", 690}}));
        // The wage is posted so that the tests start from a row in browse state, and the sink is
        // emptied so that messages from the preparation are not counted.
        rows.post();
        sink.clear();
    }

    // A stored dolmDKT row of the employee (group 2) with the lines given as
    // code, name, percent, hours, amount.
    struct Line {
        const char *code;
        const char *name;
        int percent;
        int hours;
        double amount;
    };
    // Columns and values are built side by side and must grow in step, five of each per line.
    // Lines are numbered from 1 in the order given, so the second one fills 2_IntCode, 2_Ime and
    // so on.
    void storeLines(std::initializer_list<Line> lines, int group = 2)
    {
        QStringList columns{QStringLiteral("godina_mesec"), QStringLiteral("EGN"), QStringLiteral("IsSobst")};
        QVariantList values{MonthKey(march), QString::fromLatin1(s_egn), group};
        int number = 1;
        for (const Line &line : lines) {
            // The names begin with a digit, so SQL accepts them only in quotes.
            for (const char *name : {"IntCode", "Ime", "PercDopl", "Chasa", "Suma"})
                columns << QLatin1Char('"') + DoplKtField(number, name) + QLatin1Char('"');
            // The codes are plain ASCII, but the names are Cyrillic literals and must be read as
            // UTF-8.
            values << QString::fromLatin1(line.code) << QString::fromUtf8(line.name) << line.percent << line.hours
                   << line.amount;
            ++number;
        }
        // One question mark is made for each column: a single line gives 3 + 5 = 8 of them.
        db().exec(QStringLiteral("insert into dolmDKT (%1) values (%2)")
                      .arg(columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                  values);
    }
    int dktRows() const { return scalar(QStringLiteral("select count(*) from dolmDKT")).toInt(); }
    // There is no where clause, so the answer is definite only while dolmDKT holds a single row.
    QVariant dkt(const char *column) const
    {
        return scalar(QStringLiteral("select \"%1\" from dolmDKT").arg(QLatin1String(column)));
    }
    double rowValue(const char *name) const { return rows.fieldByName(QString::fromLatin1(name)).asFloat(); }
};

class DoplKtKind : public DoplKtFormTest, public testing::WithParamInterface<KindCase> {};

TEST_P(DoplKtKind, ChoosingAKindResetsTheLine)
{
    const KindCase &c = GetParam();
    // Line 2 is set before the choice.
    storeLines({{"101", "Извънреден труд", 50, 3, 10}, {"999", "Старо", 30, -1, 12.5}});
    DataSet lines;
    ASSERT_FALSE(OpenDoplKtLines(rows, false, lines));
    EXPECT_EQ(ChooseDoplKtType(lines, 2, c.index), c.toPercent);
    EXPECT_EQ(lines.fieldByName(QStringLiteral("2_IntCode")).asString(), QString::fromLatin1(c.code));
    EXPECT_EQ(lines.fieldByName(QStringLiteral("2_Ime")).asString(), QString::fromUtf8(c.lineName));
    EXPECT_EQ(lines.fieldByName(QStringLiteral("2_PercDopl")).asInteger(), c.percent);
    EXPECT_EQ(lines.fieldByName(QStringLiteral("2_Chasa")).asInteger(), 0);
    EXPECT_EQ(lines.fieldByName(QStringLiteral("2_Suma")).asFloat(), 0);
    // The way back from the code must give the same index, including the empty code of the first
    // kind, which maps to 0.
    EXPECT_EQ(DoplKtTypeIndex(QString::fromLatin1(c.code)), c.index);
}

INSTANTIATE_TEST_SUITE_P(Table, DoplKtKind,
                         testing::Values(KindCase{"remove", 0, "", "", 0, false},
                                         KindCase{"non_standard", 1, "000", "", 0, false},
                                         KindCase{"overtime", 2, "101", "Извънреден труд", 50, true},
                                         KindCase{"rest_days", 3, "102", "Работа през почивните дни", 75, true},
                                         KindCase{"holidays", 4, "103", "Работа на официалните празници", 100, true},
                                         KindCase{"night", 5, "201", "Нощен труд", 0, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DoplKtFormTest, APersonWithoutLinesGetsARowStoredOnlyBySave)
{
    ModalDriver<TDoplKTForm> cancel([](TDoplKTForm &dialog) {
        EXPECT_EQ(dialog.Lines().state(), TDataSetState::Insert);
        // KindChosen counts lines from 1 while the lines array counts from 0: this is lines[0],
        // set to list index 2, overtime at 50 percent.
        dialog.KindChosen(1, 2);
        dialog.btn_Cancel->click();
    });
    EXPECT_FALSE(TDoplKTForm::EditDoplKT(rows, false));
    EXPECT_TRUE(cancel.ran());
    // Cancelling must leave no trace: no dolmDKT row, and a payroll row that was never put in
    // edit.
    EXPECT_EQ(dktRows(), 0);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);

    ModalDriver<TDoplKTForm> save([](TDoplKTForm &dialog) {
        dialog.KindChosen(1, 2);
        QTest::keyClicks(dialog.lines[0].hours, QStringLiteral("10"));
        // The handler for leaving the hours field is called directly, so the recount does not
        // depend on focus moving in a test window.
        dialog.ChasaExit();
        // 3.75 an hour at 50 percent is 1.875; times 10 hours that is 18.75, which is rounded to
        // 18.8 for the line. The total shows the same amount with two decimals.
        EXPECT_EQ(dialog.lines[0].amount->text(), QStringLiteral("18.8"));
        EXPECT_EQ(dialog.lbl_Total->text(), QStringLiteral("18.80"));
        dialog.btn_OK->click();
    });
    EXPECT_TRUE(TDoplKTForm::EditDoplKT(rows, false));
    EXPECT_EQ(dktRows(), 1);
    EXPECT_EQ(dkt("IsSobst").toInt(), 2);
    EXPECT_EQ(dkt("1_IntCode").toString(), QStringLiteral("101"));
    EXPECT_DOUBLE_EQ(dkt("1_Suma").toDouble(), 18.8);
    // The payroll row is left in edit with the total.
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_DOUBLE_EQ(rowValue("DoplPoKt"), 18.8);

    // The payroll row cancelled: the stored lines are read by its next computation,
    // here with a wage of 920 (an hourly supplement of 2.50).
    rows.cancel();
    // The total was only pending in the edited row, so cancelling leaves 0 in the database while
    // the dolmDKT row remains.
    EXPECT_EQ(stored(employee, QStringLiteral("DoplPoKt")).toDouble(), 0);
    rows.fieldByName(QStringLiteral("Vuznagr")).setValue(920);
    rows.post();
    // 920 over 23 days of 8 hours is 5.00 an hour; half of that for 10 hours gives 25. The amount
    // thus follows the new wage and not the 18.8 stored with the line.
    EXPECT_DOUBLE_EQ(stored(employee, QStringLiteral("DoplPoKt")).toDouble(), 25);
    EXPECT_EQ(dktRows(), 1);
}

TEST_F(DoplKtFormTest, TheTotalLeavesOutSwitchedOffLinesAndShowsThemAsStored)
{
    // Hours of -1 switch a line off: its 50 stays out of the total, which is the 20 of the second
    // line alone.
    storeLines({{"101", "Извънреден труд", 50, -1, 50}, {"000", "Ръчно", 0, 0, 20}});
    ModalDriver<TDoplKTForm> save([](TDoplKTForm &dialog) {
        EXPECT_EQ(dialog.Lines().state(), TDataSetState::Edit);
        EXPECT_EQ(dialog.lines[0].kind->currentIndex(), 2);
        EXPECT_EQ(dialog.lines[0].hours->text(), QStringLiteral("-1"));
        EXPECT_EQ(dialog.lines[1].kind->currentIndex(), 1);
        EXPECT_EQ(dialog.lines[2].kind->currentIndex(), 0);
        EXPECT_EQ(dialog.lbl_Total->text(), QStringLiteral("20.00"));
        dialog.btn_OK->click();
    });
    EXPECT_TRUE(TDoplKTForm::EditDoplKT(rows, false));
    EXPECT_DOUBLE_EQ(rowValue("DoplPoKt"), 20);
    // Saving must not tidy the switched-off line: its -1 and its amount stay, so it can still be
    // shown later.
    EXPECT_EQ(dkt("1_Chasa").toInt(), -1);
    EXPECT_DOUBLE_EQ(dkt("1_Suma").toDouble(), 50);
    // The reader lists the same lines the total adds.
    TArrayOfDoplKt list;
    ReadDoplKtList(rows, list);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].Ime, QStringLiteral("Ръчно"));
}

TEST_F(DoplKtFormTest, SaveCopiesTheFirstNightLine)
{
    struct Case {
        const char *name;
        // An initializer_list does not own its elements. They live as long as the cases array it
        // is initialised in, so a Case must not be copied out of this function.
        std::initializer_list<Line> lines;
        int hours;
        double amount;
    };
    const Case cases[] = {
        {"none", {{"101", "Извънреден труд", 50, 2, 0}}, 0, 0},
        {"one", {{"101", "Извънреден труд", 50, 2, 0}, {"201", "Нощен труд", 0, 6, 9.5}}, 6, 9.5},
        {"two", {{"201", "Нощен труд", 0, 4, 7}, {"201", "Нощен труд", 0, 6, 9.5}}, 4, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("delete from dolmDKT"));
        storeLines(c.lines);
        // The previous pass left the row in edit after its save, so that edit is dropped before
        // new values are typed.
        rows.cancel();
        // The 99s make the "none" case meaningful: the save has to overwrite them with 0, not just
        // leave the fields alone.
        typeInto(vals({{"No6ten_Chasa", 99}, {"No6ten_Suma", 99}}));
        ModalDriver<TDoplKTForm> save([](TDoplKTForm &dialog) { dialog.btn_OK->click(); });
        EXPECT_TRUE(TDoplKTForm::EditDoplKT(rows, false));
        EXPECT_EQ(rows.fieldByName(QStringLiteral("No6ten_Chasa")).asInteger(), c.hours);
        EXPECT_DOUBLE_EQ(rowValue("No6ten_Suma"), c.amount);
    }
}

TEST_F(DoplKtFormTest, TheGroupFollowsTheRowsOwnerFlag)
{
    struct Case {
        QVariant isSobst;
        // Null, 0 and 2 give group 2, the employees; 1 and 3 give group 1, the owners.
        int group;
    } cases[] = {{QVariant(), 2}, {0, 2}, {2, 2}, {1, 1}, {3, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.isSobst.toString().toStdString());
        rows.fieldByName(QStringLiteral("IsSobst")).setValue(c.isSobst);
        EXPECT_EQ(DoplKtGroupOf(rows), c.group);
    }
    rows.cancel();
    // An owner's dialog opens the row of group 1 only.
    storeLines({{"000", "Служител", 0, 0, 5}}, 2);
    storeLines({{"000", "Собственик", 0, 0, 8}}, 1);
    // Both rows belong to the same person and month, so the flag passed to the constructor is what
    // decides which name appears. The dialogs are filled on construction and need not be run.
    TDoplKTForm owner(rows, true);
    EXPECT_EQ(owner.lines[0].name->text(), QStringLiteral("Собственик"));
    owner.reject();
    TDoplKTForm employee(rows, false);
    EXPECT_EQ(employee.lines[0].name->text(), QStringLiteral("Служител"));
    employee.reject();
}

} // namespace
