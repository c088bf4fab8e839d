/*
 * Writes the built-in starting rows into existing tables of the database of a given folder. Four
 * of the functions only describe columns and rows and leave the work to seedEmptyTable; the
 * paragraph and account functions look up each key before inserting it. Every function opens its
 * own FolderDb and makes its look-ups and inserts in one RunInTransaction call, so the decision to
 * insert and the inserts belong together. Values are bound by position: a column list and the
 * values of its rows must be changed together and kept in the same order.
 */
#include "TableSeeds.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "FolderDb.h"
#include "Transaction.h"

namespace {

// Selects the constant 1 instead of a column, so a NULL stored in the first row cannot be mistaken
// for the lack of rows. An invalid result means that no row was found.
bool hasRows(const FolderDb &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(FolderDb::quoted(table)))
        .isValid();
}

// Builds one "?" per column, so the number of marks follows the column list: for columns A and B
// the text is INSERT INTO table (A, B) VALUES (?, ?), with the names as quoted() gives them. The
// three texts go into one arg() call, which fills all places at once; a "%1" inside a name is
// therefore not replaced again.
QString insertStatement(const QString &table, const QStringList &columns)
{
    QStringList quoted;
    QStringList marks;
    for (const QString &column : columns) {
        quoted << FolderDb::quoted(column);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(FolderDb::quoted(table), quoted.join(QStringLiteral(", ")),
             marks.join(QStringLiteral(", ")));
}

// Inserts the rows into an empty table; a table with rows is left alone.
void seedEmptyTable(const QString &folder, const QString &table, const QStringList &columns,
                    const std::vector<QVariantList> &rows)
{
    const FolderDb db(folder);
    RunInTransaction(db, [&] {
        // This return leaves only the lambda; the transaction then ends with nothing inserted.
        if (hasRows(db, table))
            return;
        const QString sql = insertStatement(table, columns);
        for (const QVariantList &row : rows)
            db.exec(sql, row);
    });
}

// An empty text is stored as NULL.
const QVariant s_none{};

} // namespace

void SeedCat(const QString &folder)
{
    // The texts are read as UTF-8, so this source must stay saved in that encoding. The values
    // come in the order ImeCat, CatTrud, Flags.
    auto row = [](const char *name, int catTrud, int flags) {
        return QVariantList{QString::fromUtf8(name), catTrud, flags};
    };
    seedEmptyTable(folder, QStringLiteral("dolmCat"),
                   {QStringLiteral("ImeCat"), QStringLiteral("CatTrud"), QStringLiteral("Flags")},
                   {row("Собственик", 3, 0), row("Служител", 3, 0),
                    row("Служител инвалид", 3, 4), row("Работник 3 кат.", 3, 0),
                    row("Работник 2 кат.", 2, 0), row("Работник 1 кат.", 1, 0),
                    row("Обслужващ персонал", 3, 0), row("Управленски персонал", 3, 2),
                    row("Цехово ръководство", 3, 0), row("Управител", 3, 2),
                    row("Прогр.за заетост", 3, 16), row("Прогр.за заетост", 3, 16),
                    row("Учител", 3, 32)});
}

void SeedObezVid(const QString &folder)
{
    // The kinds 3 to 7 also carry TegPar (empty) and TegParIme (the kind's name).
    auto row = [](const char *name, const char *textBrDni, int internalVid, bool socOs, bool zov,
                  bool dzpo, bool sDod, bool withTegPar) {
        // One name fills several columns: Ime and TextSuma always, and TegParIme when withTegPar
        // is set.
        const QString ime = QString::fromUtf8(name);
        // The four bools become 0 or 1, and TegPar is NULL in each row. The third row, for
        // example, gives InternalVid 3, the flags 0, 0, 0, 1, then NULL and its own name.
        // InternalVid 3 occurs in three rows, so it does not identify a row.
        return QVariantList{ime, ime, QString::fromUtf8(textBrDni), internalVid,
                            int(socOs), int(zov), int(dzpo), int(sDod), s_none,
                            withTegPar ? QVariant(ime) : s_none};
    };
    seedEmptyTable(
        folder, QStringLiteral("dolmObezVid"),
        {QStringLiteral("Ime"), QStringLiteral("TextSuma"), QStringLiteral("TextBrDni"),
         QStringLiteral("InternalVid"), QStringLiteral("OblSocOs"), QStringLiteral("OblZOV"),
         QStringLiteral("OblDZPO"), QStringLiteral("Obl_S_DOD"), QStringLiteral("TegPar"),
         QStringLiteral("TegParIme")},
        {row("Болнични-неработотоспособност", "Бр.дни-неработоспособност", 1, false, false,
             false, false, false),
         row("Болнични-раждане", "Бр.дни-раждане", 2, false, false, false, false, false),
         row("Неспазено предизвестие чл.220", "Неспазено предизвестие чл.220", 3, false, false,
             false, true, true),
         row("Обезщ. за уволняване чл.222(1)", "Обезщ. за уволняване чл.222(1)", 3, true, true,
             true, false, true),
         row("Неизползван плат.отп.чл.224", "Неизползван плат.отп.чл.224", 3, false, false,
             false, true, true),
         row("Трудова злополука", "Бр.дни-тр.злополука", 12, false, false, false, true, true),
         row("Проф.болест", "Бр.дни-проф.болест", 13, false, false, false, true, true)});
}

