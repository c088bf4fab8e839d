// The main window's checks before a declaration (the page "ExtVedom" and the grid
// showing where the data are wrong) and its re-assignment of the current person.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "DeclarationRowData.h"
#include "MainFormFixture.h"
#include "ModalDriver.h"
#include "TPrisForm.h"
#include "RecordingWaitingForm.h"
#include "Regions.h"
#include "TInfoBar.h"
#include "TInfoPageExtVedom.h"
#include "TSideBar.h"
#include "TVedomGrid.h"
#include "TVedomSheet.h"
#include "VedomGridColumns.h"

namespace {

// Drives CheckBeforeDeclaration and Reassign of the main window against rows stored in the test
// database. The check tests open a month, put the cursor and focus in a known place, run the check
// and then read what the clerk would see: the messages in the sink, the current row, the active
// page and the focused widget. When the rows pass, the verdict moves on to the attendance form
// that the creator function supplies. The Reassign tests hand the window a notification function
// and compare the stored rows with the open sheet.
const QString s_egn1 = QStringLiteral("7501010010");
const QString s_egn2 = QStringLiteral("8002020020");
const QString s_egn3 = QStringLiteral("8503030030");

// An attendance form with a fixed verdict. ShowModal returns at once and only raises the counter,
// so the check runs through without a modal loop waiting for input.
class AttendanceForm final : public IAttendanceMonthForm
{
public:
    AttendanceForm(bool correct, int &shown) : m_correct(correct), m_shown(shown) {}
    bool AllCorrect() const override { return m_correct; }
    void ShowModal() override { ++m_shown; }

private:
    bool m_correct;
    // A reference into the test, since the form is handed over in a unique_ptr and may be gone
    // when the count is read. The counter must outlive the form.
    int &m_shown;
};

// A firm with its BULSTAT and the activity rows of 2010 and 2011.
class DeclarationCheckTest : public MainFormFixture
{
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        // A fatal assertion leaves just the function it stands in, so a failed base SetUp would
        // otherwise run on into code that needs dataMod.
        if (HasFatalFailure())
            return;
        PrepareDeclarationFirm(DolmOperatorOf(dataMod->Operator()));
    }

    TInfoPageExtVedom *page() const { return form->ExtVedomPage(); }
    int activePage() const { return form->InfoBar()->ActivePage(); }

    // Lives as long as the test, so windows() can be compared before and after a check.
    RecordingWaitingFormFactory progress;
};

} // namespace

TEST_F(DeclarationCheckTest, ARowWithoutInitialsStopsTheWalkOnThePageWithTheInitialsBoxFocused)
{
    // Just row 2 has its initials emptied; the rows around it are complete, so the stop can be
    // laid to that one field.
    addRow(QDate(Year, 6, 1), 1, QStringLiteral("Иван Петров Иванов"), s_egn1, 20, declarationData(QStringLiteral("ИВАНОВ")));
    addRow(QDate(Year, 6, 1), 2, QStringLiteral("Мария Георгиева"), s_egn2, 20,
           declarationData(QStringLiteral("ГЕОРГИЕВА"), {{QStringLiteral("Iniciali"), QString()}}));
    addRow(QDate(Year, 6, 1), 3, QStringLiteral("Петър Стоянов"), s_egn3, 20, declarationData(QStringLiteral("СТОЯНОВ")));
    openSheet(6);
    ASSERT_EQ(activePage(), int(ipDefault));
    // The cursor starts below the faulty row. A walk that began at the current row would go past
    // row 2 without seeing it.
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_egn3}));
    // Counted after the sheet is open, so that the later comparison covers the windows of the
    // check alone.
    const size_t windowsBefore = progress.windows().size();

    EXPECT_FALSE(form->CheckBeforeDeclaration());

    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Въведете инициали (два знака)")});
    EXPECT_EQ(currentEgn(), s_egn2) << "the cursor stays on the failing row";
    EXPECT_EQ(activePage(), int(ipExtVedom));
    EXPECT_TRUE(form->SideBar()->IsDown(QStringLiteral("btn_Disketa")));
    EXPECT_TRUE(page()->edt_Iniciali->hasFocus());
    EXPECT_EQ(page()->edt_Familia->text(), QStringLiteral("ГЕОРГИЕВА")) << "the page shows the failing row";
    // The flag has to be cleared on the failing path too; left set, the information bar would no
    // longer follow the cursor.
    EXPECT_FALSE(form->SuppressInfoRefresh());
    ASSERT_EQ(progress.windows().size(), windowsBefore + 1);
    EXPECT_EQ(progress.windows().back()->title, QStringLiteral("Проверка на данните..."));
    // The record outlives the window it describes, which lets the test see that the waiting window
    // is gone although the walk ended early.
    EXPECT_FALSE(progress.windows().back()->alive);

    // Already on the page, a second check keeps it open (the button is not raised).
    sink.clear();
    EXPECT_FALSE(form->CheckBeforeDeclaration());
    EXPECT_EQ(activePage(), int(ipExtVedom));
    EXPECT_TRUE(form->SideBar()->IsDown(QStringLiteral("btn_Disketa")));
    EXPECT_TRUE(page()->edt_Iniciali->hasFocus());

    // Once the window is idle, the row is still only shown: nothing is written into
    // it until the clerk types the initials into the focused box.
    QApplication::processEvents();
    EXPECT_EQ(page()->edt_Iniciali->text(), QString());
    EXPECT_TRUE(page()->edt_Iniciali->hasFocus());
    EXPECT_EQ(sheet().state(), TDataSetState::Browse);
}

