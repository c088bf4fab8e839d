#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QVariantList>

class FolderDb;

// Writes rows into a new SQLite file (which must not exist) as the table, with the
// column definitions the table has in the folder's database (TableLayout), no
// indexes. Raises EDatabaseError and removes the file when the rows cannot all be
// written.
void WriteRowsToFile(const FolderDb &db, const QString &table, const QStringList &columns,
                     const std::vector<QVariantList> &rows, const QString &path);
