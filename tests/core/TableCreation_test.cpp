// Creating the catalogue in a firm folder: the schema, the built-in rows and the
// version row, recreating a missing table, and a failed creation.

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "DataVersion.h"
#include "EDatabaseError.h"
#include "FirmFolderFixture.h"
#include "InitializeTables.h"
#include "RecordingMessageSink.h"
#include "TRestInfo.h"
#include "TableCatalogue.h"
#include "TableCreators.h"

namespace {

// The created schema as text: the tables in creation order with their columns
// (declared type, NOT NULL, primary key), and each table's indexes.
QStringList schemaOf(const FolderDb &db)
{
    QStringList lines;
    QStringList tables;
    // SQLite makes sqlite_sequence by itself as soon as a table uses AUTOINCREMENT. It is no
    // catalogue table, so it is left out.
    QSqlQuery q = db.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                         "AND name<>'sqlite_sequence' ORDER BY rowid"));
    while (q.next())
        tables << q.value(0).toString();
    for (const QString &table : tables) {
        lines << QStringLiteral("table ") + table;
        const bool autoIncrement =
            db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=?"), {table})
                .toString()
                .contains(QStringLiteral("AUTOINCREMENT"));
        QSqlQuery columns = db.exec(QStringLiteral("PRAGMA table_info(%1)").arg(FolderDb::quoted(table)));
        while (columns.next()) {
            QString line = QStringLiteral("  ") + columns.value(1).toString() + QLatin1Char(' ')
                + columns.value(2).toString();
            if (columns.value(3).toInt())
                line += QStringLiteral(" NOT NULL");
            // Column 5 is the field's place in the primary key, counted from 1, and 0 outside it.
            // In a key of two fields the values are 1 and 2, and both lines get " KEY"; the order
            // within the key isn't shown.
            if (columns.value(5).toInt())
                line += autoIncrement ? QStringLiteral(" KEY AUTOINCREMENT") : QStringLiteral(" KEY");
            lines << line;
        }
        // Sorting by name keeps the text independent of the order in which the indexes were made.
        // An index that SQLite creates itself for a key has no stored SQL, so it appears as a line
        // of two blanks.
        QSqlQuery indexes = db.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' "
                                                   "AND tbl_name=? ORDER BY name"),
                                    {table});
        while (indexes.next())
            lines << QStringLiteral("  ") + indexes.value(0).toString();
    }
    return lines;
}

