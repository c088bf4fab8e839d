/*
 * Exercises DataSet against real SQLite tables: the tests open it on a table, a live query or a
 * plain SQL statement, move, edit and post through it, then compare its view with the database.
 * The fixtures build the tables in SetUp, and exec, scalar and count, inherited from the base
 * fixture, run SQL directly, past the dataset's row buffer. That second path is how a test tells a
 * pending change from a written one. Within a dataset the order matters: the source, calculated
 * fields and hooks are set first, then open, then editing, which ends in post or cancel.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QDate>
#include <QDateTime>

#include "DataSet.h"
#include "EDatabaseError.h"
#include "EQdException.h"
#include "FolderDbFixture.h"
#include "PrimaryIndexResolver.h"
#include "QdDates.h"

namespace {

// Supplies three rows whose values the tests quote literally: ID 1 Петър with Nomer 2, ID 2 Иван
// with 0, ID 3 Мария with 3. Changing a row, its order or its name breaks expectations across the
// tests that use this fixture.
class DataSetTest : public FolderDbFixture
{
protected:
    void SetUp() override
    {
        FolderDbFixture::SetUp();
        exec(QStringLiteral("create table dolmLica (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "Ime VARCHAR(10) NOT NULL, Nomer INTEGER, Zaplata REAL)"));
        // The insertion order fixes the IDs at 1, 2 and 3. Zaplata is left out and so is NULL in
        // these rows, which the cancel and locate tests depend on. The 0 for Иван is a real value,
        // used by the filter test.
        for (const auto &[ime, nomer] : {std::pair{"Петър", 2}, std::pair{"Иван", 0},
                                         std::pair{"Мария", 3}})
            exec(QStringLiteral("insert into dolmLica (Ime, Nomer) values (?, ?)"),
                 {QString::fromUtf8(ime), nomer});
    }

    // The names of the rows in dataset order, from the first to the end.
    static QStringList names(DataSet &ds)
    {
        QStringList result;
        // The walk moves the dataset's own cursor and leaves it at the end, so a caller that needs
        // a particular current row has to position again afterwards, with first or locate.
        for (ds.first(); !ds.eof(); ds.next())
            result << ds.fieldByName(QStringLiteral("Ime")).asString();
        return result;
    }

    // Records every event of the dataset by name.
    static void recordEvents(DataSet &ds, std::vector<std::string> &events)
    {
        // The handlers keep a reference to the vector, not a copy, so it must stay alive for as
        // long as the dataset can raise events. Callers clear it between steps to see one step's
        // events alone.
        ds.onAfterOpen([&events](DataSet &) { events.push_back("afterOpen"); });
        ds.onNewRecord([&events](DataSet &) { events.push_back("newRecord"); });
        ds.onBeforePost([&events](DataSet &) { events.push_back("beforePost"); });
        ds.onAfterPost([&events](DataSet &) { events.push_back("afterPost"); });
        ds.onBeforeDelete([&events](DataSet &) { events.push_back("beforeDelete"); });
        ds.onAfterDelete([&events](DataSet &) { events.push_back("afterDelete"); });
        ds.onAfterScroll([&events](DataSet &) { events.push_back("afterScroll"); });
    }

    QVariant storedIme(int id) const
    {
        // Reads the table itself, so an edit still in the dataset's buffer does not show here
        // until it is posted.
        return scalar(QStringLiteral("select Ime from dolmLica where ID=?"), {id});
    }
};

using Events = std::vector<std::string>;

// Takes one dataset through open, scroll, edit, insert, delete and close. The order of events is
// part of the contract, hence the comparison of whole lists rather than a search for single
// events.
TEST_F(DataSetTest, StatesAndEventsComeInOrder)
{
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("DOLMLICA")); // table names without regard to case
    Events events;
    recordEvents(ds, events);
    EXPECT_EQ(ds.state(), TDataSetState::Inactive);

    ds.open();
    // Opening lands on the first row, and that counts as a scroll, raised after afterOpen.
    EXPECT_EQ(events, (Events{"afterOpen", "afterScroll"}));
    EXPECT_EQ(ds.state(), TDataSetState::Browse);
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_TRUE(ds.bof());

    events.clear();
    ds.next();
    EXPECT_EQ(events, Events{"afterScroll"});
    EXPECT_EQ(ds.recNo(), 2);

    events.clear();
    // No call to edit comes first, and the field name is in lower case. The cursor is on row 2, so
    // this changes the row with ID 2.
    ds.fieldByName(QStringLiteral("ime")).setAsString(QStringLiteral("Иванчо"));
    EXPECT_EQ(ds.state(), TDataSetState::Edit); // setting a field starts the edit
    EXPECT_TRUE(ds.modified());
    ds.post();
    // There is no afterScroll here, because posting an edit leaves the cursor on the same row.
    EXPECT_EQ(events, (Events{"beforePost", "afterPost"}));
    EXPECT_EQ(ds.state(), TDataSetState::Browse);
    EXPECT_EQ(storedIme(2).toString(), QStringLiteral("Иванчо"));

    events.clear();
    ds.append();
    EXPECT_EQ(ds.state(), TDataSetState::Insert);
    EXPECT_EQ(events, (Events{"newRecord", "afterScroll"}));
    ds.fieldByName(QStringLiteral("Ime")).setAsString(QStringLiteral("Нов"));
    ds.post();
    // The list was not cleared after append, so its first two entries are those of append and the
    // last two belong to post.
    EXPECT_EQ(events, (Events{"newRecord", "afterScroll", "beforePost", "afterPost"}));
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.recNo(), 4);
    // The test never sets ID. SQLite assigns it, and after rows 1 to 3 the next number is 4, so
    // the dataset must fetch it back for the field to show it.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ID")).asInteger(), 4); // reread after the insert

    events.clear();
    // The cursor is on row 4, the last one. With no row after it to take its place, the cursor
    // falls back to row 3, Мария, and this move raises the closing afterScroll.
    ds.deleteRecord();
    EXPECT_EQ(events, (Events{"beforeDelete", "afterDelete", "afterScroll"}));
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(count(QStringLiteral("dolmLica")), 3);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Мария"));

    ds.close();
    EXPECT_EQ(ds.state(), TDataSetState::Inactive);
}

TEST_F(DataSetTest, NavigatingPostsAPendingEdit)
{
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmLica"));
    ds.open();
    ds.fieldByName(QStringLiteral("Nomer")).setAsInteger(7);
    // Moving away from a changed row writes it first. The check below looks up ID 1 by SQL, since
    // the dataset already stands on row 2.
    ds.next();
    EXPECT_EQ(ds.state(), TDataSetState::Browse);
    EXPECT_EQ(scalar(QStringLiteral("select Nomer from dolmLica where ID=1")).toInt(), 7);
}

TEST_F(DataSetTest, VetoingBeforePostLeavesNothingWrittenAndTheStateAsItWas)
{
    // Both ways into a pending record go through the same steps. The edit pass comes first and
    // works on row 1, the insert pass adds a row, and the end of the body restores the table for
    // the next pass.
    for (const bool inserting : {false, true}) {
        SCOPED_TRACE(inserting ? "insert" : "edit");
        DataSet ds(m_db);
        ds.setTableName(QStringLiteral("dolmLica"));
        // Captured by reference, so the same handler can refuse the first post and let the second
        // through without being replaced.
        bool refuse = true;
        ds.onBeforePost([&refuse](DataSet &) {
            if (refuse)
                throw EQdException(QStringLiteral("Отказано."));
        });
        ds.open();
        if (inserting)
            ds.insert();
        else
            ds.edit();
        ds.fieldByName(QStringLiteral("Ime")).setAsString(QStringLiteral("Пробен"));

        // The exception from the handler travels out of post unchanged. The state, the typed text
        // and the table must all be as they were before the call.
        EXPECT_THROW(ds.post(), EQdException);
        EXPECT_EQ(ds.state(), inserting ? TDataSetState::Insert : TDataSetState::Edit);
        EXPECT_EQ(ds.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Пробен"));
        EXPECT_EQ(count(QStringLiteral("dolmLica")), 3);
        EXPECT_EQ(storedIme(1).toString(), QStringLiteral("Петър"));

        refuse = false;
        // The second post succeeds without the value being entered again, which shows that the
        // refused one kept the buffer usable.
        ds.post();
        EXPECT_EQ(ds.state(), TDataSetState::Browse);
        EXPECT_EQ(count(QStringLiteral("dolmLica where Ime='Пробен'")), 1);
        // The insert pass adds a row to the three, giving 4, while the edit pass renames row 1 and
        // stays at 3.
        EXPECT_EQ(count(QStringLiteral("dolmLica")), inserting ? 4 : 3);
        // The two statements undo one pass each. The condition ID > 3 removes the inserted row but
        // spares row 1, which the edit pass has renamed and the update then names Петър again.
        exec(QStringLiteral("delete from dolmLica where Ime='Пробен' and ID > 3"));
        exec(QStringLiteral("update dolmLica set Ime='Петър' where ID=1"));
    }
}

TEST_F(DataSetTest, FailedWriteKeepsTheBufferAndTheState)
{
    // The unique index makes the database itself reject the write. The value is filled in and fits
    // its column, so this is a different failure from a missing required value.
    exec(QStringLiteral("create unique index lica_ime on dolmLica (Ime)"));
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmLica"));
    ds.open();
    ds.edit();
    // Row 3 already holds Мария, so giving row 1 the same name breaks the index when it is posted.
    ds.fieldByName(QStringLiteral("Ime")).setAsString(QStringLiteral("Мария"));
    ds.fieldByName(QStringLiteral("Nomer")).setAsInteger(9);
    EXPECT_THROW(ds.post(), EDatabaseError);
    EXPECT_EQ(ds.state(), TDataSetState::Edit);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Мария"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Nomer")).asInteger(), 9);
    // Nomer 9 was valid by itself, yet the stored value is still 2: the failed write leaves no
    // part of the row behind, while the buffer above still holds both new values.
    EXPECT_EQ(scalar(QStringLiteral("select Nomer from dolmLica where ID=1")).toInt(), 2);
    ds.cancel();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Петър"));
}

TEST_F(DataSetTest, CancelRestoresTheRecord)
{
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmLica"));
    ds.open();
    ds.next();
    ds.edit();
    ds.fieldByName(QStringLiteral("Ime")).setAsString(QStringLiteral("Друг"));
    ds.fieldByName(QStringLiteral("Zaplata")).setAsFloat(12.5);
    ds.cancel();
    EXPECT_EQ(ds.state(), TDataSetState::Browse);
    EXPECT_FALSE(ds.modified());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Иван"));
    // The field was NULL before the edit set it to 12.5, so cancelling has to bring back NULL and
    // not 0.
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("Zaplata")).isNull());

    ds.insert();
    // insert opens the new row at the current place, pushing Иван from 2 to 3, whereas append puts
    // it at the end. Cancelling takes the row out again and Иван is back at 2.
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("Ime")).isNull());
    ds.fieldByName(QStringLiteral("Ime")).setAsString(QStringLiteral("Нов"));
    ds.cancel();
    EXPECT_EQ(ds.state(), TDataSetState::Browse);
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Иван"));
    EXPECT_EQ(count(QStringLiteral("dolmLica")), 3);
}

TEST_F(DataSetTest, RequiredFieldsAreRefusedBeforeAnythingIsWritten)
{
    exec(QStringLiteral("create table dolmOtdeli (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "Ime VARCHAR(5) NOT NULL, Kod INTEGER NOT NULL)"));
    // A case leaves one required field without a value and fills the other, so the message can be
    // tied to a single field by name.
    struct Case {
        const char *name;
        QVariant ime;
        QVariant kod;
        QString message;
    };
    // Empty text counts as missing just as NULL does, with the same message. For an integer field
    // the missing value is NULL.
    const std::vector<Case> cases = {
        {"null text", QVariant(), 1, QStringLiteral("Полето 'Ime' трябва да има стойност.")},
        {"empty text", QString(), 1, QStringLiteral("Полето 'Ime' трябва да има стойност.")},
        {"null integer", QStringLiteral("Отдел"), QVariant(),
         QStringLiteral("Полето 'Kod' трябва да има стойност.")},
    };
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmOtdeli"));
    ds.open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ds.append();
        ds.fieldByName(QStringLiteral("Ime")).setValue(c.ime);
        ds.fieldByName(QStringLiteral("Kod")).setValue(c.kod);
        try {
            ds.post();
            // The try block stands in for EXPECT_THROW because the text of the message is checked
            // too. Without this line a post that succeeded would go unnoticed.
            ADD_FAILURE() << "posted";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(ds.state(), TDataSetState::Insert);
        EXPECT_EQ(count(QStringLiteral("dolmOtdeli")), 0);
        // Drops the refused row, which would otherwise still be pending when the next case calls
        // append.
        ds.cancel();
    }
}

TEST_F(DataSetTest, TextLongerThanItsSizeIsCutOnPost)
{
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmLica"));
    ds.open();
    // The name has 12 letters and the column is VARCHAR(10). SQLite does not enforce the declared
    // length, so the cut to the 10 letters Александри is the dataset's work. It counts letters,
    // not bytes, as a Cyrillic letter takes two bytes in UTF-8.
    ds.fieldByName(QStringLiteral("Ime")).setAsString(QStringLiteral("Александрина"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Александрина"));
    ds.post();
    EXPECT_EQ(storedIme(1).toString(), QStringLiteral("Александри"));
    // The field held the full text until post; afterwards it must agree with what was stored.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Александри"));
}

// Offers a table with a column for each declared type under test. These columns allow NULL, so a
// row can be posted with a single field filled in.
class DataSetValuesTest : public FolderDbFixture
{
protected:
    void SetUp() override
    {
        FolderDbFixture::SetUp();
        exec(QStringLiteral("create table dolmStoinosti (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "Tekst VARCHAR(20), Flag BOOLEAN, Data DATE, Vreme TIMESTAMP, "
                            "Suma REAL, Broi INTEGER)"));
    }

    // Posts one value into a new row; returns the stored value as SQLite holds it.
    QVariant postAndReadRaw(const QString &field, const QVariant &value)
    {
        DataSet ds(m_db);
        ds.setTableName(QStringLiteral("dolmStoinosti"));
        ds.open();
        ds.append();
        ds.fieldByName(field).setValue(value);
        ds.post();
        // The ID exists once post has inserted the row, so it is read after post and then used to
        // find that row.
        const int id = ds.fieldByName(QStringLiteral("ID")).asInteger();
        // A column name cannot be bound as a parameter, so it is put into the statement text,
        // while the ID is bound.
        return scalar(QStringLiteral("select %1 from dolmStoinosti where ID=?").arg(field), {id});
    }
};

TEST_F(DataSetValuesTest, ValuesAreStoredAsDeclaredAndReadBack)
{
    struct Case {
        const char *name;
        QString field;
        QVariant value;
        QVariant stored;   // as SQLite holds it; invalid for NULL
        QString asString;  // read back through a freshly opened dataset
        bool nullAfter;
    };
    // The pairs that are easily confused sit side by side: false is stored as 0 and differs from
    // NULL, and date 0 is stored as 1899-12-30 and is not NULL, but empty text does become NULL.
    // Text given to a numeric field is converted on the way in: "1234,56" with a decimal comma
    // becomes 1234.56, and " 42 " loses its blanks.
    const std::vector<Case> cases = {
        {"text", "Tekst", QStringLiteral("Кирилица 'с кавички'"),
         QStringLiteral("Кирилица 'с кавички'"), QStringLiteral("Кирилица 'с кавички'"), false},
        {"empty text is null", "Tekst", QString(""), QVariant(), QString(), true},
        {"true", "Flag", true, 1, QStringLiteral("True"), false},
        {"false is not null", "Flag", false, 0, QStringLiteral("False"), false},
        {"null Boolean", "Flag", QVariant(), QVariant(), QString(), true},
        {"ISO date", "Data", QDate(2024, 3, 1), QStringLiteral("2024-03-01"),
         QStringLiteral("01.03.2024"), false},
        {"date 0", "Data", EmptyDate(), QStringLiteral("1899-12-30"), QStringLiteral("30.12.1899"),
         false},
        {"timestamp", "Vreme", QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10)),
         QStringLiteral("2024-03-01 13:45:10"), QStringLiteral("01.03.2024 13:45:10"), false},
        {"real", "Suma", 0.5, 0.5, QStringLiteral("0.5"), false},
        {"real from text", "Suma", QStringLiteral("1234,56"), 1234.56, QStringLiteral("1234.56"),
         false},
        {"zero real", "Suma", 0.0, 0.0, QStringLiteral("0"), false},
        {"integer from text", "Broi", QStringLiteral(" 42 "), 42, QStringLiteral("42"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant raw = postAndReadRaw(c.field, c.value);
        if (!c.stored.isValid()) {
            EXPECT_TRUE(raw.isNull()) << raw.toString().toStdString();
        } else {
            EXPECT_FALSE(raw.isNull());
            // The two variants may hold different types for an equal value, such as true posted
            // and 1 read back as a wider integer, so their texts are compared.
            EXPECT_EQ(raw.toString(), c.stored.toString());
        }
        DataSet ds(m_db);
        ds.setTableName(QStringLiteral("dolmStoinosti"));
        ds.open();
        // Rows pile up in the table from case to case, and the one just posted is the last.
        // Reading it through a new dataset shows the stored value, not one left in a buffer.
        ds.last();
        const DataField &f = ds.fieldByName(c.field);
        EXPECT_EQ(f.isNull(), c.nullAfter);
        EXPECT_EQ(f.asString(), c.asString);
    }
}

TEST_F(DataSetValuesTest, TypedReadsOfNullAndOfTheEmptyDate)
{
    exec(QStringLiteral("insert into dolmStoinosti (Data, Flag) values ('1899-12-30', NULL)"));
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmStoinosti"));
    ds.open();
    // A stored 1899-12-30 and a NULL timestamp, checked further down, both read as EmptyDate
    // through asDate. Code that must tell them apart has to ask isNull.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Data")).asDate(), EmptyDate());
    EXPECT_TRUE(IsEmptyDate(ds.fieldByName(QStringLiteral("Data")).asDate()));
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("Data")).isNull());
    const DataField &flag = ds.fieldByName(QStringLiteral("Flag"));
    EXPECT_TRUE(flag.isNull());
    // Typed reads of NULL do not throw but give the type's blank value: false, zero, the empty
    // date or empty text.
    EXPECT_FALSE(flag.asBoolean());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Suma")).asCurrency(), Currency());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Broi")).asInteger(), 0);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Vreme")).asDate(), EmptyDate());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Tekst")).asString(), QString());
}

TEST_F(DataSetValuesTest, CurrencyGoesThroughTheStorageEdge)
{
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmStoinosti"));
    ds.open();
    ds.append();
    // Four decimals are kept in whole units, so 12345678 units are 1234.5678. The column is REAL,
    // so the amount passes through a double on its way in and out.
    ds.fieldByName(QStringLiteral("Suma")).setAsCurrency(Currency::fromUnits(12345678));
    ds.post();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select Suma from dolmStoinosti")).toDouble(), 1234.5678);
    // Rereads the row so that the next check covers the full trip through storage, which must
    // return exactly the same units.
    ds.refresh();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Suma")).asCurrency(), Currency::fromUnits(12345678));
    // The fraction is dropped, not rounded: 1234.5678 gives 1234, where rounding would give 1235.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Suma")).asInteger(), 1234);
}

TEST_F(DataSetValuesTest, AValueThatIsNoNumberIsRefused)
{
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmStoinosti"));
    ds.open();
    ds.append();
    // The conversion is checked when the field is set, before any post. The whole text must be a
    // number, so the leading 12 is not enough, and a day 32 is refused in the same way.
    EXPECT_THROW(ds.fieldByName(QStringLiteral("Broi")).setAsString(QStringLiteral("12a")),
                 EDatabaseError);
    EXPECT_THROW(ds.fieldByName(QStringLiteral("Data")).setAsString(QStringLiteral("32.01.2024")),
                 EDatabaseError);
    // The refused text left no partial value in the field.
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("Broi")).isNull());
}

TEST_F(DataSetTest, AutoincrementIsNeverReusedAfterADelete)
{
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmLica"));
    ds.open();
    ds.last();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ID")).asInteger(), 3);
    // Removing the row with the highest ID is the case that matters: a plain INTEGER PRIMARY KEY
    // would give 3 again, while AUTOINCREMENT remembers it and goes on to 4.
    ds.deleteRecord();
    ds.append();
    // The key belongs to the database even in a new row, so the field refuses a value in the
    // insert state as well.
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("ID")).canModify());
    EXPECT_THROW(ds.fieldByName(QStringLiteral("ID")).setAsInteger(3), EDatabaseError);
    ds.fieldByName(QStringLiteral("Ime")).setAsString(QStringLiteral("Нов"));
    ds.post();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ID")).asInteger(), 4);
}

using DataSetFieldsTest = FolderDbFixture;

TEST_F(DataSetFieldsTest, CalculatedFieldIsComputedForEveryRecord)
{
    exec(QStringLiteral("create table dolmBanki (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "Ime VARCHAR(30) NOT NULL, Klon VARCHAR(30))"));
    // The second row has no Klon, which takes the handler through the branch that adds no
    // separator.
    exec(QStringLiteral("insert into dolmBanki (Ime, Klon) values ('Банка', 'Клон Юг'), "
                        "('Друга банка', NULL)"));
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmBanki"));
    ds.addCalcField({QStringLiteral("PulnoIme"), TFieldKind::Alpha, 70, false});
    int calculations = 0;
    // The handler reads the other fields of the record it is given and sets the calculated one,
    // which is allowed while it runs. The counter is captured by reference and must outlive the
    // dataset's use of the handler.
    ds.onCalcFields([&calculations](DataSet &d) {
        ++calculations;
        const QString klon = d.fieldByName(QStringLiteral("Klon")).asString();
        QString pulno = d.fieldByName(QStringLiteral("Ime")).asString();
        if (!klon.isEmpty())
            pulno += QStringLiteral(" - ") + klon;
        d.fieldByName(QStringLiteral("PulnoIme")).setAsString(pulno);
    });
    ds.open();
    // Three columns and one calculated field.
    EXPECT_EQ(ds.fieldCount(), 4);
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("pulnoime")).isCalculated());
    QStringList shown;
    for (ds.first(); !ds.eof(); ds.next())
        shown << ds.fieldByName(QStringLiteral("PulnoIme")).asString();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Банка - Клон Юг"), QStringLiteral("Друга банка")}));
    // How often the handler runs is left open; the test asks for no exact number, so the dataset
    // may recompute as it needs.
    EXPECT_GT(calculations, 0);

    // Outside the handler the field cannot be set; a change of its sources recomputes it.
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("PulnoIme")).canModify());
    EXPECT_THROW(ds.fieldByName(QStringLiteral("PulnoIme")).setAsString(QStringLiteral("x")),
                 EDatabaseError);
    // The loop above stopped at the end with the last row still current, so this edits the row
    // with ID 2. The calculated field follows at once, before any post.
    ds.fieldByName(QStringLiteral("Klon")).setAsString(QStringLiteral("Център"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("PulnoIme")).asString(),
              QStringLiteral("Друга банка - Център"));
    // Cancelling restores Klon to NULL, and the calculated text has to be worked out again from
    // it.
    ds.cancel();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("PulnoIme")).asString(), QStringLiteral("Друга банка"));
    // The calculated field is not a column: posting writes only the table's own.
    ds.fieldByName(QStringLiteral("Klon")).setAsString(QStringLiteral("Център"));
    ds.post();
    EXPECT_EQ(scalar(QStringLiteral("select Klon from dolmBanki where ID=2")).toString(),
              QStringLiteral("Център"));
}

TEST_F(DataSetFieldsTest, DisplayHookSetBeforeOpenShowsANullRealAsZero)
{
    exec(QStringLiteral("create table dolmVedom (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "BroiNeosig REAL)"));
    exec(QStringLiteral("insert into dolmVedom (BroiNeosig) values (NULL), (2.5)"));
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmVedom"));
    // The field can be reached before open, once the table name is set, so a hook can be in place
    // when the first row is shown.
    ds.fieldByName(QStringLiteral("BroiNeosig")).setOnGetText([](const DataField &f) {
        return f.isNull() ? QStringLiteral("0") : f.asString();
    });
    ds.open();
    const DataField &broi = ds.fieldByName(QStringLiteral("BroiNeosig"));
    EXPECT_EQ(broi.displayText(), QStringLiteral("0"));
    // The hook changes what is displayed, not the value: asString still gives empty text for NULL.
    EXPECT_EQ(broi.asString(), QString());
    ds.next();
    // The reference taken on the first row is still good after next and now reads the second row,
    // since a field follows the current record.
    EXPECT_EQ(broi.displayText(), QStringLiteral("2.5"));
    ds.close();
    ds.open(); // the hook stays with the field
    EXPECT_EQ(ds.fieldByName(QStringLiteral("BroiNeosig")).displayText(), QStringLiteral("0"));
}

TEST_F(DataSetTest, LocateFindsRowsByFieldValues)
{
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmLica"));
    ds.open();
    EXPECT_TRUE(ds.locate({QStringLiteral("Nomer")}, {3}));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Мария"));
    // Text is matched with regard to case unless the third argument says otherwise, as it does two
    // checks below.
    EXPECT_FALSE(ds.locate({QStringLiteral("Ime")}, {QStringLiteral("иван")}));
    EXPECT_EQ(ds.recNo(), 3); // no move
    EXPECT_TRUE(ds.locate({QStringLiteral("Ime")}, {QStringLiteral("иван")}, true));
    EXPECT_EQ(ds.recNo(), 2);
    // With several fields a row must match in all of them, and an invalid QVariant matches NULL.
    // The cursor is on row 2 and the match is row 1, so the search also covers rows before the
    // current one.
    EXPECT_TRUE(ds.locate({QStringLiteral("Ime"), QStringLiteral("Zaplata")},
                          {QStringLiteral("Петър"), QVariant()}));
    EXPECT_EQ(ds.recNo(), 1);
    // A value that cannot be turned into the field's type simply finds nothing, whereas setting a
    // field to such a value throws.
    EXPECT_FALSE(ds.locate({QStringLiteral("Nomer")}, {QStringLiteral("не е число")}));
}

TEST_F(DataSetTest, FilterHidesRowsFromNavigationAndCount)
{
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmLica"));
    ds.open();
    ds.setFilter([](const DataSet &d) { return d.fieldByName(QStringLiteral("Nomer")).asInteger() != 0; });
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(names(ds), (QStringList{QStringLiteral("Петър"), QStringLiteral("Мария")}));
    // Иван is still in the table but hidden by the filter, and locate does not look at hidden
    // rows.
    EXPECT_FALSE(ds.locate({QStringLiteral("Ime")}, {QStringLiteral("Иван")}));

    // A posted row that no longer passes leaves the view.
    ds.first();
    ds.fieldByName(QStringLiteral("Nomer")).setAsInteger(0);
    ds.post();
    // Row 1 now has Nomer 0 and drops out on post, leaving one visible row, and the cursor passes
    // to it.
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Мария"));

    ds.clearFilter();
    // The filter had only hidden the rows, so all three come back.
    EXPECT_EQ(ds.recordCount(), 3);
}

TEST_F(DataSetTest, RefreshKeepsTheCurrentRow)
{
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmLica"));
    ds.setIndexFieldNames({QStringLiteral("Ime")});
    ds.open();
    EXPECT_EQ(names(ds), (QStringList{QStringLiteral("Иван"), QStringLiteral("Мария"),
                                      QStringLiteral("Петър")}));
    ds.locate({QStringLiteral("Ime")}, {QStringLiteral("Мария")});
    // These statements go past the dataset, which shows their effect after refresh. In order of
    // Ime the new Андрей comes first and moves Мария from place 2 to 3, so keeping the row means
    // finding it again, not keeping its number.
    exec(QStringLiteral("insert into dolmLica (Ime, Nomer) values ('Андрей', 5)"));
    exec(QStringLiteral("update dolmLica set Nomer=8 where Ime='Мария'"));
    ds.refresh();
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Мария"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Nomer")).asInteger(), 8);

    // The current row gone: the row now at its place.
    exec(QStringLiteral("delete from dolmLica where Ime='Мария'"));
    // The remaining order is Андрей, Иван, Петър, so place 3 now belongs to Петър.
    ds.refresh();
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Петър"));
}

TEST_F(DataSetTest, RowsFollowThePrimaryIndexOfTheCatalogue)
{
    // The resolver is set by a free function rather than on a dataset, so it has to be in place
    // before open. Ordering by Nomer and then Ime gives 0, 2, 3: Иван, Петър, Мария.
    SetPrimaryIndexResolver([](const QString &table) {
        return table.compare(QStringLiteral("dolmLica"), Qt::CaseInsensitive) == 0
                   ? QStringList{QStringLiteral("Nomer"), QStringLiteral("Ime")}
                   : QStringList();
    });
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmLica"));
    ds.open();
    EXPECT_EQ(names(ds), (QStringList{QStringLiteral("Иван"), QStringLiteral("Петър"),
                                      QStringLiteral("Мария")}));
    // The dataset is already open, and the new order takes effect without closing it.
    ds.setIndexFieldNames({QStringLiteral("Ime")}); // the dataset's own order wins
    EXPECT_EQ(names(ds), (QStringList{QStringLiteral("Иван"), QStringLiteral("Мария"),
                                      QStringLiteral("Петър")}));
    // Removes the resolver, which would otherwise outlive this test and reorder dolmLica for later
    // ones in the same process.
    SetPrimaryIndexResolver({});
}

TEST_F(DataSetTest, QueryOverAJoinOrAnAggregateIsReadOnly)
{
    exec(QStringLiteral("create table dolmOtpuski (LiceID INTEGER, OtData DATE, Dni INTEGER)"));
    exec(QStringLiteral("insert into dolmOtpuski values (1, '2024-03-01', 5), (3, '2024-04-02', 2)"));
    // The two statements spell a join differently, one with the join keyword and one with a comma
    // list and a star. The parameter 1 lets both Dni values, 5 and 2, through, hence two rows.
    const QStringList statements = {
        QStringLiteral("select l.Ime, o.OtData, o.Dni from dolmLica l join dolmOtpuski o "
                       "on o.LiceID = l.ID where o.Dni > ? order by l.Ime"),
        QStringLiteral("select * from dolmLica, dolmOtpuski where ID = LiceID and Dni > ?"),
    };
    for (const QString &sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        DataSet ds(m_db);
        ds.setSql(sql, {1});
        // The answer is already known before open, from the statement alone.
        EXPECT_TRUE(ds.readOnly());
        ds.open();
        EXPECT_TRUE(ds.readOnly());
        EXPECT_EQ(ds.recordCount(), 2);
        // ASSERT instead of EXPECT, since the checks below make sense only on this row.
        ASSERT_TRUE(ds.locate({QStringLiteral("Ime")}, {QStringLiteral("Мария")}));
        EXPECT_EQ(ds.fieldByName(QStringLiteral("Dni")).asInteger(), 2);
        EXPECT_EQ(ds.fieldByName(QStringLiteral("OtData")).kind(), TFieldKind::Date);
        EXPECT_EQ(ds.fieldByName(QStringLiteral("OtData")).asDate(), QDate(2024, 4, 2));
        EXPECT_FALSE(ds.fieldByName(QStringLiteral("Dni")).canModify());
        // Each way of starting a change is tried, including setting a field directly, and after
        // all of them the dataset must still be in Browse.
        EXPECT_THROW(ds.edit(), EDatabaseError);
        EXPECT_THROW(ds.append(), EDatabaseError);
        EXPECT_THROW(ds.deleteRecord(), EDatabaseError);
        EXPECT_THROW(ds.fieldByName(QStringLiteral("Dni")).setAsInteger(9), EDatabaseError);
        EXPECT_EQ(ds.state(), TDataSetState::Browse);
    }

    DataSet total(m_db);
    total.setSql(QStringLiteral("select count(*) as Broi, sum(Dni) as Dni from dolmOtpuski "
                                "group by LiceID order by LiceID"));
    total.open();
    EXPECT_TRUE(total.readOnly());
    // A count has no declared column type to go by, yet the field must come out as an integer. The
    // first group is LiceID 1, whose Dni sum is 5.
    EXPECT_EQ(total.fieldByName(QStringLiteral("Broi")).kind(), TFieldKind::Integer);
    EXPECT_EQ(total.fieldByName(QStringLiteral("Dni")).asInteger(), 5);
}

TEST_F(DataSetTest, LiveQueryCanBeEditedAndPosts)
{
    // Desc is an SQL keyword, so statements the dataset builds for this table must quote the name.
    // The table also declares no primary key, so a row cannot be identified by one.
    exec(QStringLiteral("create table \"Desc\" (\"Text\" VARCHAR(10), Kod INTEGER)"));
    exec(QStringLiteral("insert into \"Desc\" values ('едно', 1), ('две', 2), ('три', 2)"));
    DataSet ds(m_db);
    // The caller quotes names in the condition and order texts but passes the table name bare. Kod
    // = 2 selects две and три, and the descending order puts три first.
    ds.setLiveQuery(QStringLiteral("Desc"), QStringLiteral("Kod = ?"), {2},
                    QStringLiteral("\"Text\" desc"));
    EXPECT_FALSE(ds.readOnly());
    ds.open();
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("text")).asString(), QStringLiteral("три"));
    EXPECT_EQ(ds.fieldNames(), (QStringList{QStringLiteral("Text"), QStringLiteral("Kod")}));
    // The apostrophe would end a string literal if the value were pasted into the statement
    // unescaped.
    ds.fieldByName(QStringLiteral("Text")).setAsString(QStringLiteral("три'3"));
    ds.post();
    ds.append();
    ds.fieldByName(QStringLiteral("Text")).setAsString(QStringLiteral("четири"));
    ds.fieldByName(QStringLiteral("Kod")).setAsInteger(2);
    ds.post();
    // Lists the whole table in order of rowid, which shows that the update hit the third row alone
    // and that the new row went to the end.
    EXPECT_EQ(scalar(QStringLiteral("select group_concat(\"Text\", '|') from "
                                    "(select \"Text\" from \"Desc\" order by rowid)"))
                  .toString(),
              QStringLiteral("едно|две|три'3|четири"));

    // New parameters are followed by refresh to run the condition again; with Kod = 1 it selects
    // only едно.
    ds.setParams({1});
    ds.refresh();
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Text")).asString(), QStringLiteral("едно"));
    ds.deleteRecord();
    EXPECT_EQ(count(QStringLiteral("\"Desc\"")), 3);
}

TEST_F(DataSetTest, AMissingFieldOrTableIsReported)
{
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmLica"));
    ds.open();
    try {
        ds.fieldByName(QStringLiteral("Nqma"));
        ADD_FAILURE() << "found";
    } catch (const EDatabaseError &e) {
        // fieldByName throws and names the field, while findField below answers nullptr, for
        // callers that can do without the field.
        EXPECT_EQ(e.message(), QStringLiteral("Полето 'Nqma' не е намерено."));
    }
    EXPECT_EQ(ds.findField(QStringLiteral("Nqma")), nullptr);

    DataSet missing(m_db);
    missing.setTableName(QStringLiteral("dolmNqma"));
    // Naming a table that does not exist is accepted, and the error comes at open. The dataset
    // must then remain closed.
    EXPECT_THROW(missing.open(), EDatabaseError);
    EXPECT_FALSE(missing.active());
}

} // namespace

namespace {

// A field is found by its name without regard to letter case or surrounding blanks,
// the same in each kind of dataset and whether the dataset has calculated fields or
// not; a data field comes before a calculated field of the same name.
TEST_F(DataSetTest, FieldsAreFoundByNameInAnyCase)
{
    struct Source {
        const char *name;
        std::function<void(DataSet &)> set;
        bool withCalcFields;
    };
    const Source sources[] = {
        {"table", [](DataSet &ds) { ds.setTableName(QStringLiteral("dolmLica")); }, false},
        {"live query", [](DataSet &ds) { ds.setLiveQuery(QStringLiteral("DOLMLICA")); }, false},
        {"read-only query",
         [](DataSet &ds) { ds.setSql(QStringLiteral("select ID, Ime, Nomer, Zaplata from dolmLica")); }, false},
        {"table with calculated fields", [](DataSet &ds) { ds.setTableName(QStringLiteral("dolmLica")); }, true},
        {"live query with calculated fields", [](DataSet &ds) { ds.setLiveQuery(QStringLiteral("dolmLica")); },
         true},
    };
    // The number is the expected index of the field, with -1 for not found. Blanks around a name
    // are ignored, but an empty name finds nothing.
    const std::pair<const char *, int> lookups[] = {
        {"Ime", 1}, {"ime", 1}, {"IME", 1}, {" Nomer ", 2}, {"zaplata", 3}, {"ID", 0}, {"Nyama", -1}, {"", -1},
    };
    for (const Source &source : sources) {
        SCOPED_TRACE(source.name);
        DataSet ds(m_db);
        source.set(ds);
        if (source.withCalcFields) {
            // Takes the name of a data column in another case on purpose. Calculated fields come
            // after the four columns, so this one has index 4 and Etiket 5, and a lookup of Nomer
            // must still give 2.
            ds.addCalcField({QStringLiteral("NOMER"), TFieldKind::Integer, 0, false});
            ds.addCalcField({QStringLiteral("Etiket"), TFieldKind::Alpha, 20, false});
        }
        ds.open();
        for (const auto &[name, place] : lookups) {
            SCOPED_TRACE(name);
            const DataField *field = ds.findField(QString::fromUtf8(name));
            EXPECT_EQ(field ? field->index() : -1, place);
        }
        // Compares addresses, so the lookup must return the very field held at that place.
        if (source.withCalcFields)
            EXPECT_EQ(ds.findField(QStringLiteral("etiket")), &ds.field(5));
    }
}

} // namespace
