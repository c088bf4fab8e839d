// The rows of a read-only query read without a dataset: the same kinds and the same
// typed values as the datasets give, bound values, and errors.
#include <gtest/gtest.h>

#include <string>

#include "DataSet.h"
#include "EDatabaseError.h"
#include "EQdException.h"
#include "FolderDbFixture.h"
#include "QueryRows.h"

namespace {

class QueryRowsTest : public FolderDbFixture
{
protected:
    void SetUp() override
    {
        FolderDbFixture::SetUp();
        exec(QStringLiteral("create table dolmMix (ID INTEGER PRIMARY KEY AUTOINCREMENT, Ime VARCHAR(20), "
                            "Broi INTEGER, Suma REAL, Data DATE, Koga TIMESTAMP, Da BOOLEAN)"));
        // Values as the program stores them, and stored values a field must read all
        // the same: a real in an integer column, a number and a date as text, a
        // Boolean as text, an empty text and nulls.
        const QVariantList rows[] = {
            {QStringLiteral("Петър"), 3, 1234.5678, QStringLiteral("2011-06-01"),
             QStringLiteral("2011-06-06 08:30:00"), 1},
            {QStringLiteral(" 12,5 "), 2.75, QStringLiteral("17"), QStringLiteral("1899-12-30"),
             QStringLiteral("2011-06-10"), QStringLiteral("true")},
            {QStringLiteral("15.03.2011"), QVariant(), QVariant(), QStringLiteral("not a date"), QVariant(),
             0},
            {QString(""), -4, -0.005, QVariant(), QStringLiteral("2011-13-45 00:00:00"), QVariant()},
        };
        for (const QVariantList &row : rows)
            exec(QStringLiteral("insert into dolmMix (Ime, Broi, Suma, Data, Koga, Da) values (?, ?, ?, ?, ?, ?)"),
                 row);
    }
};

// Each column of each row reads the same through QueryRows as through the field of a
// read-only dataset of the same query and of a live query of the table.
TEST_F(QueryRowsTest, ValuesReadAsTheDataSetsReadThem)
{
    const QString sql = QStringLiteral("select ID, Ime, Broi, Suma, Data, Koga, Da, Suma * 2 as Dvoino, "
                                       "count(*) over () as Vsichki from dolmMix order by ID");
    const QueryRows rows(m_db, sql);
    DataSet query(m_db);
    query.setSql(sql);
    query.open();
    DataSet live(m_db);
    live.setLiveQuery(QStringLiteral("dolmMix"), QString(), {}, QStringLiteral("ID"));
    live.open();

    ASSERT_EQ(rows.count(), 4);
    ASSERT_EQ(rows.columnCount(), query.fieldCount());
    int row = 0;
    for (query.first(), live.first(); !query.eof(); query.next(), live.next(), ++row) {
        for (int column = 0; column < rows.columnCount(); ++column) {
            const DataField &field = query.field(column);
            SCOPED_TRACE(field.fieldName().toStdString() + " of row " + std::to_string(row));
            EXPECT_EQ(rows.decl(column).name, field.fieldName());
            EXPECT_EQ(rows.decl(column).kind, field.kind());
            EXPECT_EQ(rows.value(row, column), field.value());
            EXPECT_EQ(rows.isNull(row, column), field.isNull());
            EXPECT_EQ(rows.asString(row, column), field.asString());
            EXPECT_EQ(rows.asInteger(row, column), field.asInteger());
            EXPECT_EQ(rows.asFloat(row, column), field.asFloat());
            EXPECT_EQ(rows.asCurrency(row, column), field.asCurrency());
            EXPECT_EQ(rows.asBoolean(row, column), field.asBoolean());
            EXPECT_EQ(rows.asDate(row, column), field.asDate());
            EXPECT_EQ(rows.asDateTime(row, column), field.asDateTime());
            if (const DataField *stored = live.findField(field.fieldName())) {
                EXPECT_EQ(rows.value(row, column), stored->value());
                EXPECT_EQ(rows.asCurrency(row, column), stored->asCurrency());
                EXPECT_EQ(rows.asDate(row, column), stored->asDate());
            }
        }
    }
    // The kinds come from the table's columns, and from the values where the
    // column is an expression.
    EXPECT_EQ(rows.decl(rows.column(QStringLiteral("data"))).kind, TFieldKind::Date);
    EXPECT_EQ(rows.decl(rows.column(QStringLiteral("Dvoino"))).kind, TFieldKind::Number);
    EXPECT_EQ(rows.asCurrency(0, rows.column(QStringLiteral("suma"))), Currency::fromUnits(12345678));
    EXPECT_EQ(rows.asDate(1, rows.column(QStringLiteral(" DATA "))), QDate(1899, 12, 30));
}

// The statement is kept between readings: each reading binds its own values and
// reads the rows as they are then.
TEST_F(QueryRowsTest, EachReadingBindsItsValuesAndSeesTheRowsOfTheMoment)
{
    const QString sql = QStringLiteral("select Ime, Broi from dolmMix where Broi>=? order by Broi");
    struct Case {
        const char *name;
        QVariantList params;
        QStringList names;
    };
    const Case cases[] = {
        {"one row", {3}, {"Петър"}},
        {"more rows", {-10}, {"", " 12,5 ", "Петър"}},
        {"none", {100}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QueryRows rows(m_db, sql, c.params);
        QStringList names;
        for (int row = 0; row < rows.count(); ++row)
            names << rows.asString(row, 0);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(rows.isEmpty(), c.names.isEmpty());
        EXPECT_EQ(QueryRows::any(m_db, sql, c.params), !c.names.isEmpty());
    }
    exec(QStringLiteral("update dolmMix set Broi=100 where Ime=?"), {QStringLiteral("Петър")});
    EXPECT_TRUE(QueryRows::any(m_db, sql, {100}));
    const QueryRows after(m_db, sql, {100});
    ASSERT_EQ(after.count(), 1);
    EXPECT_EQ(after.asInteger(0, after.column(QStringLiteral("Broi"))), 100);
}

TEST_F(QueryRowsTest, ErrorsAreRaised)
{
    const QueryRows rows(m_db, QStringLiteral("select Ime from dolmMix where ID=?"), {1});
    try {
        rows.column(QStringLiteral("Nyama"));
        FAIL() << "a missing column was found";
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Полето 'Nyama' не е намерено."));
    }
    EXPECT_THROW(rows.asString(1, 0), EAssertionFailed);
    EXPECT_THROW(rows.asString(0, 1), EAssertionFailed);
    EXPECT_THROW(rows.value(-1, 0), EAssertionFailed);

    struct Case {
        const char *name;
        QString sql;
        QVariantList params;
    };
    const Case failures[] = {
        {"no such table", QStringLiteral("select A from dolmNyama"), {}},
        {"too few values", QStringLiteral("select Ime from dolmMix where ID=? and Broi=?"), {1}},
        {"too many values", QStringLiteral("select Ime from dolmMix where ID=?"), {1, 2}},
        {"empty", QString(), {}},
    };
    for (const Case &c : failures) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(QueryRows(m_db, c.sql, c.params), EDatabaseError);
        EXPECT_THROW(QueryRows::any(m_db, c.sql, c.params), EDatabaseError);
    }
    // A failure leaves the statement usable.
    EXPECT_EQ(QueryRows(m_db, QStringLiteral("select Ime from dolmMix where ID=?"), {1}).asString(0, 0),
              QStringLiteral("Петър"));
}

} // namespace
