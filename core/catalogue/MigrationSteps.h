#pragma once

#include <QString>

// The data migrations of the upgrade, recorded by the table creators with their
// table name and version. Each takes the data folder, the table name of its record
// and its since-version, and reports a failure by raising an exception.
// Their bodies come with the upgrade; until then running one is an internal error.

void Rest_FillDniTrStaz(const QString &folder, const QString &table, int version);
void Rest_CorrectBolnObezVids(const QString &folder, const QString &table, int version);
void Rest_AddRabDniBits_2002_2003(const QString &folder, const QString &table, int version);
void Rest_RecreateDolmDisk(const QString &folder, const QString &table, int version);
void Rest_FindBolnMesecList(const QString &folder, const QString &table, int version);
void Rest_UpdateParagraphs(const QString &folder, const QString &table, int version);
void Rest_RecreateDolmDisk6(const QString &folder, const QString &table, int version);
void Rest_RecreateDolmUv62(const QString &folder, const QString &table, int version);
void Rest_MoveNomInvalid2(const QString &folder, const QString &table, int version);
void Rest_WidenBankName(const QString &folder, const QString &table, int version);
void Rest_PorNomer2011(const QString &folder, const QString &table, int version);
