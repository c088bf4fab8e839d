/*
 * Checks how a data folder gets opened, at program start and on a later change, and what is left
 * behind: the open folder, the path in the ini file, the messages and the terminate request. A
 * test first sets the stored path and queues the answers and chosen folders, since the opening
 * asks for them while it runs, and then compares the recorded calls and texts. Two engine doubles
 * show when the operator factory is called and how often the firm data is marked stale. A check
 * that throws from within the opening shows which failures end the start and which lead back to
 * the chooser.
 */
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include "Currency.h"
#include "DataModFixture.h"
#include "EEngineUnavailable.h"
#include "EQdException.h"
#include "IParadoxRepair.h"
#include "StandInEngine.h"

namespace {

// The error that closes a start without usable data. Tests compare it with the last message,
// because questions and other errors may come before it.
const QString s_noData = QStringLiteral("Програмата не може да стартира, защото няма зададени данни!");

// The comparison is exact, so the folder must be passed as the question shows it, with its closing
// slash, and the line break stays in the order \n\r.
QString missingQuestion(const QString &folder)
{
    return QStringLiteral("Директория ") + folder
           + QStringLiteral(" не съществува\n\rЖелаете ли да я създадете?");
}

class OpenDataFolderTest : public DataModFixture
{
};

// A recording engine: counts the calls that mark its firm data stale.
class CountingOperator final : public StandInEngine
{
public:
    // The counter belongs to the test, which can read it without reaching the engine that the data
    // module holds. The pointer must be valid whenever the engine is marked or asked.
    explicit CountingOperator(int *marks) : m_marks(marks) {}
    void MarkFirmaStale() override { ++*m_marks; }
    // Nothing lowers the counter, so one mark leaves the engine stale for good.
    bool FirmaStale() const override { return *m_marks > 0; }
    Currency StatutoryMRZ(int, int) override { return {}; }
    int WorkDaysOfRow(int, int, const DataSet &) override { return 0; }

private:
    int *m_marks;
};

} // namespace

TEST_F(OpenDataFolderTest, BlankPathWithoutFirmFoldersOpensTheProgramFolder)
{
    // Declared ahead of the factory, which captures it by reference and passes its address to the
    // engine.
    int marks = 0;
    // The factory has to be in place before the opening, which makes the engine for the folder it
    // opens.
    dataMod->SetOperatorFactory(
        [&marks](const FolderDb &, TFirmCaptionsSource) { return std::make_unique<CountingOperator>(&marks); });

    ASSERT_TRUE(dataMod->DataModuleCreate());

    EXPECT_EQ(dataMod->DataFolder(), program);
    // The tables show that a database was really made in the program folder, not just that the
    // folder's name was taken over.
    EXPECT_TRUE(FolderDb(program).tableExists(QStringLiteral("dolmVedom")));
    EXPECT_TRUE(FolderDb(program).tableExists(QStringLiteral("dolmConfig")));
    // A blank path is replaced by the folder that was opened, closing slash included.
    EXPECT_EQ(iniPath(), program);
    EXPECT_TRUE(iniPath().endsWith(QLatin1Char('/')));
    // One opening marks the new engine exactly once.
    EXPECT_EQ(marks, 1);
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(dataMod->TerminateRequested());
}

TEST_F(OpenDataFolderTest, BlankPathWithFirmFoldersOffersTheChooserAtOnce)
{
    // A firm folder below the program folder is what makes the difference from the previous test:
    // now there is something to choose from.
    makeFirmFolder(program + QStringLiteral("firm"), QStringLiteral("Фирма"));
    chooser.choosePath(program + QStringLiteral("firm"));

    // A path of spaces alone counts as blank.
    ASSERT_TRUE(dataMod->OpenDataFolder(QStringLiteral("   ")));

    EXPECT_EQ(chooser.calls(), 1);
    // The choice was given without a closing slash; the data module adds it.
    EXPECT_EQ(dataMod->DataFolder(), program + QStringLiteral("firm/"));
    EXPECT_FALSE(FolderDb::isFirmFolder(program)) << "the program folder itself stays untouched";
    // Path was blank: the opened folder is written in the system's form.
    EXPECT_EQ(iniPath(), program + QStringLiteral("firm/"));
}

