/*
 * Drives EntryTab through browsing, saving, deleting and person lookup over record files in a test
 * folder. The tabs of a test share one set of open files and a fixed clock; boxes are recorded in
 * m_sink, where an answer must be queued before the call that asks. A typical test seeds records,
 * moves or enters new-record mode, calls save or deleteCurrent, then compares the result, the
 * messages and often the bytes on disk. Positions count from 1, and 0 means a tab without records.
 */
#include "ClaimsFixtures.h"
#include "ClaimsSettings.h"
#include "EntryTab.h"
#include "RecordFile.h"
#include "RecordFiles.h"
#include "RecordingMessageSink.h"

namespace {

// The wording comes from EntryTab itself, so the tests fix when the question is asked and leave
// its words open.
const QString s_change = EntryTab::ChangeQuestion();

// Builds an entry that its tab accepts, so a test can spoil just the field it is about. On tab 1
// series, year and the number padded to seven digits form the certificate key: A, 2009 and 77 give
// A20090000077. Tab 3 gets no account.
RecordEntry entryForTab(int tab, const QString &number = QStringLiteral("77"))
{
    RecordEntry e;
    e.tab = tab;
    e.personId = QStringLiteral("7501020018");
    e.firstName = QStringLiteral("Иван");
    e.middleName = QStringLiteral("Петров");
    e.familyName = QStringLiteral("Иванов");
    e.attachmentCount = QStringLiteral("2");
    e.attachmentCodes = QStringLiteral("01;03;");
    if (tab == 1) {
        e.series = QStringLiteral("A");
        e.year = QStringLiteral("2009");
        e.number = number;
        e.leaveDay = QStringLiteral("1");
        e.leaveMonth = QStringLiteral("3");
        e.leaveYear = QStringLiteral("2026");
        e.returnDay = QStringLiteral("15");
        e.returnMonth = QStringLiteral("3");
        e.returnYear = QStringLiteral("2026");
    }
    if (tab != 3) {
        e.accountDeclared = true;
        e.bic = QStringLiteral("BNBGBGSF");
        e.iban = QStringLiteral("BG80BNBG96611020345678");
    }
    if (tab == 2)
        e.documentKind = QStringLiteral("1");
    if (tab == 4)
        e.documentKind = QStringLiteral("2");
    return e;
}

class EntryTabTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        // Written before ClaimsSettings is built, so that the values are there to be read; the
        // record files are opened before any tab is made over them.
        writeIni(QStringLiteral("[DataEmployer]\r\nBUL/EGN/PNF=121212121\r\n"));
        m_settings = std::make_unique<ClaimsSettings>(folder());
        m_files = std::make_unique<RecordFiles>(folder());
        m_files->openAll();
    }
    EntryTab makeTab(int tab) { return EntryTab(tab, *m_files, *m_settings, m_clock); }
    QByteArray fileBytes(int tab) const
    {
        // Tabs count from 1 and file kinds from 0, so tab 1 reads the file of kind 0.
        return readFile(dataFile(RecordFileName(RecordFileKind(tab - 1))));
    }
    // Appends records with the certificate numbers 1..n to tab 1 (or n copies to another).
    void seed(EntryTab &tab, int n)
    {
        for (int i = 1; i <= n; ++i) {
            // In new-record mode save appends without the change question, so no answer has to be
            // queued. The numbers must differ on tab 1, where the same certificate for the same
            // person is refused.
            tab.enterNewMode();
            // A failed assertion leaves only this helper; the calling test goes on.
            ASSERT_EQ(tab.save(entryForTab(tab.tab(), QString::number(i))), EntryTab::SaveResult::Appended);
        }
        // Drops what the saves may have shown, so the test sees only its own messages.
        m_sink.clear();
    }

    RecordingMessageSink m_sink;
    FixedClock m_clock{QDateTime(QDate(2026, 3, 20), QTime(10, 0))};
    std::unique_ptr<ClaimsSettings> m_settings;
    std::unique_ptr<RecordFiles> m_files;
};

