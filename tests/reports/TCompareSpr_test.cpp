/*
 * Compares two months of payroll rows through TCompareSpr and checks the HTML it produces. The
 * fixture writes rows for February and March 2011, and the report is given just March as its
 * current month and finds the earlier one itself. The first test runs Execute and compares the
 * file handed to the recorded browser with a golden file. The others call GenerateSpr and compare
 * the table's rows or parts of the text, so each covers one kind of difference.
 */
#include <QDate>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "BrowserRecorder.h"
#include "TCompareSpr.h"
#include "TQdVariantHash.h"
#include "VedomostFixture.h"

namespace {

// Two months of a firm folder compared; the browser is recorded.
class CompareMonths : public VedomostFixture
{
protected:
    // A row of the month with the EGN, the category and the columns given; the fixed
    // fields are those of the builder unless given.
    void row(const QDate &month, int nomer, const QString &egn, const QString &ime, int vid,
             const QVariantMap &columns = {})
    {
        // Both months start from the same values, so a test names just the columns it wants to
        // differ.
        QVariantMap all = vals({{"Dlujnost", QStringLiteral("Шофьор")}, {"Chasa", 8}, {"Vuznagr", 1000.0},
                                {"Otdel", 1}, {"Chlen114", 1}});
        // insert() replaces the value of a key that is already there, so a given column wins over
        // the default; an empty QVariant given for Chlen114 replaces the 1.
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            all.insert(it.key(), it.value());
        // addRow takes the name before the EGN, the reverse of this helper's own order.
        addRow(month, nomer, ime, egn, vid, all);
    }

    // The report's text for March 2011 (compared with February).
    QString generate(const TFirmCaptions &firm = {QStringLiteral("Фирма"), QStringLiteral("Град")})
    {
        TQdVariantHash params(1024);
        // The single parameter set for the report; February is not passed in.
        params.SetDate(QStringLiteral("currMonth"), march);
        TCompareSpr report(db(), firm);
        return report.GenerateSpr(params);
    }

    // The table's rows of the report.
    QString rows()
    {
        const QString text = generate();
        // The first "</tr>" closes the table's heading row, and 5 is the length of that tag, so
        // the text taken begins with the first row of results and ends before "</table>".
        const qsizetype from = text.indexOf(QStringLiteral("</tr>")) + 5;
        const qsizetype to = text.indexOf(QStringLiteral("</table>"));
        return text.mid(from, to - from).trimmed();
    }

