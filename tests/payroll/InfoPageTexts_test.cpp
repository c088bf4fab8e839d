// The rich texts of the information bar's pages: the general information of the
// current row, its day counts and supplements, and its art. 62 notification.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include <QRegularExpression>
#include <QStringList>
#include <QVariantMap>

#include "DataSet.h"
#include "FirmFolderFixture.h"
#include "InfoPageTexts.h"
#include "MonthKey.h"
#include "PayrollRowBuilder.h"

namespace {

// This month goes both to the stored row and to GeneralInfoHtml. The working-day cases are laid
// out around it: their dates in April are shown, those in March and May are not.
const QDate s_month(2011, 4, 1);
// Its weighted sum is 79, which leaves 2 modulo 11, the last digit. The cases with 7501011235
// differ in that digit alone and so draw the notice of a doubtful number.
const QString s_validEgn = QStringLiteral("7501011232");

// The lines of an HTML text as a reader sees them: tags dropped, entities decoded.
QStringList plainLines(const QString &html)
{
    QString text = html;
    // Breaks become newlines before the tags go, as the next step would delete them with the rest
    // and run the lines together.
    text.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    // Tags go before the entities are decoded. The other way round, the escaped bold tags in the
    // ValuesShownLiterally case would become real ones and vanish from the name.
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // The ampersand is decoded last; done earlier, an escaped ampersand followed by lt and a
    // semicolon would be decoded twice and end as an angle bracket.
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A closing break makes the split leave an empty piece at the end. Only one is dropped, so a
    // surplus blank line still shows as a difference, and an empty text gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Builds on the folder and database of the base fixture and lends the tests one data set, m_sheet.
// A test stores its payroll row with sheetRow and, for the notification page, first adds a
// notification whose ID it puts into the row's Uv62.
class InfoPageFixture : public FirmFolderFixture
{
protected:
    // A payroll row of the month with the values, open on its record.
    DataSet &sheetRow(const QVariantMap &values)
    {
        // The given values are set after the default name and number, because cases such as
        // DoubtfulEgn replace the EGN. The row is stored before the data set is opened, so that
        // the query finds it.
        PayrollRowBuilder(s_month, 1)
            .ownersSheet(false)
            .ime(QStringLiteral("Иван Петров"))
            .vid(0)
            .egn(s_validEgn)
            .set(values)
            .store(db());
        m_sheet.setDatabase(db());
        // The number bound here must match the second argument of the builder above, or the sheet
        // would open empty.
        m_sheet.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("nomer=?"), {1});
        m_sheet.open();
        // The reference is to the fixture's one member, so a later call moves an earlier result to
        // the new row as well.
        return m_sheet;
    }

    // A notification; the dates and the occupation are given, the rest fixed.
    int addNotification(const QVariant &dogSrok, const QVariant &dateEnd,
                        const QString &imeDluj = QStringLiteral("Счетоводител"))
    {
        // The thirteen values are bound by position, so a column added to the list needs its value
        // at the same place. Document type 1 and contract ground 2 are written in the statement,
        // and the notification page is expected to spell out both.
        db().exec(QStringLiteral("insert into dolmUv62 (KodKor, TipDoc, IsLn4, EGN, FirstName, SurName, Family, "
                                 "DogOsnov, DogDate, DogVuznagr, DogNomer, DogSrok, ImeDluj, ID_NKPD, ImeDeinost, "
                                 "ID_NKID, DateEnd, Izprateno) "
                                 "values (0, 1, 0, ?, ?, ?, ?, 2, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                  {s_validEgn, QStringLiteral("Иван"), QStringLiteral("Иванов"), QStringLiteral("Петров"),
                   QStringLiteral("2008-03-17"), 1234.5, QStringLiteral("12/2008"), dogSrok, imeDluj,
                   QStringLiteral("33131001"), QStringLiteral("Счетоводни услуги"), QStringLiteral("69.20"),
                   dateEnd});
        // The new row is found as the one with the highest ID, which holds as long as IDs grow
        // with each insert.
        return db().scalar(QStringLiteral("select max(ID) from dolmUv62")).toInt();
    }

    DataSet m_sheet;
};

// The row of most cases: a notification, a valid EGN, no dates, no service.
QVariantMap plainRow()
{
    // The general cases add no notification, so the 5 refers to nothing; it only has to be neither
    // 0 nor null to keep the notice of a missing one away. Amounts are given as 1234.5 and 560 and
    // expected with two decimals.
    return {{QStringLiteral("Uv62"), 5},
            {QStringLiteral("Vuznagr"), 1234.5},
            {QStringLiteral("Osi_renIkonD"), QStringLiteral("6920")},
            {QStringLiteral("Osi_renKvaGr"), 4},
            {QStringLiteral("MinOblDohod"), 560}};
}

// These lines answer to plainRow and the defaults of sheetRow, in the order of the page. Index 1
// is the EGN line, which the cases swap by that number, so a line put in before it would shift
// them.
const QStringList s_plainLines{
    QStringLiteral("Трите имена: Иван Петров"),      QStringLiteral("ЕГН: 7501011232"),
    QStringLiteral("Договорена заплата: 1234.50"),   QStringLiteral("Код по НКИД 2003: 6920"),
    QStringLiteral("Квалификационна група: 4"),      QStringLiteral("Осигурителен праг: 560.00")};

QStringList withBefore(const QStringList &first, const QStringList &rest = s_plainLines)
{
    // Notices come before the fixed lines; rest lets a case combine them with a changed EGN line.
    return first + rest;
}

QStringList withAfter(const QStringList &last)
{
    // The length of service stands after the fixed lines, unlike the notices.
    return s_plainLines + last;
}

QStringList replaced(int index, const QString &line)
{
    // Works on a copy, so the shared list stays as it is for the other cases.
    QStringList lines = s_plainLines;
    lines[index] = line;
    return lines;
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits
// alone. The values need only hold what differs from plainRow.
struct GeneralCase {
    const char *name;
    QVariantMap values; // over plainRow()
    QStringList expected;
};

// Without this operator GoogleTest would print the raw bytes of a case in its messages.
std::ostream &operator<<(std::ostream &os, const GeneralCase &c) { return os << c.name; }

// The fixture has a base of its own, so the parameter comes in through WithParamInterface and not
// through TestWithParam.
class GeneralInfoTest : public InfoPageFixture, public ::testing::WithParamInterface<GeneralCase>
{
};

TEST_P(GeneralInfoTest, ListsTheLinesOfTheRow)
{
    // Values are assigned key by key over the plain row, so a null in a case replaces the plain
    // value instead of leaving it. NullNotification depends on this: its Uv62 must reach the
    // database as null, not as 5.
    QVariantMap values = plainRow();
    for (auto it = GetParam().values.begin(); it != GetParam().values.end(); ++it)
        values[it.key()] = it.value();
    EXPECT_EQ(plainLines(GeneralInfoHtml(sheetRow(values), s_month)), GetParam().expected);
}

const QString s_noNotification = QStringLiteral("* Не е въведена информиция за уведомление по чл. 62, ал. 4 от КТ");

// Expected order: missing notification, doubtful EGN, first and last working day, fixed lines,
// length of service. The service line appears as soon as one of its three parts is above zero and
// then shows the zero parts too, so 4 days alone give 0 години, 0 месеца, 4 дни. A foreigner's
// number gets its own label and issue date and skips the EGN check. Day numbers need their own
// endings: 5-то, 21-во, 2-ро.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralInfoTest,
    ::testing::Values(
        GeneralCase{"Plain", {}, s_plainLines},
        GeneralCase{"NoNotification", {{QStringLiteral("Uv62"), 0}}, withBefore({s_noNotification})},
        GeneralCase{"NullNotification", {{QStringLiteral("Uv62"), QVariant()}}, withBefore({s_noNotification})},
        GeneralCase{"DoubtfulEgn",
                    {{QStringLiteral("EGN"), QStringLiteral("7501011235")}},
                    withBefore({QStringLiteral("* ЕГН 7501011235 най-вероятно е грешно")},
                               replaced(1, QStringLiteral("ЕГН: 7501011235")))},
        GeneralCase{"ForeignerWithoutTheEgnCheck",
                    {{QStringLiteral("EGN"), QStringLiteral("1234567890")},
                     {QStringLiteral("LN4_IsLN4"), 1},
                     {QStringLiteral("LN4_DataRazdane"), QStringLiteral("1985-03-12")}},
                    replaced(1, QStringLiteral("ЛНЧ: 1234567890 / 12.03.1985 г."))},
        GeneralCase{"NoticesFirstThenWorkingDays",
                    {{QStringLiteral("Uv62"), 0},
                     {QStringLiteral("EGN"), QStringLiteral("7501011235")},
                     {QStringLiteral("BegDate"), QStringLiteral("2011-04-05")},
                     {QStringLiteral("EndDate"), QStringLiteral("2011-04-21")}},
                    withBefore({s_noNotification, QStringLiteral("* ЕГН 7501011235 най-вероятно е грешно"),
                                QStringLiteral("Първи работен ден на 5-то число от месеца"),
                                QStringLiteral("Последен работен ден на 21-во число от месеца")},
                               replaced(1, QStringLiteral("ЕГН: 7501011235")))},
        GeneralCase{"LastWorkingDayOnly",
                    {{QStringLiteral("BegDate"), QStringLiteral("2011-03-01")},
                     {QStringLiteral("EndDate"), QStringLiteral("2011-04-02")}},
                    withBefore({QStringLiteral("Последен работен ден на 2-ро число от месеца")})},
        GeneralCase{"WorkingDaysOutsideTheMonth",
                    {{QStringLiteral("BegDate"), QStringLiteral("2011-03-31")},
                     {QStringLiteral("EndDate"), QStringLiteral("2011-05-01")}},
                    s_plainLines},
        GeneralCase{"SenioritySingular",
                    {{QStringLiteral("Klas_CurGodini"), 1},
                     {QStringLiteral("Klas_CurMeseci"), 1},
                     {QStringLiteral("Klas_CurDni"), 1}},
                    withAfter({QStringLiteral("Трудов стаж: 1 година, 1 месец, 1 ден")})},
        GeneralCase{"SeniorityPlural",
                    {{QStringLiteral("Klas_CurGodini"), 11},
                     {QStringLiteral("Klas_CurMeseci"), 3},
                     {QStringLiteral("Klas_CurDni"), 21}},
                    withAfter({QStringLiteral("Трудов стаж: 11 години, 3 месеца, 21 дни")})},
        GeneralCase{"SeniorityOfDaysOnly",
                    {{QStringLiteral("Klas_CurDni"), 4}},
                    withAfter({QStringLiteral("Трудов стаж: 0 години, 0 месеца, 4 дни")})},
        GeneralCase{"ZeroSeniorityNotShown",
                    {{QStringLiteral("Klas_CurGodini"), 0},
                     {QStringLiteral("Klas_CurMeseci"), 0},
                     {QStringLiteral("Klas_CurDni"), 0}},
                    s_plainLines},
        GeneralCase{"ValuesShownLiterally",
                    {{QStringLiteral("ime"), QStringLiteral("Иван <b>Петров</b> & син")},
                     {QStringLiteral("Osi_renIkonD"), QStringLiteral("<&>")}},
                    {QStringLiteral("Трите имена: Иван <b>Петров</b> & син"), QStringLiteral("ЕГН: 7501011232"),
                     QStringLiteral("Договорена заплата: 1234.50"), QStringLiteral("Код по НКИД 2003: <&>"),
                     QStringLiteral("Квалификационна група: 4"), QStringLiteral("Осигурителен праг: 560.00")}}),
    [](const ::testing::TestParamInfo<GeneralCase> &info) { return std::string(info.param.name); });

TEST_F(InfoPageFixture, GeneralInfoMarksItsNoticesAndEscapesTheValues)
{
    const QString html = GeneralInfoHtml(sheetRow({{QStringLiteral("Uv62"), 0},
                                                   {QStringLiteral("EGN"), QStringLiteral("<1&2>")},
                                                   {QStringLiteral("BegDate"), QStringLiteral("2011-04-05")}}),
                                         s_month);
    // Size, font and colours are checked on the raw HTML, because plainLines drops them with the
    // tags.
    EXPECT_TRUE(html.contains(QStringLiteral("font-size:8pt")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-family:sans-serif")));
    // The missing notification is marked in blue and the doubtful EGN in red, both bold, while the
    // first working day is red straight after a break, without bold.
    EXPECT_TRUE(html.contains(QStringLiteral("<b><span style=\"color:#0000ff;\">") + s_noNotification));
    EXPECT_TRUE(html.contains(QStringLiteral("<b><span style=\"color:#ff0000;\">* ЕГН &lt;1&amp;2&gt; най-вероятно")));
    EXPECT_TRUE(html.contains(QStringLiteral("<br><span style=\"color:#ff0000;\">Първи работен ден на 5-то")));
    EXPECT_TRUE(html.contains(QStringLiteral("<b>Трите имена</b>: Иван Петров<br>")));
    // The number is shown in two places, the notice and its own line, so one unescaped use would
    // be enough to fail here.
    EXPECT_FALSE(html.contains(QStringLiteral("<1&2>")));
}

TEST_F(InfoPageFixture, AnEmptySheetHasNoTexts)
{
    // A data set of its own is opened for number 99, which no test stores; sheetRow would have put
    // a row into it.
    DataSet sheet(db());
    sheet.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("nomer=?"), {99});
    sheet.open();
    EXPECT_TRUE(GeneralInfoHtml(sheet, s_month).isEmpty());
    // One count line is passed in, so the empty text is due to the sheet having no row and not to
    // an empty list.
    EXPECT_TRUE(DayCountsHtml(sheet, {{QStringLiteral("Отр.дни"), QStringLiteral("OtrDni")}}, {}).isEmpty());
}

TEST_F(InfoPageFixture, DayCountsAboveZeroInTheGivenOrderThenTheSupplements)
{
    // The five counts cover two values above zero, a zero, a null and a negative one; only 21 and
    // 3 may be shown.
    DataSet &sheet = sheetRow({{QStringLiteral("OtrDni"), 21},
                               {QStringLiteral("PlatOtp_DniV"), 3},
                               {QStringLiteral("BolnDni"), 0},
                               {QStringLiteral("BolnDniRL"), QVariant()},
                               {QStringLiteral("BrDniNepl"), -2}});
    // Paid leave is listed before the days worked, so the expected text proves that the order
    // comes from this list and not from the names of the fields.
    const QList<TDayCountLine> counts{{QStringLiteral("Дни в плат.отпуск"), QStringLiteral("PlatOtp_DniV")},
                                      {QStringLiteral("Дни в болнични(ФРЦ)"), QStringLiteral("BolnDni")},
                                      {QStringLiteral("Отр.дни"), QStringLiteral("OtrDni")},
                                      {QStringLiteral("Дни в болнични(р-л) / общо"), QStringLiteral("BolnDniRL")},
                                      {QStringLiteral("Дни в непл.отпуск(собст.)"), QStringLiteral("BrDniNepl")}};
    // One lev is 10000 units, so 188000 stands for 18.80. A supplement is listed even with 0
    // hours, unlike a day count of zero, and its name needs escaping.
    const QList<TSupplementLine> supplements{
        {QStringLiteral("Извънреден труд"), 10, Currency::fromUnits(188000)},
        {QStringLiteral("Нощен <труд> & др."), 0, Currency::fromUnits(125000)}};
    const QString html = DayCountsHtml(sheet, counts, supplements);
    EXPECT_EQ(plainLines(html),
              (QStringList{QStringLiteral("Дни в плат.отпуск: 3"), QStringLiteral("Отр.дни: 21"),
                           QStringLiteral("Извънреден труд: 10 часа - 18.80 лв."),
                           QStringLiteral("Нощен <труд> & др.: 0 часа - 12.50 лв.")}));
    EXPECT_TRUE(html.contains(QStringLiteral("<b>Отр.дни</b>: 21<br>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<b>Нощен &lt;труд&gt; &amp; др.</b>: 0 часа - 12.50 лв.<br>")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-size:8pt")));

    // With a row but nothing to list no line remains. The test looks at the plain lines, as the
    // HTML itself may still hold its outer tags.
    EXPECT_TRUE(plainLines(DayCountsHtml(sheet, {}, {})).isEmpty());
}

TEST_F(InfoPageFixture, NotificationPageListsTheNotification)
{
    // The notification has to be stored first, since its ID goes into the row's Uv62 and the page
    // finds it by that.
    const int id = addNotification(QStringLiteral("2009-03-16"), QStringLiteral("2009-01-31"),
                                   QStringLiteral("Счетоводител <главен> & касиер"));
    const QString html = UvedInfoHtml(db(), sheetRow({{QStringLiteral("Uv62"), id}}));
    // Stored forms and shown forms differ: 33131001 becomes 3313-1001, 2008-03-17 becomes
    // 17.03.2008 г., and 1234.5 gets a second decimal.
    EXPECT_EQ(plainLines(html),
              (QStringList{QStringLiteral("Тип на документа: 1 - договор, сключен след 01.01.2003 г."),
                           QStringLiteral("Основание на договора: 2 - срочен трудов договор по чл. 68, ал. 1, т. 1 "
                                          "от КТ"),
                           QStringLiteral("Договор №: 12/2008"),
                           QStringLiteral("Дата на сключване: 17.03.2008 г."),
                           QStringLiteral("Основно трудово възнаграждение: 1234.50"),
                           QStringLiteral("Срок на договора: 16.03.2009 г."),
                           QStringLiteral("Код по НКПД: 3313-1001"),
                           QStringLiteral("Длъжност: Счетоводител <главен> & касиер"),
                           QStringLiteral("Код по НКИД 2003: 69.20"),
                           QStringLiteral("Икономическа дейност: Счетоводни услуги"),
                           QStringLiteral("Дата на прекратяване: 31.01.2009 г.")}));
    EXPECT_TRUE(html.contains(QStringLiteral("font-size:8pt")));
    EXPECT_TRUE(html.contains(QStringLiteral("Счетоводител &lt;главен&gt; &amp; касиер")));
}

TEST_F(InfoPageFixture, NotificationPageLeavesOutTheDatesNotSet)
{
    const int id = addNotification(QVariant(), QVariant());
    const QStringList lines = plainLines(UvedInfoHtml(db(), sheetRow({{QStringLiteral("Uv62"), id}})));
    // The full page has eleven lines, and the term and the end date are missing here. ASSERT keeps
    // the at() calls below from reaching past the end of a shorter list.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines.at(4), QStringLiteral("Основно трудово възнаграждение: 1234.50"));
    // The term would stand at this place, so finding the occupation code here shows that its line
    // is gone and not left blank.
    EXPECT_EQ(lines.at(5), QStringLiteral("Код по НКПД: 3313-1001"));
    EXPECT_EQ(lines.last(), QStringLiteral("Икономическа дейност: Счетоводни услуги"));
}

TEST_F(InfoPageFixture, NotificationPageWithoutANotification)
{
    // A notification is stored on purpose without being named by the row: the page must go by Uv62
    // and not pick up whatever the table holds.
    addNotification(QVariant(), QVariant());
    for (const QVariant &uv62 : {QVariant(0), QVariant()}) {
        const QString html = UvedInfoHtml(db(), sheetRow({{QStringLiteral("Uv62"), uv62}}));
        EXPECT_EQ(plainLines(html), QStringList{QStringLiteral("Не е зададено уведомление!")});
        EXPECT_TRUE(html.contains(QStringLiteral("font-size:20pt")));
        EXPECT_TRUE(html.contains(QStringLiteral("<b><span style=\"color:#ff0000;\">Не е зададено")));
        // sheetRow stores the same row number on each call, so the row of the first pass has to go
        // before the second one.
        db().exec(QStringLiteral("delete from dolmVedom"));
    }
}

} // namespace