TEST_F(DeclarationCheckTest, AQualificationGroupOfZeroIn2010StopsOnTheGridsColumnAfterTheWarning)
{
    const QDate june2010(2010, 6, 1);
    addMonth(june2010);
    addRow(june2010, 1, QStringLiteral("Иван Петров Иванов"), s_egn1, 20, declarationData(QStringLiteral("ИВАНОВ")));
    addRow(june2010, 2, QStringLiteral("Мария Георгиева"), s_egn2, 20,
           declarationData(QStringLiteral("ГЕОРГИЕВА"), {{QStringLiteral("Osi_renKvaGr"), 0}}));
    openSheet(6, 2010);
    // Focus is first asked for a box of the page, so the grid's focus at the end has to come from
    // the check itself.
    page()->edt_Familia->setFocus();

    EXPECT_FALSE(form->CheckBeforeDeclaration());

    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Задайте код на квал.група от 1 до 9")});
    EXPECT_EQ(currentEgn(), s_egn2);
    EXPECT_EQ(activePage(), int(ipExtVedom));
    EXPECT_TRUE(form->Grid()->hasFocus());
    // The column is looked up by its field name, so the test holds when the grid's columns are
    // reordered.
    EXPECT_EQ(form->Grid()->currentIndex().column(), VedomGridColumnOf(QStringLiteral("Osi_renKvaGr")));
}

