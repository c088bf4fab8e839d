/*
 * Checks how stored records become export lines, how lines are split into batches, and how a whole
 * export runs. ExportLines supplies the pure steps, tested first without files. RecordExportTest
 * then runs ExportRecords on a temporary program folder, with a second folder standing in for the
 * medium and a sink answering the boxes. The order matters throughout: checks come first, then the
 * local copy and the stamps in the data files, then the medium, and last the export time and the
 * finished listener. The failure tests each stop at one of these points and check what has changed
 * by then.
 */
#include <QDir>
#include <QFileInfo>

#include "ClaimsFixtures.h"
#include "ClaimsSettings.h"
#include "ExportLines.h"
#include "RecordExport.h"
#include "RecordFiles.h"
#include "RecordingMessageSink.h"

namespace {

// Builds a record that can be exported, without going through the entry checks. The last two
// digits of the person number come from person modulo 100, so numbers repeat from the 101st record
// on.
TInfoRecord recordFor(int person, const char *kind)
{
    TInfoRecord r;
    r[RecordField::Employer] = QStringLiteral("121212121");
    r[RecordField::Fund] = QStringLiteral("0");
    r[RecordField::PersonId] = QStringLiteral("75010200%1").arg(person % 100, 2, 10, QChar(u'0'));
    r[RecordField::PersonKind] = QStringLiteral("0");
    r[RecordField::FirstName] = QStringLiteral("Иван");
    r[RecordField::MiddleName] = QStringLiteral("Петров");
    r[RecordField::FamilyName] = QStringLiteral("Иванов");
    r[RecordField::DocumentKind] = QString::fromLatin1(kind);
    // Fields 11 to 16 are the six date parts. fields counts from 0, hence the - 1.
    for (int n = 11; n <= 16; ++n)
        r.fields[size_t(n) - 1] = QStringLiteral("0");
    r[RecordField::AttachmentCount] = QStringLiteral("0");
    r[RecordField::AccountFlag] = QStringLiteral("2");
    r[RecordField::Marker] = QStringLiteral("ZUVWIN");
    return r;
}

TEST(ExportLinesTest, GoldenLines)
{
    TInfoRecord b = recordFor(18, "0");
    b[RecordField::CertificateKey] = QStringLiteral("A20090000077");
    b[RecordField::LeaveDay] = QStringLiteral("1");
    b[RecordField::AttachmentCount] = QStringLiteral("2");
    b[RecordField::AttachmentCodes] = QStringLiteral("01;03;");
    b[RecordField::AccountFlag] = QStringLiteral("0");
    b[RecordField::Bic] = QStringLiteral("BNBGBGSF");
    b[RecordField::Iban] = QStringLiteral("BG80BNBG96611020345678");
    // This text must not turn up in the line below. The record's 22 other fields plus the marker
    // column give the 23 columns.
    b[RecordField::ExportStamp] = QStringLiteral("never written");
    EXPECT_EQ(ExportLines::lineOf(b, RecordFileKind::Certificates),
              QStringLiteral("\"121212121\",0,\"\",\"7501020018\",0,\"Иван\",\"Петров\",\"Иванов\",0,"
                             "\"\",\"A20090000077\",1,0,0,0,0,0,2,\"01;03;\",0,\"BNBGBGSF\","
                             "\"BG80BNBG96611020345678\",\"ZUVWIN\""));
    // The marker after the kind is A for the attachments file and empty for certificates, and the
    // file kind passed in decides it, not a field of the record.
    EXPECT_EQ(ExportLines::lineOf(recordFor(18, "1"), RecordFileKind::Attachments),
              QStringLiteral("\"121212121\",0,\"\",\"7501020018\",0,\"Иван\",\"Петров\",\"Иванов\",1,"
                             "\"A\",\"\",0,0,0,0,0,0,0,\"\",2,\"\",\"\",\"ZUVWIN\""));
}

// A value is judged by the column it goes to. A comma does no harm between quotes but splits a
// bare column, while a quote or a line break is refused even in a quoted one.
TEST(ExportLinesTest, WritableValues)
{
    TInfoRecord r = recordFor(18, "0");
    EXPECT_TRUE(ExportLines::isWritable(r));
    r[RecordField::FirstName] = QStringLiteral("Ив,ан"); // quoted column
    EXPECT_TRUE(ExportLines::isWritable(r));
    r[RecordField::AttachmentCount] = QStringLiteral("1,2"); // bare column
    EXPECT_FALSE(ExportLines::isWritable(r));
    r = recordFor(18, "0");
    r[RecordField::FamilyName] = QStringLiteral("И\"в");
    EXPECT_FALSE(ExportLines::isWritable(r));
    r = recordFor(18, "0");
    r[RecordField::AttachmentCodes] = QStringLiteral("01;\n");
    EXPECT_FALSE(ExportLines::isWritable(r));
}

struct BatchCase {
    int lines;
    std::vector<int> sizes;
};

class ExportBatches : public testing::TestWithParam<BatchCase> {};

// As long as more than 55 lines are left, a batch of 50 is split off; the rest forms the last
// batch. So 105 gives 50 and 55, while 106 gives 50, 50 and 6: a remainder of up to five lines
// joins the batch before it.
TEST_P(ExportBatches, SizesAtEveryBoundary)
{
    EXPECT_EQ(ExportLines::batchSizes(GetParam().lines), GetParam().sizes);
}

INSTANTIATE_TEST_SUITE_P(Table, ExportBatches, testing::Values(
    BatchCase{1, {1}}, BatchCase{50, {50}}, BatchCase{55, {55}}, BatchCase{56, {50, 6}},
    BatchCase{99, {50, 49}}, BatchCase{100, {50, 50}}, BatchCase{101, {50, 51}},
    BatchCase{103, {50, 53}}, BatchCase{105, {50, 55}}, BatchCase{106, {50, 50, 6}},
    BatchCase{120, {50, 50, 20}}, BatchCase{150, {50, 50, 50}}, BatchCase{155, {50, 50, 55}},
    BatchCase{156, {50, 50, 50, 6}}),
    [](const testing::TestParamInfo<BatchCase> &info) { return std::to_string(info.param.lines); });

class RecordExportTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        // The folder plays the medium: the settings map the letter E to it, so the copy lands
        // where the test can read it.
        m_stick = m_dir.filePath(QStringLiteral("stick"));
        ASSERT_TRUE(QDir().mkdir(m_stick));
        m_settings.SetMediumLetter(QStringLiteral("E"));
        m_settings.SetMediumFolder(QStringLiteral("E"), m_stick);
        m_files.openAll();
        // Counts the calls, so tests can tell an export that ran to its end from one that stopped
        // after stamping.
        m_export.setFinishedListener([this] { ++m_finished; });
    }

    void addRecords(RecordFileKind kind, int count, const char *documentKind = "1")
    {
        for (int i = 0; i < count; ++i)
            m_files.file(kind).append(recordFor(i, documentKind));
    }
    // The stamp stops at the minute: 09:05:42 gives 09.05. Two exports within one minute therefore
    // want the same folder.
    QString stampFolder() const { return m_dir.filePath(QStringLiteral("Export/2026.03.10.09.05")); }
    QByteArray mediumBytes() const { return readFile(m_stick + QStringLiteral("/ZUVO2007.txt")); }
    int lineCount(const QString &path) const { return int(readFile(path).count("\r\n")); }
    // Reads the four data files from disk again, so it counts what was really saved and not what
    // the open files hold in memory.
    int unexported()
    {
        int n = 0;
        for (RecordFileKind k : {RecordFileKind::Certificates, RecordFileKind::Applications,
                                 RecordFileKind::Declarations, RecordFileKind::Attachments}) {
            for (const auto &e : RecordFile::readFile(m_files.file(k).path()))
                n += e.record.isExported() ? 0 : 1;
        }
        return n;
    }
    // The messages show the program folder with forward slashes and a final slash, followed by the
    // export path with backslashes.
    QString folderText() const { return QDir::fromNativeSeparators(QDir(folder()).absolutePath()) + u'/'; }

    RecordingMessageSink m_sink;
    FixedClock m_clock{QDateTime(QDate(2026, 3, 10), QTime(9, 5, 42))};
    ClaimsSettings m_settings{folder()};
    RecordFiles m_files{folder()};
    // Members are built in the order of declaration, so the files, settings and clock used here
    // have to stay above this line.
    RecordExport m_export{folder(), m_files, m_settings, m_clock};
    QString m_stick;
    int m_finished = 0;
};

