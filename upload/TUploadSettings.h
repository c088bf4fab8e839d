#pragma once

#include <QString>
#include <QUrl>

#include "THttpClient.h"

// Where and how the uploader posts: the service address and the proxy, read from
// "qdUpdate.ini" beside the uploader's executable.
struct TUploadSettings {
    static constexpr int DefaultProxyPort = 8080;
    // Without data for this long, a transfer counts as timed out.
    static constexpr int DefaultTransferTimeoutMs = THttpClient::DefaultTransferTimeoutMs;

    QUrl Address;
    QString ProxyServer; // empty: no proxy
    int ProxyPort = DefaultProxyPort;
    int TransferTimeoutMs = DefaultTransferTimeoutMs;

    // The address built into the program (https, script "upload.php").
    static QString BuiltInAddress();
    // Reads [proxy] server and port and [server] UploadURL (empty: the built-in
    // address). A missing file gives the defaults. An address that may not be used
    // raises EQdException naming it, before any connection.
    static TUploadSettings Load(const QString &iniFileName);
};
