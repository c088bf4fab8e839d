/*
 * Checks the single working record that GenerateDekl6 and GenerateDekl6Samoosig store in
 * dolmDisk6. The expected amounts are not written out: groupSums builds the month's lines
 * separately, adds them up per fund group, and the tests compare these sums with the record's
 * blocks. Such a build leaves its lines in the folder, so the order of the groupSums calls matters
 * where the lines themselves are compared later. Other tests cover the equalisation deduction kept
 * in dolmIzrPrisp, the moment its message appears, and the rollback after a failure.
 */
#include "GenerateDekl6.h"

#include <gtest/gtest.h>

#include "Dekl6Record.h"
#include "EDatabaseError.h"
#include "EQdException.h"
#include "FirmNames.h"
#include "MessageSink.h"
#include "MonthKey.h"
#include "QStringPrinter.h"
#include "SobstFixture.h"
#include "TFirmaInfo.h"
#include "Transaction.h"

namespace {

const QDate kMarch(2011, 3, 1);
const QString kEmployee = egnBornOn(QDate(1975, 1, 1), 1);
const QString kOwner = egnBornOn(QDate(1970, 6, 15), 2);
const QString kPerformer = egnBornOn(QDate(1980, 4, 4), 4);
constexpr int kEmployeeVid = 2;

// Notes, for each message, whether a transaction was still open on the folder.
class TransactionWatchingSink final : public IMessageSink
{
public:
    // Keeps its own FolderDb handle, which messageDlg asks about an open transaction at the moment
    // a message arrives.
    explicit TransactionWatchingSink(FolderDb db) : m_db(std::move(db)), m_scope(this) {}

    int messageBox(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, int help) override
    {
        return messageDlg(text, type, buttons, help);
    }
    int messageDlg(const QString &text, TMsgDlgType, TMsgDlgButtons, int) override
    {
        texts << text;
        inTransaction.push_back(Transaction::isActive(m_db));
        return 1;
    }
    // Adds no entry to inTransaction, so the two lists match by index only while no exception text
    // has arrived.
    void exceptionBox(const QString &text) override { texts << text; }
    void showLog(const QString &, const QString &) override {}