TEST_F(RecordExportTest, OneFileInFileOrderStampsAndPrompts)
{
    // Records are added in the reverse of the expected order, so the order in the file cannot come
    // from the order of adding.
    addRecords(RecordFileKind::Attachments, 1, "2");
    addRecords(RecordFileKind::Applications, 1, "1");
    addRecords(RecordFileKind::Certificates, 1, "0");
    m_sink.answer(mrYes);
    EXPECT_TRUE(m_export.ExportRecords());

    const QByteArray local = readFile(stampFolder() + QStringLiteral("/ZUVO2007.txt"));
    const QList<QByteArray> lines = local.split('\n');
    // Three lines, and an empty piece after the last line break.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].contains(",0,\"\",\"\",")) << lines[0].constData();  // dataB
    EXPECT_TRUE(lines[1].contains(",1,\"\",\"\",")) << lines[1].constData();  // dataM
    EXPECT_TRUE(lines[2].contains(",2,\"A\",\"\",")) << lines[2].constData(); // dataP
    EXPECT_EQ(mediumBytes(), local);

    EXPECT_EQ(m_sink.texts(), (QStringList{
        QStringLiteral("Поставихте ли дискета/носител в устросйтво E: ?"),
        QStringLiteral("Моля поставете дискета/носител в устройството: !"),
        QStringLiteral("Данните са експортирани във файл\r\n") + folderText()
            + QStringLiteral("Export\\2026.03.10.09.05\\ZUVO2007.txt")}));
    EXPECT_EQ(m_sink.messages()[0].type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(m_sink.messages()[0].buttons, TMsgDlgButtons({mbYes, mbNo}));
    EXPECT_EQ(m_sink.messages()[1].type, TMsgDlgType::mtInformation);
    // One export covers every data file, so no record may be left without a stamp.
    EXPECT_EQ(unexported(), 0);
    EXPECT_EQ(m_settings.LastExportTime(), QStringLiteral("2026.03.10.09.05"));
    EXPECT_EQ(m_finished, 1);
    // Exported records refuse change and delete.
    RecordFile &b = m_files.file(RecordFileKind::Certificates);
    // Records count from 1, so this is the only one in the file.
    EXPECT_EQ(b.record(1)[RecordField::ExportStamp], QStringLiteral("2026.03.10.09.05"));
    EXPECT_FALSE(b.deleteCurrent());
    EXPECT_FALSE(b.changeCurrent(recordFor(1, "0")));
}

TEST_F(RecordExportTest, BatchesOnSeveralMedia)
{
    addRecords(RecordFileKind::Certificates, 106, "0");
    m_sink.answer(mrYes);
    EXPECT_TRUE(m_export.ExportRecords());
    EXPECT_EQ(lineCount(stampFolder() + QStringLiteral("/1/ZUVO2007.txt")), 50);
    EXPECT_EQ(lineCount(stampFolder() + QStringLiteral("/2/ZUVO2007.txt")), 50);
    EXPECT_EQ(lineCount(stampFolder() + QStringLiteral("/3/ZUVO2007.txt")), 6);
    EXPECT_FALSE(QFile::exists(stampFolder() + QStringLiteral("/ZUVO2007.txt")));
    // One folder stands in for all three media, and each batch replaces the one before it. Only
    // the third is left there, and the file check made at the start does not stop the later
    // batches.
    EXPECT_EQ(mediumBytes(), readFile(stampFolder() + QStringLiteral("/3/ZUVO2007.txt")));
    const QStringList texts = m_sink.texts();
    // The confirmation, a prompt for each of the three batches and the closing text. The first
    // prompt asks for a medium, the later ones for a new one.
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts[1], QStringLiteral("Моля поставете дискета/носител в устройството !"));
    EXPECT_EQ(texts[2], QStringLiteral("Моля поставете НОВ дискета/носител в устройството !"));
    EXPECT_EQ(texts[3], QStringLiteral("Моля поставете НОВ дискета/носител в устройство")
                            + QStringLiteral("to: !"));
    // With several batches the closing text names the folder instead of a file and asks the user
    // to compare the numbered subfolders with the media used.
    EXPECT_EQ(texts[4],
              QStringLiteral("Данните са експортирани в директория\r\n") + folderText()
                  + QStringLiteral("Export\\2026.03.10.09.05\r\nМоля проверете, дали броя на "
                                   "създадените поддиректори  (1,2,3..), \r\nсъответства на броя "
                                   "на дискетите в/у, които експортирахте данните.\r\nВ случай, "
                                   "че не съвпадат, копирайте всеки файл от отделните директории"
                                   "\r\nна отделна дискета/носител !"));
    EXPECT_EQ(unexported(), 0);
}

