/*
 * Runs SaveDekl1 with generation, preview and copying replaced by a script, over a test database
 * and folder. Generation stores the records, the preview returns the choice, the file is written
 * and then copied, and the month is locked and reported only after the copy has succeeded. A stop
 * on the way leaves out what follows it. The script shares the run state with SaveDekl1, because
 * the copy leaves there the path that the final message names.
 */
#include "SaveDekl1.h"

#include <functional>

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

#include "Dekl1File.h"
#include "DiskRecordBuilder.h"
#include "EQdException.h"
#include "FixedTexts.h"
#include "MonthLock.h"
#include "OperatorFixture.h"
#include "QStringPrinter.h"
#include "TDeclRunState.h"
#include "TFirmaInfo.h"

namespace {

// Steps scripted by the test: the generation stores the given records, the preview
// chooses them, the copy records its call and runs the given action.
class ScriptedSteps final : public IDekl1Steps
{
public:
    explicit ScriptedSteps(TDeclRunState &state) : m_state(state) {}

    void GenerateDekl1(int Year, int Month, bool Force) override
    {
        // Each step notes its call before it acts, so a step that throws is still in the list.
        // Force is written as 0 or 1.
        calls << QStringLiteral("generate %1 %2 %3").arg(Year).arg(Month).arg(Force);
        for (const TDiskRecord &record : records)
            StoreDiskRecord(db, record);
    }
    TSaveOptions ShowDekl1Preview(int Year, int Month) override
    {
        calls << QStringLiteral("preview %1 %2").arg(Year).arg(Month);
        TSaveOptions options = ChooseAll(records, corrective);
        options.Accepted = accept;
        return options;
    }
    void CopyDeclFile(int FileType, const QString &Suffix) override
    {
        calls << QStringLiteral("copy %1 %2").arg(FileType).arg(Suffix);
        // An empty function stands for a copy that succeeds; calling it would throw, hence the
        // test. If the action throws, LastCopyPath is not set.
        if (copy)
            copy();
        m_state.LastCopyPath = QStringLiteral("/media/dekl/EMPL2000") + Suffix + QStringLiteral(".TXT");
    }

