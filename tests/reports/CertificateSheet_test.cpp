// The certificates drawn after the public forms: the UP-2 sheet's texts, the table
// spread over pages, and the showing in the preview.

#include <QSqlQuery>

#include <gtest/gtest.h>

#include "CertificateSheet.h"
#include "IDolmOperator.h"
#include "PrisFormGraphics.h"
#include "TFirmaInfo.h"
#include "TUP2Certificate.h"
#include "UP2Sheet.h"
#include "UP3Service.h"
#include "UP3Sheet.h"
#include "VedomostFixture.h"

namespace {

// Records the texts with the line they stand on.
class TextCanvas final : public IPrisCanvas
{
public:
    // Fonts, lines and frames are ignored, so a test sees only the texts and the vertical
    // position.
    void SetFont(int, bool) override {}
    void TextLeft(int, int, const QString &Text) override { texts << Text; }
    void TextCenter(int, int, const QString &Text) override { texts << Text; }
    void TextRight(int, int, const QString &Text) override { texts << Text; }
    // The position really moves, so that Y() after a page tells how far down the drawing came.
    void SkipDown(int Distance) override { m_y += Distance; }
    void SetY(int Y) override { m_y = Y; }
    int Y() const override { return m_y; }
    void Line(int, int, int, int) override {}
    void DashedLine(int, int, int, int) override {}
    void Frame(int, int, int, int) override {}
    void TextTurned(int, int, const QString &Text) override { texts << Text; }

