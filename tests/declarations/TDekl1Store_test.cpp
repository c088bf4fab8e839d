/*
 * Checks how the records of one month are replaced in dolmDisk, when an existing set may be kept,
 * and how a tax-only record is derived from a full one. The fixture first fills two months of 2009
 * through the store itself. The tests then run Replace with a builder that hands records to a
 * sink, and read the table back with their own query. Records that could not be written are
 * gathered as failures and turned into one message text. A replacement that ends in an error must
 * leave the month as it was.
 */
#include "TDekl1Store.h"

#include <gtest/gtest.h>

#include "DataSet.h"
#include "DiskRecordBuilder.h"
#include "EQdException.h"
#include "FirmFolderFixture.h"
#include "QStringPrinter.h"

namespace {

TEST(TDekl1Store, KeepsTheRecordsOnlyForAnEqualCountWithoutForce)
{
    struct Case {
        int existing;
        int expected;
        bool force;
        bool keeps;
    };
    // Equal counts alone are not enough: 0 existing against 0 expected still means building, and 3
    // against 3 is kept only while force is false. A difference in either direction, 3 against 4
    // or 4 against 3, also means building.
    for (const Case &c : {Case{0, 0, false, false}, Case{3, 3, false, true}, Case{3, 4, false, false},
                          Case{4, 3, false, false}, Case{3, 3, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.existing << " " << c.expected << " " << c.force);
        EXPECT_EQ(TDekl1Store::KeepsExisting(c.existing, c.expected, c.force), c.keeps);
    }
}

class TDekl1StoreTest : public FirmFolderFixture
{
protected:
    // Month 5 gets two records and month 4 gets one. The neighbouring month is there to show a
    // replacement that deletes more than its own period.
    void SetUp() override
    {
        FirmFolderFixture::SetUp();
        TDekl1Store previous(db(), 2009, 5);
        previous.Replace([](const TDekl1Sink &store) {
            store(person(QStringLiteral("1111111111"), QStringLiteral("Стар Първи")));
            store(person(QStringLiteral("2222222222"), QStringLiteral("Стар Втори")));
        });
        TDekl1Store(db(), 2009, 4).Replace([](const TDekl1Sink &store) {
            store(person(QStringLiteral("3333333333"), QStringLiteral("Друг Месец")));
        });
    }

    // The three leading numbers are passed as 0, yet the tests find these records under their
    // month of 2009 with a running Vid, so the key has to come from the store and not from the
    // builder.
    static TDiskRecord person(const QString &egn, const QString &name)
    {
        TDiskRecord record = FullDiskRecord(0, 0, 0, egn);
        record.set(QStringLiteral("Ime"), name);
        return record;
    }

    // "Vid F4 Ime" of the month's records in key order.
    QStringList monthRecords(int Month)
    {
        // The year is fixed in the query, so only 2009 is visible here. Sorting by Vid makes the
        // resulting list comparable as a whole and exposes gaps in the numbering.
        DataSet rows(db());
        rows.setSql(QStringLiteral("select Vid, F1, F2, F4, Ime from dolmDisk where F1 = ? and F2 = 2009 "
                                   "order by Vid"),
                    {Month});
        rows.open();
        QStringList result;
        for (rows.first(); !rows.eof(); rows.next())
            result << QStringLiteral("%1 %2 %3").arg(rows.fieldByName(QStringLiteral("Vid")).asString(),
                                                     rows.fieldByName(QStringLiteral("F4")).asString(),
                                                     rows.fieldByName(QStringLiteral("Ime")).asString());
        return result;
    }
};

TEST_F(TDekl1StoreTest, ReplacesTheMonthsRecordsNumberingTheAttemptsAndListsFailures)
{
    // Two records of one EGN in a month violate this index, as a duplicate key would.
    db().exec(QStringLiteral("create unique index test_month_egn on dolmDisk (F1, F2, F4)"), {});
    TDekl1Store store(db(), 2009, 5);
    EXPECT_EQ(store.ExistingCount(), 2);
    TDiskRecord noEgn = person(QString(), QStringLiteral("Без ЕГН"));
    // Clearing F4 leaves it without a value, which leads to the missing-value failure expected
    // below instead of a clash in the unique index.
    noEgn.clear(QStringLiteral("F4"));

    // The four attempts take the numbers 1 to 4. Number 2 breaks the unique index and number 3 has
    // no F4, so the stored rows keep Vid 1 and 4: a failed attempt uses up its number, and the
    // records after it are still written.
    store.Replace([&](const TDekl1Sink &sink) {
        sink(person(QStringLiteral("4444444444"), QStringLiteral("Нов Първи")));
        sink(person(QStringLiteral("4444444444"), QStringLiteral("Нов Двойник")));
        sink(noEgn);
        sink(person(QStringLiteral("5555555555"), QStringLiteral("Нов Втори")));
    });

    EXPECT_EQ(monthRecords(5), (QStringList{QStringLiteral("1 4444444444 Нов Първи"),
                                            QStringLiteral("4 5555555555 Нов Втори")}));
    EXPECT_EQ(monthRecords(4).size(), 1);
    EXPECT_EQ(store.StoredCount(), 2);
    // Failures stay in the order of the attempts: the duplicate first, then the record without F4.
    // The assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(store.Failures().size(), 2u);
    EXPECT_TRUE(store.Failures()[0].Duplicate);
    EXPECT_FALSE(store.Failures()[1].Duplicate);
    EXPECT_EQ(store.Failures()[1].Reason, QStringLiteral("Полето 'F4' трябва да има стойност."));
    // With both kinds present, the text opens with the duplicates under their own heading and ends
    // with the other failure. The heading changes when no duplicate is in the list, and an empty
    // list gives an empty text.
    const QString text = Dekl1FailuresText(store.Failures());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Има ЕГН-та, които се дублират:\n\nНов Двойник, ЕГН 4444444444: ")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\nБез ЕГН, ЕГН : Полето 'F4' трябва да има стойност.")))
        << text.toStdString();
    EXPECT_TRUE(Dekl1FailuresText({store.Failures()[1]}).startsWith(QStringLiteral("Някои записи не бяха записани:")));
    EXPECT_TRUE(Dekl1FailuresText({}).isEmpty());
}

