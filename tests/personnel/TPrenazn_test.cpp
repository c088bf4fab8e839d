// The first and last working day of a person within a month: the possible days, the
// day fields, the notification's days and the save; the dialog over them.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "DataField.h"
#include "DecaFixture.h"
#include "EQdException.h"
#include "ModalDriver.h"
#include "TPrenazn.h"
#include "TPrenaznForm.h"
#include "TableDecl.h"

namespace {

using Kind = RecordingMessageSink::Kind;

// Takes the day first, the reverse of the QDate constructor, so dates read as they are written in
// the texts.
QDate d(int day, int month, int year)
{
    return QDate(year, month, day);
}

// March 2011 (Monday to Friday, 23 working days) and April 2011 with the employee's
// row, number 1, 22 days worked.
class PrenaznTest : public VedomSheetFixture
{
protected:
    // Both months are built with SQL, and the employee gets row number 1 in each.
    void SetUp() override
    {
        VedomSheetFixture::SetUp();
        // A fatal failure in the base SetUp() returns only from that method, so it is checked here
        // before anything builds on it.
        if (HasFatalFailure())
            return;
        addWeekdayMonth(2011, 4);
        db().exec(QStringLiteral("update dolmExt set BrDni = 23 where Godina_Mesec = ?"), {MonthKey(march)});
        db().exec(QStringLiteral("update dolmExt set BrDni = 21 where Godina_Mesec = ?"), {MonthKey(april)});
        // The working-day counts were changed by SQL, past the engine, so its cached months are
        // dropped before anything reads them.
        engine().DropMesecCache();
        // The values are picked for the tests: 22 days worked is one below the month's 23, which
        // shows whether a limit was applied, and the two amounts have a third decimal that the
        // save must round.
        employee = storeRow(march, 1,
                            vals({{"OtrDni", 22}, {"BrDniStaz", 23}, {"Chasa", 8}, {"Vuznagr", 1000.455},
                                  {"MinOblDohod", 560.004}, {"Dlujnost", QStringLiteral("Шофьор")}}));
        storeRow(april, 1, vals({{"OtrDni", 21}, {"BrDniStaz", 21}, {"Chasa", 8}, {"Vuznagr", 1000}}));
    }

    TDolmOperator &engine() { return host.Engine(); }
    // Each call reads the row from the database afresh, so opening again after a save shows what
    // was stored. The defaults open the employee's row in an unlocked March.
    std::unique_ptr<TPrenazn> open(const QDate &month = QDate(2011, 3, 1), bool locked = false, int nomer = 1)
    {
        return std::make_unique<TPrenazn>(db(), engine(), month.year(), month.month(), locked, nomer);
    }
    // A notification of the employee; returns its ID.
    int storeNotification(const QDate &dogDate, const QDate &dateEnd = {}, const QString &dluj = QStringLiteral("Шофьор"))
    {
        db().exec(QStringLiteral("insert into dolmUv62 (KodKor, TipDoc, IsLn4, EGN, FirstName, Family, DogOsnov, "
                                 "DogDate, DogVuznagr, DogNomer, ImeDluj, ID_NKPD, ImeDeinost, ID_NKID, DateEnd) "
                                 "values (1, 1, 0, ?, 'Мария', 'Петрова', 1, ?, 1000, '12/3', ?, '83220001', "
                                 "'Превози', '4941', ?)"),
                  {QString::fromLatin1(s_egn), DateToSqlValue(dogDate), dluj,
                   dateEnd.isValid() ? DateToSqlValue(dateEnd) : QVariant()});
        // This gives the ID of the latest insert on the same connection, so nothing may be
        // inserted in between.
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }
    // Ties a row to a notification and sets its mark for days entered by hand. An id of 0 means
    // the employee's March row; another month's row must be passed explicitly.
    void link(int uv62, bool handSet = false, int id = 0)
    {
        db().exec(QStringLiteral("update dolmVedom set Uv62 = ?, IsCustomBegDate = ? where ID = ?"),
                  {uv62, handSet ? 1 : 0, id == 0 ? employee : id});
    }
    // Reads the March row from the database, not from the open dataset, so edits that were not
    // posted do not show.
    QVariant column(const char *name) const { return stored(employee, QString::fromLatin1(name)); }

