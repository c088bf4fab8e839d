/*
 * Checks three helpers that work on datasets: one copies fields of the same name from one dataset
 * to another, one assigns a field only when the value differs, and one writes a record out as
 * name=value lines. Each test creates its own tables, opens datasets on them and then looks at the
 * fields, the dataset's state or the list. The two helpers that write only change the record under
 * edit, so the test itself calls post() to store the change or cancel() to drop it.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "DataSet.h"
#include "DataSetRoutines.h"
#include "FolderDbFixture.h"

namespace {

using DataSetRoutinesTest = FolderDbFixture;

// Names are matched without regard to case, as with Ime and IME. Bel has no field to go to and
// Drugo has no source, and neither stops the copy. The result is true although ID failed, because
// other fields were copied.
TEST_F(DataSetRoutinesTest, CopySameNamedFieldsSkipsListedAndFailingFields)
{
    exec(QStringLiteral("create table dolmVedom (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "Godina_mesec DATE, nomer INTEGER, Ime VARCHAR(20), Suma REAL, "
                        "Bel VARCHAR(5))"));
    exec(QStringLiteral("create table dolmVedomPren (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "Godina_mesec DATE, Nomer INTEGER, IME VARCHAR(20), Suma REAL, "
                        "Drugo INTEGER)"));
    exec(QStringLiteral("insert into dolmVedom values (7, '2024-03-01', 12, 'Иван', 100.25, 'б')"));
    DataSet source(m_db);
    source.setTableName(QStringLiteral("dolmVedom"));
    source.open();
    DataSet destination(m_db);
    destination.setTableName(QStringLiteral("dolmVedomPren"));
    destination.open();
    destination.append();

    // The call also changes this list: NOMER goes in and nomer comes back. ID, which failed, is
    // not added to it.
    QStringList skip{QStringLiteral("NOMER")};
    // The autoincrement ID cannot be set: it fails, is skipped, and the copy goes on.
    EXPECT_TRUE(CopySameNamedFields(source, destination, &skip));
    EXPECT_EQ(skip, QStringList{QStringLiteral("nomer")});
    EXPECT_EQ(destination.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Иван"));
    EXPECT_EQ(destination.fieldByName(QStringLiteral("Godina_mesec")).asDate(), QDate(2024, 3, 1));
    EXPECT_DOUBLE_EQ(destination.fieldByName(QStringLiteral("Suma")).asFloat(), 100.25);
    // Null because it was on the skip list, while the source has 12.
    EXPECT_TRUE(destination.fieldByName(QStringLiteral("Nomer")).isNull());
    EXPECT_TRUE(destination.fieldByName(QStringLiteral("ID")).isNull());
    EXPECT_TRUE(destination.fieldByName(QStringLiteral("Drugo")).isNull());
    destination.post();
    EXPECT_EQ(destination.fieldByName(QStringLiteral("ID")).asInteger(), 1); // a new ID

    // A browsing destination is put into edit; without a skip list every field is tried.
    destination.fieldByName(QStringLiteral("Ime")).clear();
    // Posting ends the edit, so the next copy starts from a browsing record and has to begin the
    // edit itself.
    destination.post();
    EXPECT_TRUE(CopySameNamedFields(source, destination));
    EXPECT_EQ(destination.state(), TDataSetState::Edit);
    // With no skip list Nomer is copied this time.
    EXPECT_EQ(destination.fieldByName(QStringLiteral("Nomer")).asInteger(), 12);
    EXPECT_EQ(destination.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Иван"));
}

// One field that can be copied would be enough for true, so both shared fields are made to fail
// here. A failed assignment leaves the field as it was, null in a new record.
TEST_F(DataSetRoutinesTest, CopySameNamedFieldsIsFalseWhenEveryFieldFails)
{
    exec(QStringLiteral("create table dolmIzvor (ID INTEGER, Broi VARCHAR(10))"));
    exec(QStringLiteral("insert into dolmIzvor values (5, 'пет')"));
    exec(QStringLiteral("create table dolmCel (ID INTEGER PRIMARY KEY AUTOINCREMENT, Broi INTEGER)"));
    DataSet source(m_db);
    source.setTableName(QStringLiteral("dolmIzvor"));
    source.open();
    DataSet destination(m_db);
    destination.setTableName(QStringLiteral("dolmCel"));
    destination.open();
    destination.append();
    // ID: autoincrement; Broi: "пет" is no whole number.
    EXPECT_FALSE(CopySameNamedFields(source, destination));
    EXPECT_TRUE(destination.fieldByName(QStringLiteral("Broi")).isNull());
}

// The comparison follows the field's type: the text "5" equals the integer 5, and texts differ by
// case. An empty text equals null in a text field but clears an integer that has a value. False is
// not the same as a null Boolean.
TEST_F(DataSetRoutinesTest, SetFieldIfChangedAssignsOnlyADifferentValue)
{
    exec(QStringLiteral("create table dolmStoinosti (Tekst VARCHAR(10), Ime VARCHAR(10), "
                        "Broi INTEGER, Suma REAL, Flag BOOLEAN, Data DATE)"));
    exec(QStringLiteral("insert into dolmStoinosti values (NULL, 'Иван', 5, 2.5, NULL, '2024-03-01')"));
    struct Case {
        const char *name;
        const char *field;
        QVariant value;
        bool changes;
        // Null reads as an empty text, so a field that was cleared is expected as "".
        const char *after; // the field's text afterwards
    };
    const Case cases[] = {
        {"empty text equals a null text field", "Tekst", QString(""), false, ""},
        {"null equals null", "Tekst", QVariant(), false, ""},
        {"text for a null text field", "Tekst", QStringLiteral("а"), true, "а"},
        {"same text", "Ime", QStringLiteral("Иван"), false, "Иван"},
        {"text differing in case", "Ime", QStringLiteral("иван"), true, "иван"},
        {"null for a text", "Ime", QVariant(), true, ""},
        {"same integer", "Broi", 5, false, "5"},
        {"same integer as text", "Broi", QStringLiteral("5"), false, "5"},
        {"other integer", "Broi", 6, true, "6"},
        {"empty text for an integer", "Broi", QString(""), true, ""},
        {"same real", "Suma", 2.5, false, "2.5"},
        {"other real", "Suma", 2.25, true, "2.25"},
        {"false for a null Boolean", "Flag", false, true, "False"},
        {"same date", "Data", QDate(2024, 3, 1), false, "01.03.2024"},
        {"other date", "Data", QDate(2024, 3, 2), true, "02.03.2024"},
    };
    DataSet ds(m_db);
    ds.setTableName(QStringLiteral("dolmStoinosti"));
    ds.open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataField &field = ds.fieldByName(QString::fromLatin1(c.field));
        // The flag starts as the opposite of what the case expects, so it must end true both ways:
        // a change has to set it from false, and an unchanged value must not clear the true it
        // starts with.
        bool changed = !c.changes; // an unchanged value leaves the flag as it was
        EXPECT_EQ(SetFieldIfChanged(field, c.value, changed), c.changes);
        EXPECT_EQ(changed, true);
        // An equal value must not even start an edit.
        EXPECT_EQ(ds.state(), c.changes ? TDataSetState::Edit : TDataSetState::Browse);
        EXPECT_EQ(field.asString(), QString::fromUtf8(c.after));
        // Drops the change, so the next case again starts from the stored row in browse state.
        ds.cancel();
    }
}

// The lines are added after what the list already holds, in the order of the columns. A null gives
// an empty value after the equals sign, 0.5 is written as ".5", and a Boolean as "true" in lower
// case, unlike the "False" that asString() gives.
TEST_F(DataSetRoutinesTest, DumpRecordToListWritesEveryField)
{
    exec(QStringLiteral("create table dolmVedom (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "Tekst VARCHAR(10), Ime VARCHAR(10), Broi INTEGER, Suma REAL, "
                        "Flag BOOLEAN, Data DATE)"));
    // A NULL for the INTEGER PRIMARY KEY makes SQLite number the row, hence ID=1 in the list.
    exec(QStringLiteral("insert into dolmVedom values (NULL, NULL, 'Иван', 3, 0.5, 1, '2024-03-01')"));
    DataSet ds(m_db);
    ds.setSql(QStringLiteral("select * from dolmVedom"));
    ds.open();
    QStringList list{QStringLiteral("начало")};
    DumpRecordToList(ds, list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("начало"), QStringLiteral("ID=1"),
                                 QStringLiteral("Tekst="), QStringLiteral("Ime=Иван"),
                                 QStringLiteral("Broi=3"), QStringLiteral("Suma=.5"),
                                 QStringLiteral("Flag=true"), QStringLiteral("Data=01.03.2024")}));
}

} // namespace