TEST_F(TDekl1StoreTest, AFailedReplacementKeepsThePreviousRecords)
{
    const QStringList before = monthRecords(5);
    ASSERT_EQ(before.size(), 2);
    TDiskRecord noEgn = person(QString(), QStringLiteral("Без ЕГН"));
    noEgn.clear(QStringLiteral("F4"));
    struct Case {
        const char *name;
        std::function<void(const TDekl1Sink &)> build;
        QString error;
    };
    // Three ways to fail: an exception after one record was already handed over, a builder whose
    // only record is refused, and a builder that hands over nothing. The last two give the same
    // message, because what counts is that no record was stored.
    const std::vector<Case> cases{
        {"error_midway",
         [&](const TDekl1Sink &sink) {
             sink(person(QStringLiteral("4444444444"), QStringLiteral("Нов")));
             throw EQdException(QStringLiteral("липсват данни"));
         },
         QStringLiteral("липсват данни")},
        {"nothing_stored", [&](const TDekl1Sink &sink) { sink(noEgn); },
         QStringLiteral("Фирмата не дължи никакви осигуровки")},
        {"nothing_built", [](const TDekl1Sink &) {}, QStringLiteral("Фирмата не дължи никакви осигуровки")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDekl1Store store(db(), 2009, 5);
        try {
            store.Replace(c.build);
            // This failure does not end the test, so the comparison of the records below still
            // runs for the case.
            ADD_FAILURE() << "no error";
        } catch (const EQdException &e) {
            EXPECT_EQ(e.message(), c.error);
        }
        // In the first case a new record had already reached the sink, so equality here means that
        // both the removal of the old rows and that insert were undone.
        EXPECT_EQ(monthRecords(5), before);
    }
}

TEST(AddTaxOnlyRecord, KeepsTheIdentificationAndTheTaxOnly)
{
    TDiskRecord inserted = FullDiskRecord(7, 2009, 5, QStringLiteral("7501011234"));
    std::vector<TDiskRecord> stored;
    // Year, month and F3 are passed separately and replace those of the source: 2009 and 5 become
    // 2008 and 3. The amounts 1234.5 and 123.45 are expected in F90 and F95_2.
    AddTaxOnlyRecord(2008, 3, inserted, QStringLiteral("999888777"), 1234.5, 123.45,
                     [&](const TDiskRecord &r) { stored.push_back(r); });
    ASSERT_EQ(stored.size(), 1u);
    const TDiskRecord &r = stored[0];
    const std::vector<TFieldDecl> &fields = TDiskRecord::Fields();
    const QVariantMap expected{
        {QStringLiteral("Ime"), inserted.value(QStringLiteral("Ime"))}, {QStringLiteral("F1"), 3},
        {QStringLiteral("F2"), 2008}, {QStringLiteral("F3"), QStringLiteral("999888777")},
        {QStringLiteral("F4"), QStringLiteral("7501011234")}, {QStringLiteral("F5"), 5},
        {QStringLiteral("F6"), QStringLiteral("ИВАНОВ")}, {QStringLiteral("F7"), QStringLiteral("ИП")},
        {QStringLiteral("F8"), 8}, {QStringLiteral("F9"), QStringLiteral("T9")},
        {QStringLiteral("F10"), QStringLiteral("T10")}, {QStringLiteral("F11"), QStringLiteral("T11")},
        {QStringLiteral("F12"), 90}, {QStringLiteral("F13"), 13}, {QStringLiteral("F14"), 14},
        {QStringLiteral("F15"), 15}, {QStringLiteral("F47"), 90}, {QStringLiteral("F90"), 1234.5},
        {QStringLiteral("F95_2"), 123.45}, {QStringLiteral("F94"), 0},
        {QStringLiteral("F95"), QStringLiteral("NRAD12008")}};
    // Walks the whole field list and not just the expected map, so a field that is copied by
    // mistake fails as well: whatever the map does not name must be null.
    for (int i = 0; i < int(fields.size()); ++i) {
        SCOPED_TRACE(fields[i].name.toStdString());
        const auto it = expected.find(fields[i].name);
        if (it == expected.end())
            EXPECT_TRUE(r.at(i).isNull());
        else
            EXPECT_EQ(r.at(i), it.value());
    }
}

} // namespace