    const QDate february{2011, 2, 1};
    const QDate march{2011, 3, 1};
    BrowserRecorder browser;
};

TEST_F(CompareMonths, WritesTheDifferencesAndOpensThemInTheBrowser)
{
    BrowserRecorder::setBrowser(QStringLiteral("Default"));
    // 1111111110 left without a leaving date, 2222222220 with one.
    row(february, 1, QStringLiteral("1111111110"), QStringLiteral("Ана Петрова"), 2);
    // EndDate is the one deliberate difference in kind from the row before: both people are
    // missing in March, but this one has a leaving date.
    row(february, 2, QStringLiteral("2222222220"), QStringLiteral("Боян Иванов"), 2,
        vals({{"EndDate", QDate(2011, 2, 28)}}));
    // 3333333330 changed name (with characters to escape) and hours, and was moved from
    // art. 114 insurance to none; the fields read as text show their data-layer text.
    row(february, 3, QStringLiteral("3333333330"), QStringLiteral("Веселин <Стар> & Син"), 3,
        vals({{"Chasa", 8}, {"Vuznagr", 1200.5}, {"Falit_VnasqLi", QVariant()}}));
    row(march, 1, QStringLiteral("3333333330"), QStringLiteral("Веселин \"Нов\""), 3,
        vals({{"Chasa", 6}, {"Vuznagr", 1200.5}, {"Chlen114", QVariant()}, {"Falit_VnasqLi", 0}}));
    // 4444444440 has two rows in February and one in March: the first rows are paired,
    // the surplus one is missing. Amounts show at most four decimals.
    row(february, 4, QStringLiteral("4444444440"), QStringLiteral("Галя Стоева"), 2,
        vals({{"Vuznagr", 640.1234}, {"Osi_renIkonD", QStringLiteral("4711")}}));
    row(february, 5, QStringLiteral("4444444440"), QStringLiteral("Галя Стоева"), 3);
    row(march, 2, QStringLiteral("4444444440"), QStringLiteral("Галя Стоева"), 2,
        vals({{"Vuznagr", 640.0}, {"Osi_renIkonD", QStringLiteral("4719")}, {"Otdel", 2}, {"VtoriDog", 1}}));
    // 5555555550 joined without an appointment date, 6666666660 with one; a row for
    // compensation under art. 222 never counts.
    row(march, 3, QStringLiteral("5555555550"), QStringLiteral("Дамян Колев"), 2);
    row(march, 4, QStringLiteral("6666666660"), QStringLiteral("Елена Донева"), 2,
        vals({{"BegDate", QDate(2011, 3, 1)}}));
    row(march, 5, QStringLiteral("7777777770"), QStringLiteral("Жана Петкова"), 2, vals({{"DniObez_ch222", 3}}));
    // Here the column is 0 in February and 2 in March, so the same person has a plain row in one
    // month and a compensation row in the other.
    row(february, 6, QStringLiteral("8888888880"), QStringLiteral("Запрян Бойчев"), 2,
        vals({{"DniObez_ch222", 0}}));
    row(march, 6, QStringLiteral("8888888880"), QStringLiteral("Запрян Бойчев"), 2,
        vals({{"DniObez_ch222", 2}, {"EndDate", QVariant()}}));

    TQdVariantHash params(1024);
    params.SetDate(QStringLiteral("currMonth"), march);
    TCompareSpr report(db(), {QStringLiteral("Търговска къща \"Север\" ЕООД с дълго име, което не се събира"),
                              QStringLiteral("Русе")});
    EXPECT_EQ(report.GetTitle(), QStringLiteral("Сравняване на месеци"));
    EXPECT_TRUE(report.GetHeader().isEmpty());
    EXPECT_TRUE(report.GetFooter().isEmpty());
    report.Execute(&params);

    const QVariant *shown = nullptr;
    // Execute changes its parameters: currMonth went in as a date and is afterwards the text
    // 03.2011. A caller that needs the date again has to set it anew.
    ASSERT_TRUE(params.FindBox(QStringLiteral("currMonth"), shown));
    EXPECT_EQ(*shown, QVariant(QStringLiteral("03.2011")));
    const QString file = browser.openedFile();
    // Stops here when no file was opened, since its bytes are read next.
    ASSERT_FALSE(file.isEmpty());
    expectGolden(QStringLiteral("compare.htm"), BrowserRecorder::bytesOf(file));
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(CompareMonths, TwoMonthsWithoutDifferencesSayItInItalics)
{
    row(february, 1, QStringLiteral("1111111110"), QStringLiteral("Ана"), 2);
    // The appointment date is new in March, yet a person present in both months must not be
    // reported for that alone.
    row(march, 1, QStringLiteral("1111111110"), QStringLiteral("Ана"), 2, vals({{"BegDate", QDate(2011, 1, 10)}}));
    EXPECT_EQ(rows(), QStringLiteral("<tr><td colspan=\"3\"><i>Няма съществени разлики!</i></td></tr>"));
}

TEST_F(CompareMonths, ANewPersonAfterEveryEarlierOneEndsTheReport)
{
    row(february, 1, QStringLiteral("1111111110"), QStringLiteral("Ана"), 2);
    row(march, 1, QStringLiteral("1111111110"), QStringLiteral("Ана"), 2);
    // This EGN sorts after the one from February, so the row is reached when no earlier person is
    // left to compare it with.
    row(march, 2, QStringLiteral("9999999990"), QStringLiteral("Яна"), 2);
    // The February cell says the person is missing, and the March cell is empty because the row
    // has no appointment date.
    EXPECT_EQ(rows(), QStringLiteral("<tr><td colspan=\"3\">9999999990 / Яна</td></tr>"
                                     "<tr><td><font color=\"red\">не е назначен, а липсва</font></td>"
                                     "<td><font color=\"red\">липсва</font></td><td><font color=\"red\"></font></td></tr>"));
}

TEST_F(CompareMonths, APersonWhoseNameAndHoursChangedHasOneHeading)
{
    row(february, 1, QStringLiteral("1111111110"), QStringLiteral("Ана"), 2, vals({{"Chasa", 8}}));
    row(march, 1, QStringLiteral("1111111110"), QStringLiteral("Анна"), 2, vals({{"Chasa", 4}}));
    // The heading carries the March name and appears once for both differences. The changed name
    // is written plainly, while the changed hours, 8 to 4, are in red.
    EXPECT_EQ(rows(), QStringLiteral("<tr><td colspan=\"3\">1111111110 / Анна</td></tr>"
                                     "<tr><td>променено име</td><td>Ана</td><td>Анна</td></tr>"
                                     "<tr><td><font color=\"red\">часове</font></td><td><font color=\"red\">8</font>"
                                     "</td><td><font color=\"red\">4</font></td></tr>"));
}

TEST_F(CompareMonths, AnEgnWithAQuoteIsReadAsBoundAndEscaped)
{
    row(february, 1, QStringLiteral("12'4567890"), QStringLiteral("О'Нийл"), 2);
    // The apostrophe is written as &#39; in the EGN as well as in the name. With no leaving date
    // in February the middle cell stays empty, and the March cell says the person is missing.
    EXPECT_EQ(rows(), QStringLiteral("<tr><td colspan=\"3\">12&#39;4567890 / О&#39;Нийл</td></tr>"
                                     "<tr><td><font color=\"red\">не е освободен, а липсва</font></td>"
                                     "<td><font color=\"red\"></font></td><td><font color=\"red\">липсва</font></td></tr>"));
}

TEST_F(CompareMonths, TheFirmIsCutTo63Characters)
{
    // Seven characters longer than the limit, so a cut must be visible.
    const QString name(70, QLatin1Char('A'));
    const QString text = generate({name, QStringLiteral("Град")});
    // Including the closing tag proves the cut: with a 64th character the tag would not follow
    // directly.
    EXPECT_TRUE(text.contains(QStringLiteral("за фирма: ") + name.left(63) + QStringLiteral("</p>")));
    // The earlier month is worked out from March and appears in the text beside it.
    EXPECT_TRUE(text.contains(QStringLiteral("<b>02.2011</b>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<b>03.2011</b>")));
}

} // namespace