    QStringList texts;
    std::vector<bool> inTransaction;

private:
    FolderDb m_db;
    ScopedMessageSink m_scope;
};

class GenerateDekl6Test : public SobstFixture
{
protected:
    void SetUp() override
    {
        SobstFixture::SetUp();
        // The blanks around the name and the town are deliberate: F2 is expected without them, as
        // "ФИРМА ЕООД - Пловдив".
        setFirm(QStringLiteral("121212120"), QStringLiteral("  ФИРМА ЕООД "), QStringLiteral(" Пловдив "));
        addWeekdayMonth(2011, 3);
    }
    void setFirm(const QString &bulstat, const QString &name, const QString &town)
    {
        TFirmaInfo firm;
        firm.Bulstat = bulstat;
        op().SaveFirmaInfo(firm);
        for (const auto &[id, text] : {std::pair{FirmNameConfigId, name}, std::pair{FirmTownConfigId, town}}) {
            // Deleting first lets a test call setFirm again after SetUp without leaving a second
            // row for the same ID.
            db().exec(QStringLiteral("delete from dolmConfig where ID=?"), {id});
            db().exec(QStringLiteral("insert into dolmConfig (ID, Content) values (?, ?)"), {id, text});
        }
    }
    // The dod argument is the income tax of the row. It comes back as fund group 7, index 6 of the
    // sums.
    void addEmployee(double dod)
    {
        addRow(kMarch, {{QStringLiteral("Vid"), kEmployeeVid}, {QStringLiteral("EGN"), kEmployee},
                        {QStringLiteral("OblZaSocOs"), 1000.0}, {QStringLiteral("OblZaZOV"), 1000.0},
                        {QStringLiteral("OblZaDZPO"), 1000.0}, {QStringLiteral("DOD"), dod}});
    }
    void addPerformerContract()
    {
        const int performer = addPerformer(kPerformer);
        addContract(1, performer, kMarch, QDate(2011, 3, 31), kMarch, 300, true, true, 30);
    }
    // The sums per fund group of a build alone, read from its lines.
    std::array<Currency, 9> groupSums(quint8 parts, quint8 rows, int month = 3, const QString &egn = QString())
    {
        // The sums are read back from the folder, so the build must come first. Its lines stay
        // there afterwards, and the last call decides what the month contains.
        build(2011, month, parts, rows, 0, egn);
        std::array<Currency, 9> sums{};
        for (const SobstLine &line : lines(2011, month)) {
            const int group = line.fondGroup.toInt();
            // Group g is added at index g - 1. A group text that is not a number converts to 0 and
            // is left out by this range check.
            if (group >= 1 && group <= 9)
                sums[group - 1] += Currency::fromStorage(line.suma.toDouble());
        }
        return sums;
    }
    TDekl6Record record()
    {
        const std::vector<TDekl6Record> records = ReadDekl6Records(db());
        // EXPECT is used because ASSERT cannot return from a function with a result. With no
        // record, an empty one is returned, so the test fails without reading past the end.
        EXPECT_EQ(records.size(), 1u);
        return records.empty() ? TDekl6Record() : records.front();
    }
    static void expectAmounts(const TDekl6Block &block, const std::array<Currency, 9> &sums, int groups)
    {
        // The first groups amounts must equal the sums and the rest must be zero: with groups = 5,
        // indexes 5 to 7 are expected empty even if sums has values there. Comparing as Currency
        // avoids differences in the last digits of a double.
        for (int g = 0; g < 8; ++g) {
            SCOPED_TRACE(g + 1);
            EXPECT_EQ(Currency::fromStorage(block.Amounts[g]), g < groups ? sums[g] : Currency());
        }
    }
    static void expectPeriod(const TDekl6Block &block, int kind)
    {
        EXPECT_EQ(block.Month, 3);
        EXPECT_EQ(block.Year, 2011);
        EXPECT_EQ(block.Correction, 0);
        EXPECT_EQ(block.Kind, kind);
        EXPECT_EQ(block.Date, QString());
    }
    static bool isEmpty(const TDekl6Block &block)
    {
        // Looks at the period, the kind and the amounts; Correction and Date are not considered.
        return block.Month == 0 && block.Year == 0 && block.Kind == 0 && block.Amounts == std::array<double, 8>{};
    }
};

TEST_F(GenerateDekl6Test, PayrollAndContractsFillTwoBlocksAndTheMonthKeepsTheContractLines)
{
    addEmployee(75.3);
    addPerformerContract();
    const auto payroll = groupSums(SobstParts::PayrollRows, SobstRows::Others);
    // Built after the payroll sums on purpose: the lines left in the month are now those of the
    // contracts, and contractLines below records them.
    const auto contracts = groupSums(SobstParts::CivilContracts, SobstRows::Others);
    // Without these guards, empty groups would make the comparison of zero with zero pass. The
    // indexes stand for groups 1, 3, 5 and 7.
    for (int g : {0, 2, 4, 6})
        ASSERT_FALSE(payroll[g].isZero()) << g + 1;
    ASSERT_FALSE(contracts[0].isZero());
    const auto contractLines = amounts(2011, 3);

    // Something older in the working record is replaced.
    TDekl6Record older;
    // F4 and the fourth block are fields that the new record leaves empty, so any remainder of the
    // older one would show there.
    older.GodinaMesec = QDate(2010, 1, 1);
    older.F4 = QStringLiteral("old@mail");
    older.Blocks[3].Month = 1;
    StoreDekl6Record(db(), older);

    GenerateDekl6(op(), 2011, 3, false);

    const TDekl6Record r = record();
    EXPECT_EQ(r.GodinaMesec, kMarch);
    EXPECT_EQ(r.F1, QStringLiteral("121212120"));
    EXPECT_EQ(r.F2, QStringLiteral("ФИРМА ЕООД - Пловдив"));
    EXPECT_EQ(r.F3, 0);
    EXPECT_EQ(r.F4, QString());
    expectPeriod(r.Blocks[0], 3);
    auto declared = payroll;
    expectAmounts(r.Blocks[0], declared, 7);
    expectPeriod(r.Blocks[1], 4);
    expectAmounts(r.Blocks[1], contracts, 5);
    EXPECT_TRUE(isEmpty(r.Blocks[2]));
    EXPECT_TRUE(isEmpty(r.Blocks[3]));
    EXPECT_EQ(r.F59, QString());
    // The generation must end with the contract lines in the month, just as the two groupSums
    // calls did.
    EXPECT_EQ(amounts(2011, 3), contractLines);
}

TEST_F(GenerateDekl6Test, OneKindOfObligationsFillsBlockOne)
{
    struct Case {
        const char *name;
        bool employee;
        bool contract;
        int kind;
        quint8 parts;
        int groups;
    };
    // Payroll is declared as kind 3 with seven groups and contracts as kind 4 with five. Contracts
    // on their own move up to the first block.
    for (const Case &c : {Case{"payroll_only", true, false, 3, SobstParts::PayrollRows, 7},
                          Case{"contracts_only", false, true, 4, SobstParts::CivilContracts, 5}}) {
        SCOPED_TRACE(c.name);
        // Removes the rows of the previous case, so that the contracts case has no payroll left.
        db().exec(QStringLiteral("delete from dolmVedom"));
        db().exec(QStringLiteral("delete from dolmGDMesec"));
        if (c.employee)
            addEmployee(40);
        if (c.contract)
            addPerformerContract();
        const auto sums = groupSums(c.parts, SobstRows::Others);

        GenerateDekl6(op(), 2011, 3, true);

        const TDekl6Record r = record();
        expectPeriod(r.Blocks[0], c.kind);
        expectAmounts(r.Blocks[0], sums, c.groups);
        EXPECT_TRUE(isEmpty(r.Blocks[1]));
    }
}

TEST_F(GenerateDekl6Test, TheInsurersCodeAndName)
{
    struct Case {
        const char *bulstat;
        const char *name;
        const char *town;
        const char *f1;
        const char *f2;
    } cases[] = {
        {"12345678901", "ФИРМА", "Русе", "1234567890", "ФИРМА - Русе"},
        {"1234567890123", "ФИРМА", "", "1234567890123", "ФИРМА "},
        {" 121212120", " ФИРМА ", "  ", " 121212120", "ФИРМА "},
    };
    addEmployee(10);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bulstat);
        setFirm(QString::fromUtf8(c.bulstat), QString::fromUtf8(c.name), QString::fromUtf8(c.town));
        GenerateDekl6(op(), 2011, 3, false);
        const TDekl6Record r = record();
        EXPECT_EQ(r.F1, QString::fromUtf8(c.f1));
        EXPECT_EQ(r.F2, QString::fromUtf8(c.f2));
    }
}