TEST_F(OpenDataFolderTest, MissingFolderIsCreatedOnYes)
{
    // Neither "new" nor "firm" exists, so creating the folder must make its parent too. The
    // closing slash gives the form used by the question and by DataFolder.
    const QString folder = path(QStringLiteral("new/firm")) + QLatin1Char('/');
    setIniPath(path(QStringLiteral("new/firm")));
    sink.answer(mrYes);

    ASSERT_TRUE(dataMod->DataModuleCreate());

    // An assertion that stops the test, because the lines below read the first message by index.
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].text, missingQuestion(folder));
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(sink.messages()[0].buttons, (TMsgDlgButtons{mbYes, mbNo}));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(dataMod->DataFolder(), folder);
    EXPECT_TRUE(FolderDb(folder).tableExists(QStringLiteral("dolmBanki")));
    // The folder was missing once: the opened folder is written.
    EXPECT_EQ(iniPath(), folder);
}

TEST_F(OpenDataFolderTest, ExistingGivenFolderIsNotWrittenAgain)
{
    // The folder exists but holds no database yet, so it opens without a question.
    QDir().mkpath(path(QStringLiteral("firm")));
    setIniPath(path(QStringLiteral("firm")));

    ASSERT_TRUE(dataMod->DataModuleCreate());

    EXPECT_EQ(dataMod->DataFolder(), path(QStringLiteral("firm/")));
    // DataFolder has a closing slash and the stored path has none; a rewrite of the path would
    // show as that added slash.
    EXPECT_EQ(iniPath(), path(QStringLiteral("firm"))) << "Path stays as it was written";
}

TEST_F(OpenDataFolderTest, DotSlashPathResolvesAgainstTheProgramFolder)
{
    // Both candidates exist, so resolving against the wrong base would open a folder without any
    // message. Only the place where the database appears tells them apart.
    QDir().mkpath(program + QStringLiteral("x"));
    QDir().mkpath(work + QStringLiteral("/x")); // a folder of the same name in the current one
    setIniPath(QStringLiteral("./x"));

    ASSERT_TRUE(dataMod->DataModuleCreate());

    EXPECT_EQ(dataMod->DataFolder(), program + QStringLiteral("x/"));
    EXPECT_TRUE(FolderDb::isFirmFolder(program + QStringLiteral("x")));
    EXPECT_FALSE(FolderDb::isFirmFolder(work + QStringLiteral("/x")));
    // The relative form stays stored; resolving it is no reason to write the path.
    EXPECT_EQ(iniPath(), QStringLiteral("./x"));
}

TEST_F(OpenDataFolderTest, FourthMissEndsTheStart)
{
    // Every folder is missing and its creation refused: the chooser after each of the
    // first three misses, the end after the fourth.
    setIniPath(path(QStringLiteral("gone0")));
    // Three choices are enough for four misses: gone0 comes from the ini file, gone1 to gone3 from
    // the chooser.
    for (int i = 1; i <= 3; ++i)
        chooser.choosePath(path(QStringLiteral("gone%1").arg(i)));
    // One refusal for each of the four questions.
    for (int i = 0; i < 4; ++i)
        sink.answer(mrNo);

    EXPECT_FALSE(dataMod->DataModuleCreate());

    EXPECT_EQ(chooser.calls(), 3);
    EXPECT_TRUE(dataMod->TerminateRequested());
    ASSERT_FALSE(sink.messages().empty());
    const auto &last = sink.messages().back();
    EXPECT_EQ(last.text, s_noData);
    EXPECT_EQ(last.type, TMsgDlgType::mtError);
    EXPECT_EQ(last.buttons, TMsgDlgButtons{mbOK});
    // A refused question must leave nothing on the disk, whichever source the path came from.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("gone%1").arg(i))));
    // The chooser's last path stays stored.
    EXPECT_EQ(iniPath(), path(QStringLiteral("gone3")));
}

