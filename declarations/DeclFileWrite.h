#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at the path with the bytes, whole: an error (raised as
// EQdException naming the file) leaves the previous file as it was.
void CommitDeclFile(const QString &path, const QByteArray &bytes);
