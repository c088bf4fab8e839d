/*
 * Checks a bag of named values whose names ignore letter case, including Cyrillic, and the loading
 * of a database record into it. Values go in through typed setters or as QVariant boxes, and the
 * typed getters convert whatever the box holds. A missing name, or a value that does not convert,
 * raises EQdException, while FindBox() answers false instead. The load tests use a small table and
 * check that the current record is merged into the bag by field name.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "DataSet.h"
#include "EQdException.h"
#include "FolderDbFixture.h"
#include "TQdVariantHash.h"
#include "VariantHashLoad.h"

namespace {

// Runs the call and returns the exception's text. The fixed answer for no exception cannot be
// mistaken for a real message, so a call that wrongly succeeds fails the comparison. Other
// exception types pass through.
QString messageOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const EQdException &e) {
        return e.message();
    }
    return QStringLiteral("<no exception>");
}

TEST(TQdVariantHash, NamesIgnoreLetterCaseLatinAndCyrillic)
{
    TQdVariantHash hash(16);
    EXPECT_TRUE(hash.OwnsBoxes());
    hash.SetInteger(QStringLiteral("firmakid"), 42);
    hash.SetString(QStringLiteral("ФирмаИме"), QStringLiteral("Сдружение"));
    EXPECT_EQ(hash.GetInteger(QStringLiteral("FIRMAKID")), 42);

    const QVariant *box = nullptr;
    ASSERT_TRUE(hash.FindBox(QStringLiteral("ФИРМАИМЕ"), box));
    EXPECT_EQ(box->toString(), QStringLiteral("Сдружение"));
    EXPECT_EQ(box->metaType().id(), QMetaType::QString) << "the box keeps the stored type";

    // The name differs from the stored one only in case, so the integer is replaced and the count
    // stays 2.
    hash.SetFloat(QStringLiteral("FirmaKID"), 1.5); // replaces, does not add
    EXPECT_EQ(hash.Count(), 2);
    EXPECT_FALSE(hash.FindBox(QStringLiteral("липсващо"), box));
    // A failed search also clears the pointer, which still held the box found before.
    EXPECT_EQ(box, nullptr);
}

TEST(TQdVariantHash, BoxesCanBeAddedAndCopied)
{
    TQdVariantHash hash;
    // The reference leads to the stored box itself, so the assignment below is seen by GetFloat()
    // without another call to set it.
    QVariant &added = hash.FindOrAddBox(QStringLiteral("Сума"));
    EXPECT_FALSE(added.isValid()) << "a new box is empty";
    added = 12.5;
    EXPECT_DOUBLE_EQ(hash.GetFloat(QStringLiteral("СУМА")), 12.5);

    QVariant given(QStringLiteral("7"));
    hash.SetBox(QStringLiteral("Брой"), given);
    given = QStringLiteral("8"); // the caller's box stays apart
    EXPECT_EQ(hash.GetInteger(QStringLiteral("брой")), 7);

    // The name already exists in another letter case. Its 12.5 is thrown away, and an empty box
    // cannot be read as a number.
    hash.AddBox(QStringLiteral("сума"));
    EXPECT_THROW(hash.GetFloat(QStringLiteral("Сума")), EQdException) << "AddBox empties";
}

TEST(TQdVariantHash, ConversionsGoThroughTheValue)
{
    TQdVariantHash hash;
    hash.SetString(QStringLiteral("digits"), QStringLiteral("123"));
    hash.SetString(QStringLiteral("real"), QStringLiteral(" 2.5 "));
    hash.SetFloat(QStringLiteral("half"), 2.5);
    hash.SetFloat(QStringLiteral("negHalf"), -2.5);
    hash.SetInteger(QStringLiteral("int"), -7);
    hash.SetDate(QStringLiteral("date"), QDate(2011, 3, 1));
    // Dates convert to and from day numbers, with 2 being 01.01.1900. The fraction is the time of
    // day and is dropped when a date is read, so 40603.75 gives the same day as 40603.
    hash.SetFloat(QStringLiteral("serial"), 40603.75); // 01.03.2011, 18:00
    hash.SetString(QStringLiteral("serialText"), QStringLiteral("2"));

    EXPECT_EQ(hash.GetInteger(QStringLiteral("digits")), 123);
    EXPECT_DOUBLE_EQ(hash.GetFloat(QStringLiteral("digits")), 123.0);
    EXPECT_DOUBLE_EQ(hash.GetFloat(QStringLiteral("real")), 2.5);
    // Halves are rounded away from zero: 2.5 gives 3 and -2.5 gives -3.
    EXPECT_EQ(hash.GetInteger(QStringLiteral("half")), 3);
    EXPECT_EQ(hash.GetInteger(QStringLiteral("negHalf")), -3);
    EXPECT_DOUBLE_EQ(hash.GetFloat(QStringLiteral("int")), -7.0);
    EXPECT_EQ(hash.GetDate(QStringLiteral("date")), QDate(2011, 3, 1));
    EXPECT_DOUBLE_EQ(hash.GetFloat(QStringLiteral("date")), 40603.0);
    EXPECT_EQ(hash.GetDate(QStringLiteral("serial")), QDate(2011, 3, 1));
    EXPECT_EQ(hash.GetDate(QStringLiteral("serialText")), QDate(1900, 1, 1));
}

TEST(TQdVariantHash, MissingNamesAndBadValuesRaise)
{
    TQdVariantHash hash;
    // The message quotes the name just as the caller wrote it.
    EXPECT_EQ(messageOf([&] { hash.GetInteger(QStringLiteral("ФирмаКИД")); }),
              QStringLiteral("'ФирмаКИД' липсва"));
    EXPECT_EQ(messageOf([&] { hash.GetFloat(QStringLiteral("x")); }), QStringLiteral("'x' липсва"));
    EXPECT_EQ(messageOf([&] { hash.GetDate(QStringLiteral("d")); }), QStringLiteral("'d' липсва"));

    // A text must be a number as a whole: 12a is not read as 12. The empty box has a name in the
    // bag but no value, and raises just like the bad text.
    hash.SetString(QStringLiteral("text"), QStringLiteral("12a"));
    hash.SetBox(QStringLiteral("null"), QVariant());
    hash.SetFloat(QStringLiteral("huge"), 1e12);
    for (const char *name : {"text", "null"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(hash.GetInteger(QString::fromLatin1(name)), EQdException);
        EXPECT_THROW(hash.GetFloat(QString::fromLatin1(name)), EQdException);
        EXPECT_THROW(hash.GetDate(QString::fromLatin1(name)), EQdException);
    }
    // 1e12 is a good floating value but does not fit into an int, so only the integer getter is
    // tried.
    EXPECT_THROW(hash.GetInteger(QStringLiteral("huge")), EQdException) << "out of range";
}

class VariantHashLoadTest : public FolderDbFixture
{
protected:
    void SetUp() override
    {
        // The base has to open the database first, as the table is created in it.
        FolderDbFixture::SetUp();
        exec(QStringLiteral("create table T (Ime text, Suma real, Broi integer)"));
    }
};

TEST_F(VariantHashLoadTest, LoadsTheCurrentRecordByFieldName)
{
    exec(QStringLiteral("insert into T values (?, ?, ?)"), {QStringLiteral("Иван"), 12.5, 3});
    exec(QStringLiteral("insert into T values (?, ?, ?)"), {QStringLiteral("Петър"), 1.0, 4});
    DataSet query(m_db);
    query.setSql(QStringLiteral("select Ime, Suma, Broi from T order by Broi"));
    query.open();
    // After open() the query stands on the first record, the one with 3. This moves it to the
    // second, so the test shows that the current record is loaded and not the first.
    query.next();

    TQdVariantHash hash;
    hash.SetInteger(QStringLiteral("other"), 1);
    LoadFromQuery(hash, &query);
    // The three fields join the value already there: loading adds to the bag and does not empty
    // it.
    EXPECT_EQ(hash.Count(), 4);
    const QVariant *box = nullptr;
    ASSERT_TRUE(hash.FindBox(QStringLiteral("IME"), box));
    EXPECT_EQ(box->toString(), QStringLiteral("Петър"));
    EXPECT_DOUBLE_EQ(hash.GetFloat(QStringLiteral("suma")), 1.0);
    EXPECT_EQ(hash.GetInteger(QStringLiteral("broi")), 4);
}

TEST_F(VariantHashLoadTest, ClosedEmptyOrMissingQueryLeavesTheBagUnchanged)
{
    TQdVariantHash hash;
    // The name is also a column of the table, so a load that wrote even an empty value would
    // change it.
    hash.SetString(QStringLiteral("Ime"), QStringLiteral("преди"));

    DataSet closed(m_db);
    closed.setSql(QStringLiteral("select * from T"));
    DataSet empty(m_db);
    empty.setSql(QStringLiteral("select * from T"));
    empty.open();
    ASSERT_TRUE(empty.isEmpty());

    // A null pointer, a query that was never opened and an open one without records, each tried on
    // the same bag. The casts give the list one common element type.
    for (const DataSet *query : {static_cast<const DataSet *>(nullptr),
                                 static_cast<const DataSet *>(&closed),
                                 static_cast<const DataSet *>(&empty)}) {
        LoadFromQuery(hash, query);
        EXPECT_EQ(hash.Count(), 1);
        const QVariant *box = nullptr;
        ASSERT_TRUE(hash.FindBox(QStringLiteral("ime"), box));
        EXPECT_EQ(box->toString(), QStringLiteral("преди"));
    }
}

} // namespace
