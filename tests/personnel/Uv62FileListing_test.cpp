/*
 * Checks which notifications are offered for the file to be handed in, how each is worded, and
 * what writing them does. Uv62ListingWindow turns a month into a span of dates, and
 * Uv62ListingLine gives the text of one entry. The form puts both to use: it lists the
 * notifications for the payroll row's month, writes the ticked ones to a file, copies that file to
 * the chosen target, and marks them as sent only when the copy succeeds. The target, the copy
 * windows and the free space are replaced by test objects, so no dialog waits for a user.
 */
#include "Uv62FileListing.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "DeclCopyFakes.h"
#include "QStringPrinter.h"
#include "RecordingMessageSink.h"
#include "TIniFile.h"
#include "TUv62PreSaveForm.h"
#include "Uv62Fixture.h"

namespace {

// The start is seven days before the first of the month, whatever day is passed: 15 January 2009
// gives 25 December 2008. The end is the start plus one month and twelve days: 22 February 2010
// becomes 22 March and then 3 April.
TEST(Uv62ListingWindow, RunsFromAWeekBeforeTheMonthToTwelveDaysAfterAMonthLater)
{
    const TUv62Window march = Uv62ListingWindow(QDate(2010, 3, 1));
    EXPECT_EQ(march.Start, QDate(2010, 2, 22));
    EXPECT_EQ(march.End, QDate(2010, 4, 3));
    const TUv62Window january = Uv62ListingWindow(QDate(2009, 1, 15));
    EXPECT_EQ(january.Start, QDate(2008, 12, 25));
    EXPECT_EQ(january.End, QDate(2009, 2, 6));
}

struct LineCase {
    int tipDoc;
    const char16_t *nomer;
    QDate dogDate;
    QDate dateEnd;
    const char16_t *surName;
    const char16_t *line;
};

class Uv62ListingLineTest : public testing::TestWithParam<LineCase>
{
};

// A termination shows its end date after "на", while the other kinds show the contract date after
// "от". An empty number disappears together with its blank.
TEST_P(Uv62ListingLineTest, NamesKindNumberDateAndPerson)
{
    const LineCase &c = GetParam();
    TUv62Info info;
    info.TipDoc = c.tipDoc;
    info.DogNomer = QString::fromUtf16(c.nomer);
    info.DogDate = c.dogDate;
    info.DateEnd = c.dateEnd;
    info.EGN = QStringLiteral("7501011234");
    info.FirstName = QStringLiteral("Иван");
    info.SurName = QString::fromUtf16(c.surName);
    info.Family = QStringLiteral("Иванов");
    EXPECT_EQ(Uv62ListingLine(info), QString::fromUtf16(c.line));
}

// The third case has both dates and expects only the end date, with two blanks after "договор".
// The last has type 0, which gets no wording for its kind, so the line begins at the person; its
// empty middle name leaves two blanks between the other names.
INSTANTIATE_TEST_SUITE_P(
    Lines, Uv62ListingLineTest,
    testing::Values(
        LineCase{1, u"12", QDate(2009, 2, 3), {}, u"Петров", u"сключен договор 12 от 03.02.2009 с 7501011234 / Иван Петров Иванов"},
        LineCase{2, u"", QDate(2009, 2, 3), {}, u"Петров",
                 u"допълн. споразумение от 03.02.2009 с 7501011234 / Иван Петров Иванов"},
        LineCase{3, u"7", QDate(2009, 2, 3), QDate(2009, 3, 5), u"Петров",
                 u"прекратяване 7 на 05.03.2009 договор  с 7501011234 / Иван Петров Иванов"},
        LineCase{0, u"", {}, {}, u"", u" с 7501011234 / Иван  Иванов"}));

class Uv62PreSaveFormTest : public Uv62Fixture
{
protected:
    void SetUp() override
    {
        Uv62Fixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is tested here
        // before the payroll row is added to an unfinished fixture.
        if (HasFatalFailure())
            return;
        // The month of this row sets the listing window of the form, 22 February to 3 April 2010.
        // The dates in the tests are chosen around those two days.
        addRow(QDate(2010, 3, 1), QStringLiteral("Иван Петров Иванов"), QStringLiteral("7501011234"));
    }
    // Puts the tick and the text into one string, so a single comparison covers the order, the
    // wording and the ticks.
    static QStringList items(const TUv62PreSaveForm &form)
    {
        QStringList result;
        for (int i = 0; i < form.List()->count(); ++i)
            result << (form.List()->item(i)->checkState() == Qt::Checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] "))
                          + form.List()->item(i)->text();
        return result;
    }
    // Sorted by ID, so the flags follow the order in which a test added its notifications. A null
    // flag reads as an empty text, which keeps it apart from a stored 0.
    QStringList sentFlags() const
    {
        QStringList flags;
        QSqlQuery query = db().exec(QStringLiteral("select Izprateno from dolmUv62 order by ID"));
        while (query.next())
            flags << query.value(0).toString();
        return flags;
    }
    // Reports 2^30 free bytes for any path, so the space check passes wherever the copy goes.
    static qint64 plenty(const QString &) { return qint64(1) << 30; }

