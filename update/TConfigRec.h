#pragma once

#include <QString>

// The updater's settings as loaded from "qdUpdate.ini".
struct TConfigRec {
    QString listName;    // [config] KlientID, else [config] filename
    QString customUrl;   // [server] CustomURL
    QString proxyServer; // [proxy] server
    int proxyPort = 8080; // [proxy] port
};