// Returns an empty list when the file can't be opened, which the caller must check. The file is
// read without newline translation, so it has to be saved as UTF-8 with plain line feeds. Empty
// lines at the end are dropped: "a\nb\n" splits into "a", "b" and "", and the last one goes.
QStringList goldenSchema()
{
    QFile file(QStringLiteral(QD_TEST_DATA "/catalogue_schema.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Reports only the first differing line, numbered from 1 as in an editor. One extra line shifts
// all lines after it, and reporting each of them would bury the cause.
void expectSameLines(const QStringList &actual, const QStringList &expected)
{
    for (int i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        if (actual[i] != expected[i]) {
            ADD_FAILURE() << "line " << i + 1 << ": got \"" << actual[i].toStdString()
                          << "\", expected \"" << expected[i].toStdString() << '"';
            return;
        }
    }
    // Reached only when the common part is equal, so this catches a list that merely stops earlier
    // than the other. Two empty lists pass.
    EXPECT_EQ(actual.size(), expected.size());
}

// Every row of a table as text, in rowid order, its values joined by "|" (NULL as "~").
QStringList rowsOf(const FolderDb &db, const QString &table, const QStringList &columns)
{
    QStringList quoted;
    for (const QString &column : columns)
        quoted << FolderDb::quoted(column);
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                              .arg(quoted.join(QLatin1Char(',')), FolderDb::quoted(table)));
    QStringList rows;
    while (q.next()) {
        QStringList values;
        // NULL needs its own mark because value().toString() turns it into an empty text, the same
        // as a stored empty text.
        for (int i = 0; i < columns.size(); ++i)
            values << (q.isNull(i) ? QStringLiteral("~") : q.value(i).toString());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// Row counts of every table of the folder.
QStringList rowCounts(const FolderDb &db)
{
    // Goes by the catalogue's names, not by those in the file, so the lines keep their order even
    // after a table was recreated and two results can be compared directly.
    QStringList counts;
    for (const QString &table : TableNamesInCreationOrder())
        counts << table + QLatin1Char('=')
                + db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(FolderDb::quoted(table))).toString();
    return counts;
}

} // namespace

// Each test starts in a folder where the whole catalogue already exists with its built-in rows and
// version row. Tests may therefore drop tables or delete rows and call InitializeTables again.
class TableCreation : public FirmFolderFixture
{
};

TEST_F(TableCreation, NewFolderMatchesTheReviewedSchema)
{
    const QStringList golden = goldenSchema();
    // Without this check a missing file would show up as a mere difference in length.
    ASSERT_FALSE(golden.isEmpty()) << "missing tests/core/data/catalogue_schema.txt";
    expectSameLines(schemaOf(db()), golden);

    // Takes the table names from the file: "table dolmCat" without its first 6 characters is
    // "dolmCat". Column and index lines begin with two blanks and don't match. The file must
    // therefore list the tables in creation order as well.
    QStringList tables;
    for (const QString &line : golden)
        if (line.startsWith(QStringLiteral("table ")))
            tables << line.mid(6);
    EXPECT_EQ(tables, TableNamesInCreationOrder());
}

TEST_F(TableCreation, VersionRow)
{
    // The data version is kept inside the sheet table, as a row with number 0 and the name
    // "version". Code that goes through the rows of dolmVedom meets this row too.
    EXPECT_EQ(ReadDataVersion(folder()), CurrentDataVersion);
    EXPECT_EQ(rowsOf(db(), QStringLiteral("dolmVedom"),
                     {"godina_mesec", "nomer", "IsSobst", "ime", "Vid", "EGN", "Rez4", "ID", "Rez3"}),
              QStringList{"1899-12-30|0|0|version|0|0000000000|123|1|~"});

    // Writing a version changes the existing row; a second row would make the count 2.
    WriteDataVersion(folder(), 41);
    EXPECT_EQ(ReadDataVersion(folder()), 41);
    EXPECT_EQ(rowCount(QStringLiteral("dolmVedom")), 1);

    // Clearing the sheet also removes the version, which then reads as 0 instead of raising an
    // error.
    db().exec(QStringLiteral("DELETE FROM \"dolmVedom\""));
    EXPECT_EQ(ReadDataVersion(folder()), 0);
}

TEST_F(TableCreation, BuiltInRows)
{
    // Rows are compared value by value in rowid order, so a changed text, number or order in the
    // built-in data fails here. NULL and 0 are told apart: Flags is 0 where Durzaven stays NULL.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("dolmCat"), {"ID", "ImeCat", "CatTrud", "Flags", "Durzaven", "Constraints"}),
              (QStringList{"1|Собственик|3|0|~|~", "2|Служител|3|0|~|~", "3|Служител инвалид|3|4|~|~",
                           "4|Работник 3 кат.|3|0|~|~", "5|Работник 2 кат.|2|0|~|~",
                           "6|Работник 1 кат.|1|0|~|~", "7|Обслужващ персонал|3|0|~|~",
                           "8|Управленски персонал|3|2|~|~", "9|Цехово ръководство|3|0|~|~",
                           "10|Управител|3|2|~|~", "11|Прогр.за заетост|3|16|~|~",
                           "12|Прогр.за заетост|3|16|~|~", "13|Учител|3|32|~|~"}));

    EXPECT_EQ(rowsOf(db(), QStringLiteral("dolmObezVid"),
                     {"ID", "Ime", "TextSuma", "TextBrDni", "InternalVid", "OblSocOs", "OblZOV",
                      "OblDZPO", "Obl_S_DOD", "Udrujka", "TegPar", "TegParIme"}),
              (QStringList{
                  "1|Болнични-неработотоспособност|Болнични-неработотоспособност|Бр.дни-неработоспособност|1|0|0|0|0|~|~|~",
                  "2|Болнични-раждане|Болнични-раждане|Бр.дни-раждане|2|0|0|0|0|~|~|~",
                  "3|Неспазено предизвестие чл.220|Неспазено предизвестие чл.220|Неспазено предизвестие чл.220|3|0|0|0|1|~|~|Неспазено предизвестие чл.220",
                  "4|Обезщ. за уволняване чл.222(1)|Обезщ. за уволняване чл.222(1)|Обезщ. за уволняване чл.222(1)|3|1|1|1|0|~|~|Обезщ. за уволняване чл.222(1)",
                  "5|Неизползван плат.отп.чл.224|Неизползван плат.отп.чл.224|Неизползван плат.отп.чл.224|3|0|0|0|1|~|~|Неизползван плат.отп.чл.224",
                  "6|Трудова злополука|Трудова злополука|Бр.дни-тр.злополука|12|0|0|0|1|~|~|Трудова злополука",
                  "7|Проф.болест|Проф.болест|Бр.дни-проф.болест|13|0|0|0|1|~|~|Проф.болест"}));

    // arg1 and arg10 are read to show that arguments without a value stay NULL and don't become 0.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("dolmObezDefs"), {"Godina_Mesec", "Vid", "arg1", "arg2", "arg5", "arg10"}),
              (QStringList{"2002-01-01|1|~|80|~|~", "2002-01-01|2|~|135|90|~"}));

    EXPECT_EQ(rowsOf(db(), QStringLiteral("dolmBanki"),
                     {"ID", "Nareditel", "Ime", "BankovKod", "Klon", "Smetka", "IBAN", "BIC"}),
              (QStringList{"1|0|СИБ|88878360|Пловдив|~|~|~", "2|0|ДЗИ БАНК АД|32071592|Пловдив|~|~|~"}));

    const QStringList paragraphs = rowsOf(
        db(), QStringLiteral("dolmParagraphs"),
        {"Paragraph", "Desc", "Percent", "Sluz", "Old", "Cat1", "Cat2", "Cat3", "BankaID", "Smetka", "BIN", "Poluch", "IBAN"});
    // Asserted because the rows below are read by index, up to 21. Only six rows are compared in
    // full; for the others the list of codes is checked.
    ASSERT_EQ(paragraphs.size(), 22);
    EXPECT_EQ(paragraphs[0], "550101|ДОО-3 кат.,преди 1 януари 1960г.|1|2|1|0|0|1|1|3002026308|7305000007|ТП на НАП|~");
    EXPECT_EQ(paragraphs[6], "580120|ДЗПО за 1 кат.труд в проф.фонд|5|0|2|1|0|0|1|5002026338|~|ТП на НАП|~");
    EXPECT_EQ(paragraphs[10], "$ДОД|ДОД за тр. и служ. правоотн.|0|2|2|0|0|0|2|~|7301120004|ТП на НАП|~");
    EXPECT_EQ(paragraphs[13], "550108|Соц.ос.по чл.114 преди 1.1.1960г.|8388609|2|1|0|0|1|1|3002026308|7305000007|ТП на НАП|~");
    EXPECT_EQ(paragraphs[16], "550127|Соц.ос. към осиг.заетост преди 1.1.1960г.|4194305|2|1|0|0|1|1|3002026308|7305000007|ТП на НАП|~");
    EXPECT_EQ(paragraphs[21], "550129|ДОО върху соц.разходи преди 1.1.1960г.|23|2|1|0|0|1|1|~|~|ТП на НАП|~");
    // section() with 0 and 0 keeps the part before the first "|", so "550101|ДОО-3 кат.…" gives
    // "550101".
    QStringList codes;
    for (const QString &row : paragraphs)
        codes << row.section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(codes, (QStringList{"550101", "550102", "080104", "080134", "550402", "550401", "580120",
                                  "580123", "560101", "560402", "$ДОД", "550110", "$АВАНС", "550108",
                                  "550149", "$ГВРС", "550127", "550116", "$УчПФ", "550405", "550404",
                                  "550129"}));

    // This is the order of insertion, not of ID: 614 stands before 612, and 4211 before 423. ID is
    // therefore not the rowid here, and a reader who needs sorted accounts must ask for the order.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("dolmKontSme"), {"ID", "Smetka"}),
              (QStringList{"4211|4211", "4213|4213", "4217|4217", "423|423", "454|454", "461|461",
                           "4610|4610", "462|462", "463|463", "464|464", "493|493", "604|604",
                           "605|605", "611|611", "614|614", "612|612"}));
    // The account number is stored as text.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT typeof(\"Smetka\") FROM \"dolmKontSme\" LIMIT 1")).toString(),
              QStringLiteral("text"));

    // Every other table has to start empty. A table that gets built-in rows must be added to the
    // exceptions; dolmVedom is among them because of its version row.
    for (const QString &table : TableNamesInCreationOrder()) {
        if (QStringList{"dolmVedom", "dolmCat", "dolmObezVid", "dolmObezDefs", "dolmBanki",
                        "dolmParagraphs", "dolmKontSme"}.contains(table))
            continue;
        EXPECT_EQ(rowCount(table), 0) << table.toStdString();
    }
}