TEST_F(RecordExportTest, StopsBeforeAnythingChanges)
{
    addRecords(RecordFileKind::Certificates, 2, "0");
    // Kept as bytes, so that even a rewrite with other content in the same records would be
    // noticed.
    const QByteArray before = readFile(m_files.file(RecordFileKind::Certificates).path());
    // Not confirmed.
    m_sink.answer(mrNo);
    EXPECT_FALSE(m_export.ExportRecords());
    // A file on the medium.
    writeFile(m_stick + QStringLiteral("/ZUVO2007.txt"), QByteArray("old"));
    m_sink.answer(mrYes);
    EXPECT_FALSE(m_export.ExportRecords());
    EXPECT_EQ(m_sink.texts().last(),
              QStringLiteral("В дискетата/носителя съществува файл ZUVO2007.txt!\r\n Моля сменете "
                             "дискетата/носителя!"));
    // The file found on the medium is neither overwritten nor removed; the user is asked to change
    // the medium.
    EXPECT_EQ(mediumBytes(), QByteArray("old"));
    EXPECT_FALSE(QDir(folder()).exists(QStringLiteral("Export")));
    EXPECT_EQ(readFile(m_files.file(RecordFileKind::Certificates).path()), before);
    EXPECT_EQ(m_finished, 0);
    EXPECT_EQ(m_settings.LastExportTime(), QString());
}