TEST_F(DeclarationCheckTest, TheInformationBarStaysOnItsRowWhileTheSheetIsWalked)
{
    addRow(QDate(Year, 6, 1), 1, QStringLiteral("Иван Петров Иванов"), s_egn1, 20, declarationData(QStringLiteral("ИВАНОВ")));
    addRow(QDate(Year, 6, 1), 2, QStringLiteral("Мария Георгиева"), s_egn2, 20, declarationData(QStringLiteral("ГЕОРГИЕВА")));
    // The fault sits in the last row, which makes the walk pass over all three rows before it
    // stops.
    addRow(QDate(Year, 6, 1), 3, QStringLiteral("Петър Стоянов"), s_egn3, 20,
           declarationData(QStringLiteral("СТОЯНОВ"), {{QStringLiteral("Adres"), QString()}}));
    openSheet(6);
    // The declaration page must be the open one, and settled on the first row, before its text can
    // prove that the walk left it alone.
    form->N72Click();
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_egn1}));
    QApplication::processEvents();
    ASSERT_EQ(page()->edt_Familia->text(), QStringLiteral("ИВАНОВ"));

    // What the page shows at every scroll of the walk, after the window's own refresh.
    struct Seen {
        // Both values are sampled inside the signal. After the check returns, the flag is cleared
        // and the page shows the failing row, so the state during the walk can't be read any more.
        bool suppressed;
        QString familia;
    };
    std::vector<Seen> seen;
    const auto connection = QObject::connect(form.get(), &TMainForm::currentRowChanged, form.get(), [&] {
        seen.push_back({form->SuppressInfoRefresh(), page()->edt_Familia->text()});
    });
    EXPECT_FALSE(form->CheckBeforeDeclaration());
    // The slot refers to the local vector and the window outlives this function; a later scroll
    // would write into a vector that no longer exists.
    QObject::disconnect(connection);

    // A lower bound, because the walk may signal more scrolls than there are rows. Without it, an
    // empty list would let the loop below pass with nothing compared.
    ASSERT_GE(seen.size(), 3u);
    for (const Seen &s : seen) {
        EXPECT_TRUE(s.suppressed);
        EXPECT_EQ(s.familia, QStringLiteral("ИВАНОВ"));
    }
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Въведете адрес")});
    EXPECT_TRUE(page()->edt_Adres->hasFocus());
    EXPECT_EQ(page()->edt_Familia->text(), QStringLiteral("СТОЯНОВ"));
    EXPECT_FALSE(form->SuppressInfoRefresh());
}

// Both rows are complete, so the creator alone decides the outcome. With no creator the check
// passes. A creator that returns null refuses silently, a correct form passes unshown, and an
// incorrect form gives one message, is shown once and refuses.
TEST_F(DeclarationCheckTest, TheAttendanceFormHandedInDecidesOnceEveryRowPasses)
{
    addRow(QDate(Year, 6, 1), 1, QStringLiteral("Иван Петров Иванов"), s_egn1, 20, declarationData(QStringLiteral("ИВАНОВ")));
    addRow(QDate(Year, 6, 1), 2, QStringLiteral("Мария Георгиева"), s_egn2, 20, declarationData(QStringLiteral("ГЕОРГИЕВА")));
    openSheet(6);
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_egn2}));
    const QString incorrect = QStringLiteral("Присъствената форма за месеца не е попълнена коректно \r\n\r\n"
                                             "Моля коригирайте я преди да се генерира декларация 1");

    struct Case {
        const char *name;
        bool creator;
        std::optional<bool> form; // none: the creator gives no form; else AllCorrect
        bool result;
        int shown;
    };
    const Case cases[] = {
        {"no_creator_skips_the_step", false, std::nullopt, true, 0},
        {"creator_without_a_form", true, std::nullopt, false, 0},
        {"correct_form", true, true, true, 0},
        {"incorrect_form_shown", true, false, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int shown = 0;
        std::vector<QDate> asked;
        if (c.creator) {
            // The case is copied while the counter and the list of months are referenced. Those
            // two live for one pass, so the creator is replaced in the next pass and emptied after
            // the last.
            form->SetPrisFormCreator([&, c](const QDate &month) -> std::unique_ptr<IAttendanceMonthForm> {
                asked.push_back(month);
                if (!c.form)
                    return nullptr;
                return std::make_unique<AttendanceForm>(*c.form, shown);
            });
        } else {
            form->SetPrisFormCreator({});
        }
        sink.clear();
        EXPECT_EQ(form->CheckBeforeDeclaration(), c.result);
        EXPECT_EQ(shown, c.shown);
        // Comparing the whole list checks two things: the creator is asked once and not once for
        // every row, and it receives the first day of the month. This holds even when it returns
        // no form.
        EXPECT_EQ(asked, c.creator ? std::vector<QDate>{QDate(Year, 6, 1)} : std::vector<QDate>{});
        EXPECT_EQ(sink.texts(), c.shown ? QStringList{incorrect} : QStringList{});
        EXPECT_EQ(currentEgn(), s_egn2) << "a passing walk puts the cursor back";
        // A refusal by the attendance form is no fault of a row, so the declaration page isn't
        // opened for it.
        EXPECT_EQ(activePage(), int(ipDefault));
    }
    form->SetPrisFormCreator({});
}

