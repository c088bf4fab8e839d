/*
 * Checks the lists of economic activities kept per year, through two entry points.
 * IkonDeinostEditionOfYear returns an edition with its row count and the rows known for it, and
 * GetIkonDeinostTable returns the numbered rows. A year with an edition of its own gets that
 * edition, and the other years tried here get 2011. The two differ for the five editions before
 * 2011: the first function answers, the second throws EQdException.
 */
#include <gtest/gtest.h>

#include "ActivityLists.h"
#include "EQdException.h"

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// The words are separated by two spaces and the comparison is exact, so tidying the text would
// fail the tests. The 2004 list ends with single spaces and a full stop, which is why its last row
// is written out.
const char s_central[] = "Централен  кооперативен  съюз";

} // namespace

TEST(ActivityLists, EachEditionHasItsRowCountFirstAndLastRow)
{
    const struct {
        int year;
        int rows;
        const char *first;
        const char *last;
    } cases[] = {
        {2004, 55, "Селско, ловно и горско стопанство;Рибно стопанство.", "Централен кооперативен съюз."},
        {2005, 68, "Селско и ловно стопанство и свързани с тях услуги", s_central},
        {2006, 70, "Селско и ловно стопанство и свързани с тях услуги", s_central},
        {2007, 73, "Селско и ловно стопанство и свързани с тях услуги", s_central},
        {2009, 74, "Растениевъдство, животновъдство и лов; спомагателни дейности; Горско стопанство; Рибно стопанство", s_central},
        {2011, 76, "Растениевъдство, животновъдство и лов; спомагателни дейности; Горско стопанство; Рибно стопанство", s_central},
    };
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    EXPECT_EQ(IkonDeinostEditionYears(), (QList<int>{2004, 2005, 2006, 2007, 2009, 2011}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.year);
        const TIkonDeinostEdition &e = IkonDeinostEditionOfYear(c.year);
        EXPECT_EQ(e.Year, c.year);
        EXPECT_EQ(e.RowCount, c.rows);
        // Rows is keyed from 1, so key RowCount is the last row; the checks that keys 0 and
        // RowCount + 1 are absent pin both ends.
        EXPECT_EQ(e.Rows.value(1), u(c.first));
        EXPECT_EQ(e.Rows.value(c.rows), u(c.last));
        EXPECT_FALSE(e.Rows.contains(0));
        EXPECT_FALSE(e.Rows.contains(c.rows + 1));
    }
}

TEST(ActivityLists, The2011EditionIsCompleteAndNumberedInOrder)
{
    const TArrayOfIkonDeinost rows = GetIkonDeinostTable(2011);
    // Stops the test on a wrong size, because the at() calls below must not index past the end.
    // Row number n sits at index n - 1.
    ASSERT_EQ(rows.size(), 76);
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows.at(i).Number, i + 1);
    const struct {
        int number;
        const char *name;
    } cells[] = {
        {1, "Растениевъдство, животновъдство и лов; спомагателни дейности; Горско стопанство; Рибно стопанство"},
        {7, "Добив на неметални материали и суровини;  Спомагателни дейности в добива"},
        {27, "Производство на хартия, картон и изделия от хартия и картон "},
        {28, "Печатна дейност и възпроизвеждане на записани носители ;Издателска дейност; Производство на филми и телевизионни предавания, звукозаписване и издаване на музика"},
        {52, "Строителство на преносни и разпределителни електрически и далекосъобщителни мрежи"},
        {63, "ФИНАНСОВИ И ЗАСТРАХОВАТЕЛНИ ДЕЙНОСТИ"},
        {73, "Ремонт на компютърна техника, на лични и домакински вещи; Други персонални услуги; ДЕЙНОСТИ НА ДОМАКИНСТВА КАТО РАБОТОДАТЕЛИ;"},
        {76, s_central},
    };
    for (const auto &c : cells) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(rows.at(c.number - 1).Name, u(c.name));
    }
}

TEST(ActivityLists, YearsWithoutAnEditionGetThe2011Edition)
{
    const TArrayOfIkonDeinost edition2011 = GetIkonDeinostTable(2011);
    // Covers years before the first edition, the gaps 2008 and 2010, and years after the last.
    for (int year : {0, 2001, 2003, 2008, 2010, 2012, 2030}) {
        SCOPED_TRACE(year);
        EXPECT_EQ(IkonDeinostEditionOfYear(year).Year, 2011);
        const TArrayOfIkonDeinost rows = GetIkonDeinostTable(year);
        ASSERT_EQ(rows.size(), 76);
        EXPECT_EQ(rows.first().Name, edition2011.first().Name);
        EXPECT_EQ(rows.last().Name, edition2011.last().Name);
    }
}

TEST(ActivityLists, EditionsKnownOnlyInPartRaiseTheNoDataError)
{
    for (int year : {2004, 2005, 2006, 2007, 2009}) {
        SCOPED_TRACE(year);
        try {
            GetIkonDeinostTable(year);
            ADD_FAILURE() << "no error";
        } catch (const EQdException &e) {
            EXPECT_EQ(e.message(),
                      u("Няма данни за списъка на основните икономически дейности за %1 г.").arg(year));
        }
    }
}

TEST(ActivityLists, EachCallGivesAFreshCopy)
{
    TArrayOfIkonDeinost rows = GetIkonDeinostTable(2011);
    // Changes both a cell and the length, so a list shared between calls would show up in one of
    // the checks below.
    rows[0].Name = QStringLiteral("x");
    rows.removeLast();
    const TArrayOfIkonDeinost again = GetIkonDeinostTable(2011);
    EXPECT_EQ(again.size(), 76);
    EXPECT_NE(again.first().Name, QStringLiteral("x"));
}
