// The sick-leave certificates of a person: the checks and the store, the actions of
// the certificate buttons and the certificate dialog.

#include <array>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "BolnList.h"
#include "DecaFixture.h"
#include "ModalDriver.h"
#include "QdDates.h"
#include "TBolnListActions.h"
#include "TNewBolnListForm.h"
#include "TQdDateEdit.h"
#include "TableDecl.h"

namespace {

using Kind = RecordingMessageSink::Kind;

// Takes the parts as a date is read here, day first, and turns them into QDate's order: d(7, 3,
// 2011) is 7 March 2011. All three are plain ints, so swapped arguments still compile, and an
// impossible date gives an invalid QDate.
QDate d(int day, int month, int year)
{
    return QDate(year, month, day);
}

// The sheet of March 2011 with one employee and the list of the employee's
// certificates, as the main window keeps it.
class BolnListTest : public DecaFixture
{
protected:
    // The base fixture goes first because the list works on the database it supplies.
    void SetUp() override
    {
        DecaFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so it has to be asked for
        // here. Otherwise the list would be opened on a database that may not be ready.
        if (HasFatalFailure())
            return;
        list.setDatabase(db());
        // The EGN is bound as a parameter, so a refresh reads this employee's rows again. ID as
        // the second sort key keeps a fixed order for certificates that start on the same day.
        list.setLiveQuery(QStringLiteral("dolmBolnList2"), QStringLiteral("EGN = ?"), {QString::fromLatin1(s_egn)},
                          QStringLiteral("FromDate, ID"));
        list.open();
    }
    void TearDown() override
    {
        // Closed before the base tears down what the list reads from, the reverse of SetUp.
        list.close();
        DecaFixture::TearDown();
    }

    // A stored certificate of the employee; returns its ID.
    int storeCertificate(const QDate &from, const QDate &to, const char *nomer = "1234567")
    {
        // Writes by plain SQL, past the list and its checks, so a test can start from a
        // certificate without relying on PostBolnList. The year is the first day's, as text: a
        // start on 7 March 2011 stores '2011'. The series is the Cyrillic letter А and the flag is
        // 0.
        db().exec(QStringLiteral("insert into dolmBolnList2 (EGN, FromDate, ToDate, ListNomer, ListSeria, ListGodina, "
                                 "Continuation) values (?, ?, ?, ?, 'А', ?, 0)"),
                  {QString::fromLatin1(s_egn), DateToSqlValue(from), DateToSqlValue(to), QString::fromLatin1(nomer),
                   QString::number(from.year())});
        // Has to follow the insert directly and on the same connection, since another insert would
        // change the answer. It relies on ID being the table's integer primary key.
        const int id = scalar(QStringLiteral("select last_insert_rowid()")).toInt();
        // The row was added without the list knowing, and without this the open list would not
        // show it. Tests with two certificates that need a certain one locate it afterwards.
        list.refresh();
        return id;
    }
    // Counts the whole table, not just this employee's rows, so a certificate stored under a wrong
    // EGN is counted as well.
    int certificates() const { return scalar(QStringLiteral("select count(*) from dolmBolnList2")).toInt(); }
    // A column name cannot be bound in SQL, so it is pasted into the text and has to be a plain
    // column name from the test. The ID is bound.
    QVariant certificate(int id, const char *column) const
    {
        return scalar(QStringLiteral("select %1 from dolmBolnList2 where ID = ?").arg(QLatin1String(column)), {id});
    }
    // Only the first ten characters are parsed, so a time part does no harm: "2011-03-07 00:00:00"
    // gives 7 March 2011. A null column gives an invalid date, which equals none of the expected
    // ones.
    QDate storedDate(int id, const char *column) const
    {
        return QDate::fromString(certificate(id, column).toString().left(10), Qt::ISODate);
    }
    // Fills the new certificate's fields that have no default.
    void fillNumber(const char *nomer = "1234567", const char *seria = "Б")
    {
        // The list must already be in insert or edit. The texts are read as UTF-8 because the
        // default series is a Cyrillic letter of two bytes, which Latin-1 would turn into two
        // characters.
        list.fieldByName(QStringLiteral("ListNomer")).setAsString(QString::fromUtf8(nomer));
        list.fieldByName(QStringLiteral("ListSeria")).setAsString(QString::fromUtf8(seria));
    }
    // Adds both fields, so a test can compare the total without knowing how the days are split
    // between them. It reads the row in memory, including changes not posted yet.
    int sickDays() const
    {
        int days = 0;
        for (const char *field : {"BolnDniRL", "BolnDni"})
            days += rows.fieldByName(QString::fromLatin1(field)).asInteger();
        return days;
    }

