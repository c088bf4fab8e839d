/*
 * Writes through QSaveFile, which fills a temporary file and puts it in place of the target only
 * at commit.
 */
#include "DeclFileWrite.h"

#include <QSaveFile>

#include "EQdException.h"

void CommitDeclFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    auto fail = [&path](const QString &reason) {
        throw EQdException(QStringLiteral("Грешка при запис на файла %1: %2").arg(path, reason));
    };
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        // The reason is read first because cancelWriting replaces the error text with its own.
        const QString reason = file.errorString();
        file.cancelWriting();
        fail(reason);
    }
    if (!file.commit())
        fail(file.errorString());
}
