#include "MigrationSteps.h"

#include <functional>

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "Currency.h"
#include "DataField.h"
#include "DataSet.h"
#include "DataSetRoutines.h"
#include "DayBits.h"
#include "EDatabaseError.h"
#include "ConfigTable.h"
#include "FolderDb.h"
#include "MonthKey.h"
#include "IUpgradeEngine.h"
#include "InitializeTables.h"
#include "RestructureTables.h"
#include "TRestInfo.h"
#include "TableCatalogue.h"
#include "TableCreators.h"
#include "TableSideCopy.h"
#include "TableSeeds.h"
#include "Transaction.h"
#include "UnlessBusy.h"

namespace {

// ---- the working days of 2002 and 2003 ----

struct TWorkMonth {
    int year;
    int month;
    int brDni;            // the working days of the month
    int holidays[3];      // weekdays that are no working days; 0 ends the list
};

// Monday to Friday of each month without its holidays.
const TWorkMonth s_workMonths2002_2003[] = {
    {2002, 1, 22, {1}},      {2002, 2, 20, {}},       {2002, 3, 21, {}},
    {2002, 4, 22, {}},       {2002, 5, 20, {1, 6, 24}}, {2002, 6, 20, {}},
    {2002, 7, 23, {}},       {2002, 8, 22, {}},       {2002, 9, 20, {6}},
    {2002, 10, 23, {}},      {2002, 11, 21, {}},      {2002, 12, 19, {25, 26, 31}},
    {2003, 1, 22, {1}},      {2003, 2, 20, {}},       {2003, 3, 20, {3}},
    {2003, 4, 21, {28}},     {2003, 5, 20, {1, 6}},   {2003, 6, 21, {}},
    {2003, 7, 23, {}},       {2003, 8, 21, {}},       {2003, 9, 21, {22}},
    {2003, 10, 23, {}},      {2003, 11, 20, {}},      {2003, 12, 20, {24, 25, 26}},
};

int workDayBits(const TWorkMonth &month)
{
    auto bits = DefaultWorkDayBits(QDate(month.year, month.month, 1));
    for (int day : month.holidays) {
        if (day == 0)
            break;
        SetDayBit(bits, day, false);
    }
    return static_cast<int>(bits);
}

// ---- the recreate steps ----

// Runs the test query of a recreate step: true when it reads, false when it fails
// for any reason but a busy or locked database, which is raised.
bool testQueryReads(const FolderDb &db, const QString &sql, const QVariant &value)
{
    return SucceedsUnlessBusy([&] {
        QSqlQuery q = db.exec(sql, {value});
        while (q.next()) {
        }
        if (q.lastError().isValid())
            throw EDatabaseError(q.lastError(), sql);
    });
}

// A table that the test query cannot read is copied into the old-tables folder and
// then dropped and created anew in the current layout, both in one transaction. A
// missing table has nothing to copy and is only created. When the copy fails, the
// table stays and the error is raised.
void recreateWhenUnreadable(const FolderDb &db, const QString &table, const QString &testSql,
                            const QVariant &testValue, const QString &subFolder,
                            const std::function<void(const QString &)> &creator)
{
    if (testQueryReads(db, testSql, testValue))
        return;
    if (db.tableExists(table))
        CopyTableToSideFile(db, table, subFolder);
    RunInTransaction(db, [&] {
        DropTable(db, table);
        creator(db.folder());
    });
}

} // namespace

void Rest_FillDniTrStaz(const TRestContext &context)
{
    IUpgradeEngine &engine = context.Engine();
    DataSet rows{context.db};
    // The version row (nomer 0) and the firm row (nomer -1) are no payroll rows.
    rows.setLiveQuery(QStringLiteral("dolmVedom"),
                      QStringLiteral("vid<>? and BrDniStaz is null and nomer>?"), {1, 0});
    rows.open();
    for (rows.first(); !rows.eof(); rows.next()) {
        const QDate month = rows.fieldByName(QStringLiteral("Godina_mesec")).asDate();
        const int days = engine.WorkDaysOfRow(month.year(), month.month(), rows);
        rows.fieldByName(QStringLiteral("BrDniStaz")).setAsFloat(days);
        rows.post();
    }
}

void Rest_CorrectBolnObezVids(const TRestContext &context)
{
    const FolderDb &db = context.db;
    db.exec(QStringLiteral("update dolmObezVid set OblSocOs=?, OblZOV=?, OblDZPO=? "
                           "where InternalVid=? or InternalVid=?"),
            {0, 0, 0, 1, 2});
}

void Rest_AddRabDniBits_2002_2003(const TRestContext &context)
{
    IUpgradeEngine &engine = context.Engine();
    const FolderDb &db = context.db;
    bool written = false;
    for (const TWorkMonth &month : s_workMonths2002_2003) {
        const QDate firstDay(month.year, month.month, 1);
        const QVariant key = MonthKey(firstDay);
        const int bits = workDayBits(month);
        QSqlQuery present =
            db.exec(QStringLiteral("select RabDniBits from dolmExt where Godina_Mesec=?"), {key});
        if (present.next()) {
            if (!present.value(0).isNull())
                continue;
            present.finish();
            db.exec(QStringLiteral("update dolmExt set RabDniBits=?, BrDni=? where Godina_Mesec=? "
                                   "and RabDniBits is null"),
                    {bits, month.brDni, key});
        } else {
            present.finish();
            db.exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, RabDniBits, "
                                   "MRZ) values (?, ?, ?, ?, ?)"),
                    {key, firstDay.daysInMonth(), month.brDni, bits,
                     engine.StatutoryMRZ(month.year, month.month).toStorage()});
        }
        written = true;
    }
    if (written)
        engine.DropMesecCache();
}

