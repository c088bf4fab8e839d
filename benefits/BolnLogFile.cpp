/*
 * Writes the log through one QFile that is opened in the constructor and stays open until close()
 * or destruction. A failed write or close ends in writeFailed(), which throws.
 */
#include "BolnLogFile.h"

#include <QDir>

#include "EQdException.h"

const QString BolnLogFile::FileName = QStringLiteral("boln.log");

BolnLogFile::BolnLogFile(const QString &Folder) : m_file(Folder + FileName)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw EQdException(QStringLiteral("Файлът %1 не може да бъде създаден: %2")
                               .arg(QDir::toNativeSeparators(m_file.fileName()), m_file.errorString()));
}

// QFile closes itself here without reporting an error, so a caller that must know of a failure
// calls close() first.
BolnLogFile::~BolnLogFile() = default;

// Unbuffered: each line reaches the system at once, so a failing write stops the
// evaluation at the line that failed.
void BolnLogFile::line(const QString &Text)
{
    // The count compared is in UTF-8 bytes, not characters: a Cyrillic letter takes two. A short
    // write counts as a failure too.
    const QByteArray bytes = Text.toUtf8() + '\n';
    if (m_file.write(bytes) != bytes.size())
        writeFailed();
}

void BolnLogFile::close()
{
    if (!m_file.flush())
        writeFailed();
    m_file.close();
    // QFile::close() returns nothing, so its failure shows only in the error state.
    if (m_file.error() != QFileDevice::NoError)
        writeFailed();
}

void BolnLogFile::writeFailed()
{
    const QString error = m_file.errorString();
    throw EQdException(QStringLiteral("Файлът %1 не може да бъде записан: %2")
                           .arg(QDir::toNativeSeparators(m_file.fileName()), error));
}