// A table dataset reads its rows in the order of the catalogue's primary index.
TEST_F(TableCreation, TableDatasetsFollowThePrimaryIndex)
{
    // No order is given to the dataset; setting the table name is enough for it to use the primary
    // index.
    DataSet accounts(db());
    accounts.setTableName(QStringLiteral("dolmKontSme"));
    accounts.open();
    QStringList ids;
    for (accounts.first(); !accounts.eof(); accounts.next())
        ids << accounts.fieldByName(QStringLiteral("ID")).asString();
    // The order is numeric, though the rows were inserted differently. Sorted as text, 4211 would
    // come before 423, because its third digit is smaller.
    EXPECT_EQ(ids, (QStringList{"423", "454", "461", "462", "463", "464", "493", "604", "605",
                                "611", "612", "614", "4211", "4213", "4217", "4610"}));
}

// A second opening creates nothing and changes no row.
TEST_F(TableCreation, SecondOpeningChangesNothing)
{
    db().exec(QStringLiteral("DELETE FROM \"dolmCat\"")); // refilled only when its table is created
    // Both snapshots are taken after the deletion, so they record dolmCat with 0 rows. A refill
    // during the second opening would show as 13.
    const QStringList schema = schemaOf(db());
    const QStringList counts = rowCounts(db());
    InitializeTables(folder());
    EXPECT_EQ(schemaOf(db()), schema);
    EXPECT_EQ(rowCounts(db()), counts);
    EXPECT_EQ(rowCount(QStringLiteral("dolmCat")), 0);
}