TEST_F(EntryTabTest, BrowsingStopsAtBothEndsAndLeavesNewRecordMode)
{
    EntryTab tab = makeTab(1);
    seed(tab, 3);
    EXPECT_EQ(tab.position(), 3);
    tab.enterNewMode();
    // At the last record a step forward changes only the mode: position stays 3 while new-record
    // mode ends.
    tab.next();
    EXPECT_EQ(tab.position(), 3);
    EXPECT_FALSE(tab.isNewMode());
    tab.first();
    EXPECT_EQ(tab.position(), 1);
    tab.previous();
    EXPECT_EQ(tab.position(), 1);
    EXPECT_EQ((*tab.current())[RecordField::CertificateKey], QStringLiteral("A20090000001"));
    tab.next();
    EXPECT_EQ(tab.position(), 2);
    tab.last();
    EXPECT_EQ(tab.position(), 3);
    EXPECT_TRUE(m_sink.texts().isEmpty());
}

TEST_F(EntryTabTest, TabWithoutRecordsSavesANewRecordWithoutAsking)
{
    EntryTab tab = makeTab(3);
    EXPECT_TRUE(tab.isWithoutRecords());
    EXPECT_EQ(tab.status(), EntryTab::Status::None);
    tab.first();
    EXPECT_EQ(tab.position(), 0);
    // With no record to overwrite, save appends although enterNewMode was not called, and asks
    // nothing.
    EXPECT_EQ(tab.save(entryForTab(3)), EntryTab::SaveResult::Appended);
    EXPECT_TRUE(m_sink.texts().isEmpty());
    EXPECT_EQ(tab.count(), 1);
    EXPECT_EQ(tab.position(), 1);
    EXPECT_EQ(tab.status(), EntryTab::Status::Unexported);
}

struct AnswerCase {
    const char *name;
    int answer;
    EntryTab::SaveResult result;
    int count;
    bool newMode;
};

