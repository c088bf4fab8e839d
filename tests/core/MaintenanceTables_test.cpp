/*
 * Checks two maintenance jobs on a firm database: deleting dolmObez records whose dolmVedom row no
 * longer exists, and recreating the dolmUP2 and dolmUP2det tables after copying their old rows to
 * side files. Each test fills the tables through the fixture's helpers, runs the job and then
 * compares the remaining rows, the side files and the messages collected by the sink. The copies
 * are read by attaching the side file to the same connection for a moment. The reset tests also
 * fix the order of work: copy first, drop afterwards, report at the end.
 */
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include "CheckDataCorrectness.h"
#include "EQdException.h"
#include "FirmFolderFixture.h"
#include "MonthKey.h"
#include "QStringPrinter.h"
#include "RecordingMessageSink.h"
#include "ResetUP2Tables.h"
#include "TableDecl.h"

namespace {

const QDate s_june(2011, 6, 1);
const QDate s_may(2011, 5, 1);

class MaintenanceTablesTest : public FirmFolderFixture
{
protected:
    // Returns the ID of the new row, read back as the largest one; this relies on IDs growing with
    // each insert.
    qint64 addRow(const QDate &month, int nomer, const char *egn)
    {
        db().exec(QStringLiteral("insert into dolmVedom (godina_mesec, nomer, IsSobst, ime, Vid, EGN) "
                                 "values (?, ?, 0, 'Име', 0, ?)"),
                  {MonthKey(month), nomer, QString::fromLatin1(egn)});
        return db().scalar(QStringLiteral("select max(ID) from dolmVedom")).toLongLong();
    }

    // The link is a QVariant so that a test can store a real ID, 0 or null.
    qint64 addObez(const QDate &month, const QVariant &vedomId)
    {
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, VedomID) values (?, '1', 1, ?)"),
                  {MonthKey(month), vedomId});
        return db().scalar(QStringLiteral("select max(ID) from dolmObez")).toLongLong();
    }

    QList<qint64> obezIds() const
    {
        QList<qint64> ids;
        QSqlQuery rows = db().exec(QStringLiteral("select ID from dolmObez order by ID"));
        while (rows.next())
            ids << rows.value(0).toLongLong();
        return ids;
    }

    // One call adds one row to each of the two tables under the same EGN, so both side files can
    // be compared with the same list.
    void addUp2(const QString &egn)
    {
        db().exec(QStringLiteral("insert into dolmUP2 (EGN, BegPeriod, EndPeriod, Chasa, dohod) "
                                 "values (?, '2010-01-01', '2010-12-31', 8, 1234.5)"),
                  {egn});
        const qint64 id = db().scalar(QStringLiteral("select max(ID) from dolmUP2")).toLongLong();
        db().exec(QStringLiteral("insert into dolmUP2det (ID_up2, EGN, BegPeriod, EndPeriod, dohod) "
                                 "values (?, ?, '2010-01-01', '2010-01-31', 100)"),
                  {id, egn});
    }

    // The EGNs stored in a table of a side file, in order.
    QStringList sideEgns(const QString &file, const QString &table) const
    {
        // Checked before attaching, because SQLite would create an empty database for a file that
        // does not exist.
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        db().exec(QStringLiteral("attach database ? as side_check"), {file});
        QStringList egns;
        QSqlQuery rows = db().exec(QStringLiteral("select EGN from side_check.") + table + QStringLiteral(" order by ID"));
        while (rows.next())
            egns << rows.value(0).toString();
        // SQLite refuses to detach a database while a statement still reads from it, so the query
        // is finished first.
        rows.finish();
        db().exec(QStringLiteral("detach database side_check"));
        return egns;
    }

    int rows(const QString &table) const { return rowCount(table); }

    RecordingMessageSink sink;
};

} // namespace

TEST_F(MaintenanceTablesTest, TheLinkCheckDeletesOnlyRecordsWhoseRowIsGone)
{
    // The three rows must exist before the records that point to them; one is deleted later, so
    // its links were valid once, while 999999 was not the ID of any of these rows.
    const qint64 june = addRow(s_june, 1, "1000000001");
    const qint64 may = addRow(s_may, 1, "1000000001");
    const qint64 gone = addRow(s_june, 2, "1000000002");
    const qint64 linked = addObez(s_june, june);
    // A June record linked to a May row: the check asks only whether the ID exists, not whether
    // the months agree.
    const qint64 linkedElsewhere = addObez(s_june, may);
    const qint64 orphan = addObez(s_june, gone);
    const qint64 orphanOfMay = addObez(s_may, gone);
    // 0 and null mean "no link" and not "broken link", so both records must survive.
    const qint64 zero = addObez(s_june, 0);
    const qint64 null = addObez(s_june, QVariant());
    const qint64 neverThere = addObez(s_june, 999999);
    db().exec(QStringLiteral("delete from dolmVedom where ID = ?"), {gone});
    // The deleted records are named for the reader only; the casts keep the compiler from warning
    // about unused variables.
    static_cast<void>(orphan);
    static_cast<void>(orphanOfMay);
    static_cast<void>(neverThere);

    CheckDataCorrectness(db());

    // Of the seven records the three that point to a missing row disappear, whatever their month,
    // and no message is shown.
    EXPECT_EQ(obezIds(), (QList<qint64>{linked, linkedElsewhere, zero, null}));
    EXPECT_TRUE(sink.messages().empty());
    // A second run finds nothing more.
    DeleteOrphanObez(db());
    EXPECT_EQ(obezIds(), (QList<qint64>{linked, linkedElsewhere, zero, null}));
}