    const QDate april{2011, 4, 1};
    int employee = 0;
};

// ---- Headless ----

struct PossibleCase {
    const char *name;
    // In both days 0 means that no day is set, so that side of the month stays open.
    int first;
    int last;
    int possible;
};

class PrenaznPossibleDays : public PrenaznTest, public testing::WithParamInterface<PossibleCase>
{
};

// The days worked become the smaller of 22 and the possible days. From the 15th on, March has 4 +
// 5 + 4 = 13 weekdays, so 22 drops to 13; with no day set 23 are possible and 22 stays. A last day
// before the first leaves an empty range, which gives 0 and no negative count.
TEST_P(PrenaznPossibleDays, FollowTheDaysSetAndLowerTheDaysWorked)
{
    const PossibleCase &c = GetParam();
    auto prenazn = open();
    ASSERT_TRUE(prenazn->Found());
    EXPECT_EQ(prenazn->PossibleDays(), 23);
    EXPECT_EQ(prenazn->DaysWorked(), 22) << "not lowered on opening";
    prenazn->SetFirstDay(c.first);
    prenazn->SetLastDay(c.last);
    EXPECT_EQ(prenazn->PossibleDays(), c.possible);
    EXPECT_EQ(prenazn->DaysWorked(), std::min(22, c.possible));
}

// March 2011 begins on a Tuesday.
INSTANTIATE_TEST_SUITE_P(Table, PrenaznPossibleDays,
                         testing::Values(PossibleCase{"no_day", 0, 0, 23}, PossibleCase{"first_day", 15, 0, 13},
                                         PossibleCase{"both", 15, 18, 4}, PossibleCase{"last_day", 0, 4, 4},
                                         PossibleCase{"last_before_first", 18, 15, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PrenaznTest, DaysWorkedAreLoweredNeverRaised)
{
    auto prenazn = open();
    prenazn->SetFirstDay(15);
    EXPECT_EQ(prenazn->DaysWorked(), 13);
    // Clearing the day makes 23 days possible again, but the earlier 22 is not brought back: once
    // lowered, the figure stays until someone enters it anew.
    prenazn->SetFirstDay(0);
    EXPECT_EQ(prenazn->PossibleDays(), 23);
    EXPECT_EQ(prenazn->DaysWorked(), 13);
}

TEST_F(PrenaznTest, AMonthWithoutWorkingDaysLowersNothing)
{
    // Both the count and the day bits are zeroed, so the month offers no working days from either
    // source. The cache has to be dropped afterwards for the engine to see it.
    db().exec(QStringLiteral("update dolmExt set BrDni = 0, RabDniBits = 0 where Godina_Mesec = ?"), {MonthKey(march)});
    engine().DropMesecCache();
    auto prenazn = open();
    prenazn->SetFirstDay(15);
    // -1 means that the possible days are not known, as opposed to 0, which would lower the days
    // worked to nothing. The save leaves both day counts as they were and still stores the first
    // day.
    EXPECT_EQ(prenazn->PossibleDays(), -1);
    EXPECT_EQ(prenazn->DaysWorked(), 22);
    prenazn->Ok();
    EXPECT_EQ(column("OtrDni").toInt(), 22);
    EXPECT_EQ(column("BrDniStaz").toInt(), 23);
    EXPECT_EQ(column("A1_BegDay").toInt(), 15);
}

// Text that is not a number counts as an empty field and gives 0, spaces around a number are
// ignored, and only a number outside 0 to the month's last day is refused, with a message.
TEST_F(PrenaznTest, ADayFieldIsAWholeNumberWithinTheMonth)
{
    auto prenazn = open();
    struct Case {
        const char *text;
        bool accepted;
        int day;
    };
    for (const Case &c : {Case{"", true, 0}, Case{"abc", true, 0}, Case{" 7 ", true, 7}, Case{"31", true, 31},
                          Case{"0", true, 0}, Case{"32", false, -1}, Case{"-1", false, -1}}) {
        SCOPED_TRACE(c.text);
        sink.clear();
        // Starts at a value no accepted text gives, so a refused text can be seen to leave the
        // variable untouched.
        int day = -1;
        EXPECT_EQ(prenazn->ReadDay(QString::fromLatin1(c.text), day), c.accepted);
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(sink.texts(Kind::Box),
                  c.accepted ? QStringList() : QStringList{QStringLiteral("Въведете ден от месеца в интервала 1-31")});
    }
    // The upper limit follows the opened month: 31 was accepted for March and is refused for
    // April.
    auto inApril = open(april);
    int day = 0;
    EXPECT_FALSE(inApril->ReadDay(QStringLiteral("31"), day));
    EXPECT_EQ(sink.texts(Kind::Box).last(), QStringLiteral("Въведете ден от месеца в интервала 1-30"));
}

TEST_F(PrenaznTest, TheRowsDatesInTheMonthAreTheDays)
{
    db().exec(QStringLiteral("update dolmVedom set BegDate = ?, EndDate = ? where ID = ?"),
              {DateToSqlValue(d(15, 3, 2011)), DateToSqlValue(d(2, 4, 2011)), employee});
    auto prenazn = open();
    // A date counts only if it lies in the opened month: 15 March gives day 15, while 2 April
    // gives 0, meaning no last day. The limit of 13 days applies on opening, with no setter
    // called.
    EXPECT_EQ(prenazn->FirstDay(), 15);
    EXPECT_EQ(prenazn->LastDay(), 0) << "the end lies in April";
    EXPECT_EQ(prenazn->DaysWorked(), 13);
}

// The first day is the day after the contract's date and the last is the day before the end date:
// the 14th gives 15, and an end on 1 April gives 31 March. A result outside the opened month gives
// 0. With the hand-set mark the row's own days stay.
TEST_F(PrenaznTest, TheNotificationGivesTheDaysUnlessSetByHand)
{
    struct Case {
        const char *name;
        QDate dogDate;
        QDate dateEnd;
        QDate month;
        bool handSet;
        int first;
        int last;
    };
    const Case cases[] = {
        {"concluded_in_march", d(14, 3, 2011), {}, march, false, 15, 0},
        {"concluded_in_march_seen_in_april", d(14, 3, 2011), {}, april, false, 0, 0},
        {"ended_on_the_first_of_april", d(1, 1, 2010), d(1, 4, 2011), march, false, 0, 31},
        {"both_in_march", d(6, 3, 2011), d(21, 3, 2011), march, false, 7, 20},
        {"set_by_hand", d(14, 3, 2011), d(21, 3, 2011), march, true, 3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass stores a new notification and links the row to it, so those of earlier passes
        // no longer count for that row.
        const int id = storeNotification(c.dogDate, c.dateEnd);
        const int row = scalar(QStringLiteral("select ID from dolmVedom where Godina_Mesec = ? and Nomer = 1"),
                               {MonthKey(c.month)})
                            .toInt();
        link(id, c.handSet, row);
        // Puts the row's own first day on the 3rd of its month and clears the end. No notification
        // in the table yields 3, so a 3 after the refresh can only be the row's own day. The 0
        // cases show that the refresh also clears a day.
        db().exec(QStringLiteral("update dolmVedom set BegDate = ?, EndDate = null where ID = ?"),
                  {DateToSqlValue(c.month.addDays(2)), row});
        // Opening does not take the notification into account yet; RefreshNotification() does that
        // and returns the text to show. The checks before and after it depend on this order.
        auto prenazn = open(c.month);
        EXPECT_EQ(prenazn->FirstDay(), 3) << "the row's own date before the notification is read";
        EXPECT_TRUE(prenazn->HandSetVisible());
        EXPECT_EQ(prenazn->DayFieldsEnabled(), c.handSet);
        const QString html = prenazn->RefreshNotification();
        EXPECT_TRUE(html.contains(QStringLiteral("Дата на сключване"))) << html.toStdString();
        EXPECT_EQ(prenazn->FirstDay(), c.first);
        EXPECT_EQ(prenazn->LastDay(), c.last);
    }
}

TEST_F(PrenaznTest, TheSaveWritesTheDaysTheRoundedWageAndCapsTheServiceDays)
{
    // These are period values with no period end beside them, so the row does not count as having
    // periods and the save must clear them.
    db().exec(QStringLiteral("update dolmVedom set A1_Chasa = 4, A2_Dlujnost = 'x', A3_Prag = 700 where ID = ?"),
              {employee});
    auto prenazn = open();
    prenazn->SetFirstDay(15);
    prenazn->Ok();
    EXPECT_EQ(prenazn->Row().state(), TDataSetState::Browse);
    EXPECT_EQ(column("BegDate").toString().left(10), QStringLiteral("2011-03-15"));
    EXPECT_EQ(column("A1_BegDay").toInt(), 15);
    EXPECT_TRUE(column("EndDate").isNull());
    EXPECT_EQ(column("A3_EndDay").toInt(), 0);
    EXPECT_EQ(column("OtrDni").toInt(), 13);
    // 1000.455 is rounded to 1000.46 and 560.004 to 560.00, both to two decimals.
    EXPECT_DOUBLE_EQ(column("Vuznagr").toDouble(), 1000.46);
    EXPECT_DOUBLE_EQ(column("MinOblDohod").toDouble(), 560.0);
    // The stored 23 service days are cut to the 13 possible from the 15th, by the same limit as
    // the days worked.
    EXPECT_EQ(column("BrDniStaz").toInt(), 13) << "the working days from the 15th";
    EXPECT_EQ(column("Chasa").toInt(), 8);
    EXPECT_EQ(column("Dlujnost").toString(), QStringLiteral("Шофьор"));
    // A row without periods has every period column cleared.
    EXPECT_EQ(column("A1_Chasa").toInt(), 0);
    EXPECT_EQ(column("A2_Dlujnost").toString(), QString());
    EXPECT_EQ(column("A3_Prag").toDouble(), 0.0);

    // The last day, the first cleared: the dates follow; days worked stay lowered.
    auto again = open();
    // The first day must be cleared before the last is set. With 15 still in force, a last day of
    // 4 would leave no possible days, and the days worked would drop to 0 and stay there. In this
    // order 23 days are possible, then 4, so 13 ends as 4.
    again->SetFirstDay(0);
    again->SetLastDay(4);
    again->Save();
    EXPECT_TRUE(column("BegDate").isNull());
    EXPECT_EQ(column("A1_BegDay").toInt(), 0);
    EXPECT_EQ(column("EndDate").toString().left(10), QStringLiteral("2011-03-04"));
    EXPECT_EQ(column("A3_EndDay").toInt(), 4);
    EXPECT_EQ(column("OtrDni").toInt(), 4);
    EXPECT_EQ(column("BrDniStaz").toInt(), 4);
}

// A null is filled with the month's possible days, here all 23, since no first or last day is set.
TEST_F(PrenaznTest, ServiceDaysAreSetWhenNull)
{
    db().exec(QStringLiteral("update dolmVedom set BrDniStaz = null where ID = ?"), {employee});
    auto prenazn = open();
    prenazn->Ok();
    EXPECT_EQ(column("BrDniStaz").toInt(), 23);
}

TEST_F(PrenaznTest, ARowWithReassignmentPeriodsKeepsThem)
{
    // Only the first two periods have an end day. Each next period begins the day after: 10 and 20
    // give 1 to 10, 11 to 20, and from 21 to the end of the month.
    db().exec(QStringLiteral("update dolmVedom set A1_EndDay = 10, A1_BrDni = 8, A1_Vuznagr = 900, A2_EndDay = 20, "
                             "A2_BrDni = 7, A2_Vuznagr = 1100, A2_Dlujnost = 'Втора', A3_BrDni = 7, "
                             "A3_Vuznagr = 1200, A3_Prag = 800 where ID = ?"),
              {employee});
    auto prenazn = open();
    EXPECT_TRUE(prenazn->HasReassignment());
    EXPECT_EQ(prenazn->ReassignmentPeriods(),
              (QStringList{QStringLiteral("Период 1: от 1 до 10 ден, 8 дни, заплата 900.00"),
                           QStringLiteral("Период 2: от 11 до 20 ден, 7 дни, заплата 1100.00"),
                           QStringLiteral("Период 3: от 21 до 31 ден, 7 дни, заплата 1200.00")}));
    // The last day of employment is kept in the third period's end column, so setting 25 shortens
    // that period and must leave the other two as they are. This is the opposite of a row without
    // periods, whose period columns are cleared.
    prenazn->SetLastDay(25);
    prenazn->Ok();
    EXPECT_EQ(column("A3_EndDay").toInt(), 25);
    EXPECT_EQ(column("A1_EndDay").toInt(), 10);
    EXPECT_EQ(column("A2_EndDay").toInt(), 20);
    EXPECT_DOUBLE_EQ(column("A2_Vuznagr").toDouble(), 1100.0);
    EXPECT_EQ(column("A2_Dlujnost").toString(), QStringLiteral("Втора"));
    EXPECT_DOUBLE_EQ(column("A3_Prag").toDouble(), 800.0);
    EXPECT_TRUE(open(april)->ReassignmentPeriods().isEmpty());
}

TEST_F(PrenaznTest, ALockedMonthStoresNothing)
{
    auto prenazn = open(march, true);
    // The setter changes only the open row; the lock takes effect at the save, which warns and
    // drops the edit.
    prenazn->SetFirstDay(15);
    prenazn->Save();
    EXPECT_EQ(sink.texts(Kind::Box), QStringList{QStringLiteral("Месецът е заключен!")});
    EXPECT_EQ(prenazn->Row().state(), TDataSetState::Browse) << "the change is dropped";
    EXPECT_TRUE(column("BegDate").isNull());
    EXPECT_EQ(column("OtrDni").toInt(), 22);
    // Any other post of the row is refused too, with the same warning.
    prenazn->Row().fieldByName(QStringLiteral("OtrDni")).setAsInteger(1);
    // The refusal comes from the row's own post, so code that is handed the dataset cannot get
    // round the lock either. The message list is not cleared, hence two equal warnings.
    EXPECT_THROW(prenazn->Row().post(), EAbort);
    EXPECT_EQ(sink.texts(Kind::Box), QStringList(2, QStringLiteral("Месецът е заключен!")));
    EXPECT_EQ(column("OtrDni").toInt(), 22);
    // The refused value was still in the row; cancelling returns it to the stored 22.
    prenazn->Cancel();
    EXPECT_EQ(prenazn->Row().fieldByName(QStringLiteral("OtrDni")).asInteger(), 22);
}

// A row with IsSobst set to 1 is treated as not found, though its number exists in the month.
// Found() must therefore be asked before the row is used.
TEST_F(PrenaznTest, AnOwnersRowIsNotOpened)
{
    storeRow(march, 2, vals({{"IsSobst", 1}, {"Vid", 1}}));
    EXPECT_FALSE(open(march, false, 2)->Found());
    EXPECT_TRUE(open(march, false, 1)->Found());
}

// ---- The dialog ----

class PrenaznFormTest : public PrenaznTest
{
protected:
    QString section(TPrenaznForm &form) { return form.memo_Uv62->toPlainText(); }
};

TEST_F(PrenaznFormTest, TheNotificationSectionListsTheLinkedNotificationEscaped)
{
    // The position contains markup on purpose. If it were not escaped, the browser would take the
    // tags as formatting and they would be missing from the plain text.
    const int id = storeNotification(d(14, 3, 2011), d(1, 4, 2011), QStringLiteral("<b>Шофьор</b> & син"));
    link(id);
    auto prenazn = open();
    // The two empty functions stand for the notification list and the seniority dialog. The form
    // reads the notification while it is being built, so the days 15 and 31 are there at once.
    TPrenaznForm form(*prenazn, {}, {});
    EXPECT_EQ(form.lbl_Ime->text(), QStringLiteral("Мария Иванова Петрова"));
    EXPECT_EQ(form.ed_Uv62->text(), QString::number(id));
    const QString text = section(form);
    for (const char *line : {"Тип на документа: ", "Договор №: 12/3", "Дата на сключване: 14.03.2011 г.",
                             "Основно трудово възнаграждение: 1000.00", "Код по НКПД: 8322-0001",
                             "Длъжност: <b>Шофьор</b> & син", "Код по НКИД: 4941", "Икономическа дейност: Превози",
                             "Дата на прекратяване: 01.04.2011 г."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Срок на договора")));
    EXPECT_EQ(form.ed_FirstDay->text(), QStringLiteral("15"));
    EXPECT_EQ(form.ed_LastDay->text(), QStringLiteral("31"));
    EXPECT_FALSE(form.ed_FirstDay->isEnabled());
    // The form is not shown in this test, so isVisible() would be false for each widget;
    // isHidden() tells whether a widget was hidden explicitly.
    EXPECT_FALSE(form.cb_HandSet->isHidden());
    EXPECT_TRUE(form.btn_Uv62List->isHidden()) << "no list without the seam";

    // Checked by hand, the day fields take input.
    form.cb_HandSet->click();
    EXPECT_TRUE(form.ed_FirstDay->isEnabled());

    // "X" unlinks: no data, no box, the fields open.
    form.btn_Uv62Clear->click();
    EXPECT_EQ(section(form), QStringLiteral("Няма данни за уведомление!"));
    EXPECT_EQ(form.ed_Uv62->text(), QStringLiteral("0"));
    EXPECT_TRUE(form.cb_HandSet->isHidden());
    EXPECT_TRUE(form.ed_FirstDay->isEnabled());
}

TEST_F(PrenaznFormTest, TheListSeamLinksANotificationAndCancelDropsIt)
{
    const int id = storeNotification(d(14, 3, 2011));
    int calls = 0;
    auto prenazn = open();
    // The function gets the dataset the form itself edits, checked by address. It sets only Uv62
    // and returns true, after which the form reads the notification and takes the days from it.
    TPrenaznForm form(*prenazn,
                      [&](DataSet &row) {
                          ++calls;
                          EXPECT_EQ(&row, &prenazn->Row());
                          row.fieldByName(QStringLiteral("Uv62")).setAsInteger(id);
                          return true;
                      },
                      {});
    EXPECT_EQ(section(form), QStringLiteral("Няма данни за уведомление!"));
    EXPECT_FALSE(form.btn_Uv62List->isHidden());
    form.btn_Uv62List->click();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(section(form).contains(QStringLiteral("Договор №: 12/3")));
    EXPECT_EQ(form.ed_FirstDay->text(), QStringLiteral("15"));
    // The link existed only in the pending edit. Rejecting the form cancels the edit, so both the
    // database and the open row are back at 0.
    form.reject();
    EXPECT_EQ(column("Uv62").toInt(), 0);
    EXPECT_EQ(prenazn->Row().state(), TDataSetState::Browse);
    EXPECT_EQ(prenazn->Row().fieldByName(QStringLiteral("Uv62")).asInteger(), 0);
}

TEST_F(PrenaznFormTest, ADayOutsideTheMonthIsRefusedAndTheFieldRestored)
{
    auto prenazn = open();
    TPrenaznForm form(*prenazn, {}, {});
    form.ed_FirstDay->setText(QStringLiteral("15"));
    // DayFieldExit() is called directly, in place of moving the focus away. It returns whether the
    // text was accepted and, if so, passes the day on, which lowers the days worked to 13.
    EXPECT_TRUE(form.DayFieldExit(form.ed_FirstDay));
    EXPECT_EQ(prenazn->DaysWorked(), 13);
    form.ed_FirstDay->setText(QStringLiteral("32"));
    EXPECT_FALSE(form.DayFieldExit(form.ed_FirstDay));
    EXPECT_EQ(sink.texts(Kind::Box), QStringList{QStringLiteral("Въведете ден от месеца в интервала 1-31")});
    // After a refusal the field shows the day in force again, so the text and the data do not
    // differ.
    EXPECT_EQ(form.ed_FirstDay->text(), QStringLiteral("15"));
    EXPECT_EQ(prenazn->FirstDay(), 15);
    // Day 0 clears the field.
    form.ed_FirstDay->setText(QStringLiteral("0"));
    EXPECT_TRUE(form.DayFieldExit(form.ed_FirstDay));
    EXPECT_EQ(form.ed_FirstDay->text(), QString());
    EXPECT_EQ(prenazn->FirstDay(), 0);
}

TEST_F(PrenaznFormTest, SeniorityButtonSavesAndOpensTheSeniorityDialogOnTheSameRow)
{
    auto prenazn = open();
    std::vector<bool> lockedFlags;
    TPrenaznForm form(*prenazn, {}, [&](DataSet &row, bool locked) {
        EXPECT_EQ(&row, &prenazn->Row());
        lockedFlags.push_back(locked);
    });
    // The text is set without DayFieldExit(), so the button itself has to take it over before
    // saving. The three stored columns show that it did.
    form.ed_FirstDay->setText(QStringLiteral("15"));
    form.btn_Staj->click();
    EXPECT_EQ(lockedFlags, std::vector<bool>{false});
    EXPECT_EQ(column("A1_BegDay").toInt(), 15);
    EXPECT_EQ(column("OtrDni").toInt(), 13);
    EXPECT_EQ(column("BrDniStaz").toInt(), 13);
}

TEST_F(PrenaznFormTest, ALockedMonthDisablesOkAndOpensTheSeniorityDialogReadOnly)
{
    auto prenazn = open(march, true);
    std::vector<bool> lockedFlags;
    // The seniority dialog posting the row anyway.
    TPrenaznForm form(*prenazn, {}, [&](DataSet &row, bool locked) {
        lockedFlags.push_back(locked);
        row.fieldByName(QStringLiteral("BrDniStaz")).setAsInteger(5);
        row.post();
    });
    EXPECT_FALSE(form.btn_OK->isEnabled());
    form.ed_FirstDay->setText(QStringLiteral("15"));
    form.btn_Staj->click();
    // One warning comes from the form's own save, the other from the post inside the dialog
    // function. The refused save does not keep the dialog from opening.
    EXPECT_EQ(sink.texts(Kind::Box), QStringList(2, QStringLiteral("Месецът е заключен!")));
    EXPECT_EQ(lockedFlags, std::vector<bool>{true});
    // A null and a 0 both mean that no first day was stored.
    EXPECT_TRUE(column("A1_BegDay").isNull() || column("A1_BegDay").toInt() == 0);
    EXPECT_EQ(column("OtrDni").toInt(), 22);
    EXPECT_EQ(column("BrDniStaz").toInt(), 23);
    form.reject();
    EXPECT_EQ(prenazn->Row().state(), TDataSetState::Browse);
    EXPECT_EQ(prenazn->Row().fieldByName(QStringLiteral("BrDniStaz")).asInteger(), 23);
}

TEST_F(PrenaznFormTest, EditPrenaznStoresOnOkOnly)
{
    SetMainForm(nullptr);
    // Each driver is prepared before EditPrenazn(), which runs the dialog to its end and returns
    // true only if it was accepted. The typed 4 is thrown away by the cancel button, so the second
    // run starts from 22 again.
    ModalDriver<TPrenaznForm> cancel([](TPrenaznForm &form) {
        form.ed_LastDay->setText(QStringLiteral("4"));
        form.btn_Cancel->click();
    });
    EXPECT_FALSE(TPrenaznForm::EditPrenazn(2011, 3, false, 1));
    EXPECT_TRUE(cancel.ran());
    EXPECT_EQ(column("OtrDni").toInt(), 22);

    ModalDriver<TPrenaznForm> ok([](TPrenaznForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Назначаване, освобождаване"));
        form.ed_LastDay->setText(QStringLiteral("4"));
        form.btn_OK->click();
    });
    EXPECT_TRUE(TPrenaznForm::EditPrenazn(2011, 3, false, 1));
    EXPECT_EQ(column("A3_EndDay").toInt(), 4);
    EXPECT_EQ(column("OtrDni").toInt(), 4);
    // No driver is set up for this call: without a row it must return false and show no dialog.
    EXPECT_FALSE(TPrenaznForm::EditPrenazn(2011, 3, false, 7)) << "no such row";
}

} // namespace