class SaveAnswer : public EntryTabTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(SaveAnswer, TheThreeButtonQuestionDecides)
{
    const AnswerCase &c = GetParam();
    EntryTab tab = makeTab(1);
    seed(tab, 2);
    tab.first();
    m_sink.answer(c.answer);
    // Number 9 differs from the seeded 1 and 2, so after the answer No the entry is not refused as
    // a duplicate.
    RecordEntry e = entryForTab(1, QStringLiteral("9"));
    e.firstName = QStringLiteral("  Мария ");
    RecordEntry checked;
    EXPECT_EQ(tab.save(e, &checked), c.result);
    // The trimmed entry is handed back for all three answers, even when Cancel stores nothing.
    EXPECT_EQ(checked.firstName, QStringLiteral("Мария"));
    ASSERT_EQ(m_sink.texts(), QStringList{s_change});
    EXPECT_EQ(m_sink.messages().front().buttons, TMsgDlgButtons({mbYes, mbNo, mbCancel}));
    EXPECT_EQ(tab.count(), c.count);
    EXPECT_EQ(tab.isNewMode(), c.newMode);
    // A second RecordFile reads the file again, so the test sees what was stored and not what the
    // tab holds in memory. Record 1 takes the new name only after Yes; after No the entry becomes
    // the third record.
    RecordFile reread(dataFile(QStringLiteral("dataB.dat")), RecordFileKind::Certificates);
    reread.open();
    EXPECT_EQ(reread.count(), c.count);
    const bool changed = c.result == EntryTab::SaveResult::Changed;
    EXPECT_EQ(reread.record(1)[RecordField::FirstName], changed ? QStringLiteral("Мария") : QStringLiteral("Иван"));
    if (changed)
        EXPECT_EQ(tab.position(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, SaveAnswer, testing::Values(
    AnswerCase{"yes_changes_the_record_shown", mrYes, EntryTab::SaveResult::Changed, 2, false},
    AnswerCase{"no_adds_a_new_record", mrNo, EntryTab::SaveResult::Appended, 3, false},
    AnswerCase{"cancel_stores_nothing", mrCancel, EntryTab::SaveResult::Stopped, 2, false}),
    [](const testing::TestParamInfo<AnswerCase> &info) { return std::string(info.param.name); });

TEST_F(EntryTabTest, FailedCheckShowsOneErrorBoxAndStoresNothing)
{
    EntryTab tab = makeTab(2);
    seed(tab, 1);
    const QByteArray before = fileBytes(2);
    RecordEntry e = entryForTab(2);
    e.personId = QStringLiteral("123");
    // seed left new-record mode with its last save. It is entered again here to show that a failed
    // check keeps it.
    tab.enterNewMode();
    EXPECT_EQ(tab.save(e), EntryTab::SaveResult::Invalid);
    ASSERT_EQ(m_sink.messages().size(), 1u);
    EXPECT_EQ(m_sink.messages().front().type, TMsgDlgType::mtError);
    EXPECT_TRUE(m_sink.messages().front().text.startsWith(QStringLiteral("Некоректен ЕГН;")));
    EXPECT_TRUE(tab.isNewMode());
    EXPECT_EQ(fileBytes(2), before);
}

TEST_F(EntryTabTest, ExportedRecordIsNeitherChangedNorDeleted)
{
    EntryTab tab = makeTab(1);
    seed(tab, 1);
    // Stamps record 1 in the shared files and not through the tab, whose status must follow
    // without being told.
    m_files->stampRecords({{RecordFileKind::Certificates, {1}}}, QStringLiteral("2026.03.20.10.00"));
    EXPECT_EQ(tab.status(), EntryTab::Status::Exported);
    // Taken after the stamping, so that only the refused save and delete could make a difference.
    const QByteArray before = fileBytes(1);
    // Yes is answered both times, so the refusals come from the stamp. The expected texts show the
    // order: first the question, then the error box.
    m_sink.answer(mrYes);
    EXPECT_EQ(tab.save(entryForTab(1, QStringLiteral("5"))), EntryTab::SaveResult::Stopped);
    m_sink.answer(mrYes);
    EXPECT_FALSE(tab.deleteCurrent());
    EXPECT_EQ(m_sink.texts(), (QStringList{s_change, QStringLiteral("Експортиран запис не може да бъде променян !"),
                                           EntryTab::DeleteQuestion(),
                                           QStringLiteral("Не може да изтриете експортиран запис !")}));
    EXPECT_EQ(fileBytes(1), before);
    EXPECT_EQ(tab.count(), 1);
}

TEST_F(EntryTabTest, DeletingTheOnlyRecordLeavesTheTabWithoutRecords)
{
    EntryTab tab = makeTab(4);
    seed(tab, 1);
    m_sink.answer(mrNo);
    EXPECT_FALSE(tab.deleteCurrent());
    EXPECT_EQ(tab.count(), 1);
    m_sink.answer(mrYes);
    EXPECT_TRUE(tab.deleteCurrent());
    EXPECT_TRUE(tab.isWithoutRecords());
    EXPECT_EQ(tab.position(), 0);
    EXPECT_EQ(tab.status(), EntryTab::Status::None);
    EXPECT_EQ(m_sink.texts(), (QStringList{EntryTab::DeleteQuestion(), EntryTab::DeleteQuestion()}));
    EXPECT_FALSE(tab.deleteCurrent()); // nothing asked on a tab without records
    EXPECT_EQ(m_sink.texts().size(), 2);
}

TEST_F(EntryTabTest, DeletingMovesToTheRecordBefore)
{
    EntryTab tab = makeTab(1);
    seed(tab, 3);
    // Moves from 3 to 2. Deleting record 2 leaves two records and shows record 1, while the former
    // third becomes the second.
    tab.previous();
    m_sink.answer(mrYes);
    EXPECT_TRUE(tab.deleteCurrent());
    EXPECT_EQ(tab.count(), 2);
    EXPECT_EQ(tab.position(), 1);
    EXPECT_EQ((*tab.current())[RecordField::CertificateKey], QStringLiteral("A20090000001"));
}

// Describes a second save of the same entry. An empty documentKind keeps the one from entryForTab,
// and messages lists everything the second save shows, in order.
struct DuplicateCase {
    const char *name;
    int tab;
    QString documentKind;
    std::vector<int> answers; // to the duplicate question (page 3)
    QStringList messages;
    EntryTab::SaveResult result;
    bool newModeAfter;
};

class Duplicate : public EntryTabTest, public testing::WithParamInterface<DuplicateCase> {};

TEST_P(Duplicate, EachPageHandlesItsDuplicate)
{
    const DuplicateCase &c = GetParam();
    EntryTab tab = makeTab(c.tab);
    RecordEntry e = entryForTab(c.tab, QStringLiteral("0000077"));
    if (!c.documentKind.isEmpty())
        e.documentKind = c.documentKind;
    tab.enterNewMode();
    ASSERT_EQ(tab.save(e), EntryTab::SaveResult::Appended);
    m_sink.clear();
    const QByteArray before = fileBytes(c.tab);
    // Queued after the first save, so the answers are left for the duplicate question of the
    // second.
    for (int a : c.answers)
        m_sink.answer(a);
    tab.enterNewMode();
    EXPECT_EQ(tab.save(e), c.result);
    EXPECT_EQ(m_sink.texts(), c.messages);
    EXPECT_EQ(tab.isNewMode(), c.newModeAfter);
    EXPECT_EQ(tab.count(), c.result == EntryTab::SaveResult::Appended ? 2 : 1);
    if (c.result != EntryTab::SaveResult::Appended)
        EXPECT_EQ(fileBytes(c.tab), before);
}

const QString s_sameCertificate =
    QStringLiteral("Вече Сте въвели запис със същия номер на болничен лист за това ЕГН/ЛНЧ!");
const QString s_samePerson = QStringLiteral("Вече Сте въвели запис с това ЕГН/ЛНЧ!");
const QString s_declarationAgain =
    QStringLiteral("Вече Сте въвели запис с това ЕГН/ЛНЧ !\r\nЖелаете ли да въведете отново?");

// The outcome depends on page and kind. On tab 2 kinds 1 and 2 are refused with the same message,
// but only kind 1 leaves new-record mode, and kind 6 is stored twice. Tab 3 alone lets the user
// decide, and tab 4 stores the repeated entry without a message.
INSTANTIATE_TEST_SUITE_P(Table, Duplicate, testing::Values(
    DuplicateCase{"certificate_refused_leaves_new_mode", 1, {}, {}, {s_sameCertificate},
                  EntryTab::SaveResult::Stopped, false},
    DuplicateCase{"kind_ii_refused_leaves_new_mode", 2, QStringLiteral("1"), {}, {s_samePerson},
                  EntryTab::SaveResult::Stopped, false},
    DuplicateCase{"kind_iii_refused_stays_in_new_mode", 2, QStringLiteral("2"), {}, {s_samePerson},
                  EntryTab::SaveResult::Stopped, true},
    DuplicateCase{"kind_v_not_checked", 2, QStringLiteral("6"), {}, {},
                  EntryTab::SaveResult::Appended, false},
    DuplicateCase{"declaration_again_yes", 3, {}, {mrYes}, {s_declarationAgain},
                  EntryTab::SaveResult::Appended, false},
    DuplicateCase{"declaration_again_no", 3, {}, {mrNo}, {s_declarationAgain},
                  EntryTab::SaveResult::Stopped, false},
    DuplicateCase{"attachment_not_checked", 4, {}, {}, {}, EntryTab::SaveResult::Appended, false}),
    [](const testing::TestParamInfo<DuplicateCase> &info) { return std::string(info.param.name); });

TEST_F(EntryTabTest, PersonLookupRules)
{
    EntryTab applications = makeTab(2);
    RecordEntry e = entryForTab(2);
    e.personId = QStringLiteral("7501020018");
    e.firstName = QStringLiteral("Мария");
    applications.enterNewMode();
    ASSERT_EQ(applications.save(e), EntryTab::SaveResult::Appended);
    EntryTab attachments = makeTab(4);
    // An attachment record with a bank code and no IBAN, as an older copy wrote it.
    TInfoRecord r;
    r[RecordField::PersonId] = QStringLiteral("1234567890");
    r[RecordField::PersonKind] = QStringLiteral("2");
    r[RecordField::FirstName] = QStringLiteral("Анна");
    r[RecordField::Bic] = QStringLiteral("BNBGBGSF");
    // Appended straight to the file, past save and its checks, so the record is stored exactly as
    // built here.
    attachments.file().append(r);
    applications.first();

    // The last argument selects the kind of number: false finds the person saved above, while true
    // matches the record whose PersonKind is 2. The number alone is not enough for a match.
    const auto found = EntryTab::FindPerson(*m_files, QStringLiteral("7501020018"), false);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->firstName, QStringLiteral("Мария"));
    EXPECT_EQ(found->familyName, QStringLiteral("Иванов"));
    EXPECT_TRUE(found->accountDeclared);
    EXPECT_FALSE(EntryTab::FindPerson(*m_files, QStringLiteral("7501020018"), true)); // kind differs
    EXPECT_FALSE(EntryTab::FindPerson(*m_files, QStringLiteral("750102001"), false)); // 9 characters
    // A record of the attachments file is tested on its bank code.
    const auto lnch = EntryTab::FindPerson(*m_files, QStringLiteral("1234567890"), true);
    ASSERT_TRUE(lnch);
    EXPECT_TRUE(lnch->accountDeclared);
    // The lookup must leave both tabs on the record they were showing.
    EXPECT_EQ(applications.position(), 1);
    EXPECT_EQ(attachments.position(), 1);
}

} // namespace
