/*
 * Checks that the month-days editor and the month range store calendars and wages in dolmExt and
 * that the engine then sees the new values. The fixture publishes an engine on the test folder
 * through SetDataMod; tests change months through TMonthDaysEditor or TMonthRange, read the table
 * directly, and ask the engine through monthInfo. Asking the engine before a change fills its
 * cache, so a second call afterwards shows whether the write emptied it. Edits stay in memory
 * until the editor writes them or is destroyed while a month is open.
 */
#include <memory>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "DayBits.h"
#include "EMonthRangeWrite.h"
#include "MonthKey.h"
#include "OperatorFixture.h"
#include "StatutoryConstants.h"
#include "TDataMod.h"
#include "TMonthDaysEditor.h"
#include "TMonthRange.h"

namespace {

// The month-days editor on a firm folder with the real engine installed in a data
// module, as the program has it: the editor reaches the engine through DataMod().
class MonthDaysEditorTest : public OperatorFixture
{
protected:
    void SetUp() override
    {
        OperatorFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before db() is used.
        if (HasFatalFailure())
            return;
        m_dataMod = std::make_unique<TDataMod>();
        m_dataMod->SetOperator(makeOperator(db()));
        SetDataMod(m_dataMod.get());
    }

    // Undoes SetUp in reverse: the global pointer is cleared before its target is destroyed, and
    // the engine built on db() goes before the base class tears down. googletest also calls this
    // when SetUp stopped early; m_dataMod is then null and reset does nothing.
    void TearDown() override
    {
        SetDataMod(nullptr);
        m_dataMod.reset();
        OperatorFixture::TearDown();
    }

    // The engine the editor empties the month cache of.
    IDolmOperator &engine() { return DataMod().Operator(); }
    TMesecInfo monthInfo(int year, int month)
    {
        TMesecInfo info;
        engine().GetMesecInfo(year, month, info);
        return info;
    }

    // A column name cannot be bound as a parameter, so it is pasted into the SQL text and has to
    // be a plain identifier; the month is bound.
    QVariant column(const QDate &month, const char *name) const
    {
        return scalar(QStringLiteral("select %1 from dolmExt where Godina_Mesec=?").arg(QLatin1String(name)),
                      {MonthKey(month)});
    }
    int monthRows() const { return scalar(QStringLiteral("select count(*) from dolmExt")).toInt(); }

    // Every stored value of the months table, in order, to show that nothing changed.
    QStringList dump() const
    {
        // One string per row, the values joined by |. The loop bound of 6 must match the select
        // list, and a null reads the same as an empty text.
        QStringList out;
        QSqlQuery q = db().exec(QStringLiteral(
            "select Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, RabDniBits from dolmExt order by Godina_Mesec"));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < 6; ++i)
                row << q.value(i).toString();
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }

    // The fixture owns the module; SetDataMod is given only the raw pointer.
    std::unique_ptr<TDataMod> m_dataMod;
};

const QDate s_march(2011, 3, 1); // begins on a Tuesday: 23 days Monday to Friday

} // namespace

TEST_F(MonthDaysEditorTest, MissingMonthGetsMondayToFridayAndIsStoredWhenTheEditorGoes)
{
    {
        // The inner block ends the editor's life, and its destructor does the write checked below.
        // The date is given as the 17th to show that it is moved to the first of the month.
        TMonthDaysEditor editor;
        editor.SetDate(QDate(2011, 3, 17));
        editor.SetDatabaseName(folder());
        ASSERT_TRUE(editor.IsOpen());
        EXPECT_EQ(editor.Date(), s_march);
        EXPECT_EQ(editor.Bits(), DefaultWorkDayBits(s_march));
        EXPECT_EQ(editor.WorkDayCount(), 23);
        EXPECT_EQ(monthRows(), 0) << "the new row waits for the write";
    }
    ASSERT_EQ(monthRows(), 1);
    EXPECT_EQ(column(s_march, "RabDniBits").toLongLong(), qint64(DefaultWorkDayBits(s_march)));
    EXPECT_EQ(column(s_march, "BrDni").toInt(), 23);
    EXPECT_EQ(column(s_march, "ObBrDni").toInt(), 31);
    EXPECT_EQ(column(s_march, "VidKlas").toInt(), 2);
    // A month created by the editor takes the statutory wage of its year and month, since no
    // stored value exists to keep.
    EXPECT_EQ(Currency::fromStorage(column(s_march, "MRZ").toDouble()), StatutoryMRZ(2011, 3));
    EXPECT_EQ(monthInfo(2011, 3).BrDni, 23);
}