void Rest_RecreateDolmDisk(const TRestContext &context)
{
    recreateWhenUnreadable(context.db, QStringLiteral("dolmDisk"),
                           QStringLiteral("select * from dolmDisk where Vid=?"), 32000,
                           QStringLiteral("Rest_OldDisk"), CreateDiskTable);
}

void Rest_FindBolnMesecList(const TRestContext &context)
{
    // BolnGodina_Mesec is a timestamp column; its date part is the month key.
    const QDate newMonth(2005, 1, 1);
    const FolderDb &db = context.db;
    const int present =
        db.scalar(QStringLiteral("select count(*) cnt from dolmBoln "
                                 "where substr(BolnGodina_Mesec, 1, 10)=?"),
                  {MonthKey(newMonth)})
            .toInt();
    if (present != 0)
        return;
    const QVariant earliest =
        db.scalar(QStringLiteral("select distinct BolnGodina_Mesec from dolmBoln "
                                 "where BolnGodina_Mesec is not null order by BolnGodina_Mesec"));
    if (!earliest.isValid())
        return;

    DataSet source(db);
    source.setLiveQuery(QStringLiteral("dolmBoln"), QStringLiteral("BolnGodina_Mesec=?"),
                        {earliest});
    source.open();
    DataSet target(db);
    target.setLiveQuery(QStringLiteral("dolmBoln"),
                        QStringLiteral("substr(BolnGodina_Mesec, 1, 10)=?"), {MonthKey(newMonth)});
    target.open();
    for (source.first(); !source.eof(); source.next()) {
        target.append();
        if (!CopySameNamedFields(source, target))
            throw EDatabaseError(
                QStringLiteral("Редът на болничните не може да се копира за месец 01.2005."));
        target.fieldByName(QStringLiteral("BolnGodina_Mesec")).setAsDateTime(newMonth.startOfDay());
        target.post();
    }
}

void Rest_UpdateParagraphs(const TRestContext &context)
{
    if (ParagraphsDone() && context.version != 0)
        return;
    AddMissingParagraphs(context.folder());
    SetParagraphsDone(true);
}

void Rest_RecreateDolmDisk6(const TRestContext &context)
{
    recreateWhenUnreadable(context.db, QStringLiteral("dolmDisk6"),
                           QStringLiteral("select * from dolmDisk6 where F59=?"),
                           QStringLiteral("AA"), QStringLiteral("Rest_OldDisk"), CreateDisk6Table);
}

void Rest_RecreateDolmUv62(const TRestContext &context)
{
    recreateWhenUnreadable(context.db, QStringLiteral("dolmUv62"),
                           QStringLiteral("select * from dolmUv62 where DogNomer=?"),
                           QStringLiteral("AA"), QStringLiteral("Rest_OldUv62"), CreateUv62Table);
}

void Rest_MoveNomInvalid2(const TRestContext &context)
{
    const FolderDb &db = context.db;
    QStringList columns;
    for (const QString &column : db.columnNames(QStringLiteral("dolmNom")))
        columns << column.toLower();
    QString from;
    if (columns.contains(QStringLiteral("inv")))
        from = QStringLiteral("inv");
    else if (columns.contains(QStringLiteral("invalid2")))
        from = QStringLiteral("invalid2");
    else
        return;
    db.exec(QStringLiteral("update dolmNom set aInv=") + FolderDb::quoted(from));
}

void Rest_WidenBankName(const TRestContext &context)
{
    // The name column gets the type the catalogue declares for it now.
    const TTableDecl *banks = FindTableDecl(QStringLiteral("dolmBanki"));
    const TFieldDecl *name = banks ? banks->findField(QStringLiteral("Ime")) : nullptr;
    if (!name)
        throw EDatabaseError(QStringLiteral("Полето Ime на dolmBanki липсва в каталога."));
    ChangeFieldsType(context.folder(), QStringLiteral("dolmBanki"), {name->name}, SqlTypeOf(*name));
}

void Rest_PorNomer2011(const TRestContext &context)
{
    const FolderDb &db = context.db;
    bool isNumber = false;
    int number = ReadConfigValue(db, QStringLiteral("firma_porNomer_sega")).trimmed().toInt(&isNumber);
    if (!isNumber)
        number = 0;
    // An ordinal number stored already is never overwritten.
    const auto writeWhenEmpty = [&](const QString &key, int value) {
        if (ReadConfigValue(db, key).isEmpty())
            WriteConfigValue(db, key, QString::number(value));
    };
    writeWhenEmpty(QStringLiteral("porN_2011"), number >= 2 ? number + 2 : number);
    writeWhenEmpty(QStringLiteral("porN_2010"), number);
}

void Rest_GDMesecKeyByYear(const TRestContext &context)
{
    const FolderDb &db = context.db;
    const QString table = QStringLiteral("dolmGDMesec");
    const TTableDecl *decl = FindTableDecl(table);
    if (!decl)
        throw EDatabaseError(QStringLiteral("Таблицата dolmGDMesec липсва в каталога."));
    // The index statement of the declared primary index, as a fresh folder gets it.
    QString createIndex;
    for (const QString &statement : TableDeclStatements(table, decl->currentFields(), decl->primary, {}))
        if (statement.startsWith(QLatin1String("CREATE UNIQUE INDEX")))
            createIndex = statement;
    if (createIndex.isEmpty())
        throw EDatabaseError(QStringLiteral("Таблицата dolmGDMesec няма първичен индекс в каталога."));
    // The old key (month and number) was stricter than the new one, so no stored row
    // can break the new index.
    RunInTransaction(db, [&] {
        db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(FolderDb::quoted(table + QLatin1String("_PK"))));
        db.exec(createIndex);
    });
}
