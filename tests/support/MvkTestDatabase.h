#pragma once

#include <gtest/gtest.h>

#include <QString>

// A small database of the accounting product for the tests of the accounting link: a
// Firebird 3 file made by isql-fb with the embedded engine, its lock and temporary
// folders in the same temporary folder (FIREBIRD_LOCK, FIREBIRD_TMP), holding the
// chart "sme" and the nomenclatures "nom" with Cyrillic names in WIN1251 columns:
//   sme: 421 "Персонал" (nivo 2: nomenclatures 1, 2), 4211 "Персонал – работници"
//        (nivo 1: 1), 453 "Разчети за данъци" (nivo 0), 604 "Разходи за заплати"
//        (nivo 3: 1, 2, 3), 4011 "Доставчици" (nivo 0);
//   nom: 1 → 1 "Иванов Щерев", 2 "Петрова"; 2 → 10 "Цех", 20 "Администрация";
//        3 → 100 "Обект Юг".
struct TMvkTestDb
{
    // The database file; empty when it could not be made.
    QString Path;
    // What failed (the program, the engine or the driver), empty on success.
    QString Failure;
};

// Makes the database in Folder with the isql program named (a path or a name looked
// up in PATH) and opens it once through the QIBASE driver.
TMvkTestDb CreateMvkTestDatabase(const QString &Folder, const QString &IsqlProgram);

// The database of this test process, made at the first call in a temporary folder
// that lives until the process ends.
const TMvkTestDb &MvkTestDatabase();

// Names db the process's database, or skips the test naming what failed.
#define QD_REQUIRE_MVK_DATABASE(db)                                                                                   \
    const TMvkTestDb &db = MvkTestDatabase();                                                                         \
    if (!db.Failure.isEmpty())                                                                                        \
    GTEST_SKIP() << "No Firebird engine for the accounting link: " << db.Failure.toStdString()
