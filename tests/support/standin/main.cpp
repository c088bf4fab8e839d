// A stand-in for the companion programs in tests. Copied under the name of the
// claims program, the updater or the uploader, it first appends one record of how
// it was started (name, arguments, working folder, own path, open descriptors) as a
// JSON line to the file that QD_STANDIN_LOG names. Then, as the updater with "bg",
// it asks the service for its answer and writes the answer's first line into
// "qdUpdate.status" of the exchange folder; as the uploader, it posts the archive
// that its "upload.ini" names, with the other keys, as a multipart body. The
// service's addresses come from "qdUpdate.ini" beside it: [server] CustomURL and
// UploadURL. QD_STANDIN_SLEEP_MS makes it wait that long before it ends.

#include <dirent.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

#include "ProgramFolder.h"
#include "QdNumbers.h"
#include "QdVersion.h"
#include "TIniFile.h"

namespace {

// The descriptors open when the program starts, before Qt opens any of its own.
QJsonArray openDescriptors()
{
    QJsonArray found;
    DIR *dir = opendir("/proc/self/fd");
    if (!dir)
        return found;
    const int own = dirfd(dir);
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const int fd = atoi(entry->d_name);
        if (fd == own)
            continue;
        char target[4096] = {};
        const ssize_t length = readlink((std::string("/proc/self/fd/") + entry->d_name).c_str(), target,
                                        sizeof target - 1);
        found.append(QJsonObject{{QStringLiteral("fd"), fd},
                                 {QStringLiteral("target"), QString::fromLocal8Bit(target, length > 0 ? length : 0)}});
    }
    closedir(dir);
    return found;
}

QByteArray fetch(QNetworkReply *reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

QString serverSetting(const QString &key)
{
    return TIniFile(ProgramFolder() + QStringLiteral("qdUpdate.ini"))
        .ReadString(QStringLiteral("server"), key, QString());
}

int checkForUpdates()
{
    QNetworkAccessManager network;
    QUrl url(serverSetting(QStringLiteral("CustomURL")));
    url.setPath(QStringLiteral("/check"));
    const QByteArray answer = fetch(network.get(QNetworkRequest(url)));
    QFile status(ProgramDataFolder() + QStringLiteral("qdUpdate.status"));
    if (!status.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    status.write(answer.split('\n').first() + '\n');
    return 0;
}

int upload(const QString &iniFile)
{
    const TIniFile ini(iniFile);
    const QString section = QStringLiteral("UPLOAD");
    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const char *key : {"firma", "podatel", "telefon", "email", "description"}) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(QLatin1String(key)));
        part.setBody(ini.ReadString(section, QLatin1String(key), QString()).toUtf8());
        body->append(part);
    }
    QFile archive(ini.ReadString(section, QStringLiteral("filename"), QString()));
    if (!archive.open(QIODevice::ReadOnly))
        return 2;
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(QFileInfo(archive).fileName()));
    file.setBody(archive.readAll());
    body->append(file);
    QNetworkAccessManager network;
    QNetworkReply *reply =
        network.post(QNetworkRequest(QUrl(serverSetting(QStringLiteral("UploadURL")))), body);
    body->setParent(reply);
    fetch(reply);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    KeepFileVersionMarker();
    const QJsonArray descriptors = openDescriptors();
    QCoreApplication app(argc, argv);
    KeepNumbersLocaleFree();
    const QString self = QCoreApplication::applicationFilePath();
    const QString name = QFileInfo(self).fileName();
    const QStringList arguments = QCoreApplication::arguments().mid(1);

    const QString log = qEnvironmentVariable("QD_STANDIN_LOG");
    if (!log.isEmpty()) {
        QFile out(log);
        if (out.open(QIODevice::WriteOnly | QIODevice::Append)) {
            const QJsonObject record{{QStringLiteral("name"), name},
                                     {QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)},
                                     {QStringLiteral("cwd"), QDir::currentPath()},
                                     {QStringLiteral("self"), self},
                                     {QStringLiteral("descriptors"), descriptors}};
            out.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
        }
    }

    int result = 0;
    if (name == QLatin1String("qdUpdate") && arguments.size() == 1
        && arguments.first().compare(QLatin1String("bg"), Qt::CaseInsensitive) == 0)
        result = checkForUpdates();
    else if (name == QLatin1String("qdUpload") && arguments.size() == 1)
        result = upload(arguments.first());

    const int sleepMs = qEnvironmentVariableIntValue("QD_STANDIN_SLEEP_MS");
    if (sleepMs > 0)
        QThread::msleep(sleepMs);
    return result;
}