// The categories are refilled only when a table whose follow-up seeds them is made anew.
TEST_F(TableCreation, EmptiedCategoriesRefilledByARecreatedObligationTable)
{
    db().exec(QStringLiteral("DELETE FROM \"dolmCat\""));
    // dolmCat itself still exists, merely empty, so its own creation doesn't run. The 13 rows
    // below can come only from the follow-up that runs when dolmObez is made again.
    db().exec(QStringLiteral("DROP TABLE \"dolmObez\""));
    InitializeTables(folder());
    const QStringList categories = rowsOf(db(), QStringLiteral("dolmCat"), {"ImeCat"});
    ASSERT_EQ(categories.size(), 13);
    EXPECT_EQ(categories.first(), QStringLiteral("Собственик"));
    EXPECT_EQ(categories.last(), QStringLiteral("Учител"));
    EXPECT_EQ(rowCount(QStringLiteral("dolmObez")), 0);
}

TEST_F(TableCreation, MissingTableComesBackAloneWithItsRows)
{
    const QStringList schema = schemaOf(db());
    // This row and the deletion of bank 2 stand for changes made by a user. Both must survive, as
    // their tables aren't recreated.
    db().exec(QStringLiteral("INSERT INTO \"dolmLock\" (\"Godina_mesec\", \"Locked\") VALUES (?, ?)"),
              {QStringLiteral("2024-05-01"), 1});
    db().exec(QStringLiteral("DELETE FROM \"dolmBanki\" WHERE \"ID\"=?"), {2});
    db().exec(QStringLiteral("DROP TABLE \"dolmCat\""));

    InitializeTables(folder());

    EXPECT_EQ(rowCount(QStringLiteral("dolmCat")), 13);
    EXPECT_EQ(rowsOf(db(), QStringLiteral("dolmCat"), {"ID", "ImeCat"}).first(), QStringLiteral("1|Собственик"));
    EXPECT_EQ(rowCount(QStringLiteral("dolmLock")), 1);
    // One row, not two: the deleted bank doesn't come back, because built-in rows are inserted
    // only together with their table.
    EXPECT_EQ(rowCount(QStringLiteral("dolmBanki")), 1);
    EXPECT_EQ(ReadDataVersion(folder()), CurrentDataVersion);
    EXPECT_EQ(rowCount(QStringLiteral("dolmVedom")), 1);
    // Only dolmCat was made again: it is now the last table, with the same definition.
    const QStringList after = schemaOf(db());
    EXPECT_EQ(after.size(), schema.size());
    // filter() keeps the lines that contain "dolmCat", which are the table line and the indexes
    // that name the table. The column lines are covered by the equal total above.
    EXPECT_EQ(after.filter(QStringLiteral("dolmCat")), schema.filter(QStringLiteral("dolmCat")));
    // The recreated table gets a new, higher rowid in sqlite_master, which moves it from position
    // 3 to the end.
    EXPECT_EQ(after.filter(QStringLiteral("table ")).last(), QStringLiteral("table dolmCat"));
}

