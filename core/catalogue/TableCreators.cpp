/*
 * Creates the tables of a data folder from their catalogue declarations and records their upgrade
 * steps on the way. The named creators all end in createCatalogueTable, which replays a
 * declaration's registrations through AddField and AddProc and then, if the table is missing,
 * builds it in a transaction. CreateVedomTable also has a second path that builds a bare copy
 * under another name without recording anything. CreateTableByName picks the creator from a map
 * keyed by table name. The recorded steps gather in the shared list of TRestInfo.cpp, so calling a
 * creator again can append them again.
 */
#include "TableCreators.h"

#include <functional>
#include <map>

#include "EQdException.h"
#include "FolderDb.h"
#include "TRestInfo.h"
#include "TableCatalogue.h"
#include "Transaction.h"

namespace {

// Turns a name outside the catalogue into an exception, so the callers can use the reference
// without a null check. It points into the static catalogue and does not expire.
const TTableDecl &declOf(const QString &name)
{
    const TTableDecl *decl = FindTableDecl(name);
    if (!decl)
        throw EAssertionFailed(QStringLiteral("Таблицата %1 липсва в каталога").arg(name));
    return *decl;
}

// Creates the table tableName from the layout, with the indexes and follow-up of
// decl, in one transaction.
void createTable(const FolderDb &db, const QString &tableName, const TTableDecl &decl,
                 const std::vector<TFieldDecl> &fields, bool withFollowUp)
{
    // The follow-up runs inside the same transaction as the creation, so an exception from any
    // action also undoes the table and its indexes. A half-prepared table would otherwise pass the
    // existence test on the next call and never get its follow-up.
    RunInTransaction(db, [&] {
        CreateTableFromDecl(db, tableName, fields, decl.primary, decl.secondary);
        if (withFollowUp) {
            for (const auto &action : decl.followUp)
                action(db.folder());
        }
    });
}

// The creator pattern: record the registrations, and create the missing table.
void createCatalogueTable(const QString &folder, const QString &name)
{
    const TTableDecl &decl = declOf(name);
    const FolderDb db(folder);
    // Existence is read once, before anything is recorded, and decides both the early return and
    // the creation below.
    const bool exists = db.tableExists(decl.name);
    // For such a table nothing is recorded once it exists, so its registrations reach the step
    // list only in a pass that finds it missing.
    if (exists && !decl.registersWhenExists)
        return;

    // The catalogue is shared and const, so the work is done on a copy. Its registrations are
    // emptied because AddField appends each field again; without that every registered field would
    // stand in the copy twice. With registrations field A, migration P, field B, the loop records
    // three steps, while the copy ends up holding just A and B, since AddProc does not touch the
    // table.
    TTableDecl table = decl;
    table.registrations.clear();
    for (const TRegistration &reg : decl.registrations) {
        // A migration is recorded under the name in its own registration, which may differ from
        // decl.name; a field is recorded under the name of the table copy.
        if (reg.isProc)
            AddProc(reg.tableName, reg.stepName, reg.routine, reg.version);
        else
            AddField(table, reg.field.name, reg.field.kind, reg.field.size, reg.field.required,
                     reg.version);
    }
    // Must follow the loop, because the copy's layout is complete only after every AddField. If
    // the creation throws, the database rolls back but the steps recorded above stay in the list.
    if (!exists)
        createTable(db, decl.name, decl, table.currentFields(), true);
}

void createNamed(const char *name, const QString &folder)
{
    createCatalogueTable(folder, QString::fromLatin1(name));
}

} // namespace

// Accepts a table name or a file-style name: "dolmVedomPren.DB" loses its last three characters
// and becomes "dolmVedomPren", and "dolmVedom.db" leads to the ordinary creator.
void CreateVedomTable(const QString &folder, const QString &fileName)
{
    const QString dolmVedom = QStringLiteral("dolmVedom");
    QString tableName = fileName;
    if (tableName.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive))
        tableName.chop(3);
    // The comparison ignores letter case and the constant is passed on, so "DOLMVEDOM" still
    // creates the table under its declared spelling.
    if (tableName.compare(dolmVedom, Qt::CaseInsensitive) == 0) {
        createCatalogueTable(folder, dolmVedom);
        return;
    }
    // A work copy: the sheet's layout and key, nothing recorded, no version row.
    const TTableDecl &decl = declOf(dolmVedom);
    // The catalogue's declaration is used directly here, its registrations intact, so
    // currentFields needs no replay. A copy that already exists is left alone, rows and layout
    // included; a caller wanting a fresh one has to remove it first.
    const FolderDb db(folder);
    if (!db.tableExists(tableName))
        createTable(db, tableName, decl, decl.currentFields(), false);
}

