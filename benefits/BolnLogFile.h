#pragma once

#include <QFile>
#include <QString>

// "boln.log" of a data folder: the reasoning of one evaluation of a benefit's base
// over past months, one line per entry. The file is created anew on opening; it is
// UTF-8 without a byte-order mark, each line ending in a line feed. A file that
// cannot be created or written raises EQdException naming the file and the system's
// error text.
class BolnLogFile
{
public:
    static const QString FileName;

    // Creates the file in the folder (ending with "/"), replacing a previous one.
    explicit BolnLogFile(const QString &Folder);
    ~BolnLogFile();
    BolnLogFile(const BolnLogFile &) = delete;
    BolnLogFile &operator=(const BolnLogFile &) = delete;

    void line(const QString &Text);
    // Writes what is buffered and closes the file; raises when that fails.
    void close();

private:
    [[noreturn]] void writeFailed();

    QFile m_file;
};
