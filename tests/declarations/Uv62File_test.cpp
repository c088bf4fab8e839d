/*
 * Checks the UTD2003 file of notifications, from the bytes built out of records to the whole
 * command that reads them from the database, writes the file, copies it and marks them as sent.
 * The first tests compare the bytes with a stored sample and try fields the format cannot hold.
 * The later ones work on a firm's folder with fakes for the target chooser and the copy windows.
 * The order matters: all bytes are built before the old file is touched, and the sent flag is set
 * after the copy has succeeded.
 */
#include "Uv62File.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "EDolmException.h"
#include "FirmFolderFixture.h"
#include "InsertRecord.h"
#include "QStringPrinter.h"
#include "RecordingMessageSink.h"
#include "DeclCopyFakes.h"
#include "TIniFile.h"

namespace {

// Returns a marker for a file that cannot be opened, so a missing file is not taken for an empty
// one. The bytes are read as they are, without converting line breaks.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Sets what every notification needs; dates, wage and texts stay at their defaults until the
// caller fills them. All records get ID 1, so a test that looks for a number in a message must set
// its own.
TUv62FileRecord record(int kodKor, int tipDoc, const QString &egn, const QString &first, const QString &sur,
                       const QString &family)
{
    TUv62FileRecord r;
    r.KodKor = kodKor;
    r.Info.ID = 1;
    r.Info.TipDoc = tipDoc;
    r.Info.EGN = egn;
    r.Info.FirstName = first;
    r.Info.SurName = sur;
    r.Info.Family = family;
    r.Info.DogOsnov = 1;
    return r;
}

// A regular contract, a corrective agreement of a foreigner with a term and long
// texts with commas and quotes, a deleting termination without a contract date and a
// first registration with a wage that rounds up.
QList<TUv62FileRecord> goldenRecords()
{
    TUv62FileRecord regular = record(0, 1, QStringLiteral("7501011234"), QStringLiteral("Иван"),
                                     QStringLiteral("Петров"), QStringLiteral("Иванов"));
    regular.Info.DogNomer = QStringLiteral("12/2009");
    regular.Info.DogDate = QDate(2009, 2, 3);
    regular.Info.DogVuznagr = 850;
    regular.Info.ImeDluj = QStringLiteral("Счетоводител");
    regular.Info.ID_NKPD = QStringLiteral("24110001");
    regular.Info.ImeDeinost = QStringLiteral("Счетоводни услуги");
    regular.Info.ID_NKID = QStringLiteral("6920");

    // No middle name here: an empty name has to keep its place among the fields.
    TUv62FileRecord corrective = record(1, 2, QStringLiteral("1001234567"), QStringLiteral("John"), QString(),
                                        QStringLiteral("Smith"));
    corrective.Info.IsLn4 = true;
    corrective.Info.DogOsnov = 2;
    corrective.Info.DogDate = QDate(2009, 10, 1);
    corrective.Info.DogVuznagr = 1234.5;
    corrective.Info.DogSrok = QDate(2010, 12, 31);
    // Quotes and commas are allowed in this descriptive text, while in names and codes they stop
    // the file, as the refusal cases show.
    corrective.Info.ImeDluj = QStringLiteral(
        "Главен \"счетоводител\", отговарящ за финансите, данъците, заплатите и осигуровките на фирмата");
    corrective.Info.ID_NKPD = QStringLiteral("12110001");
    // The line break at the end must not reach the file, or the record would be split over two
    // lines and fail the count of fields.
    corrective.Info.ImeDeinost = QStringLiteral("Производство на хляб, хлебни и сладкарски изделия\r\n");
    corrective.Info.ID_NKID = QStringLiteral("1071");

    // The names are in small letters on purpose: the file holds names in capitals. The contract
    // date is left unset.
    TUv62FileRecord deleting = record(2, 3, QStringLiteral("8001011234"), QStringLiteral("мария"),
                                      QStringLiteral("петрова"), QStringLiteral("иванова"));
    deleting.Info.DogOsnov = 7;
    deleting.Info.DogNomer = QStringLiteral("5");
    deleting.Info.DateEnd = QDate(2009, 3, 5);

    TUv62FileRecord first = record(0, 0, QStringLiteral("7001011234"), QStringLiteral("А"), QStringLiteral("Б"),
                                   QStringLiteral("В"));
    // Rounding this up to two decimals carries through every digit and gives 100.00.
    first.Info.DogVuznagr = 99.995;
    return {regular, corrective, deleting, first};
}

TEST(Uv62FileBytes, WritesTheGoldenFile)
{
    const QByteArray golden = readFile(QStringLiteral(QD_TEST_DATA "/uv62_records.txt"));
    EXPECT_EQ(Uv62FileBytes(goldenRecords(), QStringLiteral("121212121")), golden);
    // Every line has 25 fields.
    for (const QByteArray &line : golden.split('\n'))
        if (!line.isEmpty())
            EXPECT_EQ(line.count(',') + 1, 25) << line.constData();
}

TEST(Uv62FileBytes, CountsEachCorrectionCodeAndIgnoresOthers)
{
    QList<TUv62FileRecord> records = goldenRecords();
    // Code 5 belongs to none of the three counters. The golden records have the codes 0, 1, 2 and
    // 0, which gives {2, 1, 1} with or without this one.
    records << record(5, 1, QStringLiteral("1"), QStringLiteral("А"), QString(), QStringLiteral("В"));
    EXPECT_EQ(CountUv62Records(records), (TUv62PridPismInfo{2, 1, 1}));
    EXPECT_EQ(CountUv62Records({}), TUv62PridPismInfo{});
}

// The change spoils one field of a good record. The field text is the number expected in the
// message; its closing space keeps "4 " from matching a longer number such as 41.
struct RefusedCase {
    const char *name;
    std::function<void(TUv62FileRecord &)> change;
    const char16_t *field;
};

class Uv62FileRefusalTest : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(Uv62FileRefusalTest, StopsTheWholeFileNamingNotificationAndField)
{
    QList<TUv62FileRecord> records = goldenRecords();
    // Unlike the ID 1 of the other records, so the message has to name the right notification.
    records[1].Info.ID = 17;
    // The record before it is good, so the exception proves that one bad field stops the whole
    // file.
    GetParam().change(records[1]);
    try {
        Uv62FileBytes(records, QStringLiteral("121212121"));
        // Reached when nothing was thrown. FAIL returns from the test and does not throw by
        // default, so the catch below does not take it for a refusal.
        FAIL() << "written";
    } catch (const EDolmException &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Уведомление № 17 (")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("): поле ") + QString::fromUtf16(GetParam().field)))
            << e.message().toStdString();
    }
}

// A quote, a comma or a line break would break the fields apart, and the Greek letters have no
// place in Windows-1251.
INSTANTIATE_TEST_SUITE_P(
    Fields, Uv62FileRefusalTest,
    testing::Values(
        RefusedCase{"quoteInEgn", [](TUv62FileRecord &r) { r.Info.EGN = QStringLiteral("1\"2"); }, u"4 "},
        RefusedCase{"commaInSurName", [](TUv62FileRecord &r) { r.Info.SurName = QStringLiteral("а,б"); }, u"7 "},
        RefusedCase{"lineBreakInNumber", [](TUv62FileRecord &r) { r.Info.DogNomer = QStringLiteral("1\n2"); },
                    u"10 "},
        RefusedCase{"greekInFamily", [](TUv62FileRecord &r) { r.Info.Family = QStringLiteral("Σμιθ"); }, u"8 "},
        RefusedCase{"commaInActivityCode", [](TUv62FileRecord &r) { r.Info.ID_NKID = QStringLiteral("10,7"); },
                    u"21 "}),
    [](const testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

TEST(Uv62FileBytes, RefusesABulstatTheFileCannotHold)
{
    // The Bulstat stands in every line, so a comma in it would shift the fields of the whole file.
    EXPECT_THROW(Uv62FileBytes(goldenRecords(), QStringLiteral("12,3")), EDolmException);
}

class WriteUv62FileTest : public FirmFolderFixture
{
protected:
    // Inserts a notification and returns its ID as the highest in the table, which holds because
    // the new row gets the largest number. Izprateno is not set, so it starts as null.
    int add(int kodKor, const QString &family)
    {
        InsertRecord(db(), QStringLiteral("dolmUv62"),
                     {{QStringLiteral("KodKor"), kodKor}, {QStringLiteral("TipDoc"), 1}, {QStringLiteral("IsLn4"), 0},
                      {QStringLiteral("EGN"), QStringLiteral("7501011234")}, {QStringLiteral("FirstName"), QStringLiteral("Иван")},
                      {QStringLiteral("Family"), family}, {QStringLiteral("DogOsnov"), 1},
                      {QStringLiteral("DogDate"), QStringLiteral("2009-02-03")}, {QStringLiteral("DogVuznagr"), 850.0}});
        return db().scalar(QStringLiteral("select max(ID) from dolmUv62")).toInt();
    }
    // One text per row, "ID=flag". A null flag becomes an empty text: "3=" is not sent, "3=1" is
    // sent.
    QStringList sent() const
    {
        QStringList flags;
        QSqlQuery query = db().exec(QStringLiteral("select ID, Izprateno from dolmUv62 order by ID"));
        while (query.next())
            flags << query.value(0).toString() + QLatin1Char('=') + query.value(1).toString();
        return flags;
    }
    // The default query reports 1 << 30 bytes free, 1 GiB, so the copy has room unless a test says
    // otherwise. The Bulstat is given with prefix, space and hyphens to show how each use treats
    // them.
    TUv62PridPismInfo write(const QList<int> &ids, TEasyCopy::FreeSpaceQuery space = [](const QString &) {
        return qint64(1) << 30;
    })
    {
        return WriteUv62File(db(), ids, QStringLiteral("BG 121-212-121"), folder(), chooser, std::move(space));
    }
    // The parts are simply joined, so folder() must end with a separator.
    QString dataFile() const { return folder() + QStringLiteral("UTD2003.txt"); }

    DeclFolderWorkDir work;
    // Members are built in the order they are declared: work must come before dekl, and windows
    // before the factory that takes its address.
    const QString dekl = work.dekl();
    AnsweringChooser chooser;
    SilentCopyWindows windows;
    ScopedCopyWindowFactory installed{&windows};
    RecordingMessageSink sink;
};

TEST_F(WriteUv62FileTest, WritesCopiesUnderTheBulstatAndThenMarksSent)
{
    const int a = add(0, QStringLiteral("Петров"));
    const int b = add(1, QStringLiteral("Колев"));
    const int c = add(0, QStringLiteral("Стоянов"));
    // The IDs are passed in reverse order and the middle one is left out. Both have code 0, hence
    // two in the first counter.
    EXPECT_EQ(write({c, a}), (TUv62PridPismInfo{2, 0, 0}));

    const QByteArray bytes = readFile(dataFile());
    EXPECT_EQ(bytes.count("\r\n"), 2);
    // Стоянов comes first, so the lines follow the order of the given IDs and not that of the
    // table. The Bulstat keeps its form inside the file, while the name of the copy below uses
    // just the digits 121212121.
    EXPECT_TRUE(bytes.startsWith("0,1,\"BG 121-212-121\",\"7501011234\",0,\"" + Cp1251::fromUnicode(u"ИВАН") + "\",\"\",\""
                                 + Cp1251::fromUnicode(u"СТОЯНОВ")));
    // The chooser is asked once, with the folder and the proposed name joined by "|".
    EXPECT_EQ(chooser.calls, QStringList{dekl + QStringLiteral("|UTD2003_121212121.txt")});
    EXPECT_EQ(readFile(dekl + QStringLiteral("UTD2003_121212121.txt")), bytes);
    // The notification that was not passed keeps its empty flag.
    EXPECT_EQ(sent(), (QStringList{QStringLiteral("%1=1").arg(a), QStringLiteral("%1=").arg(b),
                                   QStringLiteral("%1=1").arg(c)}));
}

TEST_F(WriteUv62FileTest, FailedOrCancelledCopyMarksNothingAndKeepsTheFile)
{
    const int a = add(0, QStringLiteral("Петров"));
    // No room on the target.
    EXPECT_THROW(write({a}, [](const QString &) { return qint64(0); }), EQdException);
    // With 0 bytes free the copy fails before anything is marked, so the same notification can be
    // sent again.
    EXPECT_EQ(sent(), QStringList{QStringLiteral("%1=").arg(a)});
    // The data file was complete before the copy began and stays in the folder.
    EXPECT_NE(readFile(dataFile()), QByteArray("<missing>"));

    // The clerk cancels the choice of the target.
    chooser.answer = QStringLiteral("");
    EXPECT_THROW(write({a}), EAbort);
    EXPECT_EQ(sent(), QStringList{QStringLiteral("%1=").arg(a)});
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Не сте избрали изходен файл!")});
}

TEST_F(WriteUv62FileTest, RefusedFieldOrFailedWriteLeavesThePreviousFile)
{
    QFile previous(dataFile());
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("previous\r\n");
    previous.close();
    const int good = add(0, QStringLiteral("Петров"));
    // The comma in the family name is refused when the bytes are built.
    const int bad = add(0, QStringLiteral("Пет,ров"));

    // The good record comes first. Had the file been written line by line, the earlier content
    // would be lost by the time the second one fails.
    EXPECT_THROW(write({good, bad}), EDolmException);
    EXPECT_EQ(readFile(dataFile()), QByteArray("previous\r\n"));
    // The clerk is not asked for a target when there is nothing to copy.
    EXPECT_TRUE(chooser.calls.isEmpty());

    // A data folder that cannot take the file.
    EXPECT_THROW(WriteUv62File(db(), {good}, QStringLiteral("121212121"), folder() + QStringLiteral("missing/"),
                               chooser),
                 EDolmException);
    EXPECT_TRUE(chooser.calls.isEmpty());
    // Neither failure leaves a mark, not even on the good notification that shared the call with
    // the bad one.
    EXPECT_EQ(sent(), (QStringList{QStringLiteral("%1=").arg(good), QStringLiteral("%1=").arg(bad)}));
}

} // namespace
