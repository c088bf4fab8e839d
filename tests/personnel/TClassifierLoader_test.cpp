/*
 * Runs TClassifierLoader on temporary folders with a faked archiver and checks when it loads the
 * classifier file in the data folder and when it unpacks the cabinet in the program folder. A case
 * says which files exist, their recorded size or age and how the archiver behaves; one test body
 * turns it into files, loads, and compares the tree, the messages, the folders and the recorded
 * size. The titles "new" and "old" tell which source a tree came from. After every case the temp
 * folder must be empty, and the data folder may hold one whole classifier file or nothing.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ClassifierCsv.h"
#include "ClassifierFile.h"
#include "EQdException.h"
#include "RecordingMessageSink.h"
#include "TClassifierLoader.h"
#include "TIniFile.h"

namespace {

const QString Head = QStringLiteral("# source: test\ncode,title\n");

QByteArray occupationsFile(const QString &Title)
{
    return ClassifierFile::write(ClassifierCsv::occupations(Head + QStringLiteral("21210001,") + Title + QLatin1Char('\n')));
}

QByteArray activitiesFile(const QString &Title)
{
    return ClassifierFile::write(ClassifierCsv::activities2008(Head + QStringLiteral("A,") + Title + QLatin1Char('\n')));
}

// The fatal assertion needs a function returning void, so the extract fake, which returns bool,
// writes through this helper. A failure returns from the helper alone and the caller goes on.
void writeFile(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes);
}

// Hidden files are listed too, so that a leftover under a dotted name is noticed.
QStringList entries(const QString &Folder)
{
    return QDir(Folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// What the fake archiver does: Good writes the whole file, Partial writes half of it and still
// reports success, Nothing reports success without a file, and Fails leaves 10 bytes and reports
// failure.
enum class Extract { Good, Fails, Partial, Nothing };

struct TUnpackCase
{
    const char *name;
    bool occupations;
    bool cabinet;        // the cabinet exists (holding "new")
    bool file;           // a classifier file holding "old" exists
    // With 0 no entry is written, which reads back as 0.
    int recordedSize;    // NKP_size; -1: the cabinet's size
    bool cabinetIsNewer; // the cabinet is newer than the file
    QStringList members; // empty: the expected member alone
    bool archiverMissing;
    Extract extract;
    QString expectedName; // the loaded first title; empty: an empty tree
    QString message;      // the message shown; empty: none
    bool extracts;        // the archiver is asked to extract
};

class ClassifierUnpackTest : public ::testing::TestWithParam<TUnpackCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char *name : {"program", "data", "temp"})
            ASSERT_TRUE(QDir(m_root.path()).mkdir(QLatin1String(name)));
        m_folders = {m_root.filePath("program"), m_root.filePath("data"), m_root.filePath("temp"),
                     m_root.filePath("dolm.ini")};
    }

    QTemporaryDir m_root;
    TClassifierLoader::TFolders m_folders;
};

} // namespace

TEST_P(ClassifierUnpackTest, LoadsOrUnpacksAsTheFilesSay)
{
    const TUnpackCase &c = GetParam();
    const QString base = QString::fromLatin1(c.occupations ? TClassifierLoader::OccupationsBase
                                                           : TClassifierLoader::Activities2008Base);
    const QString member = base + QStringLiteral(".dat");
    const QString cabinet = QDir(m_folders.program).filePath(base + QStringLiteral(".cab"));
    const QString file = QDir(m_folders.data).filePath(member);
    const QByteArray fresh = c.occupations ? occupationsFile(QStringLiteral("new")) : activitiesFile(QStringLiteral("new"));
    const QByteArray old = c.occupations ? occupationsFile(QStringLiteral("old")) : activitiesFile(QStringLiteral("old"));
    // The fakes do not open the cabinet; its size is what counts, since NKP_size is compared with
    // it.
    if (c.cabinet)
        writeFile(cabinet, QByteArray("MSCF") + fresh); // the fake's cabinet: any bytes
    if (c.file)
        writeFile(file, old);
    // The times are set explicitly, because files written moments apart could get the same one.
    // The classifier file is 30 minutes old, the cabinet either 0 or 60.
    if (c.cabinet && c.file) {
        const QDateTime now = QDateTime::currentDateTime();
        QFile cab(cabinet), dat(file);
        ASSERT_TRUE(cab.open(QIODevice::ReadWrite) && dat.open(QIODevice::ReadWrite));
        cab.setFileTime(c.cabinetIsNewer ? now : now.addSecs(-3600), QFileDevice::FileModificationTime);
        dat.setFileTime(now.addSecs(-1800), QFileDevice::FileModificationTime);
    }
    const int cabinetSize = c.cabinet ? int(QFileInfo(cabinet).size()) : 0;
    if (c.recordedSize != 0)
        TIniFile(m_folders.iniFile).WriteInteger(QStringLiteral("Serviz"), QStringLiteral("NKP_size"),
                                                 c.recordedSize < 0 ? cabinetSize : c.recordedSize);

    bool extractAsked = false;
    TClassifierLoader::TCabinetAccess access;
    access.members = [&](const QString &Cabinet) {
        EXPECT_EQ(Cabinet, cabinet);
        if (c.archiverMissing)
            throw EQdException(QStringLiteral("gcab is missing"));
        return c.members.isEmpty() ? QStringList{member} : c.members;
    };
    access.extract = [&](const QString &, const QString &Member, const QString &Folder) {
        extractAsked = true;
        // Unpacking goes to the temp folder, so a broken result can be dropped without touching
        // the file in the data folder.
        EXPECT_TRUE(Folder.startsWith(m_folders.temp));
        const QString out = QDir(Folder).filePath(Member);
        switch (c.extract) {
        case Extract::Good: writeFile(out, fresh); return true;
        case Extract::Partial: writeFile(out, fresh.left(fresh.size() / 2)); return true;
        case Extract::Nothing: return true;
        case Extract::Fails: writeFile(out, fresh.left(10)); return false;
        }
        return false;
    };

    // The sink is not passed to the loader, so it has to exist before the load to catch the
    // messages.
    RecordingMessageSink sink;
    TClassifierLoader loader(access, m_folders);
    const TClassifierTree tree = c.occupations ? loader.loadOccupations() : loader.loadActivities(true);

    // A failed unpacking gives an empty tree even where an old file exists: FailingArchiver has
    // one, and the loader does not fall back to it.
    if (c.expectedName.isEmpty()) {
        EXPECT_TRUE(tree.isEmpty());
    } else {
        ASSERT_FALSE(tree.isEmpty());
        EXPECT_EQ(tree.node(tree.count() - 1).Name, c.expectedName);
    }
    // QString::arg warns when the text has no placeholder, so the path is filled in only where %1
    // occurs.
    const QString message = c.message.contains(QLatin1String("%1"))
                                ? c.message.arg(QDir::toNativeSeparators(cabinet))
                                : c.message;
    // Joining lets an unexpected second message fail the comparison, and no message at all gives
    // the empty text.
    EXPECT_EQ(sink.texts().join(QLatin1Char('|')), message);
    EXPECT_EQ(extractAsked, c.extracts);

    // Nothing partial is kept; nothing outside the classifier file changes.
    EXPECT_TRUE(entries(m_folders.temp).isEmpty()) << entries(m_folders.temp).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(entries(m_folders.program), c.cabinet ? QStringList{base + QStringLiteral(".cab")} : QStringList());
    const QStringList data = entries(m_folders.data);
    EXPECT_TRUE(data.isEmpty() || data == QStringList{member});
    // The file may be absent or whole but nothing in between, so it is compared byte for byte with
    // both complete versions.
    if (QFile::exists(file)) {
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        const QByteArray bytes = kept.readAll();
        EXPECT_TRUE(bytes == fresh || bytes == old);
    }
    if (c.occupations) {
        // The size is recorded only after a successful unpacking. ChangedCabinetSize turns 7 into
        // the cabinet's size; FailingArchiver keeps the 7, so the sizes still differ and a later
        // load tries again.
        const int recorded = TIniFile(m_folders.iniFile).ReadInteger(QStringLiteral("Serviz"), QStringLiteral("NKP_size"), 0);
        const bool unpacked = c.expectedName == QLatin1String("new");
        EXPECT_EQ(recorded, unpacked ? cabinetSize : (c.recordedSize < 0 ? cabinetSize : c.recordedSize));
    }
}

namespace {
const QString Failed = QStringLiteral("Разархивирането неуспешно!");
}

// Occupations are unpacked when the cabinet's size differs from NKP_size, activities when the
// cabinet is newer than the file; with a cabinet but no file, both are. The cabinet must list the
// expected member alone: an extra file or a member inside a folder is refused before extraction,
// so extracts is false there. PartialFile and NoFileExtracted show that the archiver's reported
// success is not enough for the result to be accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, ClassifierUnpackTest,
    ::testing::Values(
        TUnpackCase{"NoCabinetAndNoFile", true, false, false, 0, false, {}, false, Extract::Good, {},
                    QStringLiteral("Файлът %1 не е намерен!"), false},
        TUnpackCase{"FileWithoutCabinet", true, false, true, 0, false, {}, false, Extract::Good,
                    QStringLiteral("old"), {}, false},
        TUnpackCase{"UnchangedCabinetSize", true, true, true, -1, false, {}, false, Extract::Good,
                    QStringLiteral("old"), {}, false},
        TUnpackCase{"ChangedCabinetSize", true, true, true, 7, false, {}, false, Extract::Good,
                    QStringLiteral("new"), {}, true},
        TUnpackCase{"CabinetWithoutFile", true, true, false, 0, false, {}, false, Extract::Good,
                    QStringLiteral("new"), {}, true},
        TUnpackCase{"ActivityFileWithOlderCabinet", false, true, true, 0, false, {}, false, Extract::Good,
                    QStringLiteral("old"), {}, false},
        TUnpackCase{"NewerActivityCabinet", false, true, true, 0, true, {}, false, Extract::Good,
                    QStringLiteral("new"), {}, true},
        TUnpackCase{"ActivityCabinetWithoutFile", false, true, false, 0, false, {}, false, Extract::Good,
                    QStringLiteral("new"), {}, true},
        TUnpackCase{"ExtraMember", true, true, false, 0, false,
                    {QStringLiteral("nkp2006.dat"), QStringLiteral("readme.txt")}, false, Extract::Good, {}, Failed, false},
        TUnpackCase{"MemberInsideFolder", false, true, false, 0, false, {QStringLiteral("sub/nkid2008.dat")},
                    false, Extract::Good, {}, Failed, false},
        TUnpackCase{"FailingArchiver", true, true, true, 7, false, {}, false, Extract::Fails, {}, Failed, true},
        TUnpackCase{"MissingArchiver", false, true, false, 0, false, {}, true, Extract::Good, {}, Failed, false},
        TUnpackCase{"PartialFile", true, true, false, 0, false, {}, false, Extract::Partial, {}, Failed, true},
        TUnpackCase{"NoFileExtracted", false, true, false, 0, false, {}, false, Extract::Nothing, {}, Failed, true}),
    [](const ::testing::TestParamInfo<TUnpackCase> &info) { return std::string(info.param.name); });