TEST_F(GenerateDekl6Test, TheTaxAfterTheEqualisationDeductionIsShownOnceAfterTheCommit)
{
    // The row of 2010 applies to the months of 2011. The negative ZaPrispadane is the amount to
    // deduct, and PM1 is the part already taken in January.
    db().exec(QStringLiteral("insert into dolmIzrPrisp (Godina, ZaPrispadane, PM1) values (2010, -100, 70)"));
    addEmployee(45);
    const auto payroll = groupSums(SobstParts::PayrollRows, SobstRows::Others);
    // Confirms the tax before the deduction, so that the 15 below can only come from 45 - 30.
    ASSERT_EQ(payroll[6], Currency::fromStorage(45));
    TransactionWatchingSink messages(db());

    GenerateDekl6(op(), 2011, 3, false);

    // 100 to deduct, 70 taken in January: 30 of the 45 here.
    EXPECT_EQ(Currency::fromStorage(record().Blocks[0].Amounts[6]), Currency::fromStorage(15));
    // The amount taken in March is written to PM3 of the same row.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select PM3 from dolmIzrPrisp where Godina=2010")).toDouble(), 30);
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral("Приспаднати са 30 лв. ДОД поради годишното изравняване")});
    EXPECT_EQ(messages.inTransaction, std::vector<bool>{false});

    // Nothing left to deduct: nothing shown.
    db().exec(QStringLiteral("update dolmIzrPrisp set PM1=100"));
    GenerateDekl6(op(), 2011, 3, false);
    EXPECT_EQ(messages.texts.size(), 1);
    // The second run starts from the full 45 again and not from the 15 stored by the first: with
    // PM1 = 100 the deduction is used up.
    EXPECT_EQ(Currency::fromStorage(record().Blocks[0].Amounts[6]), Currency::fromStorage(45));
}