TEST_F(RecordExportTest, NoDataChangesNothing)
{
    // The confirmation comes first, and only then is the lack of data reported, so an answer is
    // needed here too.
    m_sink.answer(mrYes);
    EXPECT_FALSE(m_export.ExportRecords());
    EXPECT_EQ(m_sink.texts().last(), QStringLiteral("Няма данни за експортиране"));
    EXPECT_FALSE(QDir(folder()).exists(QStringLiteral("Export")));
    EXPECT_EQ(m_settings.LastExportTime(), QString());
}

TEST_F(RecordExportTest, SecondExportInTheSameMinuteStampsNothing)
{
    addRecords(RecordFileKind::Certificates, 1, "0");
    m_sink.answer(mrYes);
    ASSERT_TRUE(m_export.ExportRecords());
    // Without this the second export would already stop at the file on the medium and never get to
    // the folder that exists.
    QFile::remove(m_stick + QStringLiteral("/ZUVO2007.txt"));
    const QByteArray firstCopy = readFile(stampFolder() + QStringLiteral("/ZUVO2007.txt"));
    addRecords(RecordFileKind::Declarations, 1, "3");
    // 17 seconds after the first export, but still in the same minute, so the folder name is the
    // same.
    m_clock.set(QDateTime(QDate(2026, 3, 10), QTime(9, 5, 59)));
    m_sink.clear();
    m_sink.answer(mrYes);
    EXPECT_FALSE(m_export.ExportRecords());
    EXPECT_EQ(m_sink.texts().last(), QStringLiteral("Директория  \\Export\\2026.03.10.09.05 не може "
                                                    "да бъде създадена !"));
    // Only the new declaration is left without a stamp; the certificate keeps the one from the
    // first export.
    EXPECT_EQ(unexported(), 1);
    EXPECT_EQ(readFile(stampFolder() + QStringLiteral("/ZUVO2007.txt")), firstCopy);
    // Still 1 from the first export: the failed one does not call the listener.
    EXPECT_EQ(m_finished, 1);
}

