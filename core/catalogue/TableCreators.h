#pragma once

#include <QString>

// The creators of the firm's tables. Each records the table's registered fields
// and migration steps (AddField, AddProc) and, when the table is missing from the
// folder, creates it in the current layout with its indexes and its follow-up
// (seed rows, the version row) all or nothing. Folder is the data folder.

// Calls the creator of the table Name (exact, case-sensitive); other names do nothing.
void CreateTableByName(const QString &folder, const QString &name);

// FileName "dolmVedom" makes the payroll sheet. Any other name makes a plain table of
// the sheet's current layout (the renumbering's work copy "dolmVedomPren"): it records
// nothing and writes no version row.
void CreateVedomTable(const QString &folder, const QString &fileName);
void CreateExtTable(const QString &folder);
void CreateDecaTable(const QString &folder);
void CreateCatTable(const QString &folder);
void CreateSobstTable(const QString &folder);
void CreateDiskTable(const QString &folder);
void CreateObezVidTable(const QString &folder);
void CreateObezDefsTable(const QString &folder);
void CreateObezTable(const QString &folder);
void CreateBankiTable(const QString &folder);
void CreateParagraphsTable(const QString &folder);
void CreatePlatejniTable(const QString &folder);
void CreateGDTable(const QString &folder);
void CreateGDMesecTable(const QString &folder);
void CreateNomTable(const QString &folder);
void CreateBolnTable(const QString &folder);
void CreateDisk6Table(const QString &folder);
void CreateIzrTable(const QString &folder);
void CreateSmetkiTable(const QString &folder);
void CreateKontTable(const QString &folder);
void CreateKontSmeTable(const QString &folder);
void CreateConfigTable(const QString &folder);
void CreateOtdeliTable(const QString &folder);
void CreateDogTable(const QString &folder);
void CreateUv62Table(const QString &folder);
void CreateLockTable(const QString &folder);
void CreateIzrPrispTable(const QString &folder);
void CreateDKTTable(const QString &folder);
void CreateDocs3Table(const QString &folder);
void CreateDog2Table(const QString &folder);
void CreateDosieTable(const QString &folder);
void CreatePrisTable(const QString &folder);
void CreateBolnList2Table(const QString &folder);
void CreateUP2Table(const QString &folder);
void CreateUP2detTable(const QString &folder);
