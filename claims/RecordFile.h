#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

#include "TInfoRecord.h"

// One record file: its records in file order, the current record and its 1-based
// position (0 when there is none). Every change writes the whole file (code page
// 1251, CR LF after each line) before it returns; the list changes only after the
// file was replaced, so a failure leaves both as they were and raises EQdException
// with the system's error text. An untouched record keeps its line exactly; a
// changed or stamped one is written rewritten, a new one as a new record.
class RecordFile
{
public:
    struct Entry {
        TInfoRecord record;
        QString line;   // the line as it stands in the file
        int number = 0; // 1-based line number in the file as read (0 for a line not yet read)
    };

    RecordFile(const QString &path, RecordFileKind kind);

    const QString &path() const { return m_path; }
    RecordFileKind kind() const { return m_kind; }

    // Reads the whole file; the last record becomes current. A missing file has no
    // records.
    void open();
    // Reads the file afresh and keeps the position, clamped to the count.
    void reload();

    int count() const { return int(m_entries.size()); }
    int position() const { return m_position; }
    void setPosition(int position);
    // The current record; nullptr when there is none.
    const TInfoRecord *current() const;
    const std::vector<Entry> &entries() const { return m_entries; }
    const Entry &entry(int position) const { return m_entries[size_t(position) - 1]; }
    const TInfoRecord &record(int position) const { return entry(position).record; }

    // Adds the record as a new line at the end; it becomes current.
    void append(const TInfoRecord &record);
    // Replaces the current record with Field23 empty. An exported current record is
    // refused with the error box "Експортиран запис не може да бъде променян !".
    bool changeCurrent(const TInfoRecord &record);
    // Removes the current record; the one before it (or the new first one) becomes
    // current. An exported record is refused with "Не може да изтриете експортиран запис !".
    bool deleteCurrent();

    // The entries with the records at the given positions stamped (unexported ones
    // only) and rewritten; for the export, which saves several files together.
    std::vector<Entry> stampedEntries(const std::vector<int> &positions, const QString &stamp) const;
    // The file's bytes for a list of entries.
    static QByteArray encode(const std::vector<Entry> &entries);
    // Takes the entries after their bytes were saved; the position stays.
    void replaceEntries(std::vector<Entry> entries) { m_entries = std::move(entries); }

    // Reads a record file; a missing file has no records.
    static std::vector<Entry> readFile(const QString &path);

private:
    void save(std::vector<Entry> entries);

    QString m_path;
    RecordFileKind m_kind;
    std::vector<Entry> m_entries;
    int m_position = 0;
};