void SeedObezDefs(const QString &folder)
{
    // Both rows share this month and differ in Vid. Their amounts are passed as texts, and the row
    // of Vid 1 leaves arg5 NULL.
    const QString month = QStringLiteral("2002-01-01");
    seedEmptyTable(folder, QStringLiteral("dolmObezDefs"),
                   {QStringLiteral("Godina_Mesec"), QStringLiteral("Vid"), QStringLiteral("arg2"),
                    QStringLiteral("arg5")},
                   {{month, 1, QStringLiteral("80"), s_none},
                    {month, 2, QStringLiteral("135"), QStringLiteral("90")}});
}

void SeedBanki(const QString &folder)
{
    // Both rows get the same Klon and Nareditel 0. The bank codes are bound as texts, not as
    // numbers.
    const QString klon = QStringLiteral("Пловдив");
    seedEmptyTable(folder, QStringLiteral("dolmBanki"),
                   {QStringLiteral("Nareditel"), QStringLiteral("Klon"), QStringLiteral("Ime"),
                    QStringLiteral("BankovKod")},
                   {{0, klon, QStringLiteral("СИБ"), QStringLiteral("88878360")},
                    {0, klon, QStringLiteral("ДЗИ БАНК АД"), QStringLiteral("32071592")}});
}

namespace {

// Holds plain literals, so the table below needs no QString until a row is inserted.
struct ParagraphRow {
    const char *paragraph;
    const char *desc;
    // Not limited to small numbers: the row 550108 holds (1 << 23) + 1 = 8388609 and 550127 holds
    // (1 << 22) + 1 = 4194305. Values may repeat between rows, as 4 does for 550401 and 550404.
    int percent;
    int sluz;
    // Three values, not a yes or no: in the rows below 1 goes with descriptions for births before
    // 1 January 1960, 0 with those after 31 December 1959, and 2 with those that name no such
    // date.
    int old;
    // The three category flags are independent: 550102, described as categories 1 and 2, sets cat1
    // and cat2, while 560101 sets none.
    bool cat1;
    bool cat2;
    bool cat3;
    int bankaId;
    const char *smetka; // empty: none
    const char *bin;    // empty: none
};

// The first row of each built-in paragraph code, in the order of the built-in list.
const ParagraphRow s_paragraphs[] = {
    {"550101", "ДОО-3 кат.,преди 1 януари 1960г.", 1, 2, 1, false, false, true, 1, "3002026308", "7305000007"},
    {"550102", "ДОО-1,2 кат.,преди 1 януари 1960г.", 1, 2, 1, true, true, false, 1, "3002026308", "7305000007"},
    {"080104", "(deprecated)Болн.и майчинство преди 1.1.1960г.", 13, 0, 1, false, false, false, 1, "3002026308", "7305000007"},
    {"080134", "(deprecated)Болн.и майчинство след 31.12.1959г.", 13, 0, 0, false, false, false, 1, "3002026308", "7305000007"},
    {"550402", "ДОО за самоосиг.преди 1.1.1960г.", 3, 0, 1, false, false, true, 1, "3002026308", "7305000007"},
    {"550401", "Пълно ДОО за самоосиг.преди 1.1.1960г.", 4, 0, 1, false, false, false, 1, "3002026308", "7305000007"},
    {"580120", "ДЗПО за 1 кат.труд в проф.фонд", 5, 0, 2, true, false, false, 1, "5002026338", ""},
    {"580123", "ДЗПО за универс.пенс.фонд", 6, 2, 2, true, true, true, 1, "5002026338", ""},
    {"560101", "ЗОВ от осигурител", 7, 0, 2, false, false, false, 1, "3002693300", "7306000001"},
    {"560402", "ЗОВ от работодателя", 18, 0, 2, false, false, true, 1, "3002693300", "7306000001"},
    {"$ДОД", "ДОД за тр. и служ. правоотн.", 0, 2, 2, false, false, false, 2, "", "7301120004"},
    {"550110", "ДОО-ГД-след 31 декември 1959г.", 14, 2, 0, true, true, true, 1, "3002026308", "7305000007"},
    {"$АВАНС", "Авансов данък", 0, 2, 2, false, false, false, 2, "", "7301130002"},
    {"550108", "Соц.ос.по чл.114 преди 1.1.1960г.", (1 << 23) + 1, 2, 1, false, false, true, 1, "3002026308", "7305000007"},
    {"550149", "Фонд ТЗПБ", 16, 0, 2, true, true, true, 1, "3002026308", "7305000007"},
    {"$ГВРС", "Фонд ГВРС", 17, 0, 2, true, true, true, 1, "3003570609", "7305020003"},
    {"550127", "Соц.ос. към осиг.заетост преди 1.1.1960г.", (1 << 22) + 1, 2, 1, false, false, true, 1, "3002026308", "7305000007"},
    {"550116", "ДОО обезщ.чл.222,ал.1 преди 1.1.1960г.", 19, 2, 1, true, true, true, 1, "3002026308", "7305000007"},
    {"$УчПФ", "УчПФ", 20, 0, 2, false, false, true, 1, "3002026308", "7305000007"},
    {"550405", "ДОО за земед.пр.преди 1.1.1960г.", 21, 0, 1, false, false, true, 1, "3002026308", "7305000007"},
    {"550404", "Пълно ДОО за земед.пр.преди 1.1.1960г.", 4, 0, 1, false, false, false, 1, "3002026308", "7305000007"},
    {"550129", "ДОО върху соц.разходи преди 1.1.1960г.", 23, 2, 1, false, false, true, 1, "", ""},
};

// Reads the first character without a check, so the pointer must not be null; a missing value is
// written as "" in the table. The row 580120 thus gets a Smetka but a NULL BIN, and 550129 gets
// NULL for both.
QVariant textOrNone(const char *text)
{
    return *text ? QVariant(QString::fromUtf8(text)) : QVariant();
}

// The built-in account numbers that dolmKontSme always holds.
const int s_accounts[] = {4211, 4213, 4217, 423, 454, 461, 4610, 462,
                          463,  464,  493,  604, 605, 611, 614,  612};

// Inserts each built-in paragraph row whose code the table lacks, the first row of
// each code only; the rows present are left as they are.
void insertMissingParagraphs(const FolderDb &db)
{
    const QString table = QStringLiteral("dolmParagraphs");
    const QString exists = QStringLiteral("SELECT 1 FROM %1 WHERE %2=? LIMIT 1")
                               .arg(FolderDb::quoted(table),
                                    FolderDb::quoted(QStringLiteral("Paragraph")));
    // The twelve columns must match the twelve values bound in the loop below, one for one.
    const QString insert = insertStatement(
        table, {QStringLiteral("Paragraph"), QStringLiteral("Desc"), QStringLiteral("Percent"),
                QStringLiteral("Sluz"), QStringLiteral("Old"), QStringLiteral("Cat1"),
                QStringLiteral("Cat2"), QStringLiteral("Cat3"), QStringLiteral("BankaID"),
                QStringLiteral("Smetka"), QStringLiteral("BIN"), QStringLiteral("Poluch")});
    // The same for every row, hence not a field of ParagraphRow.
    const QString poluch = QStringLiteral("ТП на НАП");
    for (const ParagraphRow &row : s_paragraphs) {
        const QString paragraph = QString::fromUtf8(row.paragraph);
        // The look-up runs just before each insert and so also sees the rows this loop has added.
        // That is what makes the first of two rows with one code win.
        if (db.scalar(exists, {paragraph}).isValid())
            continue;
        db.exec(insert, {paragraph, QString::fromUtf8(row.desc), row.percent, row.sluz,
                         row.old, int(row.cat1), int(row.cat2), int(row.cat3), row.bankaId,
                         textOrNone(row.smetka), textOrNone(row.bin), poluch});
    }
}

} // namespace

