// The stored HR documents: a dolmDocs3 row and its file in "docs", written all or
// nothing and only inside "docs".

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "DocumentStore.h"
#include "EQdException.h"
#include "FirmFolderFixture.h"
#include "HrDocuments.h"
#include "QStringPrinter.h"

namespace {

// Two different contents, so a test can tell which save wrote a file.
const QByteArray firstRtf = QByteArrayLiteral("{\\rtf1\\ansi first}");
const QByteArray secondRtf = QByteArrayLiteral("{\\rtf1\\ansi second}");

// The default type 2 is stored as DOPSP and 1 as TRDOG; 0 gives an empty type and 4 is refused.
TDolmDocAddInfo Info(const QString &Filename, quint8 DocType = 2)
{
    TDolmDocAddInfo info;
    info.Title = QStringLiteral("Допълнително споразумение № 4");
    info.Filename = Filename;
    info.DocDate = QDate(2009, 4, 15);
    info.EGN = QStringLiteral("7501011232");
    info.SlujIme = QStringLiteral("Иван Иванов");
    info.DocNomer = 4;
    info.DocType = DocType;
    return info;
}

class DocumentStoreTest : public FirmFolderFixture
{
protected:
    QString docs() const { return folder() + QStringLiteral("docs/"); }

    // A missing file yields a marker text, so it cannot be mistaken for an empty one.
    QByteArray fileBytes(const QString &Name) const
    {
        QFile file(docs() + Name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    // Every file of the data folder and below, with its bytes.
    QMap<QString, QByteArray> allFiles() const
    {
        QMap<QString, QByteArray> files;
        QDir dir(folder());
        for (const QString &name : dir.entryList(QDir::Files)) {
            // The database files change with every save, so names starting with dolm.db are
            // skipped. Other files at this level are entered with empty bytes: a new or lost file
            // is noticed, a changed one is not.
            if (!name.startsWith(QStringLiteral("dolm.db")))
                files.insert(name, QByteArray());
        }
        QDir sub(docs());
        // Only plain files are listed, not subfolders. If docs does not exist yet, the list is
        // empty.
        for (const QString &name : sub.entryList(QDir::Files))
            files.insert(QStringLiteral("docs/") + name, fileBytes(name));
        return files;
    }

    // Turns the outcome into a string that can be compared: the message of an EQdException, or
    // empty when nothing was thrown. Other exceptions pass through and fail the test.
    static QString ErrorOf(const std::function<void()> &Action)
    {
        try {
            Action();
        } catch (const EQdException &e) {
            return e.message();
        }
        return QString();
    }
};

TEST_F(DocumentStoreTest, ANewDocumentGetsItsRowAndFile)
{
    TDocumentStore store(db());
    const int id = store.Save(0, QStringLiteral("RTF_DOPSPOR"), Info(QStringLiteral("dopSpor4")), firstRtf);
    const std::optional<TDocRow> row = store.Read(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ID, id);
    EXPECT_EQ(row->SHAB_ID, QStringLiteral("RTF_DOPSPOR"));
    EXPECT_EQ(row->Title, QStringLiteral("Допълнително споразумение № 4"));
    EXPECT_EQ(row->Filename, QStringLiteral("dopSpor4"));
    EXPECT_EQ(row->DocDate, QDate(2009, 4, 15));
    EXPECT_EQ(row->EGN, QStringLiteral("7501011232"));
    EXPECT_EQ(row->SlujIme, QStringLiteral("Иван Иванов"));
    EXPECT_EQ(row->DocNomer, 4);
    EXPECT_EQ(row->DocType, QStringLiteral("DOPSP"));
    EXPECT_EQ(store.FilePath(*row), docs() + QStringLiteral("dopSpor4.rtf"));
    EXPECT_EQ(fileBytes(QStringLiteral("dopSpor4.rtf")), firstRtf);
    EXPECT_EQ(store.LoadFile(*row), firstRtf);
}

// Without a file name the document is named after its ID; an ID without a row makes a new one.
TEST_F(DocumentStoreTest, AnEmptyFileNameBecomesDocAndTheId)
{
    TDocumentStore store(db());
    const int first = store.Save(0, QStringLiteral("RTF_PLAT_OTP"), Info(QString(), 0), firstRtf);
    // No row has the ID first + 10. If first were 1, asking for 11 would insert a row under an ID
    // the database picks, and Read(11) would still find nothing.
    const int second = store.Save(first + 10, QStringLiteral("RTF_PLAT_OTP"), Info(QString(), 0), secondRtf);
    EXPECT_NE(first, second);
    EXPECT_EQ(store.Read(first)->Filename, QStringLiteral("doc") + QString::number(first));
    EXPECT_EQ(store.Read(first)->DocType, QString());
    EXPECT_FALSE(store.Read(first + 10));
    EXPECT_EQ(fileBytes(QStringLiteral("doc%1.rtf").arg(first)), firstRtf);
    EXPECT_EQ(fileBytes(QStringLiteral("doc%1.rtf").arg(second)), secondRtf);
}

// Saving over a stored document keeps its row as it was and replaces its file.
TEST_F(DocumentStoreTest, ASecondSaveKeepsTheRowAndReplacesTheFile)
{
    TDocumentStore store(db());
    const int id = store.Save(0, QStringLiteral("RTF_TR_DOG"), Info(QStringLiteral("trDog5"), 1), firstRtf);
    // Differs from the stored row in title, file name and type, so any value taken over from it
    // would show in the checks below.
    TDolmDocAddInfo other = Info(QStringLiteral("other"), 3);
    other.Title = QStringLiteral("Друго");
    EXPECT_EQ(store.Save(id, QStringLiteral("RTF_PREKR"), other, secondRtf), id);
    EXPECT_EQ(rowCount(QStringLiteral("dolmDocs3")), 1);
    const TDocRow row = *store.Read(id);
    EXPECT_EQ(row.SHAB_ID, QStringLiteral("RTF_TR_DOG"));
    EXPECT_EQ(row.Title, QStringLiteral("Допълнително споразумение № 4"));
    EXPECT_EQ(row.DocType, QStringLiteral("TRDOG"));
    // The name comes from the stored row: the new bytes go to trDog5.rtf and no other.rtf appears.
    EXPECT_EQ(allFiles().keys(), QStringList{QStringLiteral("docs/trDog5.rtf")});
    EXPECT_EQ(fileBytes(QStringLiteral("trDog5.rtf")), secondRtf);
}

// A refused type or file name stops before any row or file is written.
TEST_F(DocumentStoreTest, RefusedInputWritesNothing)
{
    // error holds the start of the expected message, which is enough for the long name of 21
    // letters.
    struct Case { const char *name; QString filename; quint8 type; const char *error; };
    const Case cases[] = {
        {"type_4", QStringLiteral("x"), 4, "Невалиден тип документ"},
        {"parent_folder", QStringLiteral("../dolm"), 1, "Невалидно име на файл на документ: \"../dolm\"."},
        {"subfolder", QStringLiteral("a/b"), 1, "Невалидно име на файл на документ: \"a/b\"."},
        {"cyrillic", QStringLiteral("договор"), 1, "Невалидно име на файл на документ: \"договор\"."},
        {"too_long", QStringLiteral("a").repeated(21), 1, "Невалидно име на файл на документ: \"aaaa"},
    };
    TDocumentStore store(db());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so a stray file is reported under the case that wrote it.
        const QMap<QString, QByteArray> before = allFiles();
        const QString error =
            ErrorOf([&] { store.Save(0, QStringLiteral("RTF_TR_DOG"), Info(c.filename, c.type), firstRtf); });
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
        EXPECT_EQ(rowCount(QStringLiteral("dolmDocs3")), 0);
        EXPECT_EQ(allFiles(), before);
    }
}

// A file that cannot be written takes its new row along; a stored document keeps its
// row and its old file.
TEST_F(DocumentStoreTest, AFailedWriteLeavesRowsAndFilesUnchanged)
{
    const int id = TDocumentStore(db()).Save(0, QStringLiteral("RTF_TR_DOG"), Info(QStringLiteral("trDog5"), 1),
                                             firstRtf);
    int writes = 0;
    // The second constructor argument replaces the function that writes the file. This one counts
    // its calls and then throws, as a full disk might.
    TDocumentStore failing(db(), [&](const QString &, const QByteArray &) {
        ++writes;
        throw EQdException(QStringLiteral("диск"));
    });
    const QMap<QString, QByteArray> before = allFiles();
    EXPECT_EQ(ErrorOf([&] { failing.Save(0, QStringLiteral("RTF_PREKR"), Info(QStringLiteral("prekr1"), 3), secondRtf); }),
              QStringLiteral("диск"));
    // With an empty name the file is called after the new ID, so the name depends on the row, and
    // that row must still be gone after the failure.
    EXPECT_EQ(ErrorOf([&] { failing.Save(0, QStringLiteral("RTF_FRC9"), Info(QString(), 0), secondRtf); }),
              QStringLiteral("диск"));
    // The row exists already here, so the failure must leave both it and the bytes of its file
    // alone.
    EXPECT_EQ(ErrorOf([&] { failing.Save(id, QStringLiteral("RTF_TR_DOG"), Info(QStringLiteral("trDog5"), 1), secondRtf); }),
              QStringLiteral("диск"));
    // Shows that all three saves got as far as writing and were not refused earlier, which would
    // make the checks below pass for the wrong reason.
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(rowCount(QStringLiteral("dolmDocs3")), 1);
    EXPECT_EQ(allFiles(), before);
    EXPECT_EQ(fileBytes(QStringLiteral("trDog5.rtf")), firstRtf);

    // The real writer failing the same way: the file's place is taken by a folder.
    ASSERT_TRUE(QDir().mkpath(docs() + QStringLiteral("blocked.rtf")));
    // This store uses the default writer. A folder named blocked.rtf stands where the file should
    // go, so it cannot be opened for writing.
    EXPECT_TRUE(ErrorOf([&] {
        TDocumentStore(db()).Save(0, QStringLiteral("RTF_PREKR"), Info(QStringLiteral("blocked"), 3), secondRtf);
    }).startsWith(QStringLiteral("Файлът ")));
    EXPECT_EQ(rowCount(QStringLiteral("dolmDocs3")), 1);
    // The blocked.rtf folder does not disturb this comparison, because allFiles() lists files
    // only.
    EXPECT_EQ(allFiles(), before);
}

TEST_F(DocumentStoreTest, DeleteKeepsTheFileAndAMissingFileIsNamed)
{
    TDocumentStore store(db());
    const int id = store.Save(0, QStringLiteral("RTF_NEPL_OTP"), Info(QStringLiteral("nepl"), 0), firstRtf);
    // The row is copied out before the delete, since LoadFile below needs it when the table no
    // longer has it.
    const TDocRow row = *store.Read(id);
    store.Delete(id);
    EXPECT_FALSE(store.Read(id));
    EXPECT_EQ(fileBytes(QStringLiteral("nepl.rtf")), firstRtf);

    ASSERT_TRUE(QFile::remove(docs() + QStringLiteral("nepl.rtf")));
    // LoadFile works from the row it is given. The file is what is missing now, and the message
    // must carry its full path.
    const QString error = ErrorOf([&] { store.LoadFile(row); });
    EXPECT_TRUE(error.contains(docs() + QStringLiteral("nepl.rtf"))) << error.toStdString();
}

} // namespace

// What the caller stores with a new row (the labour contract's doc_id) commits and
// rolls back with it; a stored row's save hands nothing over.
TEST_F(DocumentStoreTest, TheNewRowHookWritesInTheRowsTransaction)
{
    // Stands for the caller's own record: a row without a doc_id, which the hook fills in.
    db().exec(QStringLiteral("insert into dolmDog2 (Uv62_ID) values (7)"));
    const auto docIdOf7 = [this] {
        return db().scalar(QStringLiteral("select doc_id from dolmDog2 where Uv62_ID = 7")).toInt();
    };
    QList<int> handed;
    // The hook is tied to no particular store; it is called for saves through failing and through
    // the temporary stores below. It writes through the same db(), which is what lets its update
    // be rolled back with the new row. Being a named variable, it lives until the end of the test.
    const TDocumentStore::ScopedNewRowHook hook([&](int Id) {
        handed << Id;
        db().exec(QStringLiteral("update dolmDog2 set doc_id = ? where Uv62_ID = 7"), {Id});
    });

    TDocumentStore failing(db(), [](const QString &, const QByteArray &) { throw EQdException(QStringLiteral("диск")); });
    EXPECT_EQ(ErrorOf([&] { failing.Save(0, QStringLiteral("RTF_TR_DOG"), Info(QStringLiteral("trDog7"), 1), firstRtf); }),
              QStringLiteral("диск"));
    // The hook was called although the save failed, so it runs before the file is written. Its
    // update must then be undone together with the row.
    EXPECT_EQ(handed.size(), 1);
    EXPECT_EQ(docIdOf7(), 0);
    EXPECT_EQ(rowCount(QStringLiteral("dolmDocs3")), 0);

    const int id = TDocumentStore(db()).Save(0, QStringLiteral("RTF_TR_DOG"), Info(QStringLiteral("trDog7"), 1), firstRtf);
    EXPECT_EQ(docIdOf7(), id);
    TDocumentStore(db()).Save(id, QStringLiteral("RTF_TR_DOG"), Info(QStringLiteral("trDog7"), 1), secondRtf);
    // Two IDs for three saves: the failed one and the first good one. Saving over the stored row
    // adds none. The first is compared with itself, because the ID given out by a rolled-back
    // insert is not fixed.
    EXPECT_EQ(handed, QList<int>({handed.first(), id}));
}