TEST_F(DeclarationCheckTest, TheMonthsOwnAttendanceTableDecides)
{
    addRow(QDate(Year, 6, 1), 1, QStringLiteral("Иван Петров Иванов"), s_egn1, 20, declarationData(QStringLiteral("ИВАНОВ")));
    // Maria worked 17 days and has 3 days of leave, 17 + 3 = 20, the same total as the 20 days of
    // the first row.
    addRow(QDate(Year, 6, 1), 2, QStringLiteral("Мария Георгиева"), s_egn2, 17,
           declarationData(QStringLiteral("ГЕОРГИЕВА"), {{QStringLiteral("PlatOtp_DniV"), 3}}));
    openSheet(6);
    // This creator stays in place for the three checks below; what changes between them is the
    // content of dolmPris.
    form->SetPrisFormCreator([this](const QDate &month) -> std::unique_ptr<IAttendanceMonthForm> {
        return TPrisForm::CreatePrisForm(DolmOperatorOf(dataMod->Operator()), QString(), month, form.get());
    });
    const QString incorrect = QStringLiteral("Присъствената форма за месеца не е попълнена коректно \r\n\r\n"
                                             "Моля коригирайте я преди да се генерира декларация 1");

    // Maria's three days of leave are not placed: the table is shown, nothing is made.
    int shown = 0;
    {
        // The real table runs a modal loop, so something has to close it from inside or the check
        // would never return. The braces end this driver before the next one is set up.
        ModalDriver<TPrisForm> closer([&](TPrisForm &table) {
            ++shown;
            table.reject();
        });
        sink.clear();
        EXPECT_FALSE(form->CheckBeforeDeclaration());
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(sink.texts(), QStringList{incorrect});

    // Once the leave is placed, the month passes.
    db().exec(QStringLiteral("update dolmPris set D1 = -10001, D2 = -10001, D3 = -10001 where EGN = ?"), {s_egn2});
    sink.clear();
    {
        // If the table does appear, the driver reports the failure and still closes it, so that
        // the test ends instead of hanging.
        ModalDriver<TPrisForm> never([&](TPrisForm &table) {
            ADD_FAILURE() << "the table was shown";
            table.reject();
        });
        EXPECT_TRUE(form->CheckBeforeDeclaration());
    }
    EXPECT_EQ(sink.texts(), QStringList{});

    // A table that cannot be prepared refuses the declaration with its error, once.
    db().exec(QStringLiteral("create trigger fail_pris before update on dolmPris "
                             "begin select raise(abort, 'disk full'); end"));
    sink.clear();
    EXPECT_FALSE(form->CheckBeforeDeclaration());
    // Dropped before the assertions, since a failing ASSERT_EQ would leave the function with the
    // trigger still in the database.
    db().exec(QStringLiteral("drop trigger fail_pris"));
    const QStringList errors = sink.texts(RecordingMessageSink::Kind::Exception);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.constFirst().contains(QStringLiteral("disk full")));
    // The exception is asked for by its kind above; texts() without a kind doesn't include it, so
    // empty here means that no second message followed.
    EXPECT_EQ(sink.texts(), QStringList{});
    // The creator uses the fixture and the window, so it is taken away before either is torn down.
    form->SetPrisFormCreator({});
}

namespace {

// The sheet of June 2011 with one employee who worked 20 days.
class ReassignTest : public MainFormFixture
{
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        if (HasFatalFailure())
            return;
        addRow(june, 1, QStringLiteral("Иван Петров Иванов"), s_egn1, 20,
               {{QStringLiteral("IsCustomBegDate"), 0}});
        openSheet(6);
    }

