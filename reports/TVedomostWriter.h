#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The text of a report file being written: each line is encoded in code page 1251
// (a character outside it becomes "?") and ended with CR LF; Save writes the whole
// text to the file at once, in place of what it held, without waiting for the disk
// (the file of a preview need not outlive a crash).
class TVedomostWriter
{
public:
    void WriteLine(const QString &Line);
    void WriteLines(const QStringList &Lines);
    const QByteArray &Bytes() const { return m_bytes; }
    // Raises EQdException when the file cannot be written.
    void Save(const QString &FileName) const;

private:
    QByteArray m_bytes;
};
