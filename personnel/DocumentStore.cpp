/*
 * Keeps each document as a database row plus an RTF file whose name comes from that row. Saving
 * does the row work first inside a transaction, then writes the file, and commits last, so a
 * failed write keeps the new row from being committed. The file writer can be replaced through the
 * constructor, and a process-wide hook lets a caller join the transaction of a newly created row.
 */
#include "DocumentStore.h"

#include <utility>

#include <QFile>
#include <QSaveFile>

#include "DataSet.h"
#include "EQdException.h"
#include "HrDocuments.h"
#include "Transaction.h"

namespace {

const QString Table = QStringLiteral("dolmDocs3");

// QSaveFile writes to a temporary file and puts it in place of the target only at commit. When a
// step fails the later ones are skipped and the old file stays untouched.
void SaveWholeFile(const QString &Path, const QByteArray &Bytes)
{
    QSaveFile file(Path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size() || !file.commit())
        throw EQdException(QStringLiteral("Файлът %1 не може да бъде записан: %2").arg(Path, file.errorString()));
}

TDocRow RowOf(const DataSet &Rows)
{
    TDocRow row;
    row.ID = Rows.fieldByName(QStringLiteral("ID")).asInteger();
    row.SHAB_ID = Rows.fieldByName(QStringLiteral("SHAB_ID")).asString();
    row.Title = Rows.fieldByName(QStringLiteral("Title")).asString();
    row.Filename = Rows.fieldByName(QStringLiteral("Filename")).asString();
    row.EGN = Rows.fieldByName(QStringLiteral("EGN")).asString();
    row.SlujIme = Rows.fieldByName(QStringLiteral("SlujIme")).asString();
    row.DocType = Rows.fieldByName(QStringLiteral("DocType")).asString();
    row.DocDate = Rows.fieldByName(QStringLiteral("DocDate")).asDate();
    row.DocNomer = Rows.fieldByName(QStringLiteral("DocNomer")).asInteger();
    return row;
}

} // namespace

TDocumentStore::TDocumentStore(const FolderDb &Db)
    : TDocumentStore(Db, SaveWholeFile)
{
}

TDocumentStore::TDocumentStore(const FolderDb &Db, TFileWriter Writer)
    : m_db(Db)
    , m_writer(std::move(Writer))
{
}

std::optional<TDocRow> TDocumentStore::Read(int Id) const
{
    DataSet rows(m_db);
    rows.setSql(QStringLiteral("select * from dolmDocs3 where ID = ?"), {Id});
    rows.open();
    if (rows.isEmpty())
        return std::nullopt;
    return RowOf(rows);
}

// The folder is joined without a separator, so folder() has to end with one.
QString TDocumentStore::FilePath(const TDocRow &Row) const
{
    return m_db.folder() + QStringLiteral("docs/") + Row.Filename + QStringLiteral(".rtf");
}

namespace {

// One slot serves all stores in the process, so a hook set by a caller reaches a Save on whichever
// store runs next.
std::function<void(int Id)> &NewRowHook()
{
    static std::function<void(int Id)> s_hook;
    return s_hook;
}

} // namespace

// The hook in force before is kept and put back by the destructor, so scopes may nest, provided
// they end in reverse order.
TDocumentStore::ScopedNewRowHook::ScopedNewRowHook(std::function<void(int Id)> Hook)
    : m_previous(std::exchange(NewRowHook(), std::move(Hook)))
{
}

TDocumentStore::ScopedNewRowHook::~ScopedNewRowHook()
{
    NewRowHook() = std::move(m_previous);
}

// For an existing row TemplateName and the fields of Info are not stored; only its file is
// replaced. Info.DocType must convert all the same, because that happens before the row is looked
// up.
int TDocumentStore::Save(int Id, const QString &TemplateName, const TDolmDocAddInfo &Info, const QByteArray &Rtf)
{
    const QString docType = DocTypeCode(Info.DocType);
    const QString folder = DocsFolder(m_db);

    Transaction transaction(m_db);
    DataSet rows(m_db);
    rows.setLiveQuery(Table, QStringLiteral("ID = ?"), {Id});
    rows.open();
    bool created = false;
    if (rows.isEmpty()) {
        // A given name is checked before the row is appended. An empty one is allowed here and
        // filled in below.
        if (!Info.Filename.isEmpty())
            CheckDocFileName(Info.Filename);
        rows.append();
        rows.fieldByName(QStringLiteral("SHAB_ID")).setValue(TemplateName);
        rows.fieldByName(QStringLiteral("Title")).setValue(Info.Title);
        rows.fieldByName(QStringLiteral("Filename")).setValue(Info.Filename);
        rows.fieldByName(QStringLiteral("DocDate")).setValue(Info.DocDate);
        rows.fieldByName(QStringLiteral("EGN")).setValue(Info.EGN);
        rows.fieldByName(QStringLiteral("SlujIme")).setValue(Info.SlujIme);
        rows.fieldByName(QStringLiteral("DocNomer")).setValue(Info.DocNomer);
        rows.fieldByName(QStringLiteral("DocType")).setValue(docType);
        rows.post();
        created = true;
    }
    TDocRow row = RowOf(rows);
    // The default name needs the ID, which is known only after the post, hence the second post:
    // the row with ID 57 gets "doc57". An existing row without a name gets one in the same way.
    if (row.Filename.isEmpty()) {
        rows.edit();
        rows.fieldByName(QStringLiteral("Filename")).setValue(QStringLiteral("doc") + QString::number(row.ID));
        rows.post();
        row.Filename = rows.fieldByName(QStringLiteral("Filename")).asString();
    }
    // A stored name that is no plain file name never leads a write out of docs.
    CheckDocFileName(row.Filename);
    // If the hook throws, Save ends here with no file written and no commit.
    if (created && NewRowHook())
        NewRowHook()(row.ID);

    const QString path = folder + row.Filename + QStringLiteral(".rtf");
    // Must be asked before the write, after which the file exists in either case. A file that was
    // there earlier is not removed when the commit fails.
    const bool existed = QFile::exists(path);
    m_writer(path, Rtf);
    try {
        transaction.commit();
    } catch (...) {
        // The new row is gone again: so is the file that was made for it.
        if (created && !existed)
            QFile::remove(path);
        throw;
    }
    return row.ID;
}

QByteArray TDocumentStore::LoadFile(const TDocRow &Row) const
{
    const QString path = FilePath(Row);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EQdException(QStringLiteral("Файлът %1 не може да бъде прочетен: %2").arg(path, file.errorString()));
    return file.readAll();
}

void TDocumentStore::Delete(int Id)
{
    m_db.exec(QStringLiteral("delete from dolmDocs3 where ID = ?"), {Id});
}