TEST_F(MonthDaysEditorTest, ClosingWithoutWritingStoresNothing)
{
    TMonthDaysEditor editor;
    // The date is set first because SetDatabaseName opens the month at once.
    editor.SetDate(s_march);
    editor.SetDatabaseName(folder());
    editor.ToggleDay(1);
    // Drops both the toggled day and the pending new row.
    editor.CloseMonth();
    EXPECT_FALSE(editor.IsOpen());
    EXPECT_EQ(monthRows(), 0);
    editor.SaveAndClose(); // nothing open: nothing to do
    EXPECT_EQ(monthRows(), 0);
}

TEST_F(MonthDaysEditorTest, TogglingAndWritingAStoredMonthEmptiesTheMonthCache)
{
    const TDayBits stored = DefaultWorkDayBits(s_march);
    addMonth(2011, 3, stored, 240);
    ASSERT_EQ(monthInfo(2011, 3).BrDni, 23); // now cached by the engine

    TMonthDaysEditor editor;
    editor.SetDate(s_march);
    editor.SetDatabaseName(folder());
    EXPECT_EQ(editor.Bits(), stored);
    // Days are numbered from 1, as in the calendar: 1 March 2011 is a Tuesday, so 5 is a Saturday
    // and 6 a Sunday. The count goes from 23 to 22 and then to 24.
    editor.ToggleDay(1); // a working Tuesday off
    editor.ToggleDay(5); // a Saturday on
    editor.ToggleDay(6); // a Sunday on
    EXPECT_FALSE(editor.IsDaySet(1));
    EXPECT_TRUE(editor.IsDaySet(5));
    EXPECT_EQ(editor.WorkDayCount(), 24);
    // WriteExt stores the changes but leaves the month open, so toggling can go on afterwards.
    editor.WriteExt();

    // Built with SetDayBit from the stored bits, so the comparison does not rely on the editor's
    // own toggling.
    TDayBits expected = stored;
    SetDayBit(expected, 1, false);
    SetDayBit(expected, 5, true);
    SetDayBit(expected, 6, true);
    EXPECT_EQ(column(s_march, "RabDniBits").toLongLong(), qint64(expected));
    EXPECT_EQ(column(s_march, "BrDni").toInt(), 24);
    EXPECT_EQ(Currency::fromStorage(column(s_march, "MRZ").toDouble()), Currency::fromInt(240))
        << "a stored month keeps its wage";
    EXPECT_EQ(monthInfo(2011, 3).BrDni, 24) << "the engine reads the month again";

    // Written again after more changes; then closed and read back.
    editor.ToggleDay(6);
    // Taking day 6 off again brings the count from 24 to 23, and the engine must see this second
    // write too.
    editor.SaveAndClose();
    EXPECT_EQ(monthInfo(2011, 3).BrDni, 23);
    // The editor keeps its date and folder after closing, so the month can be loaded again without
    // setting them.
    editor.LoadMonth();
    SetDayBit(expected, 6, false);
    EXPECT_EQ(editor.Bits(), expected);
    editor.CloseMonth();
    EXPECT_EQ(monthRows(), 1);
}

TEST_F(MonthDaysEditorTest, ReadingOrWritingWithNoMonthOpenIsRefused)
{
    TMonthDaysEditor editor;
    // Neither a date nor a folder has been set, so both calls must raise an error, each naming the
    // method called.
    try {
        editor.ReadExt();
        FAIL() << "no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("TRabDniCalendarController.ReadExt: Query not active"));
    }
    try {
        editor.WriteExt();
        FAIL() << "no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("TRabDniCalendarController.WriteExt: Query not active"));
    }
    editor.LoadMonth(); // no folder yet: nothing opens
    EXPECT_FALSE(editor.IsOpen());
}

TEST_F(MonthDaysEditorTest, FolderWithoutMonthsTableIsRefused)
{
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const QString empty = other.filePath(QStringLiteral("empty"));
    const QString noTable = other.filePath(QStringLiteral("notable"));
    ASSERT_TRUE(QDir().mkpath(empty));
    ASSERT_TRUE(QDir().mkpath(noTable));
    // Creating an unrelated table makes a real database that lacks dolmExt, the second way a
    // folder can be unusable.
    FolderDb(noTable).exec(QStringLiteral("create table dolmVedom (nomer integer)"));
    FolderDb::close(noTable);

    for (const QString &candidate : {empty, noTable}) {
        SCOPED_TRACE(candidate.toStdString());
        TMonthDaysEditor editor;
        try {
            editor.SetDatabaseName(candidate);
            FAIL() << "no error";
        } catch (const EQdException &e) {
            EXPECT_EQ(e.message(), QStringLiteral("TRabDniCalendarController: Invalid DatabaseName"));
        }
        EXPECT_FALSE(editor.IsOpen());
    }
    // SQLite creates a missing file when it is opened for writing, so a careless check of the
    // folder would leave an empty database behind.
    EXPECT_FALSE(QFile::exists(empty + QStringLiteral("/dolm.db"))) << "no database is made on the way";
    // Closes the database before the temporary directory is removed; on Windows an open file would
    // block the deletion.
    FolderDb::close(noTable);
}

