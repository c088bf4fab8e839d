// What a dataset reads: a live query given as table, condition, values and order, and
// a read-only query given as SQL.
#include <gtest/gtest.h>

#include <string>

#include "DataSet.h"
#include "EDatabaseError.h"
#include "FolderDbFixture.h"

namespace {

// Five people in two departments are the start of each test; three are in department 1 and two in
// department 2. Inserted in this order they get IDs 1 to 5, which the expected lists, counts and
// the next ID rely on, so a row added or moved here changes results further down.
class LiveQueryTest : public FolderDbFixture
{
protected:
    void SetUp() override
    {
        FolderDbFixture::SetUp();
        exec(QStringLiteral("create table dolmLica (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "Ime VARCHAR(20) NOT NULL, Otdel INTEGER, Zaplata REAL)"));
        // Иван and Анна share the pay 700, so a sort by Zaplata needs a second column to settle
        // them, and О'Нийл brings a quote into the data.
        const struct { const char *ime; int otdel; double zaplata; } rows[] = {
            {"Петър", 1, 900}, {"Иван", 2, 700}, {"Мария", 1, 1200}, {"О'Нийл", 2, 800},
            {"Анна", 1, 700}};
        // The values are bound to the placeholders, so the quote in О'Нийл needs no doubling here.
        for (const auto &r : rows)
            exec(QStringLiteral("insert into dolmLica (Ime, Otdel, Zaplata) values (?, ?, ?)"),
                 {QString::fromUtf8(r.ime), r.otdel, r.zaplata});
    }

    // Walks the dataset from first() to eof(), so it moves the cursor and leaves it past the last
    // row. A caller that then works on a record has to call first() or locate() again. With no
    // rows the list is empty.
    static QStringList names(DataSet &ds)
    {
        QStringList result;
        for (ds.first(); !ds.eof(); ds.next())
            result << ds.fieldByName(QStringLiteral("Ime")).asString();
        return result;
    }
};

// The condition takes its values bound and the order is the one given; a value with
// a quote is a value like any other.
TEST_F(LiveQueryTest, ConditionValuesAreBoundAndTheOrderIsUsed)
{
    // An empty condition or order means that none is given. The expected names are compared as a
    // list, so their order counts too.
    struct Case {
        const char *name;
        QString condition;
        QVariantList params;
        QString order;
        QStringList expected;
    };
    // Department 2 has pays 700 and 800, and Zaplata>=750 leaves only О'Нийл. In the two-column
    // order both 700s come first, Иван before Анна because Ime descends, then 800, 900 and 1200.
    const Case cases[] = {
        {"every row in the database's order", QString(), {}, QString(),
         {"Петър", "Иван", "Мария", "О'Нийл", "Анна"}},
        {"one value", "Otdel=?", {1}, "Ime", {"Анна", "Мария", "Петър"}},
        {"two values, descending", "Otdel=? and Zaplata>=?", {2, 750.0}, "Zaplata desc",
         {"О'Нийл"}},
        {"quote in a value", "Ime=?", {QStringLiteral("О'Нийл")}, QString(), {"О'Нийл"}},
        {"order of two columns", QString(), {}, "Zaplata, Ime desc",
         {"Иван", "Анна", "О'Нийл", "Петър", "Мария"}},
        {"no row", "Otdel=?", {3}, "Ime", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet ds(m_db);
        ds.setLiveQuery(QStringLiteral("dolmLica"), c.condition, c.params, c.order);
        // Checked before and after open(), since a live query can be edited from the moment it is
        // set and opening must not change that.
        EXPECT_FALSE(ds.readOnly());
        EXPECT_EQ(ds.tableName(), QStringLiteral("dolmLica"));
        ds.open();
        EXPECT_FALSE(ds.readOnly());
        EXPECT_EQ(names(ds), c.expected);
    }
}

TEST_F(LiveQueryTest, EditsInsertsAndDeletesTheRowsOfItsTable)
{
    DataSet ds(m_db);
    // The table was created as dolmLica. SQLite matches table names without regard to case, and
    // the edits below have to reach the same table.
    ds.setLiveQuery(QStringLiteral("DOLMLICA"), QStringLiteral("Otdel=?"), {2},
                    QStringLiteral("Ime"));
    ds.open();
    // Every column of the table, as the table declares them.
    EXPECT_EQ(ds.fieldNames(), (QStringList{QStringLiteral("ID"), QStringLiteral("Ime"),
                                            QStringLiteral("Otdel"), QStringLiteral("Zaplata")}));
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("Ime")).required());
    ASSERT_EQ(names(ds), (QStringList{QStringLiteral("Иван"), QStringLiteral("О'Нийл")}));