    // The additional-agreement notification: stores one of the date and links it to
    // the new row, or (without a date) is cancelled.
    TNewUved62DopSpor notification(std::optional<QDate> agreement)
    {
        // The result tells the window how the notification ended: true keeps the new row, false
        // drops it. The date is captured by copy because the function runs after this helper has
        // returned.
        return [this, agreement](DataSet &rows) {
            ++calls;
            // Kept for later, since the sheet is back in browse state by the time Reassign
            // returns.
            stateAtCall = rows.state();
            if (!agreement)
                return false;
            db().exec(QStringLiteral("insert into dolmUv62 (KodKor, TipDoc, IsLn4, EGN, FirstName, SurName, Family, "
                                     "DogOsnov, DogDate) values (0, 2, 0, ?, 'Иван', 'Петров', 'Иванов', 1, ?)"),
                      {rows.fieldByName(QStringLiteral("EGN")).asString(), MonthKey(*agreement)});
            // The highest ID is that of the record inserted just above. The field is set but not
            // posted here; the window stores the row after a true result.
            rows.fieldByName(QStringLiteral("Uv62"))
                .setAsInteger(db().scalar(QStringLiteral("select max(ID) from dolmUv62")).toInt());
            return true;
        };
    }

    QVariant endDates() const
    {
        // Gives one "begin/end" pair for each stored row in ID order, with "-" for a null date. It
        // reads the database and not the sheet, so a row that was never posted doesn't appear.
        return db().scalar(QStringLiteral("select group_concat(coalesce(BegDate, '-') || '/' || coalesce(EndDate, "
                                          "'-'), ' ') from (select * from dolmVedom where godina_mesec=? and "
                                          "nomer > 0 order by ID)"),
                           {MonthKey(june)});
    }

    const QDate june = QDate(Year, 6, 1);
    int calls = 0;
    // Starts as a state other than Insert, so a function that was never called can't look as if it
    // had run on a new row.
    TDataSetState stateAtCall = TDataSetState::Inactive;
};

} // namespace

TEST_F(ReassignTest, WithoutANotificationFunctionNothingHappens)
{
    // No function was set, so the call has to give up before it starts a new row; the browse state
    // below confirms that.
    EXPECT_FALSE(form->Reassign());
    EXPECT_EQ(storedRows(june), 1);
    EXPECT_EQ(sheet().state(), TDataSetState::Browse);
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(ReassignTest, AConfirmedAgreementEndsTheRowAndTheWindowShowsBothRows)
{
    form->SetNewUved62DopSpor(notification(QDate(Year, 6, 15)));

    EXPECT_TRUE(form->Reassign());

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stateAtCall, TDataSetState::Insert);
    EXPECT_EQ(storedRows(june), 2);
    // The agreement is dated 15 June: the old row ends on that day and the new one begins on the
    // next, 16 June, with no gap or overlap.
    EXPECT_EQ(endDates().toString(), QStringLiteral("-/2011-06-15 2011-06-16/-"));
    EXPECT_EQ(sheet().state(), TDataSetState::Browse);
    // The sheet is counted besides the database, because the split could be stored while the open
    // window still showed one row.
    EXPECT_EQ(sheet().recordCount(), 2);
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ReassignTest, ACancelledAgreementOrALockedMonthLeavesTheRowsAsTheyWere)
{
    form->SetNewUved62DopSpor(notification(std::nullopt));
    EXPECT_FALSE(form->Reassign());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(storedRows(june), 1);
    EXPECT_EQ(endDates().toString(), QStringLiteral("-/-"));
    // The new row was already begun when the notification was cancelled, so it has to be thrown
    // away and not left in the sheet unposted.
    EXPECT_EQ(sheet().state(), TDataSetState::Browse);
    EXPECT_EQ(sheet().recordCount(), 1);

    // This function would confirm the agreement, which leaves the lock as the reason for the
    // refusal. The call count stays at 1 from the cancelled attempt above.
    form->SetNewUved62DopSpor(notification(QDate(Year, 6, 15)));
    form->LockClick();
    // Locking may leave messages of its own; the single one counted below must come from Reassign.
    sink.clear();
    EXPECT_FALSE(form->Reassign());
    EXPECT_EQ(calls, 1) << "a locked month opens no notification";
    EXPECT_EQ(storedRows(june), 1);
    ASSERT_EQ(sink.texts().size(), 1);
    EXPECT_TRUE(sink.texts().first().startsWith(QStringLiteral("Този месец е заключен")));
}
