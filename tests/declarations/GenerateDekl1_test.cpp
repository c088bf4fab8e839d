/*
 * Seeds payroll rows and contracts, runs GenerateDekl1 and compares the records read back from
 * dolmDisk with short text lines. SetUp prepares the firm and the calendar, addMonthRows adds four
 * people, and kGenerated holds the lines that records() must return for them. Tests that must tell
 * kept records from rebuilt ones first change a stored income to 999, a value no payroll row
 * contains. The local window factory and message sink work through scope members, so they must
 * exist before the generation they influence or observe starts.
 */
#include "GenerateDekl1.h"

#include <memory>

#include <gtest/gtest.h>

#include "DiskRecordBuilder.h"
#include "Dekl1File.h"
#include "EQdException.h"
#include "GoldenFile.h"
#include "QStringPrinter.h"
#include "RecordingWaitingForm.h"
#include "SobstFixture.h"
#include "TFirmaInfo.h"

namespace {

const QDate kMarch(2009, 3, 1);
// The birth years matter: the contribution rates expected below differ between kOwner, born before
// 1960, and the people born later.
const QString kEmployee = egnBornOn(QDate(1975, 1, 1), 1);
const QString kOwner = egnBornOn(QDate(1955, 6, 15), 2);
const QString kTaxOnly = egnBornOn(QDate(1970, 2, 2), 3);
const QString kPerformer = egnBornOn(QDate(1980, 4, 4), 4);
const QString kNewcomer = egnBornOn(QDate(1990, 9, 9), 5);

// A progress window whose status line refuses one name: the generation is cancelled
// there (the clerk closed the window).
class CancellingWaitingFormFactory final : public IWaitingFormFactory
{
public:
    explicit CancellingWaitingFormFactory(QString name) : m_name(std::move(name)), m_scope(this) {}

    std::unique_ptr<IWaitingForm> create(const QString &, bool, bool, int) override
    {
        // The form gets its own copy of the name, so it does not depend on the factory's lifetime.
        return std::make_unique<Form>(m_name);
    }

private:
    class Form final : public IWaitingForm
    {
    public:
        explicit Form(QString name) : m_name(std::move(name)) {}
        void Show() override {}
        void SetStatus(const QString &text) override
        {
            // Abort() leaves by an EAbort exception, so m_status still holds the name of the row
            // before the refused one.
            if (text == m_name)
                Abort();
            m_status = text;
        }
        void SetPosition(int position) override { m_position = position; }
        int Position() const override { return m_position; }
        QString Status() const override { return m_status; }

    private:
        QString m_name;
        QString m_status;
        int m_position = 0;
    };

    QString m_name;
    // Declared after m_name, so it is constructed last and destroyed first: the name is valid for
    // as long as the scope exists.
    ScopedWaitingFormFactory m_scope;
};

// Notes, for each message, whether the progress window was still open.
class WindowWatchingSink final : public IMessageSink
{
public:
    // Keeps a reference to the factory, which must therefore outlive this sink.
    explicit WindowWatchingSink(const RecordingWaitingFormFactory &windows) : m_windows(windows), m_scope(this) {}

    int messageBox(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, int help) override
    {
        return messageDlg(text, type, buttons, help);
    }
    int messageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons, int) override
    {
        texts << text;
        types.push_back(type);
        bool open = false;
        // The factory's list keeps entries for windows that were already destroyed, so the alive
        // flag decides, not the presence of an entry.
        for (const auto &window : m_windows.windows())
            open = open || window->alive;
        windowOpen.push_back(open);
        return 1;
    }
    // Adds to texts alone. The indexes of texts, types and windowOpen match only while no
    // exception text has arrived.
    void exceptionBox(const QString &text) override { texts << text; }
    void showLog(const QString &, const QString &) override {}

    QStringList texts;
    std::vector<TMsgDlgType> types;
    std::vector<bool> windowOpen;

private:
    const RecordingWaitingFormFactory &m_windows;
    ScopedMessageSink m_scope;
};