TEST_F(TableCreation, ConfigRecreationRestoresMissingAccountRows)
{
    // Three accounts go missing and 4211 gets another number, so the test can tell filling gaps
    // from overwriting. dolmKontSme isn't dropped; only the creation of dolmConfig can repair it.
    db().exec(QStringLiteral("DELETE FROM \"dolmKontSme\" WHERE \"ID\" IN (?, ?, ?)"), {423, 4610, 612});
    db().exec(QStringLiteral("UPDATE \"dolmKontSme\" SET \"Smetka\"=? WHERE \"ID\"=?"), {QStringLiteral("4219"), 4211});
    db().exec(QStringLiteral("INSERT INTO \"dolmConfig\" (\"ID\", \"Content\") VALUES (?, ?)"),
              {15, QStringLiteral("Фирма")});
    db().exec(QStringLiteral("DROP TABLE \"dolmConfig\""));

    InitializeTables(folder());

    // The row with ID 15 went with the dropped table and isn't restored.
    EXPECT_EQ(rowCount(QStringLiteral("dolmConfig")), 0);
    // Only rows whose ID is absent are inserted: 4211 keeps the changed number 4219. The restored
    // rows stand at the end in the order of the built-in list, 423, 4610 and 612, because they
    // were inserted last.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("dolmKontSme"), {"ID", "Smetka"}),
              (QStringList{"4211|4219", "4213|4213", "4217|4217", "454|454", "461|461", "462|462",
                           "463|463", "464|464", "493|493", "604|604", "605|605", "611|611",
                           "614|614", "423|423", "4610|4610", "612|612"}));
}

TEST_F(TableCreation, DiskTableRecreatedEmptyInTheCurrentLayout)
{
    db().exec(QStringLiteral("DROP TABLE \"dolmDisk\""));
    // The creator is called directly, so no other table is visited.
    CreateDiskTable(folder());
    const QStringList columns = db().columnNames(QStringLiteral("dolmDisk"));
    // 180 columns in all. A column added to or removed from the layout has to be reflected in this
    // sum.
    EXPECT_EQ(columns.size(), 73 + 70 + 18 + 16 + 1 + 2);
    EXPECT_EQ(columns.first(), QStringLiteral("Vid"));
    EXPECT_EQ(columns.last(), QStringLiteral("F95_2"));
    EXPECT_EQ(rowCount(QStringLiteral("dolmDisk")), 0);
    // Empty name parts, address and town are accepted.
    db().exec(QStringLiteral("INSERT INTO \"dolmDisk\" (\"F1\", \"F2\", \"F3\", \"F4\", \"F12\") VALUES (?, ?, ?, ?, ?)"),
              {2024, 5, QStringLiteral("123456789"), QStringLiteral("8001010000"), 1});
    // The insert names only five columns. If another column became required without a default,
    // SQLite would refuse the row and the exec above would throw.
    EXPECT_EQ(rowCount(QStringLiteral("dolmDisk")), 1);
}

