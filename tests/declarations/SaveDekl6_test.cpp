/*
 * Runs SaveDekl6 and SaveDekl6Samoosig with generation, preview and copying scripted, over a test
 * database and folder. Both generate one record, preview it, write the file and copy it. The file
 * and the record count in the run state are already in place when the copy starts, so a failed
 * copy leaves both. The monthly save locks no month and neither way reports success with a
 * message.
 */
#include "SaveDekl6.h"

#include <functional>

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

#include "Dekl6File.h"
#include "Dekl6Fixture.h"
#include "EQdException.h"
#include "FixedTexts.h"
#include "GoldenFile.h"
#include "MonthLock.h"
#include "OperatorFixture.h"
#include "QStringPrinter.h"
#include "TDeclRunState.h"
#include "TFirmaInfo.h"

namespace {

// Steps scripted by the test: the generation stores the given record, the preview
// accepts or not, the copy records its call and runs the given action.
class ScriptedSteps final : public IDekl6Steps
{
public:
    void GenerateDekl6(int Year, int Month) override
    {
        calls << QStringLiteral("generate %1 %2").arg(Year).arg(Month);
        // The test must have set record and db before the save starts; both ways of generating
        // store this same record.
        StoreDekl6Record(db, record);
    }
    void GenerateDekl6Samoosig(int Year, const QString &EGN) override
    {
        calls << QStringLiteral("generate annual %1 %2").arg(Year).arg(EGN);
        StoreDekl6Record(db, record);
    }
    // Year and Month come by reference, so a preview may change them for the caller; this one
    // leaves them as they came.
    TSaveOptions ShowDekl6Preview(int &Year, int &Month) override
    {
        calls << QStringLiteral("preview %1 %2").arg(Year).arg(Month);
        TSaveOptions options;
        options.Accepted = accept;
        return options;
    }
    void CopyDeclFile(int FileType, const QString &Suffix) override
    {
        calls << QStringLiteral("copy %1 %2").arg(FileType).arg(Suffix);
        if (copy)
            copy();
    }

    TDekl6Record record;
    bool accept = true;
    std::function<void()> copy;
    QStringList calls;
    FolderDb db;
};

class SaveDekl6Test : public OperatorFixture
{
protected:
    void SetUp() override
    {
        OperatorFixture::SetUp();
        TFirmaInfo firm;
        firm.Bulstat = QStringLiteral("BG 121212120");
        op().SaveFirmaInfo(firm);
        steps.db = db();
    }
    QString filePath() const { return folder() + Nra62007FileName(); }
    // Returns nothing because ASSERT_TRUE can be used only in a function that returns void.
    void writePrevious()
    {
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("previous\r\n");
    }

    ScriptedSteps steps;
    TDeclRunState state;
};

TEST_F(SaveDekl6Test, TheMonthIsWrittenAndCopiedWithoutLockOrMessage)
{
    steps.record = MonthlyDekl6Record();

    EXPECT_TRUE(SaveDekl6(2007, 3, op(), folder(), steps, state));

    // The suffix is made of the digits of the Bulstat, the year and the month in two digits, so
    // March 2007 gives 200703.
    EXPECT_EQ(steps.calls, (QStringList{QStringLiteral("generate 2007 3"), QStringLiteral("preview 2007 3"),
                                        QStringLiteral("copy 6 _121212120_200703")}));
    ExpectGolden(ReadBytes(filePath()), QStringLiteral("dekl6_monthly.txt"));
    EXPECT_EQ(state.Dekl6Records, 1);
    // Saving declaration 1 locks its month; this save must leave it open.
    EXPECT_FALSE(IsMonthLocked(db(), QDate(2007, 3, 1)));
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(SaveDekl6Test, TheAnnualRecordOfAnOwnerIsCopiedUnderTheEgnAndTheYear)
{
    steps.record = AnnualDekl6Record();

    EXPECT_TRUE(SaveDekl6Samoosig(2008, QStringLiteral("7501011232"), op(), folder(), steps, state));

    // The annual record is previewed as month 13, one past the calendar months. The copy's suffix
    // has the EGN and the year, with no month.
    EXPECT_EQ(steps.calls,
              (QStringList{QStringLiteral("generate annual 2008 7501011232"), QStringLiteral("preview 2008 13"),
                           QStringLiteral("copy 6 _121212120_7501011232_2008")}));
    ExpectGolden(ReadBytes(filePath()), QStringLiteral("dekl6_annual.txt"));
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(SaveDekl6Test, AClosedPreviewWritesAndCopiesNothing)
{
    steps.record = MonthlyDekl6Record();
    steps.accept = false;
    writePrevious();
    // A count that saving one record would not give, so finding 4 afterwards shows that neither
    // call wrote to it.
    state.Dekl6Records = 4;

    EXPECT_FALSE(SaveDekl6(2007, 3, op(), folder(), steps, state));
    EXPECT_FALSE(SaveDekl6Samoosig(2008, QStringLiteral("7501011232"), op(), folder(), steps, state));

    EXPECT_EQ(ReadBytes(filePath()), QByteArray("previous\r\n"));
    // The list holds the calls of both saves, so this one check covers the monthly and the annual
    // way.
    EXPECT_FALSE(steps.calls.join(' ').contains(QStringLiteral("copy")));
    EXPECT_EQ(state.Dekl6Records, 4);
}

TEST_F(SaveDekl6Test, AFailedCopyLeavesTheWrittenFile)
{
    steps.record = MonthlyDekl6Record();
    // Thrown from inside the copy step, when the file has been written.
    steps.copy = [] { throw EQdException(QStringLiteral("Грешка при копиране")); };

    EXPECT_THROW(SaveDekl6(2007, 3, op(), folder(), steps, state), EQdException);
    ExpectGolden(ReadBytes(filePath()), QStringLiteral("dekl6_monthly.txt"));
    EXPECT_EQ(state.Dekl6Records, 1);
}

} // namespace
