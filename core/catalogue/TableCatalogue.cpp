/*
 * Builds the table declarations once, on first use, and answers lookups by name from that single
 * list. FindTableDecl scans it in order, and PrimaryIndexFields builds on that search to resolve a
 * table's key.
 */
#include "TableCatalogue.h"

#include "CatalogueTables.h"

namespace {

std::vector<TTableDecl> buildCatalogue()
{
    // The order here is the order TableNamesInCreationOrder reports, so moving an entry changes
    // the creation order.
    return {VedomTableDecl(),    ExtTableDecl(),      DecaTableDecl(),      CatTableDecl(),
            SobstTableDecl(),    DiskTableDecl(),     ObezVidTableDecl(),   ObezDefsTableDecl(),
            ObezTableDecl(),     BankiTableDecl(),    ParagraphsTableDecl(), PlatejniTableDecl(),
            GDTableDecl(),       GDMesecTableDecl(),  NomTableDecl(),       BolnTableDecl(),
            Disk6TableDecl(),    IzrTableDecl(),      SmetkiTableDecl(),    KontTableDecl(),
            KontSmeTableDecl(),  ConfigTableDecl(),   OtdeliTableDecl(),    DogTableDecl(),
            Uv62TableDecl(),     LockTableDecl(),     IzrPrispTableDecl(),  DKTTableDecl(),
            Docs3TableDecl(),    Dog2TableDecl(),     DosieTableDecl(),     PrisTableDecl(),
            BolnList2TableDecl(), UP2TableDecl(),     UP2detTableDecl()};
}

} // namespace

const std::vector<TTableDecl> &Catalogue()
{
    static const std::vector<TTableDecl> s_catalogue = buildCatalogue();
    return s_catalogue;
}

const TTableDecl *FindTableDecl(const QString &name)
{
    for (const TTableDecl &table : Catalogue()) {
        // The pointer refers into the static const list, so it stays valid while the program runs
        // and callers must not delete it.
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

QStringList TableNamesInCreationOrder()
{
    QStringList names;
    for (const TTableDecl &table : Catalogue())
        names << table.name;
    return names;
}

QStringList PrimaryIndexFields(const QString &table)
{
    const TTableDecl *decl = FindTableDecl(table);
    // The work copy has no entry of its own, so its key is taken from the table it copies.
    if (!decl && table.compare(QStringLiteral("dolmVedomPren"), Qt::CaseInsensitive) == 0)
        decl = FindTableDecl(QStringLiteral("dolmVedom"));
    if (!decl)
        return {};
    QStringList fields;
    for (const QString &name : decl->primary.fields) {
        // A key name that matches no declared field is passed on as the index spells it, not
        // dropped.
        const TFieldDecl *field = decl->findField(name);
        fields << (field ? field->name : name);
    }
    return fields;
}
