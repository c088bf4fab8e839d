#pragma once

#include <functional>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "FolderDb.h"
#include "Transaction.h"

// Damage done to a folder's database file for the tests of the table check. Each
// helper closes the folder's connection first (which moves the journal into the
// file) and leaves it closed.
namespace TableDamage {

// The marker in the name of a row of dolmDog: "row0017;" repeated, so that it fills
// the table's pages and never appears in an index.
inline QString dogName(int row)
{
    return QStringLiteral("row%1;").arg(row, 4, 10, QLatin1Char('0')).repeated(10);
}
inline QString dogEgn(int row)
{
    return QStringLiteral("E%1").arg(row, 9, 10, QLatin1Char('0'));
}

// Rows 1..count of dolmDog (ID = row).
inline void fillDog(const FolderDb &db, int count)
{
    RunInTransaction(db, [&] {
        for (int row = 1; row <= count; ++row)
            db.exec(QStringLiteral("insert into \"dolmDog\" (\"ID\", \"EGN\", \"Ime\") values (?, ?, ?)"),
                    {row, dogEgn(row), dogName(row)});
    });
}

inline qint64 rootPage(const FolderDb &db, const QString &name)
{
    return db.scalar(QStringLiteral("select rootpage from sqlite_master where name=?"), {name}).toLongLong();
}

// Runs the edit on the bytes of each page for which it returns true; returns the
// number of pages changed.
inline int editPages(const QString &folder, const std::function<bool(qint64 page, QByteArray &bytes)> &edit)
{
    qint64 pageSize = 0;
    {
        const FolderDb db(folder);
        pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    }
    FolderDb::close(folder);
    QFile file(FolderDb::databaseFile(folder));
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 pages = file.size() / pageSize;
    int changed = 0;
    for (qint64 page = 1; page <= pages; ++page) {
        file.seek((page - 1) * pageSize);
        QByteArray bytes = file.read(pageSize);
        if (!edit(page, bytes))
            continue;
        EXPECT_EQ(bytes.size(), pageSize);
        file.seek((page - 1) * pageSize);
        file.write(bytes);
        ++changed;
    }
    return changed;
}

// Changes one key of the primary index of dolmDog on its page: the index no longer
// matches the rows, while the page itself stays well formed.
inline void damageDogIndex(const QString &folder, int row)
{
    const QByteArray key = dogEgn(row).toLatin1();
    const int changed = editPages(folder, [&](qint64, QByteArray &bytes) {
        const qsizetype at = bytes.indexOf(key);
        if (bytes.at(0) != char(0x0A) || at < 0) // an index leaf page
            return false;
        bytes[at + 1] = '9';
        return true;
    });
    ASSERT_EQ(changed, 1) << "the key was not found on an index page";
}

// Overwrites with garbage the leaf page of dolmDog's primary index that holds the
// key of the row: SQLite can neither rebuild nor drop the index then, while every
// row of the table still reads.
inline void garbleDogIndex(const QString &folder, int row)
{
    const QByteArray key = dogEgn(row).toLatin1();
    const int changed = editPages(folder, [&](qint64, QByteArray &bytes) {
        if (bytes.at(0) != char(0x0A) || !bytes.contains(key)) // an index leaf page
            return false;
        bytes.fill(char(0xA5));
        return true;
    });
    ASSERT_EQ(changed, 1) << "the key was not found on an index page";
}

// Overwrites with garbage every leaf page of dolmDog that holds the row.
inline void damageDogRow(const QString &folder, int row)
{
    const QByteArray marker = dogName(row).left(8).toLatin1();
    const int changed = editPages(folder, [&](qint64, QByteArray &bytes) {
        if (bytes.at(0) != char(0x0D) || !bytes.contains(marker))
            return false;
        bytes.fill(char(0xA5));
        return true;
    });
    ASSERT_EQ(changed, 1);
}

// Overwrites the root page of a table with garbage: not one row can be read.
inline void damageRoot(const QString &folder, const QString &table)
{
    qint64 root = 0;
    {
        const FolderDb db(folder);
        root = rootPage(db, table);
    }
    const int changed = editPages(folder, [&](qint64 page, QByteArray &bytes) {
        if (page != root)
            return false;
        bytes.fill(char(0xA5));
        return true;
    });
    ASSERT_EQ(changed, 1);
}

} // namespace TableDamage