// These one-line creators share one signature, taking just the folder, which lets the map in
// CreateTableByName store them directly. The literal must match a catalogue name apart from letter
// case, or declOf throws.
void CreateExtTable(const QString &folder) { createNamed("dolmExt", folder); }
void CreateDecaTable(const QString &folder) { createNamed("dolmDeca", folder); }
void CreateCatTable(const QString &folder) { createNamed("dolmCat", folder); }
void CreateSobstTable(const QString &folder) { createNamed("dolmSobst", folder); }
void CreateDiskTable(const QString &folder) { createNamed("dolmDisk", folder); }
void CreateObezVidTable(const QString &folder) { createNamed("dolmObezVid", folder); }
void CreateObezDefsTable(const QString &folder) { createNamed("dolmObezDefs", folder); }
void CreateObezTable(const QString &folder) { createNamed("dolmObez", folder); }
void CreateBankiTable(const QString &folder) { createNamed("dolmBanki", folder); }
void CreateParagraphsTable(const QString &folder) { createNamed("dolmParagraphs", folder); }
void CreatePlatejniTable(const QString &folder) { createNamed("dolmPlatejni", folder); }
void CreateGDTable(const QString &folder) { createNamed("dolmGD", folder); }
void CreateGDMesecTable(const QString &folder) { createNamed("dolmGDMesec", folder); }
void CreateNomTable(const QString &folder) { createNamed("dolmNom", folder); }
void CreateBolnTable(const QString &folder) { createNamed("dolmBoln", folder); }
void CreateDisk6Table(const QString &folder) { createNamed("dolmDisk6", folder); }
void CreateIzrTable(const QString &folder) { createNamed("dolmIzr", folder); }
void CreateSmetkiTable(const QString &folder) { createNamed("dolmSmetki", folder); }
void CreateKontTable(const QString &folder) { createNamed("dolmKont", folder); }
void CreateKontSmeTable(const QString &folder) { createNamed("dolmKontSme", folder); }
void CreateConfigTable(const QString &folder) { createNamed("dolmConfig", folder); }
void CreateOtdeliTable(const QString &folder) { createNamed("dolmOtdeli", folder); }
void CreateDogTable(const QString &folder) { createNamed("dolmDog", folder); }
void CreateUv62Table(const QString &folder) { createNamed("dolmUv62", folder); }
void CreateLockTable(const QString &folder) { createNamed("dolmLock", folder); }
void CreateIzrPrispTable(const QString &folder) { createNamed("dolmIzrPrisp", folder); }
void CreateDKTTable(const QString &folder) { createNamed("dolmDKT", folder); }
void CreateDocs3Table(const QString &folder) { createNamed("dolmDocs3", folder); }
void CreateDog2Table(const QString &folder) { createNamed("dolmDog2", folder); }
void CreateDosieTable(const QString &folder) { createNamed("dolmDosie", folder); }
void CreatePrisTable(const QString &folder) { createNamed("dolmPris", folder); }
void CreateBolnList2Table(const QString &folder) { createNamed("dolmBolnList2", folder); }
void CreateUP2Table(const QString &folder) { createNamed("dolmUP2", folder); }
void CreateUP2detTable(const QString &folder) { createNamed("dolmUP2det", folder); }

void CreateTableByName(const QString &folder, const QString &name)
{
    using Creator = std::function<void(const QString &)>;
    // Built on the first call and kept. The dolmVedom entry needs a lambda because its creator
    // takes a second argument. A table added to the catalogue needs an entry here too.
    static const std::map<QString, Creator> s_creators = {
        {QStringLiteral("dolmVedom"),
         [](const QString &f) { CreateVedomTable(f, QStringLiteral("dolmVedom")); }},
        {QStringLiteral("dolmExt"), CreateExtTable},
        {QStringLiteral("dolmDeca"), CreateDecaTable},
        {QStringLiteral("dolmCat"), CreateCatTable},
        {QStringLiteral("dolmSobst"), CreateSobstTable},
        {QStringLiteral("dolmDisk"), CreateDiskTable},
        {QStringLiteral("dolmObezVid"), CreateObezVidTable},
        {QStringLiteral("dolmObezDefs"), CreateObezDefsTable},
        {QStringLiteral("dolmObez"), CreateObezTable},
        {QStringLiteral("dolmBanki"), CreateBankiTable},
        {QStringLiteral("dolmParagraphs"), CreateParagraphsTable},
        {QStringLiteral("dolmPlatejni"), CreatePlatejniTable},
        {QStringLiteral("dolmGD"), CreateGDTable},
        {QStringLiteral("dolmGDMesec"), CreateGDMesecTable},
        {QStringLiteral("dolmNom"), CreateNomTable},
        {QStringLiteral("dolmBoln"), CreateBolnTable},
        {QStringLiteral("dolmDisk6"), CreateDisk6Table},
        {QStringLiteral("dolmIzr"), CreateIzrTable},
        {QStringLiteral("dolmSmetki"), CreateSmetkiTable},
        {QStringLiteral("dolmKont"), CreateKontTable},
        {QStringLiteral("dolmKontSme"), CreateKontSmeTable},
        {QStringLiteral("dolmConfig"), CreateConfigTable},
        {QStringLiteral("dolmOtdeli"), CreateOtdeliTable},
        {QStringLiteral("dolmDog"), CreateDogTable},
        {QStringLiteral("dolmUv62"), CreateUv62Table},
        {QStringLiteral("dolmLock"), CreateLockTable},
        {QStringLiteral("dolmIzrPrisp"), CreateIzrPrispTable},
        {QStringLiteral("dolmDKT"), CreateDKTTable},
        {QStringLiteral("dolmDocs3"), CreateDocs3Table},
        {QStringLiteral("dolmDog2"), CreateDog2Table},
        {QStringLiteral("dolmDosie"), CreateDosieTable},
        {QStringLiteral("dolmPris"), CreatePrisTable},
        {QStringLiteral("dolmBolnList2"), CreateBolnList2Table},
        {QStringLiteral("dolmUP2"), CreateUP2Table},
        {QStringLiteral("dolmUP2det"), CreateUP2detTable},
    };
    // QString keys compare by exact case, unlike FindTableDecl: "dolmvedom" is found in the
    // catalogue but not here. A miss is silent, so neither a misspelled name nor "dolmVedomPren"
    // creates anything or raises an error.
    const auto found = s_creators.find(name);
    if (found != s_creators.end())
        found->second(folder);
}
