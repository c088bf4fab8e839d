// The loopback update service on its own, for trying the updater by hand:
//   qd_update_service FOLDER [port]
// serves the files of the folder on 127.0.0.1 (port 0 or none: one the system
// picks) with the updater's four form posts: the file list (every file with its
// MD5), a file's MD5, its change text (a fixed line) and its content. It prints the
// address to put in "qdUpdate.ini" ([server] CustomURL) and each request as it
// comes. Not a real service: no client lists, no sign-in, no TLS.
#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "Cp1251.h"
#include "FakeUpdateService.h"
#include "QdNumbers.h"

namespace {

// Scripts the service with the folder's files as they are now.
void serveFolder(FakeUpdateService &service, const QString &folder)
{
    service.fileList.clear();
    service.files.clear();
    service.changeTexts.clear();
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    for (const QString &name : names) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray content = file.readAll();
        service.files.insert(name, content);
        service.changeTexts.insert(name, Cp1251::fromUnicode(QStringLiteral("Нова версия")));
        service.fileList += name.toUtf8() + " [lastmd5=" + FakeUpdateService::Md5Hex(content) + "]\n";
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    KeepNumbersLocaleFree();
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2 || !QFileInfo(arguments[1]).isDir()) {
        std::fprintf(stderr, "usage: qd_update_service FOLDER [port]\n");
        return 2;
    }
    const QString folder = arguments[1];
    const quint16 port = arguments.size() > 2 ? quint16(arguments[2].toUInt()) : 0;
    FakeUpdateService service(port);
    if (service.url().port() <= 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", unsigned(port));
        return 1;
    }
    service.contentType = "text/plain; charset=windows-1251";
    serveFolder(service, folder);
    std::printf("[server]\nCustomURL=%s\n", qPrintable(service.url().toString()));
    std::fflush(stdout);

    // The folder is read again now and then, so that files can change while it runs;
    // each new request is printed.
    QTimer poll;
    qsizetype printed = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (; printed < service.requests().size(); ++printed) {
            const FakeUpdateService::Request &request = service.requests()[printed];
            std::printf("%s %s\n", qPrintable(FakeUpdateService::kindOf(request)),
                        qPrintable(request.field(QStringLiteral("exe"))));
        }
        std::fflush(stdout);
        serveFolder(service, folder);
    });
    poll.start(200);
    return app.exec();
}
