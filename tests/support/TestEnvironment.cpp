#include "TestEnvironment.h"

#include <cstdlib>

#include <QDir>

namespace {
QString s_root;
}

void IsolateUserFolders()
{
    // Inside the temporary folder of the process that started this one, when that
    // is a test too: a child that ends abruptly leaves its folder to the parent's
    // clean-up instead of in /tmp.
    const QByteArray base = qEnvironmentVariableIsEmpty("TMPDIR") ? QByteArray("/tmp") : qgetenv("TMPDIR");
    QByteArray pattern = base + "/qdtest-XXXXXX";
    const char *made = mkdtemp(pattern.data());
    if (!made)
        std::abort();
    s_root = QString::fromLocal8Bit(made);
    const struct { const char *var; const char *sub; } folders[] = {
        {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"},
        {"XDG_RUNTIME_DIR", "runtime"}, {"TMPDIR", "tmp"}, {"HOME", "home"}};
    for (const auto &f : folders) {
        const QString path = s_root + QLatin1Char('/') + QLatin1String(f.sub);
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(f.var, path.toLocal8Bit());
    }
}

QString IsolatedRoot()
{
    return s_root;
}