class GenerateDekl1Test : public SobstFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the rest writes through op() and db().
        SobstFixture::SetUp();
        TFirmaInfo firm;
        firm.Bulstat = QStringLiteral("121212120");
        firm.NKID2008 = QStringLiteral("4711");
        op().SaveFirmaInfo(firm);
        // March 2009: 22 working days, Monday to Friday.
        addWeekdayMonth(2009, 3);
        // The benefit share is computed from this day count: two days give 2 / 22 x 260 = 23.64 in
        // F54.
        db().exec(QStringLiteral("update dolmExt set BrDni=22 where Godina_Mesec=?"), {MonthKey(kMarch)});
        db().exec(QStringLiteral("insert into dolmObezVid (Ime, TextSuma, TextBrDni, InternalVid) "
                                 "values ('Болничен', 'Болничен', 'Бр.дни', 10)"));
        // The ID is read back because the insert leaves its choice to the database; addMonthRows
        // needs it for the benefit record.
        sickKind = scalar(QStringLiteral("select ID from dolmObezVid where InternalVid=10")).toInt();
    }

    // The month of the tests: an employee hired on the 9th with two days of a sick-leave-like benefit,
    // an owner born before 1960, an owner who owes only income tax (added first, with
    // the highest number) and a performer of a civil contract.
    void addMonthRows()
    {
        // Stored first but numbered 3, so it must come out third. Records in the order of
        // insertion would put it first and fail the comparison.
        storeRow(3, cols({{"ime", QStringLiteral("Стоян Данъков")},
                          {"EGN", kTaxOnly},
                          {"Vid", 1},
                          {"nov", 1},
                          {"OblZaDOD", 500.0},
                          {"DOD", 50.0}}));
        // The returned row ID is kept because the benefit record below refers to it through
        // VedomID, so this row has to be stored before that insert.
        employee = storeRow(1, cols({{"ime", QStringLiteral("Иван Петров Иванов")},
                                     {"EGN", kEmployee},
                                     {"Vid", 2},
                                     {"Familia", QStringLiteral("ИВАНОВ")},
                                     {"Iniciali", QStringLiteral("ИП")},
                                     {"PostCode", 1000},
                                     {"Oblast", QStringLiteral("София")},
                                     {"Naseleno", QStringLiteral("София")},
                                     {"Adres", QStringLiteral("ул. \"Витоша\" 1")},
                                     {"OtrDni", 22},
                                     {"Chasa", 8},
                                     {"OblDohod", 1000.0},
                                     {"Vsitschko", 1000.0},
                                     {"Neto", 780.5},
                                     {"DOD", 75.3},
                                     {"Falit_VnasqLi", 1},
                                     {"BegDate", QStringLiteral("2009-03-09")}}));
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, Suma, VedomID) "
                                 "values (?, ?, ?, 2, 40, ?)"),
                  {MonthKey(kMarch), kEmployee, sickKind, employee});
        // The income of this record comes from OsnZap: 420 here becomes F36 = 420. The tax-only
        // owner above has no OsnZap, and his F36 is 0.
        storeRow(2, cols({{"ime", QStringLiteral("Петър Собственов")},
                          {"EGN", kOwner},
                          {"Vid", 1},
                          {"CustOsnZap", 1},
                          {"OsnZap", 420.0},
                          {"Chasa", 8}}));
        const int performer = addPerformer(kPerformer);
        addContract(1, performer, kMarch, QDate(2009, 3, 31), kMarch, 300, true, true, 0);
    }

    // Stores one March 2009 row under the given number and returns the ID of the stored row.
    // Columns that are not passed keep the builder's defaults.
    int storeRow(int nomer, const QVariantMap &columns)
    {
        return PayrollRowBuilder(kMarch, nomer).set(columns).store(db());
    }

    // The month's records as "Vid F4 F12 F36", in key order.
    QStringList records()
    {
        // The real number is formatted without trailing zeros, so an F36 of 1000.0 reads "1000"
        // and can equal the text that Line builds from an int.
        QStringList result;
        for (const TDiskRecord &r : ReadDiskRecords(db(), 2009, 3))
            result << QStringLiteral("%1 %2 %3 %4")
                          .arg(r.integer(QStringLiteral("Vid")))
                          .arg(r.text(QStringLiteral("F4")))
                          .arg(r.integer(QStringLiteral("F12")))
                          .arg(r.real(QStringLiteral("F36")));
        return result;
    }

    void correctEmployeesIncome()
    {
        // Changes the stored record and leaves the payroll row at 1000. A later 999 proves that
        // the record was kept, and a later 1000 that it was built again.
        db().exec(QStringLiteral("update dolmDisk set F36=999 where F4=?"), {kEmployee});
    }

    int sickKind = 0;
    // Stays 0 until addMonthRows has stored the employee's row.
    int employee = 0;
};