TEST_F(OpenDataFolderTest, CancelledChooserEndsTheStart)
{
    // One miss brings up the chooser, and cancelling it ends the start well before the miss limit
    // is reached.
    setIniPath(path(QStringLiteral("gone")));
    sink.answer(mrNo);
    chooser.cancel();

    EXPECT_FALSE(dataMod->DataModuleCreate());

    EXPECT_EQ(sink.texts().last(), s_noData);
    // A cancelled chooser gives no path, so the stored one is kept.
    EXPECT_EQ(iniPath(), path(QStringLiteral("gone")));
}

TEST_F(OpenDataFolderTest, FolderThatCannotBeCreatedCountsAsAMiss)
{
    // A plain file takes the name of the parent folder, so "plain/sub" cannot be created even
    // though the answer is yes.
    QFile file(path(QStringLiteral("plain")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString impossible = path(QStringLiteral("plain/sub"));
    setIniPath(impossible);
    // The stored path and three choices of the same folder make four attempts, the number of
    // misses that ends the start.
    for (int i = 0; i < 3; ++i)
        chooser.choosePath(impossible);
    for (int i = 0; i < 4; ++i)
        sink.answer(mrYes);

    EXPECT_FALSE(dataMod->DataModuleCreate());

    EXPECT_EQ(chooser.calls(), 3);
    const QStringList errors = sink.texts().filter(QStringLiteral("Директорията не може да бъде създадена"));
    // Each failed creation reports its own error: four attempts, four errors, with the closing
    // message not among them.
    EXPECT_EQ(errors.size(), 4);
    const auto error = std::find_if(sink.messages().begin(), sink.messages().end(),
                                    [](const auto &m) { return m.text == QStringLiteral("Директорията не може да бъде създадена"); });
    // Guards the iterator, which is dereferenced below.
    ASSERT_NE(error, sink.messages().end());
    EXPECT_EQ(error->kind, RecordingMessageSink::Kind::Box);
    EXPECT_EQ(error->type, TMsgDlgType::mtError);
    EXPECT_EQ(sink.texts().last(), s_noData);
}

TEST_F(OpenDataFolderTest, BrokenFolderOffersTheChooserWithoutCountingMisses)
{
    const QString broken = makeBrokenFolder(QStringLiteral("broken"));
    const QString good = path(QStringLiteral("good"));
    QDir().mkpath(good);
    setIniPath(broken);
    // More failures than the miss limit: a folder that fails to open is no miss.
    for (int i = 0; i < 4; ++i)
        chooser.choosePath(broken);
    // The fifth choice is the first one that opens. Together with the stored path, the broken
    // folder is tried 1 + 4 = 5 times, which gives the five failures and five chooser calls
    // expected below.
    chooser.choosePath(good);

    ASSERT_TRUE(dataMod->DataModuleCreate());

    EXPECT_EQ(chooser.calls(), 5);
    // Matched by its opening words, since the text of the database failure follows them.
    const QStringList failures =
        sink.texts().filter(QStringLiteral("Грешка при свързване с база данни: \n\r\n\r"));
    EXPECT_EQ(failures.size(), 5);
    EXPECT_EQ(dataMod->DataFolder(), good + QLatin1Char('/'));
    // Path was given and existed each time: only the chooser wrote it.
    EXPECT_EQ(iniPath(), good);
    EXPECT_TRUE(FolderDb(good).tableExists(QStringLiteral("dolmExt")));
}

TEST_F(OpenDataFolderTest, ChoosersPathIsWrittenBeforeTheFolderIsTried)
{
    setIniPath(path(QStringLiteral("gone")));
    sink.answer(mrNo);
    const QString broken = makeBrokenFolder(QStringLiteral("broken"));
    // The chosen folder exists but fails to open, and the next chooser is cancelled. No folder is
    // ever opened, so the stored path can only have come from the choice itself.
    chooser.choosePath(broken);
    chooser.cancel();

    EXPECT_FALSE(dataMod->DataModuleCreate());

    EXPECT_EQ(iniPath(), broken);
}

TEST_F(OpenDataFolderTest, ErrorEscapingTheOpeningEndsTheStart)
{
    // "dolm.ini" cannot be written (it is a folder): writing the opened folder fails.
    ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/dolm.ini")));

    // The path is blank here, so the opening has to write the folder it opened, and that write is
    // what fails.
    EXPECT_FALSE(dataMod->DataModuleCreate());

    ASSERT_FALSE(sink.messages().empty());
    const auto &last = sink.messages().back();
    // Only the start is compared, because the text of the inner error follows it.
    EXPECT_TRUE(last.text.startsWith(QStringLiteral(
        "Приложението не може да се свърже с базата данни поради\r\nвътрешна грешка с текст:\r\n")))
        << last.text.toStdString();
    EXPECT_EQ(last.type, TMsgDlgType::mtError);
    EXPECT_TRUE(dataMod->TerminateRequested());
}

TEST_F(OpenDataFolderTest, ChangingTheFolderClosesThePreviousConnection)
{
    QDir().mkpath(path(QStringLiteral("a")));
    QDir().mkpath(path(QStringLiteral("b")));
    ASSERT_TRUE(dataMod->OpenDataFolder(path(QStringLiteral("a"))));
    // The name is read and found registered before the change, so its absence afterwards is the
    // work of the second opening.
    const QString first = FolderDb(path(QStringLiteral("a"))).connectionName();
    ASSERT_TRUE(QSqlDatabase::contains(first));

    ASSERT_TRUE(dataMod->OpenDataFolder(path(QStringLiteral("b"))));

    EXPECT_FALSE(QSqlDatabase::contains(first));
    EXPECT_EQ(dataMod->DataFolder(), path(QStringLiteral("b/")));
    // The module's tables must move to the new database as well; one left on the old folder would
    // read another firm's data.
    EXPECT_EQ(dataMod->tblCat.database().folder(), path(QStringLiteral("b/")));
}

namespace {

// An engine that keeps what the factory gave it.
class FolderOperator final : public StandInEngine
{
public:
    // Keeps the folder's name rather than a reference to the database, and takes over the captions
    // source without calling it.
    FolderOperator(const FolderDb &db, TFirmCaptionsSource captions)
        : folder(db.folder()), captions(std::move(captions))
    {
    }
    void MarkFirmaStale() override { ++marks; }
    bool FirmaStale() const override { return marks > 0; }
    Currency StatutoryMRZ(int, int) override { return {}; }
    int WorkDaysOfRow(int, int, const DataSet &) override { return 0; }

    QString folder;
    TFirmCaptionsSource captions;
    // Counted per engine, so a fresh engine starts again from zero; this is how a new engine
    // differs from a reused one below.
    int marks = 0;
};

} // namespace

TEST_F(OpenDataFolderTest, EachFolderGetsAnEngineOnItsDatabaseWithTheFirmsCaptions)
{
    const QString a = path(QStringLiteral("a/"));
    const QString b = path(QStringLiteral("b/"));
    makeFirmFolder(a, QStringLiteral("Алфа"), QStringLiteral("София"));
    makeFirmFolder(b, QStringLiteral("Бета"), QStringLiteral("Варна"));
    // Gets one entry per factory call, so its length tells how many engines were made.
    QStringList made;
    dataMod->SetOperatorFactory([&made](const FolderDb &db, TFirmCaptionsSource captions) {
        made << db.folder();
        return std::make_unique<FolderOperator>(db, std::move(captions));
    });
    // Asks the data module anew at each use, because opening another folder replaces the engine.
    // The cast gives null if the engine did not come from this factory.
    const auto engine = [this] { return dynamic_cast<FolderOperator *>(&dataMod->Operator()); };

    ASSERT_TRUE(dataMod->OpenDataFolder(a));
    ASSERT_NE(engine(), nullptr);
    EXPECT_EQ(made, QStringList{a});
    EXPECT_EQ(engine()->folder, a);
    EXPECT_EQ(engine()->marks, 1);
    // The captions are the data module's, read after the engine was made.
    ASSERT_TRUE(engine()->captions);
    EXPECT_EQ(engine()->captions().Name, QStringLiteral("Алфа"));
    EXPECT_EQ(engine()->captions().Town, QStringLiteral("София"));

    // The same folder again: the same engine, told to read its firm data again.
    const FolderOperator *first = engine();
    ASSERT_TRUE(dataMod->OpenDataFolder(a));
    EXPECT_EQ(engine(), first);
    // One mark for each opening of this folder, on the same engine.
    EXPECT_EQ(engine()->marks, 2);
    EXPECT_EQ(made.size(), 1);

    // Another folder: an engine of its own, with that firm's captions.
    ASSERT_TRUE(dataMod->OpenDataFolder(b));
    // Three openings, a, a and b, make only two engines.
    EXPECT_EQ(made, (QStringList{a, b}));
    EXPECT_EQ(engine()->folder, b);
    EXPECT_EQ(engine()->marks, 1);
    EXPECT_EQ(engine()->captions().Name, QStringLiteral("Бета"));
    EXPECT_EQ(engine()->captions().Town, QStringLiteral("Варна"));
}

TEST_F(OpenDataFolderTest, BeforeAFolderIsOpenTheEngineIsThePlainOne)
{
    bool made = false;
    dataMod->SetOperatorFactory([&made](const FolderDb &db, TFirmCaptionsSource captions) {
        made = true;
        return std::make_unique<FolderOperator>(db, std::move(captions));
    });
    // The plain engine can be asked before any opening: it reports stale firm data and refuses a
    // calculation with an exception instead of returning a value.
    EXPECT_TRUE(dataMod->Operator().FirmaStale());
    EXPECT_THROW(dataMod->Operator().StatutoryMRZ(2011, 1), EQdException);
    EXPECT_FALSE(made) << "no database to give it yet";
}

// The engine that cannot start is told by the type of the failure, not by its text:
// the opening ends with the system error; any other failure with the same words
// offers the chooser.
class EngineFailureTest : public OpenDataFolderTest
{
protected:
    // Stands in for the table check that the opening runs, so that a test can throw a failure of
    // its choice from the middle of it.
    class FailingCheck final : public IParadoxRepair
    {
    public:
        // Must be set before a folder is opened: calling an empty std::function throws
        // std::bad_function_call, which would hide the failure under test.
        std::function<void()> fail;
        int Verify(const QString &, const QString &) override
        {
            fail();
            return 0;
        }
        bool Rebuild(const QString &, const QString &) override { return false; }
    };

    void SetUp() override
    {
        OpenDataFolderTest::SetUp();
        folder = path(QStringLiteral("firm"));
        // The folder must exist, or the opening would ask about creating it before it reached the
        // check.
        QDir().mkpath(folder);
        dataMod->SetParadoxRepair(&check);
    }
    void TearDown() override
    {
        // The data module holds a plain pointer to a member of this fixture, so it is taken back
        // before the base class tears down.
        dataMod->SetParadoxRepair(nullptr);
        OpenDataFolderTest::TearDown();
    }

    const QString words = QStringLiteral("An error occured while attempting to initialize the database engine");
    QString folder;
    FailingCheck check;
};

TEST_F(EngineFailureTest, AnEngineThatCannotStartEndsTheStartWithTheSystemError)
{
    // The text is deliberately unlike the words constant, so only the type can lead to the system
    // error.
    check.fail = [] { throw EEngineUnavailable(QStringLiteral("the SQLite driver is not available")); };
    EXPECT_FALSE(dataMod->OpenDataFolder(folder));
    // Another folder would not help when the engine itself cannot start, so no choice is offered.
    EXPECT_EQ(chooser.calls(), 0);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Системна грешка. Базата данни не може да се инициализира.\r\n\r\n"
                                                       "Ако това съобщение продължи да се появява рестартирайте компютъра.")});
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtError);
    EXPECT_TRUE(dataMod->TerminateRequested());
}

TEST_F(EngineFailureTest, AnotherFailureWithTheSameWordsOffersTheChooser)
{
    // The general database error with the engine's own words: a decision made by text would take
    // the wrong branch here.
    check.fail = [&] { throw EDatabaseError(words); };
    chooser.cancel();
    EXPECT_FALSE(dataMod->OpenDataFolder(folder));
    EXPECT_EQ(chooser.calls(), 1);
    // The failure's text comes right after the heading, in a single message.
    EXPECT_EQ(sink.texts().filter(QStringLiteral("Грешка при свързване с база данни: \n\r\n\r") + words).size(), 1);
    EXPECT_EQ(sink.texts().last(), s_noData);
}