    DataSet list;
};

// ---- Checks and store ----

struct CheckCase {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char *name;
    // Runs after the defaults, the number and the series are filled, so a case takes away only
    // what it is about.
    std::function<void(DataSet &)> change;
    // Handed to the check beside the data set, not read from ListGodina. 0 stands for a year not
    // given.
    int year;
    const char *warning; // empty: passes
};

class BolnListChecks : public BolnListTest, public testing::WithParamInterface<CheckCase>
{
};

TEST_P(BolnListChecks, TheFirstFailingCheckIsShownAndNothingIsStored)
{
    const CheckCase &c = GetParam();
    // Starts from a certificate that would pass: both days on 16 September 2024, with number and
    // series filled in the next step.
    AppendBolnList(list, QString::fromLatin1(s_egn), d(16, 9, 2024));
    fillNumber();
    c.change(list);
    // Asked before posting: it returns the text and shows nothing. The single box expected below
    // would be two if this call showed one as well.
    EXPECT_EQ(BolnListError(list, c.year), QString::fromUtf8(c.warning));
    const bool posted = PostBolnList(list, c.year);
    // Looks at the first character, so an empty string means that the case passes; the pointer
    // itself must not be null.
    if (*c.warning) {
        EXPECT_FALSE(posted);
        EXPECT_EQ(sink.texts(Kind::Box), QStringList{QString::fromUtf8(c.warning)});
        EXPECT_EQ(list.state(), TDataSetState::Insert) << "what was typed stays";
        EXPECT_EQ(certificates(), 0);
    } else {
        EXPECT_TRUE(posted);
        EXPECT_TRUE(sink.texts().isEmpty());
        EXPECT_EQ(certificates(), 1);
    }
}

// Used where a field is taken away altogether. An empty date and a series of one blank have cases
// of their own, since a check for cleared fields alone could let them through.
void clearField(DataSet &list, const char *name)
{
    list.fieldByName(QString::fromLatin1(name)).clear();
}

// The checks run in the order first day, last day, number, series, year. Cases with several gaps
// also pass year 0, so the expected text shows which check came first: with number, series and
// year missing, the number is named. A blank series with year 0 must give the series warning, not
// the year's.
INSTANTIATE_TEST_SUITE_P(
    Table, BolnListChecks,
    testing::Values(
        CheckCase{"all_filled", [](DataSet &) {}, 2024, ""},
        CheckCase{"no_start", [](DataSet &l) { clearField(l, "FromDate"); }, 2024,
                  "Въведете начална дата на болничния лист"},
        CheckCase{"start_empty_date",
                  [](DataSet &l) { l.fieldByName(QStringLiteral("FromDate")).setAsDate(EmptyDate()); }, 2024,
                  "Въведете начална дата на болничния лист"},
        CheckCase{"no_end", [](DataSet &l) { clearField(l, "ToDate"); }, 2024, "Въведете крайна дата на болничния лист"},
        CheckCase{"no_number", [](DataSet &l) { clearField(l, "ListNomer"); }, 2024, "Въведете лист номер"},
        CheckCase{"no_series", [](DataSet &l) { clearField(l, "ListSeria"); }, 2024, "Въведете лист серия"},
        CheckCase{"no_year", [](DataSet &) {}, 0, "Въведете лист година"},
        // In order: everything missing names the start first, then the end, ...
        CheckCase{"all_missing",
                  [](DataSet &l) {
                      for (const char *f : {"FromDate", "ToDate", "ListNomer", "ListSeria"})
                          clearField(l, f);
                  },
                  0, "Въведете начална дата на болничния лист"},
        CheckCase{"end_and_later_missing",
                  [](DataSet &l) {
                      for (const char *f : {"ToDate", "ListNomer", "ListSeria"})
                          clearField(l, f);
                  },
                  0, "Въведете крайна дата на болничния лист"},
        CheckCase{"number_and_series_missing",
                  [](DataSet &l) {
                      for (const char *f : {"ListNomer", "ListSeria"})
                          clearField(l, f);
                  },
                  0, "Въведете лист номер"},
        CheckCase{"blank_series", [](DataSet &l) { l.fieldByName(QStringLiteral("ListSeria")).setAsString(" "); },
                  0, "Въведете лист серия"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BolnListTest, ANewCertificateStartsTodayAndIsStoredWithItsYearAsText)
{
    // The day is an argument, so the defaults can be compared with a fixed date whatever the clock
    // says.
    AppendBolnList(list, QString::fromLatin1(s_egn), d(16, 9, 2024));
    EXPECT_EQ(list.state(), TDataSetState::Insert);
    EXPECT_EQ(list.fieldByName(QStringLiteral("EGN")).asString(), QString::fromLatin1(s_egn));
    EXPECT_EQ(list.fieldByName(QStringLiteral("FromDate")).asDate(), d(16, 9, 2024));
    EXPECT_EQ(list.fieldByName(QStringLiteral("ToDate")).asDate(), d(16, 9, 2024));
    EXPECT_EQ(list.fieldByName(QStringLiteral("ListGodina")).asString(), QStringLiteral("2024"));
    // A null flag could read as false too, so null is ruled out before the value is looked at.
    EXPECT_FALSE(list.fieldByName(QStringLiteral("Continuation")).isNull());
    EXPECT_FALSE(list.fieldByName(QStringLiteral("Continuation")).asBoolean());

    fillNumber();
    // The year given here wins over the default. The field held "2024" and the first day is still
    // in 2024, yet "2010" must be stored.
    ASSERT_TRUE(PostBolnList(list, 2010));
    // Read after posting, so the list has to stand on the new record and know the key the database
    // gave it.
    const int id = list.fieldByName(QStringLiteral("ID")).asInteger();
    EXPECT_EQ(certificate(id, "ListGodina").toString(), QStringLiteral("2010"));
    EXPECT_EQ(certificate(id, "EGN").toString(), QString::fromLatin1(s_egn));
    EXPECT_EQ(certificate(id, "ListSeria").toString(), QStringLiteral("Б"));
}

TEST_F(BolnListTest, ACertificateEndingBeforeItStartsIsStoredAsEnteredAndCountsNoSickDay)
{
    AppendBolnList(list, QString::fromLatin1(s_egn), d(16, 9, 2024));
    fillNumber();
    // From 10 March back to 7 March: the checks look for missing values and do not compare the two
    // days, so the post must succeed.
    list.fieldByName(QStringLiteral("FromDate")).setAsDate(d(10, 3, 2011));
    list.fieldByName(QStringLiteral("ToDate")).setAsDate(d(7, 3, 2011));
    ASSERT_TRUE(PostBolnList(list, 2011));
    const int id = list.fieldByName(QStringLiteral("ID")).asInteger();
    EXPECT_EQ(storedDate(id, "FromDate"), d(10, 3, 2011));
    EXPECT_EQ(storedDate(id, "ToDate"), d(7, 3, 2011));

    std::array<int, 3> employer{};
    // Starts at -1 so that the 0 expected below proves the engine wrote it. The array starts at
    // zeros and could not show that.
    int fund = -1;
    host.Engine().CountEmployerSickDays(rows, employer, fund);
    EXPECT_EQ(employer, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(fund, 0);
    // The same days the right way round count.
    storeCertificate(d(7, 3, 2011), d(10, 3, 2011));
    // The reversed certificate is still stored and must go on adding nothing. The total therefore
    // has to equal the count for 7 to 10 March alone, however it is split over the three employer
    // figures and the fund.
    host.Engine().CountEmployerSickDays(rows, employer, fund);
    EXPECT_EQ(employer[0] + employer[1] + employer[2] + fund, host.Engine().RabDniBetween(d(7, 3, 2011), d(10, 3, 2011)));
}

// ---- The actions of the buttons ----

class BolnListActionsTest : public BolnListTest
{
protected:
    // A dialog that records what it was shown and, when confirming, stores a
    // certificate of the given days through the list.
    TBolnListActions::BolnListDialog dialog(bool confirm, const QDate &from = {}, const QDate &to = {})
    {
        // The dates are captured by value because the parameters are references that may be gone
        // when the dialog is called. The fixture is captured by pointer, so the function must not
        // outlive the test.
        return [this, confirm, from, to](const QString &name, const QString &egn, DataSet &shownList) {
            ++dialogs;
            shownName = name;
            shownEgn = egn;
            // Compares addresses: the actions have to hand on the very list they were given, not a
            // copy of it.
            EXPECT_EQ(&shownList, &list);
            if (!confirm)
                return false;
            // A valid first day means a new certificate. Without dates the current one is put into
            // edit and posted again with the year 2011.
            if (from.isValid()) {
                AppendBolnList(shownList, egn, from);
                shownList.fieldByName(QStringLiteral("ToDate")).setAsDate(to);
                fillNumber();
            } else {
                shownList.edit();
            }
            // The result of the post is the dialog's answer, so a refused certificate looks like a
            // cancelled dialog to the actions.
            return PostBolnList(shownList, from.isValid() ? from.year() : 2011);
        };
    }
    TBolnListActions actions(TBolnListActions::BolnListDialog newDialog, TBolnListActions::BolnListDialog editDialog)
    {
        // Tests pass nullptr for a dialog they do not expect to open.
        return TBolnListActions(list, view, host.Engine(), std::move(newDialog), std::move(editDialog));
    }

    // Shared by the new and the edit dialog, so it counts openings of both together.
    int dialogs = 0;
    QString shownName;
    QString shownEgn;
};

TEST_F(BolnListActionsTest, AStoredCertificatePutsTheRowIntoEditAndComputesItsSickDays)
{
    auto act = actions(dialog(true, d(7, 3, 2011), d(9, 3, 2011)), nullptr);
    ASSERT_TRUE(act.NewBolnList());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(shownName, QStringLiteral("Мария Иванова Петрова"));
    EXPECT_EQ(shownEgn, QString::fromLatin1(s_egn));
    EXPECT_EQ(certificates(), 1);
    EXPECT_EQ(rows.state(), TDataSetState::Edit) << "left in edit for the clerk to post";
    EXPECT_EQ(sickDays(), host.Engine().RabDniBetween(d(7, 3, 2011), d(9, 3, 2011)));
    // sickDays() above sees the edit in memory, while this looks at what is stored. Both are
    // needed to tell a computed row from a posted one.
    EXPECT_EQ(stored(employee, QStringLiteral("BolnDniRL")).toInt() + stored(employee, QStringLiteral("BolnDni")).toInt(),
              0)
        << "nothing of the row is stored yet";
}

TEST_F(BolnListActionsTest, ACancelledDialogLeavesTheRowAsItWas)
{
    auto act = actions(dialog(false), dialog(false));
    EXPECT_FALSE(act.NewBolnList());
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    // Editing needs a certificate: without one no dialog opens.
    EXPECT_FALSE(act.EditBolnList());
    // Still 1 from the cancelled new dialog, so the refused edit opened nothing. With a
    // certificate stored, the next edit makes it 2.
    EXPECT_EQ(dialogs, 1);
    storeCertificate(d(7, 3, 2011), d(9, 3, 2011));
    EXPECT_FALSE(act.EditBolnList());
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
}

TEST_F(BolnListActionsTest, DeletingAsksAndOnlyYesDeletes)
{
    auto act = actions(nullptr, nullptr);
    EXPECT_FALSE(act.DeleteBolnList()) << "an empty list asks nothing";
    EXPECT_TRUE(sink.messages().empty());

    const int first = storeCertificate(d(7, 3, 2011), d(9, 3, 2011));
    storeCertificate(d(21, 3, 2011), d(22, 3, 2011), "7654321");
    // Deletion acts on the list's current record, and two inserts with their refreshes lie behind,
    // so the test picks the record itself. If this fails the rest would prove nothing, hence the
    // ASSERT.
    ASSERT_TRUE(list.locate({QStringLiteral("ID")}, {first}));
    for (const int answer : {int(mrNo), int(mrCancel)}) {
        // The answer has to be laid ready first, since the question is asked and answered inside
        // DeleteBolnList.
        sink.answer(answer);
        EXPECT_FALSE(act.DeleteBolnList());
        EXPECT_EQ(certificates(), 2);
        EXPECT_EQ(rows.state(), TDataSetState::Browse);
    }
    sink.answer(mrYes);
    ASSERT_TRUE(act.DeleteBolnList());
    // Three questions for the answers No, Cancel and Yes. The call on the empty list added none.
    EXPECT_EQ(sink.texts(Kind::Dialog), QStringList(3, QStringLiteral("Наистина ли желаете да истриете болничния лист?")));
    EXPECT_EQ(certificates(), 1);
    // A query that finds no row gives an invalid QVariant, so equality with an empty one means the
    // certificate is gone.
    EXPECT_EQ(certificate(first, "EGN"), QVariant()) << "the current certificate went";
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    // Only the certificate of 21 and 22 March is left, so the days of the deleted one must have
    // dropped out of the row.
    EXPECT_EQ(sickDays(), host.Engine().RabDniBetween(d(21, 3, 2011), d(22, 3, 2011)));
}

TEST_F(BolnListActionsTest, WithoutARowNothingRuns)
{
    // The dialogs given below would store a certificate if they were reached. Both counts at 0
    // therefore show that the action stops before opening one.
    rows.close();
    auto act = actions(dialog(true, d(7, 3, 2011), d(9, 3, 2011)), dialog(true));
    EXPECT_FALSE(act.NewBolnList());
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(certificates(), 0);
}

// ---- The dialog ----

TEST_F(BolnListTest, TheNewCertificateDialogShowsItsDefaultsChecksAndStores)
{
    // Has to be set up before NewBolnList is called, because that call returns only when the form
    // is closed. The function runs in between, while the form is open.
    ModalDriver<TNewBolnListForm> driver([this](TNewBolnListForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Нов болничен лист"));
        EXPECT_EQ(form.ed_EGN->text(), QString::fromLatin1(s_egn));
        EXPECT_TRUE(form.ed_EGN->isReadOnly());
        EXPECT_EQ(form.ed_Ime->text(), QStringLiteral("Мария"));
        EXPECT_EQ(form.ed_FromDate->date(), d(16, 9, 2024));
        EXPECT_EQ(form.ed_ToDate->date(), d(16, 9, 2024));
        EXPECT_EQ(form.ed_ListGodina->value(), 2024);
        EXPECT_FALSE(form.cb_Continuation->isChecked());
        EXPECT_TRUE(form.btn_OK->isDefault());

        // The number first: it is missing.
        form.btn_OK->click();
        // The series is empty as well, but the number is checked first and only one box is shown.
        // The form stays open so that the entry can be completed.
        EXPECT_EQ(sink.texts(Kind::Box), QStringList{QStringLiteral("Въведете лист номер")});
        EXPECT_TRUE(form.isVisible());

        // At most 7 characters of the number and 1 of the series.
        QTest::keyClicks(form.ed_ListNomer, QStringLiteral("12345678"));
        EXPECT_EQ(form.ed_ListNomer->text(), QStringLiteral("1234567"));
        QTest::keyClicks(form.ed_ListSeria, QStringLiteral("XY"));
        EXPECT_EQ(form.ed_ListSeria->text(), QStringLiteral("X"));
        // The year follows the first day, over a year typed.
        form.ed_ListGodina->setValue(2011);
        form.ed_FromDate->setDate(d(30, 12, 2010));
        EXPECT_EQ(form.ed_ListGodina->value(), 2010);
        // The last day lies in the next year and must not move the certificate's year, which is
        // stored below as 2010.
        form.ed_ToDate->setDate(d(5, 1, 2011));
        form.cb_Continuation->click();
        form.btn_OK->click();
    });
    // The last argument fixes the day used for the defaults. The test of closing without storing
    // leaves it out, as it looks at no default date.
    ASSERT_TRUE(TNewBolnListForm::NewBolnList(QStringLiteral("Мария"), QString::fromLatin1(s_egn), list, nullptr,
                                              d(16, 9, 2024)));
    EXPECT_TRUE(driver.ran());
    ASSERT_EQ(certificates(), 1);
    const int id = scalar(QStringLiteral("select ID from dolmBolnList2")).toInt();
    EXPECT_EQ(storedDate(id, "FromDate"), d(30, 12, 2010));
    EXPECT_EQ(storedDate(id, "ToDate"), d(5, 1, 2011));
    EXPECT_EQ(certificate(id, "ListNomer").toString(), QStringLiteral("1234567"));
    EXPECT_EQ(certificate(id, "ListSeria").toString(), QStringLiteral("X"));
    EXPECT_EQ(certificate(id, "ListGodina").toString(), QStringLiteral("2010"));
    EXPECT_EQ(certificate(id, "Continuation").toInt(), 1);
    EXPECT_EQ(list.state(), TDataSetState::Browse);
}

TEST_F(BolnListTest, EveryOtherWayOfClosingStoresNothing)
{
    const int id = storeCertificate(d(7, 3, 2011), d(9, 3, 2011));
    // One round closes with the Cancel button and one by closing the window. Each tries a new
    // certificate first and then an edit of the stored one.
    for (const bool byCancel : {true, false}) {
        ModalDriver<TNewBolnListForm> driver([byCancel](TNewBolnListForm &form) {
            form.ed_ListNomer->clear();
            QTest::keyClicks(form.ed_ListNomer, QStringLiteral("99"));
            if (byCancel)
                form.btn_Cancel->click();
            else
                form.close();
        });
        EXPECT_FALSE(TNewBolnListForm::NewBolnList(QStringLiteral("Мария"), QString::fromLatin1(s_egn), list));
        // NewBolnList would also return false if no form had opened, so the test has to know that
        // the form was really shown.
        EXPECT_TRUE(driver.ran());
        EXPECT_EQ(certificates(), 1);
        EXPECT_EQ(list.recordCount(), 1) << "the new certificate is dropped";
        EXPECT_EQ(list.state(), TDataSetState::Browse);

        ModalDriver<TNewBolnListForm> edit([byCancel](TNewBolnListForm &form) {
            QTest::keyClicks(form.ed_ListNomer, QStringLiteral("9"));
            if (byCancel)
                form.btn_Cancel->click();
            else
                form.close();
        });
        EXPECT_FALSE(TNewBolnListForm::EditBolnList(QStringLiteral("Мария"), QString::fromLatin1(s_egn), list));
        EXPECT_EQ(list.state(), TDataSetState::Browse);
        EXPECT_EQ(list.fieldByName(QStringLiteral("ListNomer")).asString(), QStringLiteral("1234567"));
    }
    // The loop looked at the list's own value. This reads the table, in case a change had got
    // there all the same.
    EXPECT_EQ(certificate(id, "ListNomer").toString(), QStringLiteral("1234567"));
}

TEST_F(BolnListTest, EditingShowsTheCurrentCertificateAndStoresItsChange)
{
    storeCertificate(d(7, 3, 2011), d(9, 3, 2011), "1111111");
    const int id = storeCertificate(d(21, 3, 2011), d(25, 3, 2011), "2222222");
    // Both values differ from what storeCertificate writes, '2011' and 0, so a form that showed
    // defaults instead of the record would be noticed.
    db().exec(QStringLiteral("update dolmBolnList2 set ListGodina = '2012', Continuation = 1 where ID = ?"), {id});
    list.refresh();
    ASSERT_TRUE(list.locate({QStringLiteral("ID")}, {id}));
    ModalDriver<TNewBolnListForm> driver([](TNewBolnListForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Редактиране на болничен лист"));
        EXPECT_EQ(form.ed_FromDate->date(), d(21, 3, 2011));
        EXPECT_EQ(form.ed_ToDate->date(), d(25, 3, 2011));
        EXPECT_EQ(form.ed_ListNomer->text(), QStringLiteral("2222222"));
        EXPECT_EQ(form.ed_ListSeria->text(), QStringLiteral("А"));
        EXPECT_EQ(form.ed_ListGodina->value(), 2012) << "the stored year, not the first day's";
        EXPECT_TRUE(form.cb_Continuation->isChecked());
        // Only the last day is changed. The first day is left alone, so the year must stay 2012
        // and not fall back to 2011.
        form.ed_ToDate->setDate(d(31, 3, 2011));
        form.btn_OK->click();
    });
    ASSERT_TRUE(TNewBolnListForm::EditBolnList(QStringLiteral("Мария"), QString::fromLatin1(s_egn), list));
    EXPECT_EQ(storedDate(id, "ToDate"), d(31, 3, 2011));
    EXPECT_EQ(certificate(id, "ListGodina").toString(), QStringLiteral("2012"));
    // Still two: the certificate was changed in place and not added again.
    EXPECT_EQ(certificates(), 2);
}

} // namespace
