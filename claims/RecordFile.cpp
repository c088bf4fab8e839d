/*
 * Keeps one record file and its list in step. Changes are made on a copy of the list, which save
 * writes out as a whole file; the position moves only afterwards, so an error leaves list,
 * position and file as they were. Reading pairs the parsed fields of a record with its raw line.
 * Encoding uses the raw lines alone, so a field changed without rebuilding its line would not
 * reach the file.
 */
#include "RecordFile.h"

#include <algorithm>

#include <QFile>
#include <QSaveFile>

#include "ClaimsFileError.h"
#include "Cp1251.h"
#include "DelimitedTextReader.h"
#include "DelimitedTextWriter.h"
#include "MessageSink.h"

RecordFile::RecordFile(const QString &path, RecordFileKind kind)
    : m_path(path)
    , m_kind(kind)
{
}

std::vector<RecordFile::Entry> RecordFile::readFile(const QString &path)
{
    std::vector<Entry> entries;
    QFile file(path);
    if (!file.exists())
        return entries;
    if (!file.open(QIODevice::ReadOnly))
        ThrowFileError(path, file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll does not report a failure itself, so the error state is checked before a partly read
    // file could pass as complete.
    if (file.error() != QFileDevice::NoError)
        ThrowFileError(path, file.errorString());
    for (const DelimitedTextReader::Line &line :
         DelimitedTextReader::read(Cp1251::toUnicode(bytes), TInfoRecord::FieldCount)) {
        Entry entry;
        for (int i = 0; i < TInfoRecord::FieldCount; ++i)
            entry.record.fields[size_t(i)] = line.fields[i];
        entry.line = line.text;
        entry.number = line.number;
        entries.push_back(std::move(entry));
    }
    return entries;
}

void RecordFile::open()
{
    m_entries = readFile(m_path);
    m_position = count();
}

// Position 5 becomes 3 when three records are left, and 0 when none are. A list that was empty and
// now has records starts at the first one, not at the last as in open.
void RecordFile::reload()
{
    m_entries = readFile(m_path);
    m_position = std::min(m_position, count());
    if (m_position == 0 && count() > 0)
        m_position = 1;
}

// Values out of range are pulled in: with 4 records, 0 gives 1 and 9 gives 4. An empty list gives
// 0.
void RecordFile::setPosition(int position)
{
    m_position = std::clamp(position, count() > 0 ? 1 : 0, count());
}

// The pointer leads into the list, so it must not be kept across a change or a reload, which
// replaces the list.
const TInfoRecord *RecordFile::current() const
{
    return m_position > 0 ? &m_entries[size_t(m_position) - 1].record : nullptr;
}

QByteArray RecordFile::encode(const std::vector<Entry> &entries)
{
    QString text;
    for (const Entry &entry : entries)
        text += entry.line + QStringLiteral("\r\n");
    return Cp1251::fromUnicode(text);
}

void RecordFile::save(std::vector<Entry> entries)
{
    const QByteArray bytes = encode(entries);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        ThrowFileError(m_path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        ThrowFileError(m_path, error);
    }
    if (!file.commit())
        ThrowFileError(m_path, file.errorString());
    m_entries = std::move(entries);
}

void RecordFile::append(const TInfoRecord &record)
{
    std::vector<Entry> entries = m_entries;
    Entry entry;
    entry.line = DelimitedTextWriter::newRecordLine(record, m_kind);
    // The list holds the record as its line reads back.
    const auto read = DelimitedTextReader::read(entry.line, TInfoRecord::FieldCount);
    for (int i = 0; i < TInfoRecord::FieldCount; ++i)
        entry.record.fields[size_t(i)] = read.front().fields[i];
    entries.push_back(std::move(entry));
    save(std::move(entries));
    m_position = count();
}

bool RecordFile::changeCurrent(const TInfoRecord &record)
{
    if (!current())
        return false;
    if (current()->isExported()) {
        MessageDlg(QStringLiteral("Експортиран запис не може да бъде променян !"),
                   TMsgDlgType::mtError, {mbOK});
        return false;
    }
    std::vector<Entry> entries = m_entries;
    Entry &entry = entries[size_t(m_position) - 1];
    entry.record = record;
    // The stamp is cleared whatever the caller passed. This and the trimming come before the line
    // is built, so that fields and line hold the same values.
    entry.record[RecordField::ExportStamp].clear();
    for (QString &value : entry.record.fields)
        value = value.trimmed();
    entry.line = DelimitedTextWriter::rewrittenLine(entry.record);
    save(std::move(entries));
    return true;
}

bool RecordFile::deleteCurrent()
{
    if (!current())
        return false;
    if (current()->isExported()) {
        MessageDlg(QStringLiteral("Не може да изтриете експортиран запис !"), TMsgDlgType::mtError,
                   {mbOK});
        return false;
    }
    std::vector<Entry> entries = m_entries;
    entries.erase(entries.begin() + (m_position - 1));
    save(std::move(entries));
    // Deleting record 3 makes 2 current, deleting record 1 of several keeps position 1, now the
    // former second record, and deleting the only one gives 0.
    m_position = count() == 0 ? 0 : std::max(1, m_position - 1);
    return true;
}

std::vector<RecordFile::Entry> RecordFile::stampedEntries(const std::vector<int> &positions,
                                                          const QString &stamp) const
{
    // Works on a copy, so this object stays unchanged until replaceEntries is called. The
    // positions are 1-based and not checked, so they must come from the present list. A record
    // that is already exported keeps its stamp and its line.
    std::vector<Entry> entries = m_entries;
    for (const int position : positions) {
        Entry &entry = entries[size_t(position) - 1];
        if (entry.record.isExported())
            continue;
        entry.record[RecordField::ExportStamp] = stamp;
        for (QString &value : entry.record.fields)
            value = value.trimmed();
        entry.line = DelimitedTextWriter::rewrittenLine(entry.record);
    }
    return entries;
}
