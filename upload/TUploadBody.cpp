/*
 * Prepares an upload form in two steps. Build reads the archive once and keeps only its path, size
 * and MD5 together with the encoded text fields, so the object is a plain value that can be moved
 * to another thread. CreateMultiPart then opens the archive again and makes the form that is
 * posted.
 */
#include "TUploadBody.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QHttpPart>
#include <QNetworkRequest>

#include "Cp1251.h"
#include "EQdException.h"
#include "QdText.h"

namespace {

EQdException unreadableArchive(const QString &path)
{
    return EQdException(QStringLiteral("Архивът „%1“ не може да се прочете.")
                            .arg(QFileInfo(path).fileName()));
}

// A regular file opened for reading, or nothing.
std::unique_ptr<QFile> openArchive(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return {};
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return {};
    return file;
}

// A bare quote would end the filename parameter and a line break would end the header line, so
// these are percent-coded: a"b.zip becomes a%22b.zip.
QByteArray quotedHeaderValue(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('"', "%22");
    bytes.replace('\r', "%0D");
    bytes.replace('\n', "%0A");
    return bytes;
}

} // namespace

TUploadBody TUploadBody::Build(const TUploadValues &values)
{
    TUploadBody body;
    body.m_archivePath = values.FileName;
    const std::unique_ptr<QFile> file = openArchive(values.FileName);
    if (!file)
        throw unreadableArchive(values.FileName);
    QCryptographicHash md5(QCryptographicHash::Md5);
    // addData reads the device to its end in pieces, so a large archive is not held in memory; it
    // returns false when reading fails.
    if (!md5.addData(file.get()))
        throw unreadableArchive(values.FileName);
    body.m_archiveMd5 = md5.result().toHex();
    body.m_archiveSize = file->size();

    const auto text = [](const QString &value) { return Cp1251::fromUnicode(value); };
    body.m_textParts = {
        {"firma", text(values.Firma)},
        {"izprashtach", text(values.Podatel)},
        {"telefon", text(values.Telefon)},
        {"email", text(values.Email)},
        {"arhiv_md5", body.m_archiveMd5},
        {"MAX_FILE_SIZE", QByteArray::number(body.m_archiveSize * 2)},
        {"zabelejki", text(DecodeCharCodes(values.Description))},
    };
    return body;
}

QString TUploadBody::ArchiveName() const
{
    return QFileInfo(m_archivePath).fileName();
}

std::unique_ptr<QHttpMultiPart> TUploadBody::CreateMultiPart() const
{
    // The MD5 and size sent stay those computed by Build; the file is not hashed again.
    std::unique_ptr<QFile> file = openArchive(m_archivePath);
    if (!file)
        throw unreadableArchive(m_archivePath);

    auto multiPart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    QHttpPart archive;
    archive.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/octet-stream"));
    archive.setHeader(QNetworkRequest::ContentDispositionHeader,
                      QByteArray("form-data; name=\"arhiv\"; filename=\"")
                          + quotedHeaderValue(ArchiveName()) + '"');
    // setBodyDevice does not take ownership. The form becomes the file's parent, so the file stays
    // open while the form is being sent and is deleted with it.
    file->setParent(multiPart.get());
    archive.setBodyDevice(file.release());
    multiPart->append(archive);

    for (const TTextPart &part : m_textParts) {
        QHttpPart field;
        field.setHeader(QNetworkRequest::ContentDispositionHeader,
                        QByteArray("form-data; name=\"") + part.Name + '"');
        field.setBody(part.Value);
        multiPart->append(field);
    }
    return multiPart;
}