TEST_F(RecordExportTest, ExportFolderThatCannotBeMadeStampsNothing)
{
    addRecords(RecordFileKind::Certificates, 1, "0");
    // A plain file with the name of the folder makes creating the folder fail.
    writeFile(m_dir.filePath(QStringLiteral("Export")), QByteArray("a file"));
    m_sink.answer(mrYes);
    EXPECT_FALSE(m_export.ExportRecords());
    EXPECT_EQ(m_sink.texts().last(), QStringLiteral("Директория  \\Export  не може да бъде създадена !"));
    EXPECT_EQ(unexported(), 1);
    EXPECT_EQ(m_settings.LastExportTime(), QString());
}

TEST_F(RecordExportTest, RecordThatWouldBreakItsLineStopsTheExport)
{
    addRecords(RecordFileKind::Certificates, 1, "0");
    // A line written by another program: a bare count with a comma inside quotes.
    const QString path = m_files.file(RecordFileKind::Applications).path();
    writeFile(path, Cp1251::fromUnicode(
        QStringLiteral("\r\n121212121,0,,7501020018,0,И,П,И,1,\"\",0,0,0,0,0,0,\"1,2\",,2,,,ZUVWIN,\"\"\r\n")));
    m_sink.answer(mrYes);
    EXPECT_FALSE(m_export.ExportRecords());
    EXPECT_EQ(m_sink.texts().last(),
              QStringLiteral("Записът на ред 2 във файла ") + path
                  + QStringLiteral(" съдържа кавички, нов ред или запетая в поле без кавички и не "
                                   "може да бъде експортиран !"));
    // The certificate would be exported before this record but is not stamped either: all records
    // are checked before the first change.
    EXPECT_EQ(unexported(), 2);
    EXPECT_FALSE(QDir(folder()).exists(QStringLiteral("Export")));
}

TEST_F(RecordExportTest, MediumFailures)
{
    // No folder for the letter: batch 1 follows its own box, batch 2 carrying the
    // rest ends the export before step 9; the records stay exported.
    m_settings.SetMediumFolder(QStringLiteral("E"), m_dir.filePath(QStringLiteral("missing")));
    // 103 lines give batches of 50 and 53.
    addRecords(RecordFileKind::Certificates, 103, "0");
    m_sink.answer(mrYes);
    EXPECT_FALSE(m_export.ExportRecords());
    const QStringList texts = m_sink.texts();
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts[2], QStringLiteral("Моля проверете имате ли дискета/носител в устройството !"));
    EXPECT_EQ(m_sink.messages()[2].type, TMsgDlgType::mtError);
    EXPECT_EQ(texts[3], QStringLiteral("Моля поставете НОВ дискета/носител в устройството !"));
    EXPECT_EQ(m_sink.messages()[4].type, TMsgDlgType::mtError);
    // The stamps are saved before the media are written, so a missing medium does not undo them.
    // The complete data is still in the numbered subfolders.
    EXPECT_EQ(unexported(), 0);
    EXPECT_EQ(lineCount(stampFolder() + QStringLiteral("/2/ZUVO2007.txt")), 53);
    EXPECT_EQ(m_settings.LastExportTime(), QString());
    EXPECT_EQ(m_finished, 0);
}

