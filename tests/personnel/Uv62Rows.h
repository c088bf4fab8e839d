/*
 * Gives tests a complete row of dolmUv62, so that each one names just the columns that matter to
 * it.
 */
#pragma once

#include <QString>
#include <QVariantMap>

#include "FolderDb.h"
#include "InsertRecord.h"

// A stored art. 62 notification of a new contract of Иван Петров Иванов; the columns
// given replace the defaults. Its ID.
inline int InsertUv62(const FolderDb &db, const QVariantMap &columns = {})
{
    QVariantMap values{{QStringLiteral("KodKor"), 0},
                       {QStringLiteral("TipDoc"), 1},
                       {QStringLiteral("IsLn4"), 0},
                       {QStringLiteral("EGN"), QStringLiteral("7501011234")},
                       {QStringLiteral("FirstName"), QStringLiteral("Иван")},
                       {QStringLiteral("SurName"), QStringLiteral("Петров")},
                       {QStringLiteral("Family"), QStringLiteral("Иванов")},
                       {QStringLiteral("DogOsnov"), 1},
                       {QStringLiteral("DogDate"), QStringLiteral("2009-02-03")},
                       {QStringLiteral("DogVuznagr"), 850.0},
                       {QStringLiteral("ID_NKPD"), QStringLiteral("24110001")},
                       {QStringLiteral("ImeDluj"), QStringLiteral("Счетоводител")},
                       {QStringLiteral("ID_NKID"), QStringLiteral("6920")}};
    // QVariantMap::insert replaces the value of a key already held and adds a new key, so a caller
    // can also set a column that has no default, such as DogNomer.
    for (auto it = columns.begin(); it != columns.end(); ++it)
        values.insert(it.key(), it.value());
    InsertRecord(db, QStringLiteral("dolmUv62"), values);
    // Taking the highest ID as the new row's relies on IDs that grow and on no other insert in
    // between.
    return db.scalar(QStringLiteral("select max(ID) from dolmUv62")).toInt();
}