// The renumbering's work copy: the sheet's layout and key, nothing recorded and no
// version written.
TEST_F(TableCreation, WorkCopyOfTheSheet)
{
    // Any number other than the current version will do: if creating the copy wrote the version,
    // 50 would be overwritten and the check below would fail.
    WriteDataVersion(folder(), 50);
    // Creating the folder's tables may already have recorded steps, so the list is emptied before
    // the call under test.
    ClearRestInfoSteps();

    CreateVedomTable(folder(), QStringLiteral("dolmVedomPren"));

    EXPECT_TRUE(RestInfoSteps().empty());
    EXPECT_EQ(ReadDataVersion(folder()), 50);
    // The copy doesn't get a version row either, unlike a newly created dolmVedom.
    EXPECT_EQ(rowCount(QStringLiteral("dolmVedomPren")), 0);
    EXPECT_EQ(db().columnNames(QStringLiteral("dolmVedomPren")), db().columnNames(QStringLiteral("dolmVedom")));
    // The values must stand in the same order as the column names in the insert below, since they
    // are bound by position.
    const QVariantList key{QStringLiteral("2024-05-01"), 1, 0, QStringLiteral("Иван"), 2, QStringLiteral("8001010000")};
    const QString insert = QStringLiteral("INSERT INTO \"dolmVedomPren\" (\"godina_mesec\", \"nomer\", \"IsSobst\", "
                                          "\"ime\", \"Vid\", \"EGN\") VALUES (?, ?, ?, ?, ?, ?)");
    db().exec(insert, key);
    // The first insert must succeed and the identical second one must be refused, which proves
    // that the copy carries a unique key and not just the columns.
    EXPECT_THROW(db().exec(insert, key), EDatabaseError);
}

// A failing follow-up leaves no half-made table: the error is shown and passed on,
// the tables before it stay and nothing after it is created.
TEST(TableCreationFailure, FailedSeedLeavesNoTableAndIsShown)
{
    // This test makes its own folder because the foreign table must be in place before the first
    // InitializeTables call; the fixture's folder is already filled by then.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    {
        const FolderDb db(folder);
        // A foreign dolmCat without the category columns: dolmSobst's seed fails.
        db.exec(QStringLiteral("CREATE TABLE \"dolmCat\" (\"x\" INTEGER)"));
    }
    // Has to exist before InitializeTables runs, so that the error message is recorded here and
    // can be checked.
    RecordingMessageSink sink;
    ClearRestInfoSteps();

    EXPECT_THROW(InitializeTables(folder), EDatabaseError);

    const FolderDb db(folder);
    // dolmVedom and dolmDeca are created before dolmSobst and must survive its failure. dolmDisk
    // comes later in the order and must not be reached.
    EXPECT_TRUE(db.tableExists(QStringLiteral("dolmVedom")));
    EXPECT_TRUE(db.tableExists(QStringLiteral("dolmDeca")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("dolmSobst")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("dolmDisk")));
    // For an index, tbl_name holds the name of its table, so this also finds indexes left behind
    // by the failed creation.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE tbl_name LIKE 'dolmSobst%'")).toInt(), 0);
    // Exactly one message: the exception travels on to the caller, but the error mustn't be shown
    // again on the way.
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtError);
    EXPECT_TRUE(sink.messages()[0].text.startsWith(
        QStringLiteral("Приложението не може инициализира базата данни \r\n\n\r")));
    // ImeCat is a column that the foreign dolmCat lacks. Finding it in the text shows that the
    // seed failed for this reason and not for another.
    EXPECT_TRUE(sink.messages()[0].text.contains(QStringLiteral("ImeCat")))
        << sink.messages()[0].text.toStdString();
    // Closes the connection before dir removes the folder, and then empties the step list for the
    // tests that follow.
    FolderDb::close(folder);
    ClearRestInfoSteps();
}