    // The texts of all four text calls in the order drawn, whatever their alignment.
    QStringList texts;

private:
    int m_y = 0;
};

// The parse result is dereferenced unchecked, so the text has to be a valid amount.
Currency money(const char *text) { return *Currency::parse(QString::fromLatin1(text)); }

// A certificate of consecutive whole months from November 2008 with 800.5 in each. The totals are
// filled in here as well, because the sheet takes them from the certificate.
TUP2Certificate certificate(int months)
{
    TUP2Certificate c;
    c.EGN = QStringLiteral("7501011232");
    c.BegPeriod = QDate(2008, 11, 1);
    // Whole months are added first and one day is taken off last: for 3 months, 1 November 2008
    // becomes 1 February 2009 and then 31 January 2009.
    c.EndPeriod = QDate(2008, 11, 1).addMonths(months).addDays(-1);
    c.Chasa = 8;
    c.dlujnost = QStringLiteral("Счетоводител");
    for (int i = 0; i < months; ++i) {
        const QDate month = c.BegPeriod.addMonths(i);
        // The numbers 0, 1, 0 come out as the last three columns of the sheet's row.
        c.Rows.append({month, month.addMonths(1).addDays(-1), 0, 1, 0, money("800.5")});
        c.dohod += money("800.5");
    }
    // Splits the count into years and remaining months: 60 gives gg 5 and mm 0, while 3 gives gg 0
    // and mm 3.
    c.mm = months % 12;
    c.gg = months / 12;
    return c;
}

TEST(UP2SheetTest, HoldsThePersonTheMonthsAndTheTotals)
{
    TUP2Certificate c = certificate(3);
    // Changed after the totals were set: the 4 must show in its own row, while the last total
    // stays 0.
    c.Rows[1].dd = 4;
    c.notes = QStringLiteral("Първи ред\nВтори ред");
    TFirmaInfo info;
    info.Bulstat = QStringLiteral("121234567");
    info.Adres = QStringLiteral("ул. Шипка 1");
    // The second header line is the town, which is expected to move into the address line in front
    // of the street.
    const QStringList employer = CertificateEmployer({QStringLiteral("Фирма ООД"), QStringLiteral("София")}, info);
    EXPECT_EQ(employer, (QStringList{QStringLiteral("Фирма ООД"), QStringLiteral("ЕИК/БУЛСТАТ: 121234567"),
                                     QStringLiteral("Адрес: София, ул. Шипка 1")}));
    const TCertificateSheet sheet = UP2Sheet(c, employer, QStringLiteral("Иван Петров"));
    EXPECT_EQ(sheet.Person, (QStringList{QStringLiteral("Иван Петров"), QStringLiteral("ЕГН: 7501011232"),
                                         QStringLiteral("Длъжност: Счетоводител"),
                                         QStringLiteral("Работно време: 8 часа дневно"),
                                         QStringLiteral("За периода от 01.11.2008 до 31.01.2009")}));
    ASSERT_EQ(sheet.Rows.size(), 3);
    EXPECT_EQ(sheet.Rows[0], (QStringList{QStringLiteral("2008"), QStringLiteral("Ноември"), QStringLiteral("800.50"),
                                          QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(sheet.Rows[1].at(5), QStringLiteral("4"));
    // The third month is January, so the year column has to follow each month and not the start of
    // the period.
    EXPECT_EQ(sheet.Rows[2].at(0), QStringLiteral("2009"));
    // 3 x 800.50 = 2401.50.
    EXPECT_EQ(sheet.Totals, (QStringList{QStringLiteral("Общо"), QString(), QStringLiteral("2401.50"),
                                         QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("0")}));
    EXPECT_EQ(sheet.Notes, (QStringList{QStringLiteral("Първи ред"), QStringLiteral("Втори ред")}));
}

// A long period runs over pages: every month once, the headings on each page with
// rows, the totals and signatures once, on the last page.
TEST(UP2SheetTest, ALongPeriodRunsOverPagesWithTheHeadingsRepeated)
{
    const TCertificateSheetDrawing drawing(UP2Sheet(certificate(60), {QStringLiteral("Фирма ООД")}, QStringLiteral("Иван")));
    const int width = 700;
    const int height = 1000;
    const int pages = drawing.PageCount(height);
    // Fatal, because the check for the last page below depends on this number.
    ASSERT_EQ(pages, 2);
    QStringList all;
    for (int page = 0; page < pages; ++page) {
        // A fresh canvas for each page starts at 0 and keeps the counts per page; the texts are
        // gathered in `all` for the checks over the whole document.
        TextCanvas canvas;
        drawing.PaintPage(page, width, height, canvas);
        SCOPED_TRACE(page);
        EXPECT_EQ(canvas.texts.count(QStringLiteral("Осигурителен доход")), 1);
        // The same height went into PageCount, so the rows given to a page have to fit on it.
        EXPECT_LE(canvas.Y(), height);
        EXPECT_EQ(canvas.texts.contains(QStringLiteral("Гл. счетоводител: .....................")), page == pages - 1);
        all << canvas.texts;
    }
    // The list counts whole texts, not parts of them, so each month's cell is counted once and the
    // total, 60 x 800.50 = 48030.00, separately.
    EXPECT_EQ(all.count(QStringLiteral("800.50")), 60);
    EXPECT_EQ(all.count(QStringLiteral("48030.00")), 1);
    EXPECT_EQ(all.count(QStringLiteral("УДОСТОВЕРЕНИЕ")), 1);
}

TEST(UP3SheetTest, HoldsTheServiceAndTheMonthsWithTheirDays)
{
    TUP3Service s;
    s.EGN = QStringLiteral("7501011232");
    s.BegPeriod = QDate(2009, 1, 1);
    s.EndPeriod = QDate(2009, 3, 31);
    s.dlujnost = QStringLiteral("Касиер");
    s.Chasa = 4;
    // February is left out although it lies in the period: the sheet is expected to list just the
    // months given, without filling the gap.
    s.Months = {{QDate(2009, 1, 1), 21, 21}, {QDate(2009, 3, 1), 22, 16.5}};
    // The totals are set by hand to match the months: 21 + 22 = 43 and 21 + 16.5 = 37.5.
    s.OtrDni = 43;
    s.BrDniStaz = 37.5;
    s.mm = 1;
    s.dd = 17;
    const TCertificateSheet sheet = UP3Sheet(s, {QStringLiteral("Фирма ООД")}, QStringLiteral("Иван Петров"));
    EXPECT_EQ(sheet.Subtitle, QStringLiteral("за осигурителен/трудов стаж (образец УП-3)"));
    // Skips the first two lines, which hold the name and the EGN on the UP-2 sheet checked above.
    EXPECT_EQ(sheet.Person.mid(2), (QStringList{QStringLiteral("Длъжност: Касиер"),
                                                QStringLiteral("Работно време: 4 часа дневно"),
                                                QStringLiteral("За периода от 01.01.2009 до 31.03.2009"),
                                                QStringLiteral("Осигурителен стаж: 0 г. 1 м. 17 д.")}));
    // Whole days are written without decimals, while a part of a day is kept, as in 16.5.
    EXPECT_EQ(sheet.Rows, (QList<QStringList>{{QStringLiteral("2009"), QStringLiteral("Януари"), QStringLiteral("21"),
                                               QStringLiteral("21")},
                                              {QStringLiteral("2009"), QStringLiteral("Март"), QStringLiteral("22"),
                                               QStringLiteral("16.5")}}));
    EXPECT_EQ(sheet.Totals,
              (QStringList{QStringLiteral("Общо"), QString(), QStringLiteral("43"), QStringLiteral("37.5")}));
}

class UP2PrintTest : public VedomostFixture
{
};

TEST_F(UP2PrintTest, ShowsTheCertificateInThePreviewOnA4Portrait)
{
    PrintUP2(Prw1(), certificate(12), {QStringLiteral("Фирма ООД")}, QStringLiteral("Иван Петров"));
    // Fatal, since front() on an empty list is undefined behaviour.
    ASSERT_EQ(window.showings().size(), 1u);
    const RecordingPreviewWindow::Showing &shown = window.showings().front();
    EXPECT_EQ(shown.title, QStringLiteral("УП-2"));
    // Twelve months fit on one page, whereas the sixty of the drawing test need two.
    EXPECT_EQ(shown.pageCount, 1);
    EXPECT_EQ(shown.orientation, TOrientation::poPortrait);
}

TEST_F(UP2PrintTest, ShowsTheServiceCertificateInThePreview)
{
    TUP3Service s;
    s.EGN = QStringLiteral("7501011232");
    s.BegPeriod = QDate(2009, 1, 1);
    s.EndPeriod = QDate(2009, 1, 31);
    s.Months = {{QDate(2009, 1, 1), 21, 21}};
    PrintUP3(Prw1(), s, {QStringLiteral("Фирма ООД")}, QStringLiteral("Иван Петров"));
    // PrintUP3 is a separate path to the preview, so it too has to show exactly one document.
    ASSERT_EQ(window.showings().size(), 1u);
    EXPECT_EQ(window.showings().front().title, QStringLiteral("УП-3"));
    EXPECT_EQ(window.showings().front().pageCount, 1);
}

} // namespace