TEST_F(MonthDaysEditorTest, RangeAcrossAYearEndReadsDefaultsAndWritesEveryMonth)
{
    // Only January is stored; December and February have to come from defaults.
    addMonth(2011, 1, DefaultWorkDayBits(QDate(2011, 1, 1)), 240);
    ASSERT_EQ(monthInfo(2011, 1).MRZ, Currency::fromInt(240)); // cached

    // Both ends lie inside their months, and each is widened to the whole month: 15 December to 3
    // February gives three months.
    const TMonthRange range(db(), QDate(2010, 12, 15), QDate(2011, 2, 3));
    ASSERT_EQ(range.Months(), (QList<QDate>{QDate(2010, 12, 1), QDate(2011, 1, 1), QDate(2011, 2, 1)}));
    std::vector<TMonthRangeRow> rows = range.Read();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].Stored);
    EXPECT_EQ(rows[0].ObBrDni, 31);
    // A missing month reads with 0 work days, not the Monday to Friday count; only its length and
    // statutory wage are filled in.
    EXPECT_EQ(rows[0].WorkDays, 0);
    EXPECT_EQ(rows[0].MRZ, StatutoryMRZ(2010, 12));
    EXPECT_TRUE(rows[1].Stored);
    EXPECT_EQ(rows[1].WorkDays, 21);
    EXPECT_EQ(rows[1].MRZ, Currency::fromInt(240));
    EXPECT_EQ(rows[2].ObBrDni, 28);

    rows[0].WorkDays = 22;
    rows[0].MRZ = Currency::fromInt(250);
    rows[1].WorkDays = 20;
    rows[1].MRZ = *Currency::parse(u"270.50");
    rows[2].WorkDays = 20;
    rows[2].MRZ = Currency::fromInt(270);
    range.Write(rows);

    EXPECT_EQ(monthRows(), 3);
    // The work days are stored as given, not counted from the day bits: December 2010 has 23 days
    // from Monday to Friday, but 22 is kept.
    EXPECT_EQ(column(QDate(2010, 12, 1), "BrDni").toInt(), 22);
    EXPECT_EQ(column(QDate(2010, 12, 1), "RabDniBits").toLongLong(), qint64(DefaultWorkDayBits(QDate(2010, 12, 1))))
        << "a month created by the range gets Monday to Friday";
    EXPECT_EQ(column(QDate(2011, 1, 1), "BrDni").toInt(), 20);
    EXPECT_DOUBLE_EQ(column(QDate(2011, 1, 1), "MRZ").toDouble(), 270.5);
    EXPECT_EQ(monthInfo(2011, 1).MRZ, *Currency::parse(u"270.50")) << "the engine reads the month again";
    EXPECT_EQ(monthInfo(2011, 2).MRZ, Currency::fromInt(270));
    EXPECT_EQ(monthInfo(2011, 2).BrDni, 20);
}

TEST_F(MonthDaysEditorTest, RangeWriteIsAllOrNothing)
{
    for (int month : {11, 12})
        addMonth(2010, month, DefaultWorkDayBits(QDate(2010, month, 1)), 240);
    addMonth(2011, 1, DefaultWorkDayBits(QDate(2011, 1, 1)), 240);
    // January is the last of the three months, so it fails after November and December have been
    // updated. SQLite's abort undoes only the failing statement; the earlier updates disappear
    // only if Write rolls back the whole range.
    db().exec(QStringLiteral("create trigger refuse_january before update on dolmExt "
                             "when old.Godina_Mesec = '2011-01-01' "
                             "begin select raise(abort, 'месецът е заключен'); end"));
    const QStringList before = dump();

    const TMonthRange range(db(), QDate(2010, 11, 1), QDate(2011, 1, 1));
    std::vector<TMonthRangeRow> rows = range.Read();
    for (TMonthRangeRow &row : rows)
        row.MRZ = Currency::fromInt(300);
    try {
        range.Write(rows);
        FAIL() << "no error";
    } catch (const EMonthRangeWrite &e) {
        // The index counts from zero within the range, so 2 is January 2011.
        EXPECT_EQ(e.index(), 2);
        EXPECT_TRUE(e.message().contains(QStringLiteral("месецът е заключен"))) << e.message().toStdString();
    }
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(monthInfo(2010, 11).MRZ, Currency::fromInt(240));
}

TEST_F(MonthDaysEditorTest, EmptyRangeReadsAndWritesNothing)
{
    // The end lies before the start, which gives a range of no months, not an error.
    const TMonthRange range(db(), QDate(2011, 3, 1), QDate(2011, 2, 1));
    EXPECT_TRUE(range.Months().isEmpty());
    EXPECT_TRUE(range.Read().empty());
    range.Write({});
    EXPECT_EQ(monthRows(), 0);
}