    DeclFolderWorkDir work;
    // Initialised from work, so it must stay declared after it; members are set up in the order of
    // declaration.
    const QString dekl = work.dekl();
    AnsweringChooser chooser;
    SilentCopyWindows windows;
    // Holds the address of windows and is declared after it, so it is destroyed first and does not
    // outlive the object it points to.
    ScopedCopyWindowFactory installed{&windows};
    RecordingMessageSink sink;
};

// A notification is listed when its date lies in the window, both ends included, or when it was
// not sent. Only the unsent ones are ticked, whether the flag is null or 0.
TEST_F(Uv62PreSaveFormTest, ListsTheWindowAndWhatWasNeverSentTickingWhatIsNotSent)
{
    auto sent = [](const char *dogDate, const QVariant &izprateno, const char *family) {
        return QVariantMap{{QStringLiteral("DogDate"), QString::fromLatin1(dogDate)},
                           {QStringLiteral("Izprateno"), izprateno},
                           {QStringLiteral("Family"), QString::fromUtf8(family)}};
    };
    addNotification(sent("2010-02-22", 1, "Първи"));        // first day of the window, sent
    addNotification(sent("2010-02-21", 1, "Вън"));          // before the window, sent: not listed
    addNotification(sent("2008-01-10", QVariant(), "Стар")); // never edited: listed
    addNotification(sent("2008-01-10", 0, "Неизпратен"));   // not sent: listed
    // The contract date of 2007 is far outside the window, so this entry can only be listed by its
    // end date.
    QVariantMap ended = sent("2007-01-01", 1, "Прекратен");
    ended.insert(QStringLiteral("TipDoc"), 3);
    ended.insert(QStringLiteral("DateEnd"), QStringLiteral("2010-04-03"));
    addNotification(ended);                                   // ends on the window's last day
    addNotification(sent("2010-04-04", 1, "След"));         // after the window, sent: not listed

    TUv62PreSaveForm form(row, &chooser, plenty);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Дискета с уведомления по чл. 62, ал. 4 от КТ "));
    EXPECT_EQ(items(form),
              (QStringList{QStringLiteral("[ ] сключен договор от 22.02.2010 с 7501011234 / Иван Петров Първи"),
                           QStringLiteral("[x] сключен договор от 10.01.2008 с 7501011234 / Иван Петров Стар"),
                           QStringLiteral("[x] сключен договор от 10.01.2008 с 7501011234 / Иван Петров Неизпратен"),
                           QStringLiteral("[ ] прекратяване на 03.04.2010 договор  с 7501011234 / Иван Петров Прекратен")}));
}

// The first three were not sent and start ticked. The fourth is listed because its date is in the
// window, but it is sent already and so is neither written nor counted.
TEST_F(Uv62PreSaveFormTest, WritesTheTickedOnesMarksThemAndReturnsTheCounts)
{
    addNotification({{QStringLiteral("KodKor"), 1}});
    addNotification({{QStringLiteral("KodKor"), 1}});
    addNotification({{QStringLiteral("KodKor"), 0}});
    addNotification({{QStringLiteral("KodKor"), 0}, {QStringLiteral("Izprateno"), 1},
                     {QStringLiteral("DogDate"), QStringLiteral("2010-03-05")}});
    TUv62PreSaveForm form(row, &chooser, plenty);
    ASSERT_EQ(form.List()->count(), 4);
    form.WriteButton()->click();
    ASSERT_EQ(form.result(), QDialog::Accepted) << sink.texts().join(u'|').toStdString();
    // One ticked notification has KodKor 0 and two have 1, which gives the first two counts. The
    // fourth also has 0 and would make the first count 2 if it were included.
    EXPECT_EQ(form.Counts(), (TUv62PridPismInfo{1, 2, 0}));
    EXPECT_EQ(sentFlags(), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                        QStringLiteral("1")}));
    // The name offered for the copy carries the number 121212121, while the file written in the
    // firm's folder is plain UTD2003.txt.
    EXPECT_EQ(chooser.calls, QStringList{dekl + QStringLiteral("|UTD2003_121212121.txt")});
    QFile file(folder() + QStringLiteral("UTD2003.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One line ending for each of the three ticked notifications.
    EXPECT_EQ(file.readAll().count("\r\n"), 3);
}

// The sent flag may be set only after the file has reached its target, so each way of stopping
// short must leave the flag unset and the ticks in place for another try.
TEST_F(Uv62PreSaveFormTest, NothingTickedOrACancelledCopyKeepsTheDialogAndMarksNothing)
{
    addNotification();
    TUv62PreSaveForm form(row, &chooser, plenty);
    form.List()->item(0)->setCheckState(Qt::Unchecked);
    form.WriteButton()->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Моля маркирайте поне едно уведомление!")});
    EXPECT_EQ(form.result(), 0);

    sink.clear();
    form.List()->item(0)->setCheckState(Qt::Checked);
    chooser.answer = QStringLiteral("");
    form.WriteButton()->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Не сте избрали изходен файл!")});
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(sentFlags(), QStringList{QString()});
    EXPECT_EQ(form.List()->item(0)->checkState(), Qt::Checked);

    // No room on the target: the copy's error reaches the clerk.
    sink.clear();
    chooser.answer = QString();
    // A second form is needed because the free-space function is given at construction. Its entry
    // is ticked from the start, since the failed attempts above left the notification unsent.
    TUv62PreSaveForm full(row, &chooser, [](const QString &) { return qint64(0); });
    full.WriteButton()->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Няма достатъчно свободно място")});
    EXPECT_EQ(full.result(), 0);
    EXPECT_EQ(sentFlags(), QStringList{QString()});
}

} // namespace
