#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

#include "TUploadValues.h"

class QHttpMultiPart;

// The multipart form of one upload, as values: the archive (read from disk only
// when the form is sent) and the text fields, in the order the service expects
// them: arhiv, firma, izprashtach, telefon, email, arhiv_md5, MAX_FILE_SIZE,
// zabelejki. Text fields are code page 1251 bytes.
class TUploadBody
{
public:
    struct TTextPart {
        QByteArray Name;
        QByteArray Value;
    };

    // Reads the archive once for its MD5 and size. An archive that is not a
    // readable regular file raises EQdException naming it.
    static TUploadBody Build(const TUploadValues &values);

    const QString &ArchivePath() const { return m_archivePath; }
    // The archive's file name without its folder.
    QString ArchiveName() const;
    // 32 lower-case hexadecimal digits.
    const QByteArray &ArchiveMd5() const { return m_archiveMd5; }
    qint64 ArchiveSize() const { return m_archiveSize; }
    // The fields after the archive, in order.
    const std::vector<TTextPart> &TextParts() const { return m_textParts; }

    // The form ready to post; the archive is streamed from a file that the form
    // owns. Raises EQdException when the archive cannot be opened any more.
    std::unique_ptr<QHttpMultiPart> CreateMultiPart() const;

private:
    QString m_archivePath;
    QByteArray m_archiveMd5;
    qint64 m_archiveSize = 0;
    std::vector<TTextPart> m_textParts;
};