// Must keep the same field order and separators as records(), since the two texts are compared
// directly.
QString Line(int vid, const QString &egn, int kind, int f36)
{
    return QStringLiteral("%1 %2 %3 %4").arg(vid).arg(egn).arg(kind).arg(f36);
}

// The first number is the record's place in the month, 1 to 4: payroll rows by their number, then
// the performer. The incomes come from OblDohod (1000), OsnZap (420), no insured income (0) and
// the contract (300).
const QStringList kGenerated = {
    Line(1, kEmployee, 1, 1000), Line(2, kOwner, 12, 420), Line(3, kTaxOnly, 90, 0), Line(4, kPerformer, 14, 300),
};

TEST_F(GenerateDekl1Test, BuildsARecordPerPayrollRowAndPerformerInKeyOrderWithProgress)
{
    addMonthRows();
    // A contract month owing no contribution: a step of the bar that is never taken.
    addContract(2, addPerformer(egnBornOn(QDate(1985, 5, 5), 6)), kMarch, QDate(2009, 3, 31), kMarch, 100, false,
                false, 0);
    RecordingWaitingFormFactory windows;

    GenerateDekl1(op(), 2009, 3, false);

    EXPECT_EQ(records(), kGenerated);
    ASSERT_EQ(windows.windows().size(), 1u);
    const auto &window = *windows.windows()[0];
    EXPECT_EQ(window.title, QStringLiteral("Генериране..."));
    EXPECT_TRUE(window.disableOthers);
    EXPECT_TRUE(window.showBar);
    // Three payroll rows and two performers make five steps. The performer who owes nothing is
    // counted in the maximum but skipped, so the positions below end at 4.
    EXPECT_EQ(window.max, 5);
    EXPECT_TRUE(window.shown);
    EXPECT_FALSE(window.alive);
    EXPECT_EQ(window.statuses, (QStringList{QStringLiteral("Иван Петров Иванов"), QStringLiteral("Петър Собственов"),
                                            QStringLiteral("Стоян Данъков"), QStringLiteral("Изпълнител")}));
    EXPECT_EQ(window.positions, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(sink.messages().empty());

    // What the reader derived from the rows, the month and the benefit records.
    const std::vector<TDiskRecord> stored = ReadDiskRecords(db(), 2009, 3);
    const TDiskRecord &employeeRecord = stored[0];
    EXPECT_EQ(employeeRecord.text(QStringLiteral("F3")), QStringLiteral("121212120"));
    // The address is put in capitals and each quotation mark becomes a space. Together with the
    // space already beside it, that gives the double blanks.
    EXPECT_EQ(employeeRecord.text(QStringLiteral("F11")), QStringLiteral("УЛ.  ВИТОША  1"));
    // Hired on Monday the 9th: 17 of the 22 working days.
    EXPECT_EQ(employeeRecord.text(QStringLiteral("F24")), QStringLiteral("11788"));
    EXPECT_EQ(employeeRecord.integer(QStringLiteral("F13")), 1);
    // The day of BegDate, 2009-03-09.
    EXPECT_EQ(employeeRecord.integer(QStringLiteral("F14")), 9);
    EXPECT_EQ(employeeRecord.integer(QStringLiteral("F26")), 2);
    EXPECT_EQ(employeeRecord.real(QStringLiteral("F37")), 9.9); // kind 1 of category 3, born after 1959
    EXPECT_EQ(employeeRecord.real(QStringLiteral("F54")), 23.64); // 2 / 22 x 260
    EXPECT_EQ(employeeRecord.integer(QStringLiteral("F80")), 1);
    const TDiskRecord &ownerRecord = stored[1];
    EXPECT_EQ(ownerRecord.text(QStringLiteral("F24")), QStringLiteral("02200"));
    EXPECT_EQ(ownerRecord.real(QStringLiteral("F38")), 21.5); // kind 4, born before 1960
    // The tax-only owner's OblZaDOD of 500 arrives in F90, while his F36 stays 0.
    EXPECT_EQ(stored[2].real(QStringLiteral("F90")), 500.0);
    EXPECT_EQ(stored[3].real(QStringLiteral("F37")), 7.2); // kind 14, born after 1959

    TDekl1Counts counts;
    // Comparing the whole file also covers the fields that are not checked one by one above.
    ExpectGolden(Dekl1FileBytes(stored, 2009, 3, ChooseAll(stored), counts), QStringLiteral("generated200903.txt"));
}

TEST_F(GenerateDekl1Test, KeepsAnUnchangedMonthAndReplacesItWhenRowsChangeOrWhenForced)
{
    addMonthRows();
    GenerateDekl1(op(), 2009, 3, false);
    correctEmployeesIncome();

    {
        // The inner block ends this factory's scope before the later generations. An empty window
        // list shows that the call returned without starting a generation.
        RecordingWaitingFormFactory windows;
        GenerateDekl1(op(), 2009, 3, false);
        EXPECT_TRUE(windows.windows().empty());
    }
    QStringList corrected = kGenerated;
    corrected[0] = Line(1, kEmployee, 1, 999);
    EXPECT_EQ(records(), corrected);

    // The payroll rows are still the same, so it is the force flag that brings the 999 back to
    // 1000.
    GenerateDekl1(op(), 2009, 3, true);
    EXPECT_EQ(records(), kGenerated);

    // The mark is set again, so that the next call has to show a full rebuild and not just an
    // added record.
    correctEmployeesIncome();
    storeRow(4, cols({{"ime", QStringLiteral("Нов Служител")},
                      {"EGN", kNewcomer},
                      {"Vid", 2},
                      {"OblDohod", 600.0}}));
    GenerateDekl1(op(), 2009, 3, false);
    QStringList added = kGenerated;
    // The new row has number 4 and goes in at index 3. The performer's line moves to index 4 and
    // is renumbered from 4 to 5.
    added.insert(3, Line(4, kNewcomer, 1, 600));
    added[4] = Line(5, kPerformer, 14, 300);
    EXPECT_EQ(records(), added);
}

TEST_F(GenerateDekl1Test, AFailureOrACancellationKeepsThePreviousRecords)
{
    addMonthRows();
    GenerateDekl1(op(), 2009, 3, false);
    correctEmployeesIncome();
    // Taken after the correction, so it contains the 999. A rebuild that stored the same month
    // again would show 1000 and be noticed.
    QStringList previous = records();

    struct Case {
        const char *name;
        std::function<void()> run;
    };
    const int badCategory = addCategory(0, 0);
    // The cases share one folder and run in this order: the bad row added by the first is still
    // there during the second, and the third deletes it with the other payroll rows.
    const std::vector<Case> cases = {
        {"a category without a labour category",
         [&] {
             storeRow(4, cols({{"ime", QStringLiteral("Грешна Категория")},
                               {"EGN", kNewcomer},
                               {"Vid", badCategory}}));
             EXPECT_THROW(GenerateDekl1(op(), 2009, 3, false), EQdException);
         }},
        {"cancelled on the second row",
         [&] {
             // Created after the loop's recording factory, so the window of this generation comes
             // from here and the recording factory has none to check.
             CancellingWaitingFormFactory cancel(QStringLiteral("Петър Собственов"));
             // The first row passes and the second raises EAbort, before the bad row number 4 is
             // reached. Forcing makes the generation start whether or not the month counts as
             // changed.
             EXPECT_THROW(GenerateDekl1(op(), 2009, 3, true), EAbort);
         }},
        {"nothing to store",
         [&] {
             // Payroll rows and contract months both have to go, since either could yield a
             // record.
             db().exec(QStringLiteral("delete from dolmVedom where Godina_Mesec=?"), {MonthKey(kMarch)});
             db().exec(QStringLiteral("delete from dolmGDMesec"));
             // A try block replaces EXPECT_THROW because the message text is checked too. Reaching
             // ADD_FAILURE means that nothing was thrown.
             try {
                 GenerateDekl1(op(), 2009, 3, false);
                 ADD_FAILURE() << "no error";
             } catch (const EQdException &e) {
                 EXPECT_EQ(e.message(), QStringLiteral("Фирмата не дължи никакви осигуровки"));
             }
         }},
    };
    for (const Case &c : cases) {
        RecordingWaitingFormFactory windows;
        c.run();
        EXPECT_EQ(records(), previous) << c.name;
        for (const auto &window : windows.windows())
            EXPECT_FALSE(window->alive) << c.name;
    }
    // These failures reach the caller as exceptions; no message is shown for them.
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(GenerateDekl1Test, RecordsThatFailToStoreAreListedAfterTheProgressWindowCloses)
{
    addMonthRows();
    // A second row of the employee's EGN (an owner row of the same person) breaks this
    // index, as a duplicate key would.
    db().exec(QStringLiteral("create unique index test_month_egn on dolmDisk (F1, F2, F4)"), {});
    // Number 4 comes after the employee's own row 1, so the first record is stored and this one is
    // refused.
    storeRow(4, cols({{"ime", QStringLiteral("Иван Петров Иванов")},
                      {"EGN", kEmployee},
                      {"Vid", 1},
                      {"CustOsnZap", 1},
                      {"OsnZap", 420.0}}));
    RecordingWaitingFormFactory windows;
    // Declared after windows, which it refers to, and therefore destroyed before it.
    WindowWatchingSink messages(windows);

    GenerateDekl1(op(), 2009, 3, false);

    QStringList stored = kGenerated;
    // The refused record still uses up its number: the stored ones are 1, 2, 3 and 5. The
    // generation goes on to the performer after the refusal.
    stored[3] = Line(5, kPerformer, 14, 300);
    EXPECT_EQ(records(), stored);
    ASSERT_EQ(messages.texts.size(), 1);
    // Only the beginning is compared; what follows the last colon is left open.
    EXPECT_TRUE(messages.texts[0].startsWith(
        QStringLiteral("Има ЕГН-та, които се дублират:\n\nИван Петров Иванов, ЕГН %1: ").arg(kEmployee)))
        << messages.texts[0].toStdString();
    EXPECT_EQ(messages.types[0], TMsgDlgType::mtWarning);
    EXPECT_EQ(messages.windowOpen, std::vector<bool>{false});
}

TEST_F(GenerateDekl1Test, TheFirstGenerationOfJanuary2005RemindsOfTheActivityNumbers)
{
    // The text is compared whole, so its line breaks and spacing must match the shown message
    // exactly.
    const QString reminder = QStringLiteral(
        "Поредните номера на основните икономически дейности за 2005 година\n\rса с променено значение."
        "Най-вероятно номерът на икон.дейност за Вашата фирма\n\rне е верен.Можете да го смените от "
        "\"Настройки > Данни за фирмата\"");
    // Both months are seeded before the first generation, so the missing reminder for February is
    // due to the month and not to a lack of rows.
    for (const QDate month : {QDate(2005, 1, 1), QDate(2005, 2, 1)}) {
        addMonth(month.year(), month.month(), DefaultWorkDayBits(month), 150.0);
        PayrollRowBuilder(month, 1).set(cols({{"OblDohod", 300.0}})).store(db());
    }

    GenerateDekl1(op(), 2005, 1, false);
    GenerateDekl1(op(), 2005, 2, false);
    EXPECT_EQ(sink.texts(), QStringList{reminder});
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtInformation);

    // A month that has records is not reminded again.
    GenerateDekl1(op(), 2005, 1, true);
    EXPECT_EQ(sink.texts().size(), 1);
}

} // namespace