TEST_F(GenerateDekl6Test, AFailureMidwayKeepsThePreviousRecordAndDeduction)
{
    // A deduction of 10 is pending, so the generation has something to write in this table that
    // the failure must undo.
    db().exec(QStringLiteral("insert into dolmIzrPrisp (Godina, ZaPrispadane) values (2010, -10)"));
    addEmployee(45);
    TDekl6Record previous;
    previous.GodinaMesec = QDate(2011, 2, 1);
    previous.F2 = QStringLiteral("ПРЕДИШЕН");
    // The previous record must be stored before the trigger exists. It also gives the generation a
    // row to update, which is what the trigger refuses.
    StoreDekl6Record(db(), previous);
    const QStringList izrPrisp = tableContents(QStringLiteral("dolmIzrPrisp"));
    const QStringList stored = tableContents(QStringLiteral("dolmDisk6"));
    db().exec(QStringLiteral("create trigger refuse_disk6 before update on dolmDisk6 "
                             "begin select raise(abort, 'refused'); end"));
    TransactionWatchingSink messages(db());

    EXPECT_THROW(GenerateDekl6(op(), 2011, 3, false), EQdException);

    EXPECT_EQ(tableContents(QStringLiteral("dolmDisk6")), stored);
    EXPECT_EQ(tableContents(QStringLiteral("dolmIzrPrisp")), izrPrisp);
    // The lines built for March are undone as well. groupSums is not used in this test, because it
    // would leave lines of its own.
    EXPECT_TRUE(lines(2011, 3).empty());
    // The deduction was not committed, so its message must not appear.
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(GenerateDekl6Test, TheAnnualRecordSumsEachOfTheOwnersMonthsOnce)
{
    addWeekdayMonth(2011, 5);
    const QVariantMap owner{{QStringLiteral("Vid"), 1}, {QStringLiteral("EGN"), kOwner},
                            {QStringLiteral("CustOsnZap"), 1}, {QStringLiteral("OsnZap"), 420.0},
                            {QStringLiteral("DOD"), 12.0}};
    addRow(kMarch, owner);
    addRow(QDate(2011, 5, 1), owner);
    // The second May row of the same person must not double the month: the expected sums take May
    // once.
    addRow(QDate(2011, 5, 1), owner);
    // Another owner and an employee are not declared.
    addRow(kMarch, {{QStringLiteral("Vid"), 1}, {QStringLiteral("EGN"), egnAfter1960()},
                    {QStringLiteral("CustOsnZap"), 1}, {QStringLiteral("OsnZap"), 600.0}});
    addEmployee(30);
    // A row of the next year is not declared.
    addWeekdayMonth(2012, 1);
    addRow(QDate(2012, 1, 1), owner);

    std::array<Currency, 9> year{};
    for (int month : {3, 5}) {
        // Limited to the owner's EGN, so the other owner added to March stays out of the expected
        // sums.
        const auto sums = groupSums(SobstParts::PayrollRows, SobstRows::Owners, month, kOwner);
        for (int g = 0; g < 9; ++g)
            year[g] += sums[g];
    }
    ASSERT_FALSE(year[0].isZero());

    GenerateDekl6Samoosig(op(), 2011, kOwner);

    const TDekl6Record r = record();
    // The annual record is dated 2 December and its block has month 13, unlike the monthly records
    // above, which carry the first day and the number of their month.
    EXPECT_EQ(r.GodinaMesec, QDate(2011, 12, 2));
    EXPECT_EQ(r.F1, kOwner);
    EXPECT_EQ(r.F2, QStringLiteral("(Попълнете трите имена на самоосигуряващия се)"));
    EXPECT_EQ(r.Blocks[0].Month, 13);
    EXPECT_EQ(r.Blocks[0].Year, 2011);
    EXPECT_EQ(r.Blocks[0].Kind, 3);
    expectAmounts(r.Blocks[0], year, 7);
    EXPECT_TRUE(isEmpty(r.Blocks[1]));

    // An EGN without owner rows: an empty code and nothing declared.
    GenerateDekl6Samoosig(op(), 2011, kPerformer);
    // F1 depends on finding owner rows, not on the EGN passed in. The empty braces below stand for
    // nine zero sums, so the amounts of the previous owner must be gone too.
    EXPECT_EQ(record().F1, QString());
    expectAmounts(record().Blocks[0], {}, 7);
}

} // namespace
