// The loopback upload service on its own, for trying the uploader by hand:
//   qd_upload_service [port] [answer]
// listens on 127.0.0.1 (port 0: one the system picks), prints the address to put in
// "qdUpdate.ini" ([server] UploadURL) and each upload's parts as they arrive, and
// answers every upload with the answer ("true" unless given).
#include <cstdio>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHostAddress>

#include "Cp1251.h"
#include "QdNumbers.h"
#include "TLoopbackUploadService.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    KeepNumbersLocaleFree();
    const QStringList arguments = app.arguments();
    const quint16 port = arguments.size() > 1 ? quint16(arguments[1].toUInt()) : 0;
    TLoopbackUploadService service;
    service.SetAnswer(200, arguments.size() > 2 ? arguments[2].toUtf8() : QByteArray("true"));
    if (!service.Listen(port)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", unsigned(port));
        return 1;
    }
    std::printf("[server]\nUploadURL=%s\n", qPrintable(service.Address().toString()));
    std::fflush(stdout);
    QObject::connect(&service, &TLoopbackUploadService::RequestReceived, [&service] {
        const TUploadRequest &request = service.Requests().back();
        std::printf("%s %s, %s\n", request.Method.constData(), request.Target.constData(),
                    request.MultipartWellFormed ? "multipart" : "not multipart");
        for (const TUploadedPart &part : request.Parts) {
            if (part.HasFileName)
                std::printf("  %s: file \"%s\", %lld bytes, MD5 %s\n", part.Name.constData(),
                            part.FileName.constData(), static_cast<long long>(part.Data.size()),
                            QCryptographicHash::hash(part.Data, QCryptographicHash::Md5).toHex().constData());
            else
                std::printf("  %s: %s\n", part.Name.constData(),
                            Cp1251::toUnicode(part.Data).toUtf8().constData());
        }
        std::fflush(stdout);
    });
    return app.exec();
}
