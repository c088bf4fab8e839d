#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

inline QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// Compares with the golden file of the test data; a differing result is left in the
// temporary folder for inspection.
inline void ExpectGolden(const QByteArray &bytes, const QString &name)
{
    const QByteArray golden = ReadBytes(QStringLiteral(QD_TEST_DATA "/") + name);
    if (bytes != golden) {
        QFile out(QDir::temp().filePath(name));
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
        ADD_FAILURE() << "differs from " << name.toStdString() << "; result in "
                      << out.fileName().toStdString();
    }
}