TEST_F(RecordExportTest, SingleFileMediumFailure)
{
    // An empty folder for the letter counts as a missing medium. The single file has its own error
    // text, which names the letter.
    m_settings.SetMediumFolder(QStringLiteral("E"), QString());
    addRecords(RecordFileKind::Certificates, 3, "0");
    m_sink.answer(mrYes);
    EXPECT_FALSE(m_export.ExportRecords());
    EXPECT_EQ(m_sink.texts().last(),
              QStringLiteral("Моля проверете имате ли дискета/носител в устройство E: !"));
    EXPECT_EQ(unexported(), 0);
    // The local copy holds all three lines, and the records stay stamped. Only the export time is
    // not set, because the export did not run to its end.
    EXPECT_EQ(lineCount(stampFolder() + QStringLiteral("/ZUVO2007.txt")), 3);
    EXPECT_EQ(m_settings.LastExportTime(), QString());
}

} // namespace

namespace {

TEST_F(RecordExportTest, FailedStampSaveStampsNoFileAndRemovesTheExportFolder)
{
    addRecords(RecordFileKind::Certificates, 2, "0");
    const QString certificates = m_files.file(RecordFileKind::Certificates).path();
    // Certificates come before dataM, so an export that saved its stamps file by file would
    // already have changed these bytes.
    const QByteArray before = readFile(certificates);
    // dataM reads, but no file can be written beside its target, not even by root.
    if (!QFile::exists(QStringLiteral("/proc/version")))
        GTEST_SKIP() << "no /proc/version";
    // Creating a link fails when the name is taken, so this also requires that openAll has not
    // left a dataM file behind.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/version"),
                            m_files.file(RecordFileKind::Applications).path()));
    m_sink.answer(mrYes);
    EXPECT_FALSE(m_export.ExportRecords());
    ASSERT_EQ(m_sink.messages().size(), 2u);
    EXPECT_EQ(m_sink.messages()[1].type, TMsgDlgType::mtError);
    EXPECT_TRUE(m_sink.messages()[1].text.contains(QStringLiteral("dataM.dat")))
        << m_sink.messages()[1].text.toStdString();
    EXPECT_EQ(readFile(certificates), before);
    // The open file must not show a stamp in memory either, or the record could no longer be
    // changed although nothing was saved.
    EXPECT_FALSE(m_files.file(RecordFileKind::Certificates).record(1).isExported());
    // The local copy is written before the stamps, so it has to be removed when they fail.
    // Otherwise a folder would exist for records that still count as not exported.
    EXPECT_FALSE(QFileInfo::exists(stampFolder()));
    EXPECT_EQ(m_settings.LastExportTime(), QString());
    EXPECT_EQ(m_finished, 0);
}

} // namespace

namespace {

TEST_F(RecordExportTest, ExtraBatchMediumFailureEndsTheExport)
{
    m_settings.SetMediumFolder(QStringLiteral("E"), QString());
    // 56 is the smallest number that gives a second batch: 50 and 6.
    addRecords(RecordFileKind::Attachments, 56, "0");
    m_sink.answer(mrYes);
    EXPECT_FALSE(m_export.ExportRecords());
    const QStringList texts = m_sink.texts();
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts[1], QStringLiteral("Моля поставете дискета/носител в устройството !"));
    // The first batch only reports the failure and the export goes on to the second prompt.
    EXPECT_EQ(texts[2], QStringLiteral("Моля проверете имате ли дискета/носител в устройството !"));
    // A remainder in a batch of its own gets this prompt, as does the third batch of 106. A last
    // batch that reaches 53 by taking in its remainder keeps the usual wording.
    EXPECT_EQ(texts[3], QStringLiteral("Моля поставете НОВ дискета/носител в устройство")
                            + QStringLiteral("to: !"));
    EXPECT_EQ(m_sink.messages()[4].type, TMsgDlgType::mtError);
    EXPECT_EQ(lineCount(stampFolder() + QStringLiteral("/1/ZUVO2007.txt")), 50);
    EXPECT_EQ(lineCount(stampFolder() + QStringLiteral("/2/ZUVO2007.txt")), 6);
    // Both local batches are complete and all 56 records stay stamped, although neither batch
    // reached the medium.
    EXPECT_EQ(unexported(), 0);
    EXPECT_EQ(m_settings.LastExportTime(), QString());
    EXPECT_EQ(m_finished, 0);
}

} // namespace