    // names() left the cursor past the end; this returns it to Иван, the first by name.
    ds.first();
    // There is no edit() before this: assigning to a field of a browsing record puts it into edit,
    // and post() writes it.
    ds.fieldByName(QStringLiteral("Zaplata")).setAsFloat(750);
    ds.post();
    EXPECT_EQ(scalar(QStringLiteral("select Zaplata from dolmLica where Ime='Иван'")).toDouble(),
              750.0);

    ds.append();
    ds.fieldByName(QStringLiteral("Ime")).setAsString(QStringLiteral("Нов"));
    ds.fieldByName(QStringLiteral("Otdel")).setAsInteger(2);
    ds.post();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ID")).asInteger(), 6); // numbered by SQLite
    // The argument is everything after "from", condition included. Иван, О'Нийл and the new row
    // make 3.
    EXPECT_EQ(count(QStringLiteral("dolmLica where Otdel=2")), 3);

    // After the append the new row is the current one, so without this move deleteRecord() would
    // remove Нов and not О'Нийл.
    ASSERT_TRUE(ds.locate({QStringLiteral("Ime")}, {QStringLiteral("О'Нийл")}));
    ds.deleteRecord();
    // Five rows, one added and one deleted, make five again.
    EXPECT_EQ(count(QStringLiteral("dolmLica")), 5);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmLica where Ime=?"),
                     {QStringLiteral("О'Нийл")})
                  .toInt(),
              0);

    // The rows of other departments were not touched, and a refresh reads the
    // condition again.
    EXPECT_EQ(count(QStringLiteral("dolmLica where Otdel=1")), 3);
    ds.refresh();
    EXPECT_EQ(names(ds), (QStringList{QStringLiteral("Иван"), QStringLiteral("Нов")}));
}

TEST_F(LiveQueryTest, AMissingTableIsReported)
{
    DataSet ds(m_db);
    // Setting the query does not throw for an unknown table; there are just no fields yet, and the
    // error comes from open().
    ds.setLiveQuery(QStringLiteral("dolmNiama"), QStringLiteral("ID=?"), {1});
    EXPECT_TRUE(ds.fieldNames().isEmpty());
    try {
        ds.open();
        // Reached only if open() did not throw; FAIL() ends the test at once.
        FAIL() << "opened";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Таблицата 'dolmNiama' не съществува."));
    }
    EXPECT_FALSE(ds.active());
}

// Fields are known before the live query opens, so display hooks can be set on them.
TEST_F(LiveQueryTest, FieldsAreKnownBeforeOpening)
{
    DataSet ds(m_db);
    ds.setLiveQuery(QStringLiteral("dolmLica"), QStringLiteral("Otdel=?"), {1});
    ASSERT_NE(ds.findField(QStringLiteral("Zaplata")), nullptr);
    // The hook is given the field and builds its text from the value. It has to survive open():
    // the first row of department 1 is Петър with 900, so the text becomes "900 лв.".
    ds.fieldByName(QStringLiteral("Zaplata")).setOnGetText([](const DataField &f) {
        return QStringLiteral("%1 лв.").arg(f.asInteger());
    });
    ds.open();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Zaplata")).displayText(), QStringLiteral("900 лв."));
}