TEST_F(MaintenanceTablesTest, AResetKeepsTheOldRowsAsideAndASecondResetKeepsTheFirstCopy)
{
    addUp2(QStringLiteral("1000000001"));
    addUp2(QStringLiteral("1000000002"));
    const QString rest = folder() + QStringLiteral("Rest_OldUP2/");

    // The time is passed in so that folder names can be predicted. It does not show in this first
    // reset, whose copies go straight into Rest_OldUP2.
    ResetUP2Tables(db(), QDateTime(QDate(2011, 6, 10), QTime(9, 30, 15)));

    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Таблиците са създадени наново!")});
    EXPECT_EQ(rows(QStringLiteral("dolmUP2")), 0);
    EXPECT_EQ(rows(QStringLiteral("dolmUP2det")), 0);
    const QStringList first{QStringLiteral("1000000001"), QStringLiteral("1000000002")};
    EXPECT_EQ(sideEgns(rest + QStringLiteral("dolmUP2.db"), QStringLiteral("dolmUP2")), first);
    EXPECT_EQ(sideEgns(rest + QStringLiteral("dolmUP2det.db"), QStringLiteral("dolmUP2det")), first);
    // The first copy is kept as bytes and not as rows, so that any later write to the file would
    // be noticed.
    QFile firstCopy(rest + QStringLiteral("dolmUP2.db"));
    ASSERT_TRUE(firstCopy.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = firstCopy.readAll();
    firstCopy.close();
    // The new tables take rows again.
    addUp2(QStringLiteral("1000000003"));

    sink.clear();
    ResetUP2Tables(db(), QDateTime(QDate(2011, 7, 1), QTime(8, 0, 0)));

    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Таблиците са създадени наново!")});
    ASSERT_TRUE(firstCopy.open(QIODevice::ReadOnly));
    EXPECT_EQ(firstCopy.readAll(), firstBytes);
    // Rest_OldUP2 already holds copies, so the second reset puts its own into a subfolder named
    // after the time, with dashes in place of colons: 8:00:00 on 1 July 2011 gives
    // 2011-07-01_08-00-00.
    const QString second = rest + QStringLiteral("2011-07-01_08-00-00/");
    EXPECT_EQ(sideEgns(second + QStringLiteral("dolmUP2.db"), QStringLiteral("dolmUP2")),
              QStringList{QStringLiteral("1000000003")});
    EXPECT_EQ(sideEgns(second + QStringLiteral("dolmUP2det.db"), QStringLiteral("dolmUP2det")),
              QStringList{QStringLiteral("1000000003")});
    EXPECT_EQ(rows(QStringLiteral("dolmUP2")), 0);

    // A third reset in the same second takes another new folder.
    addUp2(QStringLiteral("1000000004"));
    // The same time again: the folder name is taken, so _2 is added and the copy of the second
    // reset stays as it was.
    ResetUP2Tables(db(), QDateTime(QDate(2011, 7, 1), QTime(8, 0, 0)));
    EXPECT_EQ(sideEgns(second + QStringLiteral("dolmUP2.db"), QStringLiteral("dolmUP2")),
              QStringList{QStringLiteral("1000000003")});
    EXPECT_EQ(sideEgns(rest + QStringLiteral("2011-07-01_08-00-00_2/dolmUP2.db"), QStringLiteral("dolmUP2")),
              QStringList{QStringLiteral("1000000004")});
}

TEST_F(MaintenanceTablesTest, WithoutTheTablesTheResetShowsAndCreatesNothing)
{
    DropTable(db(), QStringLiteral("dolmUP2"));
    DropTable(db(), QStringLiteral("dolmUP2det"));

    ResetUP2Tables(db());

    // With both tables absent there is nothing to reset: no message, no new tables and no folder
    // for copies.
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_FALSE(db().tableExists(QStringLiteral("dolmUP2")));
    EXPECT_FALSE(db().tableExists(QStringLiteral("dolmUP2det")));
    EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("Rest_OldUP2")));
}

TEST_F(MaintenanceTablesTest, OneTableMissingIsCreatedWithTheOtherMovedAside)
{
    addUp2(QStringLiteral("1000000001"));
    DropTable(db(), QStringLiteral("dolmUP2det"));

    ResetUP2Tables(db());

    EXPECT_EQ(sideEgns(folder() + QStringLiteral("Rest_OldUP2/dolmUP2.db"), QStringLiteral("dolmUP2")),
              QStringList{QStringLiteral("1000000001")});
    // No side file is made for the table that was missing, yet it is created along with the other
    // one.
    EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("Rest_OldUP2/dolmUP2det.db")));
    EXPECT_TRUE(db().tableExists(QStringLiteral("dolmUP2det")));
    EXPECT_EQ(rows(QStringLiteral("dolmUP2")), 0);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Таблиците са създадени наново!")});
}

TEST_F(MaintenanceTablesTest, AFailedCopyDropsNothing)
{
    addUp2(QStringLiteral("1000000001"));
    // A file where the folder of the copies should be: no copy can be made.
    QFile blocker(folder() + QStringLiteral("Rest_OldUP2"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_THROW(ResetUP2Tables(db()), EQdException);

    // One row in each table shows that neither was dropped, and the success message must not
    // appear after the exception.
    EXPECT_EQ(rows(QStringLiteral("dolmUP2")), 1);
    EXPECT_EQ(rows(QStringLiteral("dolmUP2det")), 1);
    EXPECT_TRUE(sink.messages().empty());
}