// A single row of any code is enough to keep this from inserting, so a built-in paragraph deleted
// from a table still in use does not come back here.
void SeedParagraphs(const QString &folder)
{
    const FolderDb db(folder);
    RunInTransaction(db, [&] {
        if (!hasRows(db, QStringLiteral("dolmParagraphs")))
            insertMissingParagraphs(db);
    });
}

// Skips the test for an empty table and goes straight to the look-up by code. A deleted built-in
// code is added again, while a code present with changed values keeps them.
void AddMissingParagraphs(const QString &folder)
{
    const FolderDb db(folder);
    RunInTransaction(db, [&] { insertMissingParagraphs(db); });
}

void SeedKontSme(const QString &folder)
{
    const FolderDb db(folder);
    const QString table = QStringLiteral("dolmKontSme");
    RunInTransaction(db, [&] {
        // Only the ID decides: a row with a built-in ID and another Smetka counts as present and
        // is not corrected.
        const QString exists =
            QStringLiteral("SELECT 1 FROM %1 WHERE %2=? LIMIT 1")
                .arg(FolderDb::quoted(table), FolderDb::quoted(QStringLiteral("ID")));
        const QString insert =
            insertStatement(table, {QStringLiteral("ID"), QStringLiteral("Smetka")});
        for (int account : s_accounts) {
            if (db.scalar(exists, {account}).isValid())
                continue;
            // The number serves twice: account 4211 is stored with ID 4211 and Smetka "4211".
            db.exec(insert, {account, QString::number(account)});
        }
    });
}