    std::vector<TDiskRecord> records;
    bool accept = true;
    bool corrective = false;
    std::function<void()> copy;
    QStringList calls;
    // Must be set before GenerateDekl1 is called, since the records are stored through it.
    FolderDb db;

private:
    TDeclRunState &m_state;
};

class SaveDekl1Test : public OperatorFixture
{
protected:
    void SetUp() override
    {
        OperatorFixture::SetUp();
        TFirmaInfo firm;
        // The letters and the space do not reach the file name: the copy gets the suffix
        // _121212120_200904.
        firm.Bulstat = QStringLiteral("BG 121212120");
        op().SaveFirmaInfo(firm);
        steps.db = db();
        steps.records = {FullDiskRecord(1, 2009, 4, QStringLiteral("7501011234")),
                         FullDiskRecord(2, 2009, 4, QStringLiteral("8002023456"))};
        // With F94 at 1 this record counts as corrective and the other as regular, which gives the
        // 1 and 1 in the counters and the message.
        steps.records[1].set(QStringLiteral("F94"), 1);
    }
    QString filePath() const { return folder() + Empl2000FileName(); }
    QByteArray fileBytes() const
    {
        QFile file(filePath());
        // The marker text keeps a file that cannot be opened apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    bool locked() { return IsMonthLocked(db(), QDate(2009, 4, 1)); }

    // Declared before steps, which takes a reference to it when it is constructed.
    TDeclRunState state;
    ScriptedSteps steps{state};
};

TEST_F(SaveDekl1Test, WritesCopiesLocksAndReports)
{
    EXPECT_TRUE(SaveDekl1(2009, 4, op(), folder(), steps, state));

    EXPECT_EQ(steps.calls, (QStringList{QStringLiteral("generate 2009 4 0"),
                                        QStringLiteral("preview 2009 4"),
                                        QStringLiteral("copy 1 _121212120_200904")}));
    TDekl1Counts counts;
    // The expected bytes come from Dekl1FileBytes itself, so this proves which records and choice
    // reach the file, not the format of its lines. The function needs counts as an argument; its
    // values are not looked at.
    EXPECT_EQ(fileBytes(), Dekl1FileBytes(steps.records, 2009, 4, ChooseAll(steps.records), counts));
    EXPECT_TRUE(locked());
    EXPECT_EQ(state.Dekl1Regular, 1);
    EXPECT_EQ(state.Dekl1Corrective, 1);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtInformation);
    EXPECT_EQ(sink.messages()[0].text,
              QStringLiteral("Декларация 1 с 1 редовни и 1 коригиращи запис(а) е записана във файл:"
                             "\n\r\n\r/media/dekl/EMPL2000_121212120_200904.TXT"));
}

TEST_F(SaveDekl1Test, ACorrectiveTransferCountsEveryRecordAsCorrective)
{
    // The choice overrides the records: the first one has no mark of its own here, yet both are
    // counted as corrective.
    steps.corrective = true;
    EXPECT_TRUE(SaveDekl1(2009, 4, op(), folder(), steps, state));
    EXPECT_EQ(state.Dekl1Regular, 0);
    EXPECT_EQ(state.Dekl1Corrective, 2);
}

TEST_F(SaveDekl1Test, CancelOrFailureLeavesTheMonthUnlockedWithoutAMessage)
{
    struct Case {
        const char *name;
        std::function<void(ScriptedSteps &)> script;
        bool fileWritten;
    };
    // The closed preview and the refused text stop before the file is touched, so the previous one
    // survives. The other two stop in the copy, when the new file is already written.
    const std::vector<Case> cases{
        {"preview_closed", [](ScriptedSteps &s) { s.accept = false; }, false},
        {"chooser_cancelled", [](ScriptedSteps &s) { s.copy = [] { Abort(); }; }, true},
        {"copy_failed",
         [](ScriptedSteps &s) { s.copy = [] { throw EAssertionFailed(QStringLiteral("Грешка при копиране")); }; },
         true},
        {"text_refused",
         [](ScriptedSteps &s) { s.records[1].set(QStringLiteral("F10"), QStringLiteral("\"Х\"")); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Generation stores the same records again in each case, so the rows of the case before
        // must go first.
        db().exec(QStringLiteral("delete from dolmDisk"), {});
        QFile previous(filePath());
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("previous");
        previous.close();
        // Each case has its own steps and its own copy of the records, so a field or action
        // changed by one script does not reach the next case.
        ScriptedSteps scripted(state);
        scripted.db = db();
        scripted.records = steps.records;
        c.script(scripted);

        // Closing the preview is an ordinary answer and returns false; the other cases end in an
        // exception. EXPECT_THROW also accepts classes derived from EQdException.
        if (std::string(c.name) == "preview_closed")
            EXPECT_FALSE(SaveDekl1(2009, 4, op(), folder(), scripted, state));
        else
            EXPECT_THROW(SaveDekl1(2009, 4, op(), folder(), scripted, state), EQdException);

        EXPECT_FALSE(locked());
        EXPECT_TRUE(sink.messages().empty());
        EXPECT_EQ(fileBytes() != QByteArray("previous"), c.fileWritten);
    }
}

TEST_F(SaveDekl1Test, ABulstatWithoutDigitsStopsBeforeTheCopy)
{
    TFirmaInfo firm;
    firm.Bulstat = QStringLiteral("няма");
    op().SaveFirmaInfo(firm);
    // Caught by hand because the message is checked too: it must quote the Bulstat that has no
    // digits.
    try {
        SaveDekl1(2009, 4, op(), folder(), steps, state);
        ADD_FAILURE() << "no error";
    } catch (const EQdException &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"няма\""))) << e.message().toStdString();
    }
    // Generation and preview may have run by then; only the copy, whose file name needs the
    // digits, must not.
    EXPECT_FALSE(steps.calls.join(QLatin1Char(';')).contains(QStringLiteral("copy")));
    EXPECT_FALSE(locked());
}

} // namespace