// Fields are found by name without regard to case or surrounding blanks; of two
// fields named alike the first is found, and a calculated field like the others.
TEST_F(LiveQueryTest, FieldsAreFoundByNameTheFirstOfTwoNamedAlike)
{
    // Only department 1 is listed, so the inner join drops the people of department 2, and
    // ordering by l.ID makes Петър the first row.
    exec(QStringLiteral("create table dolmOtdeli (ID INTEGER, Ime VARCHAR(20))"));
    exec(QStringLiteral("insert into dolmOtdeli values (1, 'Счетоводство')"));
    DataSet ds(m_db);
    ds.setSql(QStringLiteral("select l.Ime, o.Ime as IME, l.Zaplata from dolmLica l "
                             "join dolmOtdeli o on o.ID=l.Otdel order by l.ID"));
    // The calculated field and its handler are in place before open(), so the first row already
    // has its value: 900 * 2 = 1800.
    ds.addCalcField(TFieldDecl{QStringLiteral("Dvoino"), TFieldKind::Number, 0, false});
    ds.onCalcFields([](DataSet &row) {
        row.fieldByName(QStringLiteral("dvoino"))
            .setAsFloat(row.fieldByName(QStringLiteral("Zaplata")).asFloat() * 2);
    });
    ds.open();
    for (const char *name : {"Ime", "IME", "ime", " Ime "}) {
        SCOPED_TRACE(name);
        const DataField *field = ds.findField(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->index(), 0);
        EXPECT_EQ(field->asString(), QStringLiteral("Петър"));
    }
    // The second column is reached by its index, because its name leads to the first one.
    EXPECT_EQ(ds.field(1).asString(), QStringLiteral("Счетоводство"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("DVOINO")).asFloat(), 1800.0);
    // Otdel is a column of the table but not of this select. findField() answers null for an
    // unknown name, while fieldByName() throws.
    EXPECT_EQ(ds.findField(QStringLiteral("Otdel")), nullptr);
    EXPECT_THROW(ds.fieldByName(QStringLiteral("Otdel")), EDatabaseError);
}

// A query given as SQL is read-only, whatever it reads: an alias, a plain "select *"
// of one table or a join all read the same way and none can be edited.
class ReadOnlyQueryTest : public LiveQueryTest,
                          public testing::WithParamInterface<std::pair<const char *, const char *>>
{
};

// The parameter is a pair of test name and SQL. Each statement has one placeholder, bound to
// department 1, and sorts by name, so the same three rows are expected from all of them.
TEST_P(ReadOnlyQueryTest, ReadsTheRowsAndRefusesEdits)
{
    exec(QStringLiteral("create table dolmOtdeli (ID INTEGER, Ime VARCHAR(20))"));
    // The second department gives the join a row that its condition has to filter out.
    exec(QStringLiteral("insert into dolmOtdeli values (1, 'Счетоводство'), (2, 'Склад')"));
    DataSet ds(m_db);
    ds.setSql(QString::fromUtf8(GetParam().second), {1});
    EXPECT_TRUE(ds.readOnly());
    ds.open();
    EXPECT_TRUE(ds.readOnly());
    EXPECT_EQ(names(ds), (QStringList{QStringLiteral("Анна"), QStringLiteral("Мария"),
                                      QStringLiteral("Петър")}));
    ds.first();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Zaplata")).kind(), TFieldKind::Number);
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("Zaplata")).canModify());
    // Each refusal is an exception, and the dataset must come out of them still browsing and with
    // the table's five rows in place.
    EXPECT_THROW(ds.edit(), EDatabaseError);
    EXPECT_THROW(ds.append(), EDatabaseError);
    EXPECT_THROW(ds.deleteRecord(), EDatabaseError);
    EXPECT_THROW(ds.fieldByName(QStringLiteral("Zaplata")).setAsFloat(1), EDatabaseError);
    EXPECT_EQ(ds.state(), TDataSetState::Browse);
    EXPECT_EQ(count(QStringLiteral("dolmLica")), 5);
}

// In "order by 2" the second column of the table is Ime. The first text of each pair becomes part
// of the test's name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Statements, ReadOnlyQueryTest,
    testing::Values(
        std::pair{"plain", "select * from dolmLica where Otdel=? order by Ime"},
        std::pair{"alias", "select * from dolmLica l where l.Otdel=? order by l.Ime"},
        std::pair{"alias_with_as", "select l.* from dolmLica as l where l.Otdel=? order by 2"},
        std::pair{"quoted_table", "select * from \"dolmLica\" where Otdel=? order by Ime"},
        std::pair{"join", "select l.Ime, l.Zaplata, o.Ime as Otdel from dolmLica l "
                          "join dolmOtdeli o on o.ID=l.Otdel where o.ID=? order by l.Ime"}),
    [](const auto &info) { return std::string(info.param.first); });

} // namespace
