#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QDate>
#include <QString>

#include "FolderDb.h"

struct TDolmDocAddInfo;

// A row of dolmDocs3.
struct TDocRow
{
    int ID = 0;
    QString SHAB_ID, Title, Filename, EGN, SlujIme, DocType;
    QDate DocDate;
    int DocNomer = 0;
};

// The stored HR documents of a firm: a dolmDocs3 row each, with its RTF file
// docs/<Filename>.rtf in the data folder.
class TDocumentStore
{
public:
    // Writes the whole file or raises EQdException, leaving the file as it was.
    using TFileWriter = std::function<void(const QString &Path, const QByteArray &Bytes)>;

    explicit TDocumentStore(const FolderDb &Db);
    // With a writer of its own in place of the QSaveFile one.
    TDocumentStore(const FolderDb &Db, TFileWriter Writer);

    std::optional<TDocRow> Read(int Id) const;
    // docs/<Filename>.rtf
    QString FilePath(const TDocRow &Row) const;
    // A new row (Id 0 or no such row) with its file, or the existing row's file
    // replaced; all or nothing. Returns the row's ID.
    int Save(int Id, const QString &TemplateName, const TDolmDocAddInfo &Info, const QByteArray &Rtf);
    // EQdException naming the file when it cannot be read.
    QByteArray LoadFile(const TDocRow &Row) const;
    // The row only; the file stays.
    void Delete(int Id);

    // While one lives, Save hands the ID of a row it creates to the hook inside the
    // row's own transaction, before the file is written: what the caller stores with
    // it (the labour contract's doc_id) commits or rolls back with the row.
    class ScopedNewRowHook
    {
    public:
        explicit ScopedNewRowHook(std::function<void(int Id)> Hook);
        ~ScopedNewRowHook();
        ScopedNewRowHook(const ScopedNewRowHook &) = delete;
        ScopedNewRowHook &operator=(const ScopedNewRowHook &) = delete;

    private:
        std::function<void(int Id)> m_previous;
    };

private:
    FolderDb m_db;
    TFileWriter m_writer;
};
